// SPDX-License-Identifier: MIT
// Remakes the README's pictures of the web app, after one click on
// "Calculate CL power": docs/web-desktop.png (1024 x 640) and
// docs/web-phone.png (360 x 740 at twice the pixels, as a phone shows it).
//
//   node screenshots.mjs      (from web/, after the site is built and npm ci)

import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { openBrowser, openSite, serveSite } from "./tests/browser.mjs";

const docs = resolve(dirname(fileURLToPath(import.meta.url)), "../docs");
const shots = [
    { file: "web-desktop.png", options: { viewport: { width: 1024, height: 640 } } },
    {
        file: "web-phone.png",
        options: { viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    },
];

const server = await serveSite();
try {
    for (const { file, options } of shots) {
        const browser = await openBrowser(options);
        try {
            await openSite(browser.page, server.url);
            await browser.page.getByRole("button", { name: "Calculate CL power" }).click();
            await browser.page.locator("body").click({ position: { x: 1, y: 1 } });  // no focus ring in the picture
            await browser.page.screenshot({ path: resolve(docs, file) });
            console.log(`docs/${file}`);
        } finally {
            await browser.close();
        }
    }
} finally {
    server.stop();
}
