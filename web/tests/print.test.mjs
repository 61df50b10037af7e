// SPDX-License-Identifier: MIT
// Printing each panel in Debian's chromium: the panel on show alone, its
// result and none of its fields, under a heading that says what it is, its
// vertex distance, direction and schedule where it has them, and the date,
// in the page's language; never a blank or untitled page.

import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { serveSite, visiblePanel, withSiteAt } from "./browser.mjs";

let server;
before(async () => {
    server = await serveSite();
});
after(() => server.stop());

// Each printable panel by its tab, the button that calculates, what is typed
// into its fields (they start empty) with the decimal symbol `symbol`, and
// the result it prints: the lens to order that leads it, the chart's table;
// its heading in each language: the title, then the facts as [label, value]
// before the date.
const panels = [
    {
        tab: "#tab-over",
        button: "#over-calculate",
        typedIn: (symbol) => ({
            "#over-lens-sphere": "-3",
            "#over-lens-cylinder": "-1",
            "#over-lens-axis": "180",
            "#over-over-sphere": `-0${symbol}5`,
            "#over-over-cylinder": `-0${symbol}5`,
            "#over-over-axis": "90",
        }),
        result: "#over-lead",
        heading: {
            en: ["Over-refraction: lens to order", ["Vertex distance", "0 mm"], ["Schedule", "None: exact powers only"]],
            de: ["Überrefraktion: zu bestellende Linse", ["Hornhautscheitelabstand (HSA)", "0 mm"], ["Lieferbereich", "Keiner: nur exakte Werte"]],
            fr: ["Sur-réfraction : lentille à commander", ["Distance verre-œil", "0 mm"], ["Gamme de fabrication", "Aucune : puissances exactes seulement"]],
            es: ["Sobrerrefracción: lente a pedir", ["Distancia al vértice", "0 mm"], ["Rango de fabricación", "Ninguno: solo potencias exactas"]],
        },
    },
    {
        tab: "#tab-chart",
        button: "#chart-calculate",
        typedIn: (symbol) => ({ "#chart-from": "-10", "#chart-to": "-4", "#chart-step": `0${symbol}25`, "#chart-vd": "12" }),
        result: "#chart-table",
        heading: {
            en: ["Vertex distance chart", ["Vertex distance", "12 mm"], ["Direction", "Spectacle lens to contact lens"], ["Schedule", "None: exact powers only"]],
            de: [
                "Umrechnungstabelle für den Hornhautscheitelabstand",
                ["Hornhautscheitelabstand (HSA)", "12 mm"],
                ["Richtung", "Brillenglas zu Kontaktlinse"],
                ["Lieferbereich", "Keiner: nur exakte Werte"],
            ],
            fr: [
                "Table de conversion selon la distance verre-œil",
                ["Distance verre-œil", "12 mm"],
                ["Sens", "Verre de lunettes vers lentille de contact"],
                ["Gamme de fabrication", "Aucune : puissances exactes seulement"],
            ],
            es: [
                "Tabla de conversión por distancia al vértice",
                ["Distancia al vértice", "12 mm"],
                ["Sentido", "Lente de gafas a lente de contacto"],
                ["Rango de fabricación", "Ninguno: solo potencias exactas"],
            ],
        },
    },
    {
        tab: "#tab-keratometry",
        button: "#keratometry-convert",
        typedIn: (symbol) => ({ "#keratometry-reading": `7${symbol}80` }),
        result: "#keratometry-lead",
        heading: { en: ["Keratometry"], de: ["Keratometrie"], fr: ["Kératométrie"], es: ["Queratometría"] },
    },
];

// Types `values` ({ "#id": text }) into the fields with those ids.
async function fill(page, values) {
    for (const [field, value] of Object.entries(values)) {
        await page.locator(field).fill(value);
    }
}

const dateLabels = { en: "Date", de: "Datum", fr: "Date", es: "Fecha" };
const locales = { en: "en-GB", de: "de-DE", fr: "fr-FR", es: "es-ES" };

// What the printed panel shows: its heading's title and facts, its
// result's text, and whether any field or button is on the page.
function printedPanel(page, result) {
    return page.evaluate((resultSelector) => {
        const panel = document.querySelector('[role="tabpanel"]:not([hidden])');
        const title = panel.querySelector(".print-title");
        const shown = (element) => element.checkVisibility();
        return {
            titleShown: title !== null && shown(title),
            title: title?.querySelector("h2").textContent,
            facts: [...(title?.querySelectorAll("dt") ?? [])].map((term) => [term.textContent, term.nextElementSibling.textContent]),
            result: shown(document.querySelector(resultSelector)) ? document.querySelector(resultSelector).textContent.trim() : "",
            fields: [...panel.querySelectorAll("input, select, button")].filter(shown).map((element) => element.id),
            otherPanels: [...document.querySelectorAll('[role="tabpanel"][hidden]')].filter(shown).map((element) => element.id),
        };
    }, result);
}

describe("print", () => {
    test("titles each panel's printed page as printing starts, with its result and no field", async () => {
        await withSiteAt(server.url, {}, async (page) => {
            const today = await page.evaluate(() => new Intl.DateTimeFormat("en", { dateStyle: "long" }).format(new Date()));
            for (const { tab, button, typedIn, result, heading } of panels) {
                await page.locator(tab).click();
                await fill(page, typedIn("."));
                await page.locator(button).click();
                await visiblePanel(page).locator("form:not([aria-busy])").first().waitFor();
                // Chromium prints as it does for the print dialog, beforeprint first.
                const pdf = await page.pdf({ format: "A4" });
                assert.ok(pdf.toString("latin1").match(/\/Type\s*\/Page\b/g).length >= 1, tab);
                await page.emulateMedia({ media: "print" });
                const printed = await printedPanel(page, result);
                const [title, ...facts] = heading.en;
                assert.deepEqual(
                    { ...printed, result: printed.result !== "" },
                    { titleShown: true, title, facts: [...facts, ["Date", today]], result: true, fields: [], otherPanels: [] },
                    tab,
                );
                await page.emulateMedia({ media: "screen" });
                assert.equal(await visiblePanel(page).locator(".print-title").isVisible(), false, `${tab} on screen`);
            }
        });
    });

    test("names the panel, its facts and the date in the page's language", async () => {
        for (const language of ["de", "fr", "es"]) {
            await withSiteAt(server.url, { locale: locales[language] }, async (page) => {
                const today = await page.evaluate((tag) => new Intl.DateTimeFormat(tag, { dateStyle: "long" }).format(new Date()), language);
                for (const { tab, button, typedIn, result, heading } of panels) {
                    await page.locator(tab).click();
                    await fill(page, typedIn(","));
                    await page.locator(button).click();
                    await visiblePanel(page).locator("form:not([aria-busy])").first().waitFor();
                    await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
                    await page.emulateMedia({ media: "print" });
                    const printed = await printedPanel(page, result);
                    const [title, ...facts] = heading[language];
                    assert.deepEqual([printed.title, ...printed.facts], [title, ...facts, [dateLabels[language], today]], `${language} ${tab}`);
                    assert.notEqual(printed.result, "", `${language} ${tab}`);
                    await page.emulateMedia({ media: "screen" });
                }
            });
        }
    });

    test("titles a chart with the facts it was made with: the direction, a schedule by its name, a file by its file name", async () => {
        await withSiteAt(server.url, {}, async (page) => {
            await page.locator("#tab-chart").click();
            await fill(page, { "#chart-from": "-10", "#chart-to": "-4", "#chart-step": "0.25" });
            await page.locator("#chart-direction").selectOption("spectacle");
            await page.locator("#chart-vd").fill("13.5");
            const file = { name: "lab-soft.json", mimeType: "application/json", buffer: Buffer.from('{"spheres": [{"from": -10, "to": 10, "step": 0.25}]}') };
            for (const [schedule, named] of [
                ["soft", "soft"],
                ["file", "lab-soft.json"],
            ]) {
                await page.locator("#chart-schedule").selectOption(schedule);
                if (schedule === "file") {
                    await page.locator("#chart-schedule-file").setInputFiles(file);
                }
                await page.locator("#chart-calculate").click();
                await visiblePanel(page).locator("form:not([aria-busy])").first().waitFor();
                await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
                await page.emulateMedia({ media: "print" });
                const { facts, result } = await printedPanel(page, "#chart-table");
                assert.deepEqual(facts.slice(0, 3), [
                    ["Vertex distance", "13.5 mm"],
                    ["Direction", "Contact lens to spectacle lens"],
                    ["Schedule", named],
                ]);
                assert.match(result, /Contact lensSpectacleRounded to /);
                await page.emulateMedia({ media: "screen" });
            }
        });
    });
});
