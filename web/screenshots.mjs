// SPDX-License-Identifier: MIT
// Remakes the README's pictures of the web app: after one click on
// "Calculate CL power", docs/web-desktop.png (1024 x 640) and
// docs/web-phone.png (360 x 740 at twice the pixels, as a phone shows it);
// after a fit of both eyes in the Fit panel, docs/web-fit-desktop.png
// (1366 x 768, the whole page), docs/web-fit-phone.png (390 x 844 at twice
// the pixels, scrolled to the lenses), the same two in German
// (web-fit-desktop-de.png, web-fit-phone-de.png) and the printed order,
// docs/web-fit-print.png; a descending chart printed in German,
// docs/web-chart-print-de.png.
//
//   node screenshots.mjs [PREFIX]   (from web/, after the site is built and
//                                   npm ci; only the files starting with PREFIX)

import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { openBrowser, openSite, serveSite } from "./tests/browser.mjs";

const docs = resolve(dirname(fileURLToPath(import.meta.url)), "../docs");
const phoneScreen = (width, height) => ({ viewport: { width, height }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });

async function calculate(page) {
    await page.getByRole("button", { name: "Calculate CL power" }).click();
}

// Both eyes with keratometry, so every lens type is on show. Fields are
// found by id, so the same steps work in every language.
async function fit(page) {
    await page.locator("#tab-fit").click();
    const fields = {
        "fit-right-rx": "-5.25 -1.00 x 170",
        "fit-right-k": "7.80/7.65@180",
        "fit-left-rx": "-4.75 -1.25 x 010",
        "fit-left-k": "7.75/7.60@5",
        "fit-vd": "13",
    };
    for (const [id, value] of Object.entries(fields)) {
        await page.locator(`#${id}`).fill(value);
    }
    await page.locator("#fit-calculate").click();
    await page.locator("#fit-results:not([hidden]):not([data-stale])").waitFor();
}

async function chart(page) {
    await page.locator("#tab-chart").click();
    for (const [id, value] of Object.entries({ "chart-from": "-4", "chart-to": "-8", "chart-step": "0,5", "chart-vd": "12" })) {
        await page.locator(`#${id}`).fill(value);
    }
    await page.locator("#chart-calculate").click();
    await page.locator("#chart-table:not([hidden]):not([data-stale])").waitFor();
}

const german = { locale: "de-DE" };
const printed = (show) => async (page) => {
    await show(page);
    await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
    await page.emulateMedia({ media: "print" });
};
const scrolledToLenses = async (page) => {
    // The lenses to order at the top of the screen, as after scrolling past the fields.
    await fit(page);
    await page.locator("#fit-results").evaluate((results) => results.scrollIntoView());
};

const shots = [
    { file: "web-desktop.png", options: { viewport: { width: 1024, height: 640 } }, show: calculate },
    { file: "web-phone.png", options: phoneScreen(360, 740), show: calculate },
    { file: "web-fit-desktop.png", options: { viewport: { width: 1366, height: 768 } }, show: fit, fullPage: true },
    { file: "web-fit-phone.png", options: phoneScreen(390, 844), show: scrolledToLenses },
    { file: "web-fit-desktop-de.png", options: { ...german, viewport: { width: 1366, height: 768 } }, show: fit, fullPage: true },
    { file: "web-fit-phone-de.png", options: { ...german, ...phoneScreen(390, 844) }, show: scrolledToLenses },
    { file: "web-fit-print.png", options: { viewport: { width: 794, height: 1123 } }, show: printed(fit) },
    { file: "web-chart-print-de.png", options: { ...german, viewport: { width: 794, height: 1123 } }, show: printed(chart) },
];

const server = await serveSite();
try {
    const prefix = process.argv[2] ?? "";
    for (const { file, options, show, fullPage = false } of shots.filter((shot) => shot.file.startsWith(prefix))) {
        const browser = await openBrowser(options);
        try {
            await openSite(browser.page, server.url);
            await show(browser.page);
            await browser.page.evaluate(() => document.activeElement?.blur());  // no focus ring in the picture
            await browser.page.screenshot({ path: resolve(docs, file), fullPage });
            console.log(`docs/${file}`);
        } finally {
            await browser.close();
        }
    }
} finally {
    server.stop();
}
