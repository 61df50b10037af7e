// SPDX-License-Identifier: MIT
// The chart panel: the vertex conversion chart as clpower --table writes
// it, shown as a table that prints cleanly under its facts and saved as its
// CSV: the facts (what it is, vertex distance, direction, schedule, date),
// a blank line, then byte for byte what clpower --table ... --csv writes,
// or with the decimal comma what --csv-semicolon writes, its byte-order mark
// leading the file.

import { csvCell, csvRows } from "./csv.js";
import { t } from "./i18n.js";
import { normalisedNumber } from "./number_entry.js";
import { panelFacts } from "./print_title.js";
import { setUpScheduledCalculationForm } from "./panel_form.js";

const byteOrderMark = "\uFEFF";

// The CSV file: its facts, a blank line and the core's chart, after the
// byte-order mark when the fields are separated by ";".
function csvFile({ title, facts }, chart, delimiter) {
    const lines = [[title], ...facts].map((cells) => cells.map((cell) => csvCell(cell, delimiter)).join(delimiter));
    return `${delimiter === ";" ? byteOrderMark : ""}${lines.join("\n")}\n\n${chart}`;
}

function fillTable(table, caption, rows) {
    const [heading, ...body] = rows;
    table.replaceChildren();
    table.createCaption().textContent = caption;
    const headRow = table.createTHead().insertRow();
    for (const text of heading) {
        const cell = document.createElement("th");
        cell.scope = "col";
        cell.textContent = text;
        headRow.append(cell);
    }
    const tbody = table.createTBody();
    for (const cells of body) {
        const row = tbody.insertRow();
        for (const text of cells) {
            row.insertCell().textContent = text;
        }
    }
}

// `elements` holds the form, its inputs from, to, step, vd, direction,
// schedule and scheduleFile, the table, the download button and the
// generalError and resultWarning elements. The download offers the last
// chart's CSV; an unusual vertex distance is warned about beside its field.
export function setUpChartPanel(elements, ready) {
    const { from, to, step, vd, direction, table, download } = elements;
    let csv = null;
    download.disabled = true;
    download.addEventListener("click", () => {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([csv], { type: "text/csv" }));
        link.download = "vertex-chart.csv";
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 0);
    });
    setUpScheduledCalculationForm(
        elements,
        {
            fields: {
                FROM: from,
                TO: to,
                STEP: step,
                "Vertex distance": vd,
            },
            // Spreadsheets that write a decimal comma separate fields by ";".
            // The facts are taken with the fields the chart is made from.
            calculate: (calculation, schedule, separator) => {
                const delimiter = separator === "," ? ";" : ",";
                const read = (input) => normalisedNumber(input.value, separator);
                const request = { from: read(from), to: read(to), step: read(step), vd: read(vd), direction: direction.value, schedule };
                return { ...calculation.chart(request, delimiter, separator), delimiter, facts: panelFacts("panel-chart") };
            },
            show: (text, { delimiter, facts }) => {
                csv = csvFile(facts, text, delimiter);
                fillTable(table, `${t("print.vertexDistance")}: ${vd.value} mm`, csvRows(text, delimiter));
                table.hidden = false;
                download.disabled = false;
            },
        },
        ready,
    );
}
