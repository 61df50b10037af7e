// SPDX-License-Identifier: MIT
// CSV as the core writes a chart: read back into rows for the page's table,
// and cells written the way the core writes its own.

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
