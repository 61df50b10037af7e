// SPDX-License-Identifier: MIT
// The page's language in Debian's chromium: the browser's language picks
// it, the settings menu's picker overrides it and is remembered, numbers
// follow it outside the vertex distance correction panel, and the tabs stay
// on one row in every language from a 360 px phone to a desktop.

import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { openBrowser, openSite, serveSite, visiblePanel, webDirectory, withSiteAt } from "./browser.mjs";
import { languages } from "../site/i18n.js";

let server;
before(async () => {
    server = await serveSite();
});
after(() => server.stop());

const catalogue = async (language) =>
    JSON.parse(await readFile(join(webDirectory, "site", "messages", `${language}.json`), "utf8"));

// Per language: each clinic panel's tab, by its full name, and a label the
// panel then shows, written out here so that a text under the wrong key or
// a catalogue not loaded shows up.
const panelLabels = {
    en: [
        ["Fit", "Vertex distance (mm)"],
        ["Over-refraction", "Trial lens sphere"],
        ["Chart", "FROM"],
        ["Keratometry", "Reading"],
    ],
    de: [
        ["Anpassung", "Hornhautscheitelabstand (HSA, mm)"],
        ["Überrefraktion", "Messlinse: Sphäre"],
        ["Tabelle", "VON"],
        ["Keratometrie", "Messwert"],
    ],
    fr: [
        ["Adaptation", "Distance verre-œil (mm)"],
        ["Sur-réfraction", "Lentille d'essai\u00a0: sphère"],
        ["Tableau", "DE"],
        ["Kératométrie", "Mesure"],
    ],
    es: [
        ["Adaptación", "Distancia al vértice (mm)"],
        ["Sobrerrefracción", "Lente de prueba: esfera"],
        ["Tabla", "DESDE"],
        ["Queratometría", "Lectura"],
    ],
};

// Asserts that the page speaks `language`: the document says so, and each
// clinic panel shows its label in it.
async function assertPageSpeaks(page, language) {
    assert.equal(await page.evaluate(() => document.documentElement.lang), language);
    for (const [tab, label] of panelLabels[language]) {
        await page.getByRole("tab", { name: tab, exact: true }).click();
        assert.ok(await visiblePanel(page).getByLabel(label, { exact: true }).isVisible(), `${language}: ${tab} shows ${label}`);
    }
}

// Picks `language` in the settings menu, as a person would, and closes it.
async function pickLanguage(page, language) {
    await page.locator("#settings-button").click();
    await page.locator("#language").selectOption(language);
    await page.waitForSelector(`html[lang="${language}"]`);
    await page.keyboard.press("Escape");
}

describe("the page's language", () => {
    test("follows the browser's language, else English", async () => {
        for (const [locale, language] of [
            ["de-DE", "de"],
            ["fr-CA", "fr"],
            ["es-MX", "es"],
            ["ja", "en"],
            ["en-GB", "en"],
        ]) {
            await withSiteAt(server.url, { locale }, async (page) => {
                await assertPageSpeaks(page, language);
                // The first panel keeps the desktop window's English.
                await page.locator("#tab-vertex").click();
                assert.ok(await page.getByLabel("Spectacle power", { exact: true }).isVisible(), locale);
            });
        }
    });

    test("a language picked in the settings menu overrides the browser's and is remembered", async () => {
        await withSiteAt(server.url, { locale: "de-DE" }, async (page) => {
            await assertPageSpeaks(page, "de");
            const button = page.locator("#settings-button");
            assert.equal(await button.textContent(), "⚙ Einstellungen");
            // Each language is named in its own words, and marked as such.
            const options = await page.locator("#language option").evaluateAll((all) =>
                all.map((option) => [option.value, option.lang, option.textContent]));
            assert.deepEqual(options, [
                ["en", "en", "English"],
                ["de", "de", "Deutsch"],
                ["fr", "fr", "Français"],
                ["es", "es", "Español"],
            ]);

            await pickLanguage(page, "fr");
            await assertPageSpeaks(page, "fr");
            assert.equal(await button.textContent(), "⚙ Réglages");
            await page.reload();
            await page.waitForSelector("html[data-ready]");
            assert.equal(await page.locator("#language").inputValue(), "fr");
            await assertPageSpeaks(page, "fr");

            await pickLanguage(page, "en");
            await page.reload();
            await page.waitForSelector("html[data-ready]");
            await assertPageSpeaks(page, "en");
        });
    });

    test("the settings menu works with the keyboard and gives the focus back", async () => {
        await withSiteAt(server.url, { locale: "es-ES" }, async (page) => {
            const button = page.getByRole("button", { name: "Ajustes", exact: true });
            await button.focus();
            await page.keyboard.press("Enter");
            await page.keyboard.press("Tab");
            assert.equal(await page.evaluate(() => document.activeElement.id), "language");
            await page.keyboard.press("Tab");
            assert.equal(await page.evaluate(() => document.activeElement.id), "decimal-symbol");
            await page.keyboard.press("Escape");
            assert.equal(await page.evaluate(() => document.activeElement.id), "settings-button");
            assert.equal(await page.locator("#settings-panel").isVisible(), false);
            const size = await button.boundingBox();
            assert.ok(size.width >= 44 && size.height >= 44, `${size.width}x${size.height}`);
        });
    });

    test("numbers follow the page's language outside the first panel, which keeps the browser's", async () => {
        await withSiteAt(server.url, { locale: "en-US" }, async (page) => {
            const convert = async (reading) => {
                await page.locator("#tab-keratometry").click();
                await page.locator("#keratometry-reading").fill(reading);
                await page.locator("#keratometry-convert").click();
                await page.locator("#keratometry-form:not([aria-busy])").waitFor();
                return page.locator("#keratometry-result").textContent();
            };
            const vertexCorrection = async () => {
                await page.locator("#tab-vertex").click();
                await page.locator("#spectacle-power").fill("-3");
                await page.locator("#vertex-distance").fill("14");
                await page.locator("#calculate").click();
                return page.locator("#cl-power").inputValue();
            };
            const choiceText = () => page.locator("#decimal-symbol-browser").textContent();

            assert.equal(await choiceText(), "As the page language (.)");
            assert.equal(await convert("7.80"), "43.2692307692308 D (43.27 D)");

            await pickLanguage(page, "de");
            assert.equal(await choiceText(), "Wie die Sprache der Seite (,)");
            assert.equal(await convert("7,80"), "43,2692307692308 D (43,27 D)");
            assert.equal(await vertexCorrection(), "-2.87907869481766");

            await pickLanguage(page, "es");
            assert.equal(await choiceText(), "Como el idioma de la página (,)");
            assert.equal(await convert("7,80"), "43,2692307692308 D (43,27 D)");

            // A symbol picked by hand holds for every panel, in any language.
            await page.locator("#settings-button").click();
            await page.locator("#decimal-symbol").selectOption(".");
            await page.keyboard.press("Escape");
            assert.equal(await convert("7.80"), "43.2692307692308 D (43.27 D)");
            assert.equal(await vertexCorrection(), "-2.87907869481766");
        });
    });

    test("the tabs sit on one row without clipping a name, in every language, from 360 px up", async () => {
        for (const width of [360, 390, 1366]) {
            const browser = await openBrowser({ viewport: { width, height: 800 }, isMobile: width < 800, hasTouch: width < 800 });
            try {
                const problems = await openSite(browser.page, server.url);
                for (const language of languages) {
                    await pickLanguage(browser.page, language);
                    const messages = await catalogue(language);
                    for (const tab of await browser.page.getByRole("tab").all()) {
                        // The selected tab is set in bold: each must fit while selected.
                        await tab.click();
                        const row = await browser.page.evaluate(() => {
                            const tabs = [...document.querySelectorAll('[role="tab"]')];
                            return {
                                tops: new Set(tabs.map((each) => Math.round(each.getBoundingClientRect().top))).size,
                                right: Math.max(...tabs.map((each) => each.getBoundingClientRect().right)),
                                clipped: tabs.filter((each) => each.scrollWidth > each.clientWidth).map((each) => each.textContent),
                                narrow: tabs.filter((each) => each.getBoundingClientRect().width < 44).map((each) => each.textContent),
                                screen: document.documentElement.clientWidth,
                                page: document.documentElement.scrollWidth,
                            };
                        });
                        const where = `${language} at ${width} px, ${await tab.textContent()} selected`;
                        assert.equal(row.tops, 1, `${where}: tabs on more than one row`);
                        assert.ok(row.right <= row.screen && row.page <= row.screen, `${where}: tabs reach ${row.right} px`);
                        assert.deepEqual(row.clipped, [], `${where}: names cut off`);
                        assert.deepEqual(row.narrow, [], `${where}: tabs narrower than 44 px`);
                    }
                    // Each tab's accessible name is its panel's full name.
                    const names = await browser.page.getByRole("tab").evaluateAll((tabs) => tabs.map((tab) => tab.ariaLabel));
                    assert.deepEqual(names, ["tabs.vertex", "fit.title", "over.title", "chart.title", "keratometry.title"].map((key) => messages[key]));
                }
                assert.deepEqual(problems, []);
            } finally {
                await browser.close();
            }
        }
    });

    test("a phone shows each panel's first field in the top third of the screen", async () => {
        const browser = await openBrowser({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, locale: "de-DE" });
        try {
            await openSite(browser.page, server.url);
            for (const tab of await browser.page.getByRole("tab").all()) {
                await tab.click();
                const bottom = await browser.page.evaluate(() =>
                    document.querySelector('[role="tabpanel"]:not([hidden]) :is(input, select)').getBoundingClientRect().bottom);
                assert.ok(bottom <= 844 / 3, `${await tab.textContent()}: first field ends at ${bottom} px`);
            }
        } finally {
            await browser.close();
        }
    });
});
