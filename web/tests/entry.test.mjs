// SPDX-License-Identifier: MIT
// The clinic panels as a fitter uses them on a phone and at a desk, in
// Debian's chromium: the keypad each field needs and a ± key beside each
// power, "," and "−" read as the core's symbol and minus, 44 px targets,
// examples as placeholders; results recalculated while typing and never
// left looking current beside inputs they were not calculated from; the
// lens to order first; every bad field flagged at once in plain words; the
// results announced, the first panel's too.

import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { clpower, fillFields, serveSite, shownReport, submitPanel, visiblePanel, withPanelAt, withSiteAt } from "./browser.mjs";

let server;
before(async () => {
    server = await serveSite();
});
after(() => server.stop());

const phone = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };
const desktop = { viewport: { width: 1366, height: 768 } };
const german = { locale: "de-DE" };

const trialLens = { "Trial lens sphere": "-3", "Trial lens cylinder": "-1", "Trial lens axis": "180" };
const overRefraction = { "Over-refraction sphere": "-0.5", "Over-refraction cylinder": "-0.5", "Over-refraction axis": "90" };
const overArgs = ["over-refraction", "--lens", "-3", "-1", "180", "--over", "-0.5", "-0.5", "90"];

// Waits until the panel has calculated what its fields now hold: its
// results are no longer marked stale.
async function fresh(page, results) {
    await page.locator(`${results}:not([data-stale])`).waitFor();
}

describe("entry", () => {
    test("gives each field the keypad of its kind, an example and no value, and a ± key beside each power", async () => {
        await withSiteAt(server.url, {}, async (page) => {
            // id -> inputmode ("" for the full keyboard), placeholder, a ± key
            for (const [tab, fields] of [
                ["Fit", [["fit-vd", "decimal", "12", false], ["fit-right-rx", "", "−4.75 −1.75 × 180", false], ["fit-right-k", "", "7.80/7.65@180", false], ["fit-left-rotation", "", "10L", false]]],
                ["Over-refraction", [["over-lens-sphere", "decimal", "−3.00", true], ["over-lens-cylinder", "decimal", "−1.75", true], ["over-lens-axis", "numeric", "180", false], ["over-over-sphere", "decimal", "−0.50", true], ["over-rotation", "", "15R", false], ["over-vd", "decimal", "12", false]]],
                ["Chart", [["chart-from", "decimal", "−10.00", true], ["chart-to", "decimal", "−4.00", true], ["chart-step", "decimal", "0.25", false], ["chart-vd", "decimal", "12", false]]],
                ["Keratometry", [["keratometry-reading", "decimal", "7.80", false]]],
            ]) {
                await page.getByRole("tab", { name: tab, exact: true }).click();
                for (const [id, keypad, example, signKey] of fields) {
                    const field = page.locator(`#${id}`);
                    assert.equal((await field.getAttribute("inputmode")) ?? "", keypad, id);
                    assert.equal(await field.getAttribute("placeholder"), example, id);
                    assert.equal(await field.inputValue(), "", id);
                    assert.equal(await page.locator(`#${id} + button.sign-key`).count(), signKey ? 1 : 0, id);
                }
            }
            // Pair readings need "/" and "@": the full keyboard.
            await page.getByLabel("Convert", { exact: true }).selectOption("pair");
            assert.equal(await page.locator("#keratometry-reading").getAttribute("inputmode"), null);
            assert.equal(await page.locator("#keratometry-reading").getAttribute("placeholder"), "7.80/7.65@180");
        });
        // German writes its examples with the decimal comma.
        await withPanelAt(server.url, "Over-refraction", german, async (page) => {
            assert.equal(await page.locator("#over-lens-cylinder").getAttribute("placeholder"), "−1,75");
        });
    });

    test("the ± key flips the sign of whatever is typed and leaves the focus in the field", async () => {
        await withPanelAt(server.url, "Over-refraction", phone, async (page) => {
            const field = page.locator("#over-lens-sphere");
            const key = page.getByRole("button", { name: "Change the sign of Trial lens sphere", exact: true });
            for (const [typed, flipped] of [
                ["", "-"],
                ["-", "+"],
                ["+", "-"],
                ["\u22122.5", "+2.5"],
                ["  0.75", "-0.75"],
                ["-3", "+3"],
            ]) {
                await field.fill(typed);
                await key.click();
                assert.equal(await field.inputValue(), flipped, JSON.stringify(typed));
                assert.equal(await page.evaluate(() => document.activeElement.id), "over-lens-sphere");
            }
            // Typing goes on after the key: 3 then ± then .5 is -3.5.
            await field.fill("3");
            await key.click();
            await page.keyboard.type(".5");
            assert.equal(await field.inputValue(), "-3.5");
        });
    });

    test("reads ',' and '−' as the decimal symbol in use and a minus, in every language", async () => {
        for (const [options, separator] of [
            [{}, "."],
            [german, ","],
        ]) {
            await withPanelAt(server.url, "Over-refraction", options, async (page) => {
                await fillFields(page, {
                    "Trial lens sphere": "\u22123",
                    "Trial lens cylinder": "-1,00",
                    "Trial lens axis": "180",
                    "Over-refraction sphere": "\u22120.5",
                    "Over-refraction cylinder": "-0,5",
                    "Over-refraction axis": "90",
                    "Vertex distance of the over-refraction (mm, optional)": "12.0",
                });
                await submitPanel(page, "Lens to order");
                const args = [...overArgs, "--vd", "12"].map((arg) => arg.replace(".", separator));
                const expected = clpower(["--separator", separator, ...args]).toString();
                assert.equal(await page.locator("#over-result").textContent(), shownReport(expected).result, separator);
            });
        }
    });

    test("every control is a 44 px target on a phone", async () => {
        await withSiteAt(server.url, phone, async (page) => {
            for (const tab of ["Fit", "Over-refraction", "Chart", "Keratometry"]) {
                await page.getByRole("tab", { name: tab, exact: true }).click();
                const panel = visiblePanel(page);
                const controls = panel.locator("input:not([type=checkbox]):not([type=radio]):not([type=file]), select, button, .checkbox label");
                for (const control of await controls.all()) {
                    if (!(await control.isVisible())) {
                        continue;
                    }
                    const box = await control.boundingBox();
                    const name = await control.evaluate((element) => element.id || element.getAttribute("for") || element.textContent);
                    assert.ok(box.width >= 44 && box.height >= 44, `${tab}: ${name} is ${box.width}x${box.height}`);
                }
            }
        });
    });
});

describe("results", () => {
    test("two columns with the result beside the fields at a desk, one column on a phone with the result scrolled into view", async () => {
        for (const [options, columns] of [
            [desktop, 2],
            [phone, 1],
        ]) {
            await withPanelAt(server.url, "Over-refraction", options, async (page) => {
                await fillFields(page, { ...trialLens, ...overRefraction });
                await submitPanel(page, "Lens to order");
                const lead = page.locator("#over-lead");
                assert.ok(await lead.isVisible());
                const box = await lead.boundingBox();
                const height = options.viewport.height;
                assert.ok(box.y >= 0 && box.y + box.height <= height, `the lens to order at ${box.y} px of ${height}`);
                await page.evaluate(() => window.scrollTo(0, 0));
                const fields = await page.locator("#over-lens-sphere").boundingBox();
                const results = await page.locator("#over-results").boundingBox();
                assert.equal(results.x > fields.x + fields.width, columns === 2, "results right of the fields");
                assert.equal(results.y < fields.y + fields.height, columns === 2, "results level with the fields");
                if (columns === 2) {
                    // Sticky: the form scrolled to its foot, the lens to order is still in view.
                    await page.locator("#over-calculate").evaluate((button) => button.scrollIntoView({ block: "start" }));
                    const kept = await lead.boundingBox();
                    assert.ok(kept.y >= 0 && kept.y + kept.height <= height, `the lens to order at ${kept.y} px after scrolling`);
                }
            });
        }
    });

    test("recalculates as the fitter types and never shows a result as current beside other inputs", async () => {
        await withPanelAt(server.url, "Over-refraction", {}, async (page) => {
            const results = page.locator("#over-results");
            await fillFields(page, { ...trialLens, ...overRefraction });
            await fresh(page, "#over-results");
            const first = shownReport(clpower(overArgs).toString()).result;
            assert.equal(await page.locator("#over-result").textContent(), first);
            // An invalid field marks the result stale at once, before any pause.
            await page.locator("#over-lens-cylinder").fill("-1x");
            assert.equal(await results.getAttribute("data-stale"), "");
            await page.locator("#over-lens-cylinder-error").filter({ hasText: "Write a power like" }).waitFor();
            assert.equal(await results.getAttribute("data-stale"), "", "still stale after the pause");
            // Corrected, the result is that of the new inputs.
            await page.locator("#over-lens-cylinder").fill("-1.25");
            await fresh(page, "#over-results");
            const args = ["over-refraction", "--lens", "-3", "-1.25", "180", "--over", "-0.5", "-0.5", "90"];
            assert.equal(await page.locator("#over-result").textContent(), shownReport(clpower(args).toString()).result);
            assert.equal(await page.locator("#over-lens-cylinder-error").textContent(), "");
        });
        await withPanelAt(server.url, "Keratometry", {}, async (page) => {
            await page.getByLabel("Reading", { exact: true }).fill("7.80");
            await fresh(page, "#keratometry-results");
            assert.equal(await page.locator("#keratometry-lead").textContent(), "43.27 D");
            await page.getByLabel("Reading", { exact: true }).fill("7.80mm");
            assert.equal(await page.locator("#keratometry-results").getAttribute("data-stale"), "");
        });
    });

    test("leads with the lens to order in clinical notation, the details to two decimals, the full digits one click further", async () => {
        await withPanelAt(server.url, "Over-refraction", phone, async (page) => {
            // lens fields, schedule -> lens to order
            for (const [fields, lead] of [
                [{ ...trialLens, ...overRefraction, Schedule: "quarter" }, "\u22124.00 / \u22120.50 \u00D7 180"],
                [{ "Trial lens sphere": "0", "Trial lens cylinder": "-1", "Trial lens axis": "10", "Over-refraction sphere": "0", "Over-refraction cylinder": "0", "Over-refraction axis": "90" }, "plano / \u22121.00 \u00D7 010"],
                [{ "Trial lens sphere": "1.5", "Trial lens cylinder": "0", "Over-refraction sphere": "0.5" }, "+2.00 DS"],
                [{ Schedule: "" }, "+2.00 DS"],
            ]) {
                await fillFields(page, fields);
                await submitPanel(page, "Lens to order");
                assert.equal(await page.locator("#over-lead").textContent(), lead);
                assert.equal(await page.locator("#over-lead").evaluate((element) => getComputedStyle(element).whiteSpace), "nowrap");
            }
            await fillFields(page, { ...trialLens, ...overRefraction, Schedule: "", "Vertex distance of the over-refraction (mm, optional)": "12" });
            await submitPanel(page, "Lens to order");
            const full = shownReport(clpower([...overArgs, "--vd", "12"]).toString()).result;
            const details = page.locator("#over-details");
            assert.equal(await details.isVisible(), false);
            await visiblePanel(page).getByText("Details", { exact: true }).click();
            const shown = await details.textContent();
            assert.match(shown, /^-3\.99 -0\.51 x 180\nSE: -4\.24\n/);
            assert.doesNotMatch(shown, /\d[.,]\d{3}/, "no figure beyond hundredths");
            assert.equal(await page.locator("#over-result").isVisible(), false);
            await visiblePanel(page).getByText("Full digits", { exact: true }).click();
            assert.equal(await page.locator("#over-result").textContent(), full);
            assert.ok(await page.locator("#over-result").isVisible());
        });
    });

    test("flags every bad field at once, beside it, in plain words of the page's language", async () => {
        for (const [options, messages] of [
            [{}, ["Write a power like \u22121.75", "Write an axis from 0 to 180, like 90", "Write the rotation in degrees with L or R, like 15R", "Write a distance in mm like 12"]],
            [german, ["Geben Sie einen Brechwert ein, z. B. \u22121,75", "Geben Sie eine Achse von 0 bis 180 ein, z. B. 90", "Geben Sie die Rotation in Grad mit L oder R ein, z. B. 15R", "Geben Sie einen Abstand in mm ein, z. B. 12"]],
        ]) {
            await withPanelAt(server.url, "Over-refraction", options, async (page) => {
                await fillFields(page, { ...trialLens, ...overRefraction });
                await submitPanel(page, "Lens to order");
                const ids = ["over-lens-cylinder", "over-over-axis", "over-rotation", "over-vd"];
                for (const [id, text] of [["over-lens-cylinder", "-1.x"], ["over-over-axis", "200"], ["over-rotation", "15"], ["over-vd", "-12"]]) {
                    await page.locator(`#${id}`).fill(text);
                }
                await submitPanel(page, "Lens to order");
                for (const [index, id] of ids.entries()) {
                    const field = page.locator(`#${id}`);
                    assert.equal(await field.getAttribute("aria-invalid"), "true", id);
                    const message = page.locator(`#${(await field.getAttribute("aria-describedby")).split(" ")[0]}`);
                    assert.equal(await message.textContent(), messages[index], id);
                }
                assert.equal(await visiblePanel(page).locator('[aria-invalid="true"]').count(), ids.length);
                assert.equal(await page.locator("#over-results").getAttribute("data-stale"), "");
                assert.equal(await page.locator("dialog[open]").count(), 0);
            });
        }
        // A value the core refuses for its range keeps the core's reason after the plain words.
        await withPanelAt(server.url, "Keratometry", {}, async (page) => {
            await page.getByLabel("Reading", { exact: true }).fill("-7.8");
            await submitPanel(page, "Convert");
            assert.equal(await page.locator("#keratometry-reading-error").textContent(), "Write a radius in mm like 7.80. Reading: reading '\u2068-7.8\u2069' is neither a radius from 4 to 12 mm nor a power from 20 to 100 D.");
        });
    });

    test("announces the lens to order once typing pauses, and the first panel's result", async () => {
        await withPanelAt(server.url, "Over-refraction", {}, async (page) => {
            const lead = page.locator("#over-lead");
            assert.equal(await lead.getAttribute("role"), "status");
            await fillFields(page, { ...trialLens, ...overRefraction });
            await fresh(page, "#over-results");
            // clpower over-refraction: -4 -0.5 x 180
            assert.equal(await lead.textContent(), "\u22124.00 / \u22120.50 \u00D7 180");
            assert.equal(await page.locator("#panel-over [aria-live], #panel-over [role=status]").count(), 2, "the lead and the warnings");
        });
        await withPanelAt(server.url, "Fit", {}, async (page) => {
            await fillFields(page, { "Vertex distance (mm)": "12", "Right eye prescription": "-4.75 -1.75 x 180" });
            await fresh(page, "#fit-results");
            assert.equal(await page.locator("#fit-announcement[role=status]").textContent(), `Right eye: ${await page.locator("#fit-right-lens").textContent()}.`);
        });
        await withSiteAt(server.url, {}, async (page) => {
            await page.locator("#calculate").click();
            const value = await page.locator("#cl-power").inputValue();
            assert.notEqual(value, "");
            const announcement = page.locator("#cl-power-announcement");
            assert.equal(await announcement.getAttribute("role"), "status");
            assert.equal(await announcement.textContent(), `Contact lens power: ${value}`);
        });
    });
});
