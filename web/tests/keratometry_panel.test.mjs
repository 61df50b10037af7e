// SPDX-License-Identifier: MIT
// The keratometry panel in Debian's chromium: clpower keratometry's texts,
// errors and warnings beside the reading, the keyboard, a phone screen and
// accessibility.

import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { axeViolations, clpower, isolated, serveSite, widths, withSiteAt } from "./browser.mjs";

let server;
before(async () => {
    server = await serveSite();
});
after(() => server.stop());

function withPanel(options, check) {
    return withSiteAt(server.url, options, async (page) => {
        await page.getByRole("tab", { name: "Keratometry" }).click();
        await check(page);
    });
}

function controls(page) {
    return {
        direction: page.getByLabel("Convert", { exact: true }),
        reading: page.getByLabel("Reading", { exact: true }),
        convert: page.getByRole("button", { name: "Convert", exact: true }),
        result: page.locator("#keratometry-result"),
        error: page.locator("#keratometry-reading-error"),
        resultWarning: page.locator("#keratometry-result-warning"),
    };
}

async function convert(page, direction, reading) {
    const { direction: select, reading: field, convert: button } = controls(page);
    await select.selectOption(direction);
    await field.fill(reading);
    await button.click();
    await page.locator("#keratometry-form:not([aria-busy])").waitFor();
}

describe("keratometry", () => {
    test("converts as clpower keratometry does, both ways", async () => {
        await withPanel({}, async (page) => {
            // clpower keratometry 7.80, 7.5, --dioptres 43.25, --dioptres 45
            for (const [direction, reading, expected] of [
                ["power", "7.80", "43.2692307692308 D (43.27 D)"],
                ["power", "7.5", "45 D (45.00 D)"],
                ["radius", "43.25", "7.80346820809249 mm (7.80 mm)"],
                ["radius", "45", "7.5 mm (7.50 mm)"],
            ]) {
                await convert(page, direction, reading);
                assert.equal(await controls(page).result.textContent(), expected, `${direction} ${reading}`);
                assert.equal(await controls(page).error.textContent(), "");
            }
        });
    });

    test("converts both readings with their meridians as clpower keratometry R1 R2 --meridians does", async () => {
        await withPanel({}, async (page) => {
            for (const [reading, args] of [
                ["7.80/7.50@180", ["7.80", "7.50", "--meridians", "180", "90"]],
                ["7,65 / 7,80 @ 90", ["7.65", "7.80", "--meridians", "90", "180"]],
                ["7.70/7.60@5\u00B0", ["7.70", "7.60", "--meridians", "5", "95"]],
                // Powers in dioptres, read as their radii.
                ["45/43.2@180", ["7.5", "7.8125", "--meridians", "180", "90"]],
            ]) {
                await convert(page, "pair", reading);
                assert.equal(await controls(page).result.textContent(), clpower(["keratometry", ...args]).toString(), reading);
                assert.equal(await controls(page).error.textContent(), "");
            }
            await convert(page, "pair", "7.80/0@180");
            assert.match(await controls(page).error.textContent(), /^Write both radii in mm and the first one's meridian, like 7\.80\/7\.65@180/);
        });
    });

    test("shows an error beside the reading as plain text and keeps the last result", async () => {
        await withPanel({}, async (page) => {
            await convert(page, "power", "7.80");
            for (const [direction, reading, message] of [
                ["power", "<b>x</b>", "Write a radius in mm like 7.80"],
                // From 4 to 12 a radius, from 20 to 100 a power, as the fit reads keratometry; anything else refused.
                ["power", "0", `Write a radius in mm like 7.80. Reading: reading '${isolated("0")}' is neither a radius from 4 to 12 mm nor a power from 20 to 100 D.`],
                ["radius", "", "Write a power in dioptres like 43.25"],
                ["power", "-7.8", `Write a radius in mm like 7.80. Reading: reading '${isolated("-7.8")}' is neither a radius from 4 to 12 mm nor a power from 20 to 100 D.`],
                ["radius", "-43.25", `Write a power in dioptres like 43.25. Reading: reading '${isolated("-43.25")}' is neither a radius from 4 to 12 mm nor a power from 20 to 100 D.`],
                // A power typed where a radius is asked for was read as a 43.25 mm radius.
                ["power", "43.25", "Write a radius in mm like 7.80. Reading: 43.25 is a power in dioptres, not a radius."],
                ["radius", "7.80", "Write a power in dioptres like 43.25. Reading: 7.8 is a radius in mm, not a power."],
                ["pair", "7.80/x@180", `Write both radii in mm and the first one's meridian, like 7.80/7.65@180. Reading: reading '${isolated("x")}' is not a radius in millimetres or a power in dioptres such as 7.80 or 43.25.`],
            ]) {
                await convert(page, direction, reading);
                const { error, reading: field, result } = controls(page);
                assert.equal(await error.textContent(), message);
                assert.equal(await error.locator("b").count(), 0);
                assert.equal(await field.getAttribute("aria-invalid"), "true");
                assert.equal(await result.textContent(), "43.2692307692308 D (43.27 D)");
            }
            await convert(page, "power", "7.5");
            assert.equal(await controls(page).error.textContent(), "");
            assert.equal(await controls(page).reading.getAttribute("aria-invalid"), null);
        });
    });

    test("warns about a radius outside 5 to 11 mm and still converts it, as clpower keratometry does", async () => {
        await withPanel({}, async (page) => {
            // direction, reading -> result, the warning beside the reading, the one beside the result
            for (const [direction, reading, expected, besideReading, besideResult] of [
                ["power", "12", "28.125 D (28.13 D)", "Radius: 12 mm is outside the usual 5 to 11 mm", ""],
                ["power", "4.5", "75 D (75.00 D)", "Radius: 4.5 mm is outside the usual 5 to 11 mm", ""],
                ["radius", "20", "16.875 mm (16.88 mm)", "", "the radius: 16.875 mm is outside the usual 5 to 11 mm"],
                ["power", "7.80", "43.2692307692308 D (43.27 D)", "", ""],
            ]) {
                await convert(page, direction, reading);
                const { error, reading: field, result, resultWarning } = controls(page);
                assert.equal(await result.textContent(), expected, `${direction} ${reading}`);
                assert.equal(await error.textContent(), besideReading, `${direction} ${reading}`);
                assert.equal(await resultWarning.textContent(), besideResult, `${direction} ${reading}`);
                assert.equal(await field.getAttribute("aria-invalid"), null);
            }
        });
    });

    test("works with the keyboard alone", async () => {
        await withSiteAt(server.url, {}, async (page) => {
            const focused = () => page.evaluate(() => document.activeElement.id);
            for (let presses = 0; presses < 10 && (await focused()) !== "tab-vertex"; ++presses) {
                await page.keyboard.press("Tab");
            }
            await page.keyboard.press("End");
            assert.equal(await focused(), "tab-keratometry");
            await page.keyboard.press("Tab");
            assert.equal(await focused(), "keratometry-direction");
            await page.keyboard.press("ArrowDown");
            await page.keyboard.press("Tab");
            assert.equal(await focused(), "keratometry-reading");
            await page.keyboard.press("Control+A");
            await page.keyboard.type("45");
            await page.keyboard.press("Enter");
            await page.locator("#keratometry-form:not([aria-busy])").waitFor();
            assert.equal(await controls(page).result.textContent(), "7.5 mm (7.50 mm)");
            await page.keyboard.press("Tab");
            assert.equal(await focused(), "keratometry-convert");
        });
    });

    test("fits a 360 px phone screen and has no axe-core violations", async () => {
        await withPanel({ viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true }, async (page) => {
            assert.deepEqual(await axeViolations(page), []);
            await convert(page, "power", "x".repeat(300));
            assert.deepEqual(await axeViolations(page), []);
            const widest = await widths(page);
            assert.equal(widest.screen, 360);
            assert.ok(widest.page <= widest.screen, `page ${widest.page} px wide`);
            assert.ok(widest.elements <= widest.screen, `an element reaches ${widest.elements} px`);
        });
    });
});
