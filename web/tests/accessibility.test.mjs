// SPDX-License-Identifier: MIT
// axe-core on every panel in every language, on a phone and on a desktop
// screen; the first panel with the settings menu open over it.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { axeViolations, openBrowser, openSite, serveSite } from "./browser.mjs";
import { languages } from "../site/i18n.js";

let server;
before(async () => {
    server = await serveSite();
});
after(() => server.stop());

const screens = [
    { name: "phone", viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true },
    { name: "desktop", viewport: { width: 1366, height: 768 } },
];

for (const { name, ...options } of screens) {
    test(`axe-core finds nothing on any panel in any language on a ${name}`, async () => {
        const browser = await openBrowser(options);
        const { page } = browser;
        try {
            const problems = await openSite(page, server.url);
            const found = [];
            for (const language of languages) {
                await page.locator("#tab-vertex").click();
                await page.locator("#settings-button").click();
                await page.locator("#language").selectOption(language);
                await page.waitForSelector(`html[lang="${language}"]`);
                // The first panel with the settings menu open over it.
                found.push(...(await axeViolations(page)).map((violation) => `${language}, settings: ${violation}`));
                await page.keyboard.press("Escape");
                for (const tab of (await page.getByRole("tab").all()).slice(1)) {
                    await tab.click();
                    const where = `${language}, ${await tab.getAttribute("aria-label")}`;
                    found.push(...(await axeViolations(page)).map((violation) => `${where}: ${violation}`));
                }
            }
            assert.deepEqual(found, []);
            assert.deepEqual(problems, []);
        } finally {
            await browser.close();
        }
    });
}
