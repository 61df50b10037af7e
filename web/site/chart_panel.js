// SPDX-License-Identifier: MIT
// The chart panel: the vertex conversion chart as clpower --table writes
// it, shown as a table that prints cleanly and saved as its CSV, byte for
// byte what clpower --table ... --csv writes.

import { normalisedNumber } from "./number_entry.js";
import { setUpScheduledCalculationForm } from "./panel_form.js";

// The rows of the CSV the core writes, read as RFC 4180 reads them: a field
// in double quotes may hold commas, quotes (doubled) and line breaks, which
// stay in its cell; a row ends at a "\n" or "\r\n" outside quotes. A line
// break in a schedule's name is one heading cell, never a row of its own.
//   'a,"b\nc"\n1,2\n' -> [["a", "b\nc"], ["1", "2"]]
export function csvRows(csv) {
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
        } else if (c === ",") {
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
            calculate: (calculation, schedule, separator) => {
                const read = (input) => normalisedNumber(input.value, separator);
                return calculation.chart(
                    { from: read(from), to: read(to), step: read(step), vd: read(vd), direction: direction.value, schedule },
                    separator,
                );
            },
            show: (text) => {
                csv = text;
                fillTable(table, `Vertex distance: ${vd.value} mm`, csvRows(text));
                table.hidden = false;
                download.disabled = false;
            },
        },
        ready,
    );
}
