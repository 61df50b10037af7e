// SPDX-License-Identifier: MIT
// The over-refraction panel in Debian's chromium: the lens to order is
// clpower over-refraction's output, byte for byte, its rotation line on
// top; the published rotation examples; errors and warnings beside their
// fields; the keyboard, a phone screen and accessibility.

import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { assertFitsThePhone, axeViolations, clpower, fieldError, fieldWarning, fillFields, isolated, phone, serveSite, shownReport, submitPanel, withPanelAt } from "./browser.mjs";

let server;
before(async () => {
    server = await serveSite();
});
after(() => server.stop());

// The panel with a trial lens and an over-refraction typed in.
const typedIn = { "Trial lens sphere": "-3", "Trial lens cylinder": "-1", "Trial lens axis": "180", "Over-refraction sphere": "-0.5", "Over-refraction cylinder": "-0.5", "Over-refraction axis": "90" };
const withPanel = (options, check) =>
    withPanelAt(server.url, "Over-refraction", options, async (page) => {
        await fillFields(page, typedIn);
        await check(page);
    });
const result = (page) => page.locator("#over-result").textContent();
const shown = async (page) => ({ rotation: await page.locator("#over-result-rotation").textContent(), result: await result(page) });
const rotation = "Rotation of the trial lens (optional)";
const vd = "Vertex distance of the over-refraction (mm, optional)";
const order = (page) => submitPanel(page, "Lens to order");

describe("over-refraction", () => {
    test("gives the lens to order as clpower over-refraction does", async () => {
        await withPanel({}, async (page) => {
            const lens = ["--lens", "-3", "-1", "180", "--over", "-0.5", "-0.5", "90"];
            for (const [fields, args] of [
                [{}, lens],
                [{ [rotation]: "10L", [vd]: "12", Schedule: "soft-toric" }, [...lens, "--rotation", "10L", "--vd", "12", "--schedule", "soft-toric"]],
                [{ [rotation]: "R 10", "Cylinder form": "plus" }, [...lens, "--rotation", "10R", "--vd", "12", "--schedule", "soft-toric", "--plus-cyl"]],
                [{ "Trial lens sphere": "-2", "Trial lens cylinder": "-1.25", "Over-refraction sphere": "0.5", [rotation]: "", [vd]: "", Schedule: "", "Cylinder form": "minus" }, ["--lens", "-2", "-1.25", "180", "--over", "0.5", "-0.5", "90"]],
            ]) {
                await fillFields(page, fields);
                await order(page);
                assert.deepEqual(await shown(page), shownReport(clpower(["over-refraction", ...args]).toString()), args.join(" "));
            }
        });
    });

    // LARS, left add and right subtract, as the examiner sees the lens facing
    // the patient: a lens turned right (anticlockwise) sits at its axis plus
    // the turn, and the order subtracts it.
    test("orders the axis of the published rotation examples", async () => {
        await withPanel({}, async (page) => {
            await fillFields(page, { Schedule: "quarter" });
            for (const [lens, over, turn, sits, ordered] of [
                // J. M. Jackson, "A Closer Look at Soft Toric Contact Lens Calculators",
                // Contact Lens Spectrum: turned 15° to the examiner's right, about -1.00 -2.00 x 165
                // (165.56° exact).
                [["-1", "-2", "180"], ["0.5", "-1", "143"], "15R", "015", "-1.00 -2.00 x 166"],
                // The same example mirrored: turned 15° left, over-refracted at x 037.
                [["-1", "-2", "180"], ["0.5", "-1", "37"], "15L", "165", "-1.00 -2.00 x 014"],
                // Williams' table, IACLE Contact Lens Course, module 3, appendix B: turned 10° left
                // (clockwise), over-refracted at +0.17 -0.35 x 040, ordered 0.00 -1.00 x 010,
                // which the order writes plano.
                [["0", "-1", "180"], ["0.17", "-0.35", "40"], "10L", "170", "plano -1.00 x 010"],
            ]) {
                const [lensSphere, lensCylinder, lensAxis] = lens;
                const [overSphere, overCylinder, overAxis] = over;
                await fillFields(page, {
                    "Trial lens sphere": lensSphere,
                    "Trial lens cylinder": lensCylinder,
                    "Trial lens axis": lensAxis,
                    "Over-refraction sphere": overSphere,
                    "Over-refraction cylinder": overCylinder,
                    "Over-refraction axis": overAxis,
                    [rotation]: turn,
                });
                await order(page);
                const { rotation: line, result: rest } = await shown(page);
                assert.equal(line, `Rotation ${turn} as seen facing the patient: the trial lens sits at ${sits}, order ${ordered.slice(-3)}`);
                assert.match(rest, new RegExp(`^Rounded to quarter: ${ordered}$`, "m"), turn);
                const args = ["over-refraction", "--lens", ...lens, "--over", ...over, "--rotation", turn, "--schedule", "quarter"];
                assert.deepEqual({ rotation: line, result: rest }, shownReport(clpower(args).toString()));
            }
        });
    });

    test("shows each warning beside its field, and the result with it", async () => {
        await withPanel({}, async (page) => {
            await fillFields(page, { "Trial lens sphere": "-45", [vd]: "3" });
            await order(page);
            assert.equal(await fieldWarning(page, vd), "Vertex distance: 3 mm is outside the usual 5 to 25 mm");
            assert.equal(await fieldWarning(page, "Trial lens sphere"), "Trial lens sphere: -45 D is beyond \u00B140 D\nTrial lens sphere: -46 D is beyond \u00B140 D");
            assert.equal(await page.locator("#over-result-warning").textContent(), "the result: -45.9970089730808 D is beyond \u00B140 D\nthe result: -46.499251123315 D is beyond \u00B140 D");
            assert.equal(await page.locator('#panel-over [aria-invalid="true"]').count(), 0);
            const args = ["over-refraction", "--lens", "-45", "-1", "180", "--over", "-0.5", "-0.5", "90", "--vd", "3"];
            assert.equal(await result(page), clpower(args).toString());
            // A failure keeps the last result with its warnings, not those beside the fields.
            const kept = await page.locator("#over-result-warning").textContent();
            await fillFields(page, { "Trial lens cylinder": "x" });
            await order(page);
            assert.equal(await result(page), clpower(args).toString());
            assert.equal(await page.locator("#over-result-warning").textContent(), kept);
            assert.equal(await fieldWarning(page, vd), null);
            assert.equal(await fieldWarning(page, "Trial lens sphere"), null);
            await fillFields(page, { "Trial lens cylinder": "-1" });
            await fillFields(page, { "Trial lens sphere": "-3", [vd]: "12" });
            await order(page);
            assert.equal(await fieldWarning(page, vd), null);
            assert.equal(await fieldError(page, vd), "");
            assert.equal(await page.locator("#over-result-warning").textContent(), "");
        });
    });

    test("shows each error beside its field in plain words and keeps the last result, marked stale", async () => {
        await withPanel({}, async (page) => {
            await order(page);
            const kept = await result(page);
            for (const [fields, label, message] of [
                [{ "Trial lens sphere": "x" }, "Trial lens sphere", "Write a power like \u22123.00"],
                [{ "Trial lens sphere": "-3", "Over-refraction axis": "200" }, "Over-refraction axis", "Write an axis from 0 to 180, like 90"],
                [{ "Over-refraction axis": "90", [rotation]: "1.5L" }, rotation, "Write the rotation in degrees with L or R, like 15R"],
                [{ [rotation]: "95R" }, rotation, "Write the rotation in degrees with L or R, like 15R"],
                [{ [rotation]: "15" }, rotation, "Write the rotation in degrees with L or R, like 15R"],
                [{ [rotation]: "", [vd]: "<i>" }, vd, "Write a distance in mm like 12"],
                [{ [vd]: "-12" }, vd, "Write a distance in mm like 12"],
                // A range the page cannot judge alone: the core's reason follows the plain words.
                [{ [vd]: "1e5000" }, vd, `Write a distance in mm like 12. Vertex distance: '${isolated("1e5000")}' is not a valid floating point value.`],
            ]) {
                await fillFields(page, fields);
                await order(page);
                assert.equal(await fieldError(page, label), message);
                assert.equal(await page.locator('#panel-over [aria-invalid="true"]').count(), 1);
                assert.equal(await result(page), kept);
                assert.equal(await page.locator("#over-results").getAttribute("data-stale"), "");
            }
        });
    });

    test("works with the keyboard alone", async () => {
        await withPanel({}, async (page) => {
            const focused = () => page.evaluate(() => document.activeElement.id);
            await page.getByRole("tab", { name: "Over-refraction", exact: true }).focus();
            await page.keyboard.press("Tab");
            assert.equal(await focused(), "over-lens-sphere");
            await page.keyboard.press("Control+A");
            await page.keyboard.type("-4");
            for (let presses = 0; presses < 12 && (await focused()) !== "over-rotation"; ++presses) {
                await page.keyboard.press("Tab");
            }
            await page.keyboard.type("15R");
            await page.keyboard.press("Enter");
            assert.deepEqual(await shown(page), shownReport(clpower(["over-refraction", "--lens", "-4", "-1", "180", "--over", "-0.5", "-0.5", "90", "--rotation", "15R"]).toString()));
        });
    });

    test("fits a 360 px phone screen and has no axe-core violations", async () => {
        await withPanel(phone, async (page) => {
            assert.deepEqual(await axeViolations(page), []);
            // A rotation's line and warnings beside fields and the result.
            await fillFields(page, { "Trial lens sphere": "-45", [rotation]: "15R", [vd]: "45" });
            await order(page);
            assert.equal(await page.locator("#over-result-warning").isVisible(), true);
            await assertFitsThePhone(page);
            assert.deepEqual(await axeViolations(page), []);
            await fillFields(page, { "Trial lens axis": "x".repeat(300) });
            await order(page);
            await assertFitsThePhone(page);
            assert.deepEqual(await axeViolations(page), []);
        });
    });
});
