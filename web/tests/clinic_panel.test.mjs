// SPDX-License-Identifier: MIT
// The clinic panel in Debian's chromium: every result is clpower's output
// for the same prescription, byte for byte, a rotation's line on top;
// errors and warnings beside their fields;
// schedule files read as clpower --schedule reads them; the keyboard, a
// phone screen and accessibility.

import assert from "node:assert/strict";
import { mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { assertFitsThePhone, axeViolations, clpower, fieldError, fieldWarning, fillFields, isolated, phone, serveSite, shownReport, submitPanel, visiblePanel, withPanelAt } from "./browser.mjs";

let server;
let files;
before(async () => {
    server = await serveSite();
    files = await mkdtemp(join(tmpdir(), "vertexcalc-schedules-"));
});
after(async () => {
    server.stop();
    await rm(files, { recursive: true, force: true });
});

const withPanel = (options, check) => withPanelAt(server.url, "Clinic", options, check);
const result = (page) => page.locator("#clinic-result").textContent();
const convert = (page) => submitPanel(page, "Convert");
const shown = async (page) => ({ rotation: await page.locator("#clinic-result-rotation").textContent(), result: await result(page) });
const resultWarning = (page) => page.locator("#clinic-result-warning").textContent();
const rotation = "Rotation of the trial lens (optional)";

async function schedule(name, text) {
    const path = join(files, name);
    await writeFile(path, text);
    return path;
}

describe("clinic", () => {
    test("shows what clpower writes for the same prescription", async () => {
        await withPanel({}, async (page) => {
            // Fields, then the clpower arguments that ask for the same conversion.
            for (const [fields, args] of [
                [{}, ["-5", "12"]],
                [{ "Cylinder (optional)": "-2", Axis: "180", Schedule: "soft-toric" }, ["-5", "12", "--cyl", "-2", "--axis", "180", "--schedule", "soft-toric"]],
                [{ Sphere: "-9", "Cylinder (optional)": "-2", Axis: "180", "Cylinder form": "plus", Schedule: "quarter" }, ["-9", "12", "--cyl", "-2", "--axis", "180", "--plus-cyl", "--schedule", "quarter"]],
                [{ Sphere: "+10", "Cylinder (optional)": "", Axis: "", Schedule: "soft" }, ["+10", "12", "--schedule", "soft"]],
                [{ Sphere: "+4", "Cylinder (optional)": "-3", Axis: "90", "Vertex distance (mm)": "14", Schedule: "soft-toric", "Cylinder form": "input" }, ["+4", "14", "--cyl", "-3", "--axis", "90", "--schedule", "soft-toric"]],
                [{ Direction: "spectacle", "Cylinder (optional)": "", Axis: "", Schedule: "gp" }, ["+4", "14", "--to-spectacle", "--schedule", "gp"]],
                [{ Direction: "new-vd", "New vertex distance (mm)": "10", "Cylinder (optional)": "-1.5", Axis: "45", Schedule: "" }, ["+4", "14", "--cyl", "-1.5", "--axis", "45", "--to-vd", "10"]],
            ]) {
                await fillFields(page, fields);
                await convert(page);
                assert.equal(await result(page), clpower(args).toString(), args.join(" "));
            }
            await fillFields(page, { Sphere: "-9", "Cylinder (optional)": "-2", Axis: "180", Direction: "cl", "Vertex distance (mm)": "12", Schedule: "soft-toric" });
            await visiblePanel(page).getByLabel("Keep the spherical equivalent when rounding changes the cylinder").check();
            await convert(page);
            assert.equal(await result(page), clpower(["-9", "12", "--cyl", "-2", "--axis", "180", "--schedule", "soft-toric", "--keep-se"]).toString());
        });
    });

    // LARS, as in Williams' table (IACLE Contact Lens Course, module 3,
    // appendix B): a lens for x 180 that settles 10° left (clockwise, as the
    // examiner sees it) sits at 170 and is ordered at x 010.
    test("orders the axis turned against the trial lens's rotation, as clpower --rotation does", async () => {
        await withPanel({}, async (page) => {
            for (const [turn, sits, ordered] of [
                ["10L", "170", "010"],
                ["L 10", "170", "010"],
                ["10r", "010", "170"],
            ]) {
                await fillFields(page, { Sphere: "-3", "Cylinder (optional)": "-1.25", Axis: "180", [rotation]: turn, "Vertex distance (mm)": "12", Schedule: "soft-toric" });
                await convert(page);
                const { rotation: line, result: rest } = await shown(page);
                const side = turn.toUpperCase().replace(/[ \d]/g, "");
                assert.equal(line, `Rotation 10${side} as seen facing the patient: the trial lens sits at ${sits}, order ${ordered}`);
                assert.match(rest, new RegExp(`^Rounded to soft-toric: -3.00 -1.25 x ${ordered}$`, "m"), turn);
                const args = ["-3", "12", "--cyl", "-1.25", "--axis", "180", "--rotation", `10${side}`, "--schedule", "soft-toric"];
                assert.deepEqual({ rotation: line, result: rest }, shownReport(clpower(args).toString()));
            }
            // Without a rotation the line is gone.
            await fillFields(page, { [rotation]: "" });
            await convert(page);
            assert.deepEqual(await shown(page), shownReport(clpower(["-3", "12", "--cyl", "-1.25", "--axis", "180", "--schedule", "soft-toric"]).toString()));
            assert.equal(await page.locator("#clinic-result-rotation").isVisible(), false);
            for (const [fields, message] of [
                [{ [rotation]: "10" }, `Rotation must be whole degrees from 0 to 90 and L or R, as 15L, 15 L or L15 (R alike), not '${isolated("10")}'`],
                [{ [rotation]: "10L", "Cylinder (optional)": "", Axis: "" }, "Rotation needs a cylinder: a sphere has no axis to turn."],
            ]) {
                await fillFields(page, fields);
                await convert(page);
                assert.equal(await fieldError(page, rotation), message);
            }
        });
    });

    test("shows each warning beside its field, and the result with it", async () => {
        await withPanel({}, async (page) => {
            for (const [fields, warnings, args] of [
                // fields -> { label: its warnings, "": the result's } -> the clpower arguments
                [{ "Cylinder (optional)": "-1.25", Axis: "180", "Vertex distance (mm)": "45" }, { "Vertex distance (mm)": "Vertex distance: 45 mm is outside the usual 5 to 25 mm" }, ["-5", "45", "--cyl", "-1.25", "--axis", "180"]],
                [{ Sphere: "-45", "Cylinder (optional)": "-1", Axis: "90", "Vertex distance (mm)": "0" }, { Sphere: "Sphere: -45 D is beyond \u00B140 D\nSphere: -46 D is beyond \u00B140 D", "": "the result: -45 D is beyond \u00B140 D\nthe result: -46 D is beyond \u00B140 D" }, ["-45", "0", "--cyl", "-1", "--axis", "90"]],
                [{ Sphere: "-5", "Cylinder (optional)": "", Axis: "", "Vertex distance (mm)": "12" }, {}, ["-5", "12"]],
            ]) {
                await fillFields(page, fields);
                await convert(page);
                assert.equal(await result(page), clpower(args).toString(), args.join(" "));
                for (const label of ["Sphere", "Cylinder (optional)", "Axis", rotation, "Vertex distance (mm)"]) {
                    assert.equal(await fieldWarning(page, label), warnings[label] ?? null, `${args.join(" ")}: ${label}`);
                }
                assert.equal(await resultWarning(page), warnings[""] ?? "", args.join(" "));
                assert.equal(await page.locator('#panel-clinic [aria-invalid="true"]').count(), 0);
            }
            await fillFields(page, { "Cylinder (optional)": "-1", Axis: "90", "Vertex distance (mm)": "-12" });
            await convert(page);
            assert.equal(await fieldError(page, "Vertex distance (mm)"), `Vertex distance must not be negative, not '${isolated("-12")}'`);
            assert.equal(await fieldWarning(page, "Vertex distance (mm)"), null);
        });
    });

    test("shows each error beside its field as plain text and keeps the last result", async () => {
        await withPanel({}, async (page) => {
            await convert(page);
            const kept = await result(page);
            for (const [fields, label, message] of [
                [{ Sphere: "<b>x</b>" }, "Sphere", `Sphere: '${isolated("<b>x</b>")}' is not a valid floating point value.`],
                [{ Sphere: "-5", "Cylinder (optional)": "-1", Axis: "" }, "Axis", `Axis must be a whole number of degrees from 0 to 180, not '${isolated("")}'`],
                [{ Axis: "12.5" }, "Axis", `Axis must be a whole number of degrees from 0 to 180, not '${isolated("12.5")}'`],
                [{ Axis: "90", "Cylinder (optional)": "y" }, "Cylinder (optional)", `Cylinder: '${isolated("y")}' is not a valid floating point value.`],
                [{ "Cylinder (optional)": "", Axis: "", "Vertex distance (mm)": "" }, "Vertex distance (mm)", `Vertex distance: '${isolated("")}' is not a valid floating point value.`],
                [{ "Vertex distance (mm)": "12", Direction: "new-vd", "New vertex distance (mm)": "z" }, "New vertex distance (mm)", `New vertex distance: '${isolated("z")}' is not a valid floating point value.`],
            ]) {
                await fillFields(page, fields);
                await convert(page);
                assert.equal(await fieldError(page, label), message);
                assert.equal(await page.locator("#panel-clinic b").count(), 0);
                assert.equal(await page.locator('#panel-clinic [aria-invalid="true"]').count(), 1);
                assert.equal(await result(page), kept);
            }
            // A calculation's own failure belongs to no one field.
            await fillFields(page, { Direction: "cl", Sphere: "1.7976931348623157e308", "Vertex distance (mm)": "1e-310" });
            await convert(page);
            assert.equal(await page.locator("#clinic-error").textContent(), "Floating point overflow.");
            assert.equal(await page.locator('#panel-clinic [aria-invalid="true"]').count(), 0);
        });
    });

    test("reads a schedule file as clpower --schedule does, and refuses a bad or large one", async () => {
        await withPanel({}, async (page) => {
            const good = await schedule("halves.json", '{"name": "halves", "spheres": [{"from": -10, "to": 10, "step": 0.5}]}');
            const bad = await schedule("bad.json", '{"spheres": [\n  {"from": -6, "to": 6, "step": 0}]}');
            const large = await schedule("large.json", " ".repeat((1 << 20) + 1));
            await fillFields(page, { Schedule: "file" });
            await convert(page);
            assert.equal(await fieldError(page, "Schedule file (JSON, as for clpower --schedule)"), "Open a schedule file first.");

            await visiblePanel(page).getByLabel("Schedule file (JSON, as for clpower --schedule)").setInputFiles(good);
            await convert(page);
            assert.equal(await result(page), clpower(["-5", "12", "--schedule", good]).toString());

            for (const path of [bad, large]) {
                await visiblePanel(page).getByLabel("Schedule file (JSON, as for clpower --schedule)").setInputFiles(path);
                await convert(page);
                // clpower names the file by its path, the page by its name.
                const message = /--schedule: (.*)\n/.exec(runFailing(["-5", "12", "--schedule", path]))[1].replace(`${files}/`, "");
                assert.equal(await fieldError(page, "Schedule file (JSON, as for clpower --schedule)"), `${message}.`);
            }
            assert.match(await fieldError(page, "Schedule file (JSON, as for clpower --schedule)"), /^large\.json: /);
            // The page stays usable.
            await fillFields(page, { Schedule: "quarter" });
            await convert(page);
            assert.equal(await result(page), clpower(["-5", "12", "--schedule", "quarter"]).toString());
        });
    });

    // Regression: an axis typed without a cylinder was dropped, and the sphere converted alone.
    test("refuses an axis without a cylinder, as clpower does", async () => {
        await withPanel({}, async (page) => {
            await convert(page);
            const kept = await result(page);
            for (const axis of ["xyz", "90", " "]) {
                assert.match(runFailing(["-5", "12", "--axis", axis]), /--axis needs --cyl/);
                await fillFields(page, { "Cylinder (optional)": "", Axis: axis });
                await convert(page);
                assert.equal(await fieldError(page, "Axis"), "An axis needs a cylinder.", axis);
                assert.equal(await page.locator('#panel-clinic [aria-invalid="true"]').count(), 1);
                assert.equal(await result(page), kept);
            }
        });
    });

    // Regression: a file named as a built-in schedule was swapped for the built-in one.
    test("reads a schedule file called soft, gp or quarter as that file", async () => {
        await withPanel({}, async (page) => {
            await fillFields(page, { Schedule: "file" });
            for (const name of ["soft", "gp", "quarter"]) {
                const path = await schedule(name, '{"name": "halves", "spheres": [{"from": -10, "to": 10, "step": 0.5}]}');
                await visiblePanel(page).getByLabel("Schedule file (JSON, as for clpower --schedule)").setInputFiles(path);
                await convert(page);
                assert.equal(await result(page), clpower(["-5", "12", "--schedule", path]).toString(), name);
                assert.notEqual(await result(page), clpower(["-5", "12", "--schedule", name]).toString(), name);
            }
        });
    });

    // Regression: a right-to-left override typed into a field reversed the rest of its message.
    test("isolates the user's text in a message, so its direction marks stay inside the quotes", async () => {
        await withPanel({}, async (page) => {
            const rest = "' is not a valid floating point value.";
            for (const [sphere, shown] of [
                // typed sphere -> the message beside it
                ["\u202Eabc", `Sphere: '${isolated("\u202Eabc")}${rest}`],
                ["it's", `Sphere: '${isolated("it's")}${rest}`],
                // a stray closer of its own is matched by one more opener
                ["\u2069\u202Ex", `Sphere: '\u2068\u2068\u2069\u202Ex\u2069\u2069${rest}`],
                // an isolate of its own left open is closed
                ["\u2067\u202Ex", `Sphere: '\u2068\u2067\u202Ex\u2069\u2069${rest}`],
            ]) {
                await fillFields(page, { Sphere: sphere });
                await convert(page);
                assert.equal(await fieldError(page, "Sphere"), shown, JSON.stringify(sphere));
                assert.equal(await drawnInReadingOrder(page, "Sphere"), true, JSON.stringify(sphere));
            }
        });
    });

    test("works with the keyboard alone", async () => {
        await withPanel({}, async (page) => {
            const focused = () => page.evaluate(() => document.activeElement.id);
            await page.keyboard.press("Tab");
            assert.equal(await focused(), "clinic-sphere");
            await page.keyboard.press("Control+A");
            await page.keyboard.type("-8");
            await page.keyboard.press("Tab");
            await page.keyboard.type("-1.25");
            await page.keyboard.press("Tab");
            await page.keyboard.type("10");
            await page.keyboard.press("Enter");
            assert.equal(await result(page), clpower(["-8", "12", "--cyl", "-1.25", "--axis", "10"]).toString());
            for (let presses = 0; presses < 12 && (await focused()) !== "clinic-calculate"; ++presses) {
                await page.keyboard.press("Tab");
            }
            assert.equal(await focused(), "clinic-calculate");
        });
    });

    test("fits a 360 px phone screen and has no axe-core violations", async () => {
        await withPanel(phone, async (page) => {
            assert.deepEqual(await axeViolations(page), []);
            await fillFields(page, { "Cylinder (optional)": "-2", Axis: "180", Schedule: "soft-toric", Direction: "new-vd" });
            await convert(page);
            await assertFitsThePhone(page);
            assert.deepEqual(await axeViolations(page), []);
            await fillFields(page, { Sphere: "x".repeat(300), Schedule: "file" });
            await convert(page);
            await assertFitsThePhone(page);
            assert.deepEqual(await axeViolations(page), []);
        });
    });
});

// Whether the message beside the field labelled `label` is drawn in reading
// order around the user's text: its first character, then the "is" after
// the closing quote, then its full stop, each later on the line or on a
// later line.
async function drawnInReadingOrder(page, label) {
    const id = await visiblePanel(page).getByLabel(label, { exact: true }).getAttribute("aria-describedby");
    return page.evaluate((messageId) => {
        const text = document.getElementById(messageId).firstChild;
        const box = (index) => {
            const range = document.createRange();
            range.setStart(text, index);
            range.setEnd(text, index + 1);
            return range.getBoundingClientRect();
        };
        const before = (a, b) => {
            const sameLine = Math.abs(a.top + a.height / 2 - (b.top + b.height / 2)) < a.height / 2;
            return sameLine ? a.left < b.left : a.top < b.top;
        };
        const [first, is, stop] = [0, text.data.lastIndexOf("' is") + 2, text.data.length - 1].map(box);
        return before(first, is) && before(is, stop);
    }, id);
}

// clpower's standard error for arguments it refuses.
function runFailing(args) {
    try {
        clpower(args);
    } catch (error) {
        return error.stderr.toString();
    }
    throw new Error(`clpower ${args.join(" ")} succeeded`);
}
