// SPDX-License-Identifier: MIT
// The vertex distance correction panel in Debian's chromium: the window's
// texts for results and errors, the error box, the decimal symbol, the
// keyboard, offline use, a phone screen and accessibility.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import {
    assertFocusComesTo,
    axeViolations,
    isolated,
    openBrowser,
    openSite,
    serveSite,
    siteDirectory,
    webDirectory,
    withSiteAt,
} from "./browser.mjs";

let server;
before(async () => {
    server = await serveSite();
});
after(() => server.stop());

function withSite(options, check) {
    return withSiteAt(server.url, options, check);
}

function panelControls(page) {
    return {
        spectaclePower: page.getByLabel("Spectacle power", { exact: true }),
        vertexDistance: page.getByLabel("Vertex distance in mm", { exact: true }),
        calculate: page.getByRole("button", { name: "Calculate CL power", exact: true }),
        result: page.getByLabel("Contact lens power", { exact: true }),
        decimalSymbol: page.locator("#decimal-symbol"),
    };
}

async function calculate(page, spectaclePower, vertexDistance) {
    const controls = panelControls(page);
    await controls.spectaclePower.fill(spectaclePower);
    await controls.vertexDistance.fill(vertexDistance);
    await controls.calculate.click();
}

describe("vertex distance correction", () => {
    test("starts at -3 and 14 with an empty, editable result, and calculates the window's digits", async () => {
        await withSite({}, async (page) => {
            const controls = panelControls(page);
            assert.equal(await controls.spectaclePower.inputValue(), "-3");
            assert.equal(await controls.vertexDistance.inputValue(), "14");
            assert.equal(await controls.result.inputValue(), "");
            assert.equal(await page.getByRole("tab", { selected: true }).getAttribute("aria-label"), "Vertex distance correction");

            const cases = [
                // spectacle power, vertex distance -> contact lens power, as CalcClPower writes it
                ["-3", "14", "-2.87907869481766"],
                ["+4", "12", "4.20168067226891"],
                ["-10.25", "13.5", "-9.00406280882837"],
                ["1.7976931348623157e308", "-1e-310", "1.79766081843719E308"],
                ["4", "250", "7.37869762948382E19"],
                ["0", "0", "0"],
                ["  -3.5  ", "1E1", "-3.38164251207729"],
                // Calculated as ever: the clinic panels' refusals and warnings are not this panel's.
                ["-3", "-12", "-3.11203319502075"],
                ["-45", "45", "-14.8760330578512"],
            ];
            for (const [spectaclePower, vertexDistance, expected] of cases) {
                await calculate(page, spectaclePower, vertexDistance);
                assert.equal(await controls.result.inputValue(), expected, `${spectaclePower} at ${vertexDistance}`);
            }
            assert.equal(await page.locator("#panel-vertex .warning").count(), 0);
            await controls.result.fill("typed over");
            assert.equal(await controls.result.inputValue(), "typed over");
        });
    });

    test("a failure opens the vertexcalc box with the message as plain text and changes nothing", async () => {
        await withSite({}, async (page) => {
            const controls = panelControls(page);
            await calculate(page, "-3", "14");
            const cases = [
                // spectacle power, vertex distance -> the window's message
                ["abc", "14", `'${isolated("abc")}' is not a valid floating point value.`],
                ["<b>x</b>", "14", `'${isolated("<b>x</b>")}' is not a valid floating point value.`],
                ["-3", "", `'${isolated("")}' is not a valid floating point value.`],
                ["100", "10", "Floating point division by zero."],
                ["1e309", "14", "Floating point overflow."],
                ["1.7976931348623157e308", "1e-310", "Floating point overflow."],
            ];
            for (const [spectaclePower, vertexDistance, message] of cases) {
                await calculate(page, spectaclePower, vertexDistance);
                const box = page.getByRole("alertdialog", { name: "vertexcalc" });
                await box.waitFor();
                assert.equal(await box.getByRole("paragraph").textContent(), message);
                assert.equal(await box.locator("b").count(), 0, "nothing in the message is read as HTML");
                const buttons = box.getByRole("button");
                assert.deepEqual(await buttons.allTextContents(), ["OK"]);
                assert.equal(await page.evaluate(() => document.activeElement.textContent), "OK");
                assert.equal(await page.evaluate(() => document.getElementById("error-dialog").matches(":modal")), true);

                await buttons.click();
                await box.waitFor({ state: "hidden" });
                await assertFocusComesTo(page, "calculate");
                assert.equal(await controls.spectaclePower.inputValue(), spectaclePower);
                assert.equal(await controls.vertexDistance.inputValue(), vertexDistance);
                assert.equal(await controls.result.inputValue(), "-2.87907869481766");
            }
        });
    });

    test("a long text's message is cut to its start and end as the window cuts it, in a box that still fits and closes", async () => {
        await withSite({ viewport: { width: 360, height: 640 } }, async (page) => {
            const box = page.getByRole("alertdialog", { name: "vertexcalc" });
            const rest = "' is not a valid floating point value.";
            const face = "\u{1F600}";
            for (const [text, shown] of [
                // spectacle power -> the message shown: its first 100 and last 60 UTF-16 code units around "…"
                ["9".repeat(5000) + "x", `'${isolated("9".repeat(99))}\u2026${isolated("9".repeat(21) + "x")}${rest}`],
                // never half a character: the start ends before a pair, the end starts after one
                [face.repeat(100) + "x", `'${isolated(face.repeat(49))}\u2026${isolated(face.repeat(10) + "x")}${rest}`],
                // 161 code units are shown whole
                ["8".repeat(121) + "x", `'${isolated("8".repeat(121) + "x")}${rest}`],
            ]) {
                await calculate(page, text, "14");
                assert.equal(await box.getByRole("paragraph").textContent(), shown);
                const okBox = await box.getByRole("button", { name: "OK" }).boundingBox();
                assert.ok(okBox.x + okBox.width <= 360 && okBox.y + okBox.height <= 640, "OK is on the screen");
                await page.keyboard.press("Escape");
                await box.waitFor({ state: "hidden" });
                await assertFocusComesTo(page, "calculate");
            }
        });
    });

    // Regression: a 10 MB paste hung the tab, the fields having no limit.
    test("every field takes at most 32,767 characters, as the window's do", async () => {
        await withSite({}, async (page) => {
            const limits = await page.evaluate(() =>
                [...document.querySelectorAll("input")].filter((input) => input.type === "text").map((input) => [input.id, input.maxLength]),
            );
            assert.equal(limits.length, 27);
            assert.deepEqual(limits.filter(([, limit]) => limit !== 32767), []);
            const controls = panelControls(page);
            await controls.spectaclePower.fill("");
            await page.keyboard.insertText("7".repeat(40000));
            assert.equal(await controls.spectaclePower.inputValue(), "7".repeat(32767));
        });
    });

    // Regression: the focus came back in the close event, a task after the box
    // closed, so a look straight after found it in the field Enter was pressed in.
    test("the error box gives the focus back as it closes, by OK and by Escape", async () => {
        await withSite({}, async (page) => {
            const box = page.getByRole("alertdialog", { name: "vertexcalc" });
            const openFromTheField = async () => {
                await panelControls(page).spectaclePower.fill("x");
                await panelControls(page).spectaclePower.press("Enter");
                await box.waitFor();
            };
            await openFromTheField();
            const afterOk = await page.evaluate(() => {
                document.getElementById("error-dialog-ok").click();
                return document.activeElement?.id;
            });
            assert.equal(afterOk, "calculate");
            await openFromTheField();
            const afterEscape = await page.evaluate(() => {
                // What Escape does: the cancel event, then the close.
                document.getElementById("error-dialog").requestClose();
                return document.activeElement?.id;
            });
            assert.equal(afterEscape, "calculate");
            assert.equal(await box.isVisible(), false);
        });
    });

    test("de-DE reads and writes ',', and a chosen symbol overrides it and is remembered", async () => {
        await withSite({ locale: "de-DE" }, async (page) => {
            const controls = panelControls(page);
            assert.equal(await controls.decimalSymbol.locator("option:checked").textContent(), "Wie die Sprache der Seite (,)");
            await calculate(page, "2,5", "13,5");
            assert.equal(await controls.result.inputValue(), "2,58732212160414");
            await calculate(page, "2.5", "13,5");
            assert.equal(
                await page.getByRole("alertdialog").getByRole("paragraph").textContent(),
                `'${isolated("2.5")}' is not a valid floating point value.`,
            );
            await page.getByRole("button", { name: "OK" }).click();

            await page.locator("#settings-button").click();
            await controls.decimalSymbol.selectOption(".");
            await page.keyboard.press("Escape");
            await calculate(page, "2.5", "13.5");
            assert.equal(await controls.result.inputValue(), "2.58732212160414");

            await page.reload();
            await page.waitForSelector("html[data-ready]");
            assert.equal(await controls.decimalSymbol.inputValue(), ".");
            await calculate(page, "-0.5", "12");
            assert.equal(await controls.result.inputValue(), "-0.497017892644135");
        });
    });

    test("reads and writes the browser language's symbol, Arabic's too, and follows a new browser language", async () => {
        await withSite({ locale: "ar-EG" }, async (page) => {
            const controls = panelControls(page);
            await calculate(page, "-3", "14");
            assert.equal(await controls.result.inputValue(), "-2\u066B87907869481766");

            await page.evaluate(() => {
                Object.defineProperty(navigator, "languages", { get: () => ["de-DE"], configurable: true });
                window.dispatchEvent(new Event("languagechange"));
            });
            await calculate(page, "2,5", "13,5");
            assert.equal(await controls.result.inputValue(), "2,58732212160414");
            // The page follows the browser into German too.
            assert.equal(await controls.decimalSymbol.locator("option:checked").textContent(), "Wie die Sprache der Seite (,)");
        });
    });

    test("says so when the WebAssembly cannot be loaded", async () => {
        const browser = await openBrowser({ serviceWorkers: "block" });
        try {
            await browser.page.route("**/vertexcalc.wasm", (route) => route.abort());
            await browser.page.goto(server.url);
            const notice = browser.page.getByRole("alert");
            await notice.waitFor();
            assert.match(await notice.textContent(), /^The calculation could not be loaded in this browser: /);
        } finally {
            await browser.close();
        }
    });

    test("works with the keyboard alone", async () => {
        await withSite({}, async (page) => {
            const focused = () => page.evaluate(() => document.activeElement.id);
            const tabTo = async (id) => {
                for (let presses = 0; presses < 10 && (await focused()) !== id; ++presses) {
                    await page.keyboard.press("Tab");
                }
                assert.equal(await focused(), id);
            };
            await tabTo("spectacle-power");
            await page.keyboard.press("Control+A");
            await page.keyboard.type("+4");
            await page.keyboard.press("Tab");
            assert.equal(await focused(), "vertex-distance");
            await page.keyboard.press("Control+A");
            await page.keyboard.type("12");
            await page.keyboard.press("Tab");
            assert.equal(await focused(), "calculate");
            await page.keyboard.press("Enter");
            assert.equal(await panelControls(page).result.inputValue(), "4.20168067226891");

            // Enter in a field calculates too; the box takes the focus and gives it back.
            await page.keyboard.press("Shift+Tab");
            await page.keyboard.press("Control+A");
            await page.keyboard.type("x");
            await page.keyboard.press("Enter");
            assert.equal(await page.evaluate(() => document.activeElement.textContent), "OK");
            await page.keyboard.press("Enter");
            await assertFocusComesTo(page, "calculate");
            assert.equal(await panelControls(page).result.inputValue(), "4.20168067226891");

            await page.keyboard.press("Tab");
            assert.equal(await focused(), "cl-power");
            await page.keyboard.press("Shift+Tab");
            await page.keyboard.press("Shift+Tab");
            await page.keyboard.press("Shift+Tab");
            await page.keyboard.press("Shift+Tab");
            assert.equal(await focused(), "tab-vertex");
            await page.keyboard.press("Shift+Tab");
            assert.equal(await focused(), "settings-button");
            await page.keyboard.press("Enter");
            await page.keyboard.press("Tab");
            await page.keyboard.press("Tab");
            assert.equal(await focused(), "decimal-symbol");
            await page.keyboard.press("ArrowDown");
            assert.equal(await panelControls(page).decimalSymbol.inputValue(), ".");
        });
    });

    test("is installable and works offline after the first visit, from a cache named after the version", async () => {
        await withSite({}, async (page, context) => {
            await page.evaluate(() => navigator.serviceWorker.ready);
            const devTools = await context.newCDPSession(page);
            assert.deepEqual((await devTools.send("Page.getInstallabilityErrors")).installabilityErrors, []);
            assert.deepEqual((await devTools.send("Page.getAppManifest")).errors, []);
            const cacheNames = await page.evaluate(() => caches.keys());
            assert.equal(cacheNames.length, 1);
            assert.match(cacheNames[0], /^vertexcalc-\d+\.\d+\.\d+-[0-9a-f]{12}$/);

            await context.setOffline(true);
            await page.reload();
            await page.waitForSelector("html[data-ready]");
            await calculate(page, "-6", "12");
            assert.equal(await panelControls(page).result.inputValue(), "-5.59701492537313");
        });
    });

    test("a new build replaces every cached file", async () => {
        // A copy of the site, rebuilt in place as the build does it: a changed
        // page, then the service worker written again with the new digest.
        const site = await mkdtemp(join(tmpdir(), "vertexcalc-site-"));
        await cp(siteDirectory, site, { recursive: true });
        const copy = await serveSite(site);
        const browser = await openBrowser();
        try {
            const { page } = browser;
            await openSite(page, copy.url);
            await page.evaluate(() => navigator.serviceWorker.ready);
            const [oldCache] = await page.evaluate(() => caches.keys());

            const index = join(site, "index.html");
            await writeFile(index, (await readFile(index, "utf8")).replace("</footer>", "<p>rebuilt</p></footer>"));
            execFileSync("cmake", [`-DSITE=${site}`, "-DVERSION=1.0.0", `-DTEMPLATE=${join(webDirectory, "site/sw.js.in")}`,
                "-P", join(webDirectory, "service_worker.cmake")]);

            await page.reload();
            // The reload finds the new service worker; it installs and drops the old cache.
            const deadline = Date.now() + 20000;
            let cacheNames;
            do {
                await page.waitForTimeout(100);
                cacheNames = await page.evaluate(() => caches.keys());
            } while ((cacheNames.length !== 1 || cacheNames[0] === oldCache) && Date.now() < deadline);
            assert.equal(cacheNames.length, 1);
            assert.notEqual(cacheNames[0], oldCache);
            await browser.context.setOffline(true);
            await page.reload();
            assert.equal(await page.locator(".colophon p").last().textContent(), "rebuilt");
        } finally {
            await browser.close();
            copy.stop();
            await rm(site, { recursive: true, force: true });
        }
    });

    test("fits a 360 px phone screen without horizontal scrolling", async () => {
        await withSite({ viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true }, async (page) => {
            await calculate(page, "-3", "14");
            const widest = await page.evaluate(() => ({
                page: document.documentElement.scrollWidth,
                screen: document.documentElement.clientWidth,
                elements: Math.max(...[...document.body.querySelectorAll("*")].map((e) => e.getBoundingClientRect().right)),
            }));
            assert.equal(widest.screen, 360);
            assert.ok(widest.page <= widest.screen, `page ${widest.page} px wide`);
            assert.ok(widest.elements <= widest.screen, `an element reaches ${widest.elements} px`);
            await panelControls(page).calculate.tap();
            assert.equal(await panelControls(page).result.inputValue(), "-2.87907869481766");
        });
    });

    test("has no axe-core violations, at start, with a result and with the error box open", async () => {
        await withSite({}, async (page) => {
            assert.deepEqual(await axeViolations(page), []);
            await calculate(page, "-3", "14");
            assert.deepEqual(await axeViolations(page), []);
            await calculate(page, "x", "14");
            await page.getByRole("alertdialog").waitFor();
            assert.deepEqual(await axeViolations(page), []);
        });
    });
});
