// SPDX-License-Identifier: MIT
// Installing the app: chromium finds the manifest sound and the app
// installable; the icons and screenshots it names are PNGs of the sizes it
// states, the maskable icon keeps its drawing inside the safe zone, and
// Apple's icon is linked.

import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { openBrowser, openSite, serveSite } from "./browser.mjs";

let server;
let browser;
before(async () => {
    server = await serveSite();
    browser = await openBrowser();
    assert.deepEqual(await openSite(browser.page, server.url), []);
    await browser.page.evaluate(() => navigator.serviceWorker.ready);
});
after(async () => {
    await browser.close();
    server.stop();
});

// The picture at `src`, decoded by the browser: its type and size, whether
// its top-left pixel is opaque, and against that pixel's colour (the
// background) how many pixels differ outside the circle 80% of the side
// across (a maskable icon's safe zone) and inside it.
function decode(src) {
    return browser.page.evaluate(async (source) => {
        const response = await fetch(source);
        const picture = await createImageBitmap(await response.blob());
        const { width, height } = picture;
        const context = new OffscreenCanvas(width, height).getContext("2d");
        context.drawImage(picture, 0, 0);
        const { data } = context.getImageData(0, 0, width, height);
        const differing = { outside: 0, inside: 0 };
        for (let y = 0; y < height; ++y) {
            for (let x = 0; x < width; ++x) {
                const at = 4 * (y * width + x);
                if ([0, 1, 2, 3].some((channel) => data[at + channel] !== data[channel])) {
                    const outside = Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) > 0.4 * width;
                    ++differing[outside ? "outside" : "inside"];
                }
            }
        }
        return { type: response.headers.get("content-type"), width, height, opaqueCorner: data[3] === 255, differing };
    }, src);
}

const manifest = () => browser.page.evaluate(async () => (await fetch("manifest.webmanifest")).json());

describe("installing", () => {
    test("chromium reads the manifest without a fault and finds the app installable", async () => {
        const session = await browser.context.newCDPSession(browser.page);
        const { errors } = await session.send("Page.getAppManifest");
        assert.deepEqual(errors, []);
        const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
        assert.deepEqual(installabilityErrors, []);
    });

    test("every icon and screenshot is a PNG of its stated size, screenshots narrow and wide as labelled", async () => {
        const { icons, screenshots } = await manifest();
        const pictures = [...icons.filter((icon) => icon.type === "image/png"), ...screenshots];
        for (const { src, sizes } of pictures) {
            const { type, width, height } = await decode(src);
            assert.equal(type, "image/png", src);
            assert.equal(`${width}x${height}`, sizes, src);
        }
        const shapes = screenshots.map(({ form_factor, sizes }) => {
            const [width, height] = sizes.split("x").map(Number);
            return `${form_factor}: ${width > height ? "wide" : "narrow"}`;
        });
        assert.deepEqual(shapes.sort(), ["narrow: narrow", "wide: wide"]);
        const offered = icons.map(({ sizes, purpose }) => `${sizes} ${purpose}`);
        for (const needed of ["192x192 any", "512x512 any", "512x512 maskable"]) {
            assert.ok(offered.includes(needed), needed);
        }
    });

    test("the maskable and Apple icons are opaque, with the drawing inside the mask's safe circle", async () => {
        const { icons } = await manifest();
        const appleIcon = await browser.page.locator('link[rel="apple-touch-icon"]').getAttribute("href");
        for (const src of [icons.find((icon) => icon.purpose === "maskable").src, appleIcon]) {
            const { width, height, opaqueCorner, differing } = await decode(src);
            assert.ok(opaqueCorner, src);
            assert.equal(differing.outside, 0, `${src}: drawn outside the safe zone`);
            assert.ok(differing.inside > 0.25 * width * height, `${src}: the drawing fills the safe zone`);
        }
        assert.equal(appleIcon, "icons/apple-touch-icon.png");
        const { width, height } = await decode(appleIcon);
        assert.equal(`${width}x${height}`, "180x180");
    });
});
