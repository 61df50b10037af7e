// SPDX-License-Identifier: MIT
// The chart's CSV as the page reads it back and writes its facts cells.
// Plain modules: no browser.

import assert from "node:assert/strict";
import { test } from "node:test";

import { csvCell, csvRows } from "../site/csv.js";

test("quotes a facts cell as the core quotes a heading cell", () => {
    for (const [text, delimiter, cell] of [
        ["Schedule", ",", "Schedule"],
        ["12,5 mm", ",", '"12,5 mm"'],
        ["12,5 mm", ";", "12,5 mm"],
        ["a;b", ";", '"a;b"'],
        ['say "x"', ";", '"say ""x"""'],
        ["two\nlines", ",", '"two\nlines"'],
        ["=cmd", ";", "'=cmd"],
        ["-1.json", ",", "'-1.json"],
    ]) {
        assert.equal(csvCell(text, delimiter), cell, JSON.stringify(text));
    }
});

test("reads the core's CSV as RFC 4180 does, a quoted line break staying in its cell", () => {
    for (const [csv, rows, delimiter] of [
        ['a,"b\nc"\n1,2\n', [["a", "b\nc"], ["1", "2"]]],
        ['a,"b\r\nc"\r\n1,2\r\n', [["a", "b\r\nc"], ["1", "2"]]],
        ['"x ""y"", z",\n', [['x "y", z', ""]]],
        ['a;"b;c"\n1,5;2\n', [["a", "b;c"], ["1,5", "2"]], ";"],
    ]) {
        assert.deepEqual(csvRows(csv, delimiter), rows, JSON.stringify(csv));
    }
});
