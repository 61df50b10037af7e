// SPDX-License-Identifier: MIT
// The chart panel in Debian's chromium: the table holds clpower --table's
// cells, the downloaded CSV is its facts lines, then clpower --table ...
// --csv byte for byte (--csv-semicolon with the decimal comma), errors
// beside their fields, a clean printed page, the keyboard, a phone screen
// and accessibility.

import assert from "node:assert/strict";
import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { assertFitsThePhone, axeViolations, clpower, fieldError, fieldWarning, fillFields, isolated, phone, serveSite, visiblePanel, withSiteAt } from "./browser.mjs";

let server;
before(async () => {
    server = await serveSite();
});
after(() => server.stop());

// The tab by its id: its name follows the page's language.
const withPanel = (options, check) =>
    withSiteAt(server.url, options, async (page, context) => {
        await page.locator("#tab-chart").click();
        await check(page, context);
    });
// Its buttons by their ids too.
async function makeChart(page) {
    await page.locator("#chart-calculate").click();
    await visiblePanel(page).locator("form:not([aria-busy])").first().waitFor();
}

// A chart's fields typed in: the fields start empty.
const typedIn = { FROM: "-10", TO: "-4", STEP: "0.25", "Vertex distance (mm)": "12" };

// Fills `values` ({ "#id": text }) into the fields with those ids, whatever
// the page's language calls them.
async function fillById(page, values) {
    for (const [id, value] of Object.entries(values)) {
        const field = page.locator(id);
        if ((await field.evaluate((element) => element.tagName)) === "SELECT") {
            await field.selectOption(value);
        } else {
            await field.fill(value);
        }
    }
}

async function downloadedBytes(page) {
    const [download] = await Promise.all([page.waitForEvent("download"), page.locator("#chart-download").click()]);
    assert.equal(download.suggestedFilename(), "vertex-chart.csv");
    return readFile(await download.path());
}

const byteOrderMark = Buffer.from([0xef, 0xbb, 0xbf]);

// A downloaded CSV as its facts lines and what follows the blank line after
// them, behind the file's byte-order mark if it has one: what clpower writes.
function factsAndChart(bytes) {
    const marked = bytes.subarray(0, 3).equals(byteOrderMark);
    const text = marked ? bytes.subarray(3) : bytes;
    const end = text.indexOf("\n\n");
    assert.ok(end > 0, text.toString());
    return {
        facts: text.subarray(0, end).toString().split("\n"),
        chart: Buffer.concat([marked ? byteOrderMark : Buffer.alloc(0), text.subarray(end + 2)]),
    };
}

const downloadedChart = async (page) => factsAndChart(await downloadedBytes(page)).chart;

// Today as the page writes it in `language`.
const today = (page, language) => page.evaluate((tag) => new Intl.DateTimeFormat(tag, { dateStyle: "long" }).format(new Date()), language);

describe("chart", () => {
    test("downloads its facts, then the CSV clpower --table --csv writes, byte for byte, and shows its cells", async () => {
        await withPanel({ acceptDownloads: true }, async (page) => {
            assert.equal(await page.getByRole("button", { name: "Download CSV", exact: true }).isDisabled(), true);
            assert.equal(await page.getByRole("button", { name: "Make the chart", exact: true }).getAttribute("id"), "chart-calculate");
            const date = await today(page, "en");
            for (const [fields, args, facts] of [
                [typedIn, ["--table", "-10", "-4", "0.25", "12"], ["Vertex distance,12 mm", "Direction,Spectacle lens to contact lens", "Schedule,None: exact powers only"]],
                [{ FROM: "-12", TO: "10", STEP: "0.5", Schedule: "soft" }, ["--table", "-12", "10", "0.5", "12", "--schedule", "soft"], ["Vertex distance,12 mm", "Direction,Spectacle lens to contact lens", "Schedule,soft"]],
                [
                    { FROM: "-3", TO: "3", STEP: "0.125", "Vertex distance (mm)": "14", Direction: "spectacle", Schedule: "gp" },
                    ["--table", "-3", "3", "0.125", "14", "--to-spectacle", "--schedule", "gp"],
                    ["Vertex distance,14 mm", "Direction,Contact lens to spectacle lens", "Schedule,gp"],
                ],
                // A FROM above TO charts downwards.
                [{ FROM: "0", TO: "-2", STEP: "0.25", "Vertex distance (mm)": "12", Direction: "cl", Schedule: "" }, ["--table", "0", "-2", "0.25", "12"], ["Vertex distance,12 mm", "Direction,Spectacle lens to contact lens", "Schedule,None: exact powers only"]],
            ]) {
                await fillFields(page, fields);
                await makeChart(page);
                const expected = clpower([...args, "--csv"]);
                const downloaded = factsAndChart(await downloadedBytes(page));
                assert.deepEqual(downloaded.chart, expected, args.join(" "));
                assert.deepEqual(downloaded.facts, ["Vertex distance chart", ...facts, `Date,"${date}"`], args.join(" "));
                const cells = await page.locator("#chart-table tr").evaluateAll((rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent).join(",")));
                assert.deepEqual(cells, expected.toString().trimEnd().split("\n"));
            }
        });
    });

    test("with the decimal comma downloads its facts in the page's language, then what clpower --csv-semicolon writes", async () => {
        for (const [locale, language, facts, dated] of [
            ["de-DE", "de", ["Umrechnungstabelle für den Hornhautscheitelabstand", "Hornhautscheitelabstand (HSA);12 mm", "Richtung;Brillenglas zu Kontaktlinse", "Lieferbereich;quarter"], "Datum"],
            ["fr-FR", "fr", ["Table de conversion selon la distance verre-œil", "Distance verre-œil;12 mm", "Sens;Verre de lunettes vers lentille de contact", "Gamme de fabrication;quarter"], "Date"],
            ["es-ES", "es", ["Tabla de conversión por distancia al vértice", "Distancia al vértice;12 mm", "Sentido;Lente de gafas a lente de contacto", "Rango de fabricación;quarter"], "Fecha"],
        ]) {
            await withPanel({ acceptDownloads: true, locale }, async (page) => {
                for (const [from, to, secondPower] of [["-1", "1", "-0,5"], ["1", "-1", "0,5"]]) {
                    await fillById(page, { "#chart-from": from, "#chart-to": to, "#chart-step": "0,5", "#chart-vd": "12", "#chart-schedule": "quarter" });
                    await makeChart(page);
                    const bytes = await downloadedBytes(page);
                    const expected = clpower(["--separator", ",", "--table", from, to, "0,5", "12", "--schedule", "quarter", "--csv-semicolon"]);
                    assert.deepEqual(bytes.subarray(0, 3), byteOrderMark, "the file starts with the byte-order mark");
                    const downloaded = factsAndChart(bytes);
                    assert.deepEqual(downloaded.chart, expected, `${locale} ${from} to ${to}`);
                    assert.deepEqual(downloaded.facts, [...facts, `${dated};${await today(page, language)}`]);
                    assert.equal(await page.locator("#chart-table tbody tr").nth(1).locator("td").first().textContent(), secondPower);
                }
            });
        }
    });

    // A schedule's name with a line break made a row of its own in the table:
    // the core wrote the name unquoted.
    test("shows a schedule name with a line break in its heading cell, never as a row", async () => {
        await withPanel({}, async (page) => {
            const files = await mkdtemp(join(tmpdir(), "vertexcalc-schedules-"));
            try {
                const path = join(files, "two-lines.json");
                await writeFile(path, '{"name": "two\\nlines", "spheres": [{"from": -10, "to": 10, "step": 0.25}]}');
                await fillFields(page, { ...typedIn, FROM: "-1", TO: "1", STEP: "0.5", Schedule: "file" });
                await visiblePanel(page).getByLabel("Schedule file (JSON, as for clpower --schedule)").setInputFiles(path);
                await makeChart(page);
                const heading = await page.locator("#chart-table thead th").allTextContents();
                assert.deepEqual(heading, ["Spectacle", "Contact lens", "Rounded to two\nlines"]);
                assert.deepEqual(await page.locator("#chart-table tbody tr td:first-child").allTextContents(), ["-1", "-0.5", "0", "0.5", "1"]);
            } finally {
                await rm(files, { recursive: true, force: true });
            }
        });
    });

    test("shows each error beside its field in plain words and keeps the last chart, marked stale", async () => {
        await withPanel({}, async (page) => {
            await fillFields(page, typedIn);
            await makeChart(page);
            const kept = await page.locator("#chart-table").textContent();
            for (const [fields, label, message] of [
                [{ FROM: "x" }, "FROM", "Write a power like \u221210.00"],
                // A range the page cannot judge alone: the core's reason follows the plain words.
                [{ FROM: "-1", STEP: "0" }, "STEP", `Write a step in dioptres like 0.25. STEP must be above 0, not '${isolated("0")}'`],
                [{ STEP: "0.25", "Vertex distance (mm)": "" }, "Vertex distance (mm)", "Write a distance in mm like 12"],
                [{ "Vertex distance (mm)": "-12" }, "Vertex distance (mm)", "Write a distance in mm like 12"],
            ]) {
                await fillFields(page, fields);
                await makeChart(page);
                assert.equal(await fieldError(page, label), message);
                assert.equal(await page.locator('#panel-chart [aria-invalid="true"]').count(), 1, label);
                assert.equal(await page.locator("#chart-table").textContent(), kept);
                assert.equal(await page.locator("#chart-table").getAttribute("data-stale"), "", label);
            }
            for (const [fields, message] of [
                [{ "Vertex distance (mm)": "12", FROM: "-100", TO: "100", STEP: "0.01" }, "The chart gives more than 10000 rows."],
                [{ FROM: "100", TO: "-100" }, "The chart gives more than 10000 rows."],
            ]) {
                await fillFields(page, fields);
                await makeChart(page);
                assert.equal(await page.locator("#chart-error").textContent(), message);
            }
        });
    });

    test("warns beside the vertex distance about an unusual one and still makes the chart", async () => {
        await withPanel({ acceptDownloads: true }, async (page) => {
            for (const [vd, warning] of [
                ["45", "Vertex distance: 45 mm is outside the usual 5 to 25 mm"],
                ["3", "Vertex distance: 3 mm is outside the usual 5 to 25 mm"],
                ["12", null],
                ["0", null],
            ]) {
                await fillFields(page, { FROM: "-1", TO: "0", STEP: "0.5", "Vertex distance (mm)": vd });
                await makeChart(page);
                assert.equal(await fieldWarning(page, "Vertex distance (mm)"), warning, vd);
                assert.deepEqual(await downloadedChart(page), clpower(["--table", "-1", "0", "0.5", vd, "--csv"]), vd);
                assert.equal(await page.locator('#panel-chart [aria-invalid="true"]').count(), 0);
            }
        });
    });

    test("prints the table alone", async () => {
        await withPanel({}, async (page) => {
            await fillFields(page, typedIn);
            await makeChart(page);
            await page.emulateMedia({ media: "print" });
            const visible = await page.evaluate(() =>
                ["chart-form", "decimal-symbol", "tab-chart", "chart-table"].map((id) => document.getElementById(id).checkVisibility()),
            );
            assert.deepEqual(visible, [false, false, false, true]);
        });
    });

    test("works with the keyboard alone", async () => {
        await withPanel({ acceptDownloads: true }, async (page) => {
            const focused = () => page.evaluate(() => document.activeElement.id);
            await fillFields(page, typedIn);
            await page.locator("#tab-chart").focus();
            await page.keyboard.press("Tab");
            assert.equal(await focused(), "chart-from");
            await page.keyboard.press("Control+A");
            await page.keyboard.type("-5");
            await page.keyboard.press("Enter");
            await page.locator("#chart-table:not([data-stale])").waitFor();
            for (let presses = 0; presses < 12 && (await focused()) !== "chart-download"; ++presses) {
                await page.keyboard.press("Tab");
            }
            const [download] = await Promise.all([page.waitForEvent("download"), page.keyboard.press("Enter")]);
            assert.deepEqual(factsAndChart(await readFile(await download.path())).chart, clpower(["--table", "-5", "-4", "0.25", "12", "--csv"]));
        });
    });

    test("fits a 360 px phone screen and has no axe-core violations", async () => {
        await withPanel(phone, async (page) => {
            assert.deepEqual(await axeViolations(page), []);
            await fillFields(page, { ...typedIn, Schedule: "soft-toric" });
            await makeChart(page);
            await assertFitsThePhone(page);
            assert.deepEqual(await axeViolations(page), []);
        });
    });
});
