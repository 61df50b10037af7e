// SPDX-License-Identifier: MIT
// The over-refraction panel in Debian's chromium: the lens to order is
// clpower over-refraction's output, byte for byte; errors beside their
// fields; the keyboard, a phone screen and accessibility.

import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { assertFitsThePhone, axeViolations, clpower, fieldError, fillFields, isolated, phone, serveSite, withPanelAt } from "./browser.mjs";

let server;
before(async () => {
    server = await serveSite();
});
after(() => server.stop());

const withPanel = (options, check) => withPanelAt(server.url, "Over-refraction", options, check);
const result = (page) => page.locator("#over-result").textContent();
const order = (page) => page.getByRole("button", { name: "Lens to order", exact: true }).click();

describe("over-refraction", () => {
    test("gives the lens to order as clpower over-refraction does", async () => {
        await withPanel({}, async (page) => {
            const lens = ["--lens", "-3", "-1", "180", "--over", "-0.5", "-0.5", "90"];
            for (const [fields, args] of [
                [{}, lens],
                [{ "Observed rotation in degrees (optional)": "10", "Vertex distance of the over-refraction (mm, optional)": "12", Schedule: "soft-toric" }, [...lens, "--rotation", "10L", "--vd", "12", "--schedule", "soft-toric"]],
                [{ "Rotation to the": "R", "Cylinder form": "plus" }, [...lens, "--rotation", "10R", "--vd", "12", "--schedule", "soft-toric", "--plus-cyl"]],
                [{ "Trial lens sphere": "-2", "Trial lens cylinder": "-1.25", "Over-refraction sphere": "0.5", "Observed rotation in degrees (optional)": "", "Vertex distance of the over-refraction (mm, optional)": "", Schedule: "", "Cylinder form": "minus" }, ["--lens", "-2", "-1.25", "180", "--over", "0.5", "-0.5", "90"]],
            ]) {
                await fillFields(page, fields);
                await order(page);
                assert.equal(await result(page), clpower(["over-refraction", ...args]).toString(), args.join(" "));
            }
        });
    });

    test("shows each error beside its field and keeps the last result", async () => {
        await withPanel({}, async (page) => {
            await order(page);
            const kept = await result(page);
            for (const [fields, label, message] of [
                [{ "Trial lens sphere": "x" }, "Trial lens sphere", `Trial lens sphere: '${isolated("x")}' is not a valid floating point value.`],
                [{ "Trial lens sphere": "-3", "Over-refraction axis": "200" }, "Over-refraction axis", `Over-refraction axis must be a whole number of degrees from 0 to 180, not '${isolated("200")}'`],
                [{ "Over-refraction axis": "90", "Observed rotation in degrees (optional)": "1.5" }, "Observed rotation in degrees (optional)", `Rotation must be whole degrees and L or R, as 15L or 15R, not '${isolated("1.5L")}'`],
                [{ "Observed rotation in degrees (optional)": "95" }, "Observed rotation in degrees (optional)", `Rotation must be whole degrees and L or R, as 15L or 15R, not '${isolated("95L")}'`],
                [{ "Observed rotation in degrees (optional)": "", "Vertex distance of the over-refraction (mm, optional)": "<i>" }, "Vertex distance of the over-refraction (mm, optional)", `Vertex distance: '${isolated("<i>")}' is not a valid floating point value.`],
            ]) {
                await fillFields(page, fields);
                await order(page);
                assert.equal(await fieldError(page, label), message);
                assert.equal(await page.locator('#panel-over [aria-invalid="true"]').count(), 1);
                assert.equal(await result(page), kept);
            }
        });
    });

    test("works with the keyboard alone", async () => {
        await withPanel({}, async (page) => {
            const focused = () => page.evaluate(() => document.activeElement.id);
            await page.keyboard.press("Tab");
            assert.equal(await focused(), "over-lens-sphere");
            await page.keyboard.press("Control+A");
            await page.keyboard.type("-4");
            for (let presses = 0; presses < 12 && (await focused()) !== "over-rotation"; ++presses) {
                await page.keyboard.press("Tab");
            }
            await page.keyboard.type("15");
            await page.keyboard.press("Tab");
            assert.equal(await focused(), "over-rotation-side");
            await page.keyboard.press("ArrowDown");
            await page.keyboard.press("Shift+Tab");
            await page.keyboard.press("Enter");
            assert.equal(await result(page), clpower(["over-refraction", "--lens", "-4", "-1", "180", "--over", "-0.5", "-0.5", "90", "--rotation", "15R"]).toString());
        });
    });

    test("fits a 360 px phone screen and has no axe-core violations", async () => {
        await withPanel(phone, async (page) => {
            assert.deepEqual(await axeViolations(page), []);
            await order(page);
            await fillFields(page, { "Trial lens axis": "x".repeat(300) });
            await order(page);
            await assertFitsThePhone(page);
            assert.deepEqual(await axeViolations(page), []);
        });
    });
});
