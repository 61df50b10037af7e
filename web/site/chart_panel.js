// SPDX-License-Identifier: MIT
// The chart panel: the vertex conversion chart as clpower --table writes
// it, shown as a table that prints cleanly under its facts and saved as its
// CSV: the facts (what it is, vertex distance, direction, schedule, date),
// a blank line, then byte for byte what clpower --table ... --csv writes,
// or with the decimal comma what --csv-semicolon writes, its byte-order mark
// leading the file.

import { t } from "./i18n.js";
import { normalisedNumber } from "./number_entry.js";
import { panelFacts } from "./print_title.js";
import { setUpScheduledCalculationForm } from "./panel_form.js";

const byteOrderMark = "\uFEFF";

// The rows of the CSV the core writes, read as RFC 4180 reads them with
// fields separated by `delimiter`: a field in double quotes may hold the
// delimiter, quotes (doubled) and line breaks, which stay in its cell; a
// row ends at a "\n" or "\r\n" outside quotes. A line break in a schedule's
// name is one heading cell, never a row of its own.
//   'a,"b\nc"\n1,2\n' -> [["a", "b\nc"], ["1", "2"]]
//   ('a;"b;c"\n1,5;2\n', ";") -> [["a", "b;c"], ["1,5", "2"]]
export function csvRows(csv, delimiter = ",") {
    const rows = [];
    let row = [];
    let field = "";
    let quoted = false;
    for (let i = 0; i < csv.length; ++i) {
        const c = csv[i];
        if (quoted) {
            if (c === '"' && csv[i + 1] === '"') {
                field += '"';
                ++i;
            } else if (c === '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c === '"') {
            quoted = true;
        } else if (c === delimiter) {
            row.push(field);
            field = "";
        } else if (c === "\r" && csv[i + 1] === "\n") {
            // The "\n" ends the row.
        } else if (c === "\n") {
            row.push(field);
            rows.push(row);
            row = [];
            field = "";
        } else {
            field += c;
        }
    }
    return rows;
}

// A facts line's cell as the core writes a chart's heading cell (ChartCsv):
// made text with a "'" where a spreadsheet would run it as a formula, and
// in quotes when it holds the delimiter, a quote or a line break.
//   ("=1", ",") -> "'=1", ("lab; soft", ";") -> '"lab; soft"'
export function csvCell(text, delimiter) {
    const inert = /^[=+\-@\t\r]/.test(text) ? `'${text}` : text;
    return inert.includes(delimiter) || /["\r\n]/.test(inert) ? `"${inert.replaceAll('"', '""')}"` : inert;
}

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
