// SPDX-License-Identifier: MIT
// The figures a fitter reads off a result, cut to hundredths as decimal
// text, and the lens in the notation it is ordered by; numbers as typed,
// brought to the core's symbol and minus. Plain modules: no browser.

import assert from "node:assert/strict";
import { test } from "node:test";

import { atTwoDecimals, clinicalLens, twoDecimals } from "../site/clinical_lens.js";
import { flippedSign, isUnfinished, isWellFormed, normalisedNumber } from "../site/number_entry.js";

test("cuts a written number to hundredths, half away from zero, carrying through nines", () => {
    for (const [number, cut] of [
        ["-4.71698113207547", "-4.72"],
        ["0.125", "0.13"],
        ["-0.125", "-0.13"],
        ["9.995", "10.00"],
        ["-99.9951", "-100.00"],
        ["0.994", "0.99"],
        ["-0.004", "0.00"],
        ["43,265", "43,27"],
        ["12", "12.00"],
        ["+0.5", "+0.50"],
    ]) {
        assert.equal(twoDecimals(number), cut, number);
    }
    assert.equal(
        atTwoDecimals("Meridian 171: -3.96053788505302 to -4.00, error -0.0398709045767405\nAxis 180\n"),
        "Meridian 171: -3.96 to -4.00, error -0.04\nAxis 180\n",
    );
});

test("writes a lens as it is ordered: explicit signs, a slash, three-digit axes, plano", () => {
    for (const [lens, ordered] of [
        ["-4.75 -1.75 x 180", "\u22124.75 / \u22121.75 \u00D7 180"],
        ["\u22124.50 \u22120.75 \u00D7 180", "\u22124.50 / \u22120.75 \u00D7 180"],
        ["0.0526857816832995 -1.1153715633666 x 9", "+0.05 / \u22121.12 \u00D7 009"],
        ["0.00 -1.00 x 010", "plano / \u22121.00 \u00D7 010"],
        ["plano -1.00 x 010", "plano / \u22121.00 \u00D7 010"],
        ["plano", "plano"],
        ["-0.001 -1.00 x 010", "plano / \u22121.00 \u00D7 010"],
        ["+2.00 DS", "+2.00 DS"],
        ["-3.5 DS", "\u22123.50 DS"],
        // An eighth-step GP lens is ordered as it exists: cut, it was -2.88, a lens none makes.
        ["-2.875 DS", "\u22122.875 DS"],
        ["-2.87907869481766", "\u22122.88 DS"],
        ["0.00 DS", "plano"],
        ["-4,75 -1,75 x 180", "\u22124,75 / \u22121,75 \u00D7 180"],
        ["no lens here", "no lens here"],
    ]) {
        assert.equal(clinicalLens(lens), ordered, lens);
    }
});

test("reads what fitters type: either symbol, U+2212, a sign flipped by the ± key", () => {
    assert.equal(normalisedNumber("\u22124,75", "."), "-4.75");
    assert.equal(normalisedNumber("-4.75", ","), "-4,75");
    for (const [typed, flipped] of [
        ["", "-"],
        ["-", "+"],
        ["+", "-"],
        ["\u2212", "+"],
        ["   1.5", "-1.5"],
        [" -1.5", "+1.5"],
    ]) {
        assert.equal(flippedSign(typed), flipped, JSON.stringify(typed));
    }
    // kind, text, readable
    for (const [kind, text, readable] of [
        ["power", "\u22124,75", true],
        ["power", " +.5 ", true],
        ["power", "-", false],
        ["power", "4..5", false],
        ["axis", "180", true],
        ["axis", "181", false],
        ["axis", "9.5", false],
        ["distance", "12,5", true],
        ["distance", "-12", false],
        ["rotation", "L 15", true],
        ["rotation", "15r", true],
        ["rotation", "95R", false],
        ["rotation", "15", false],
        ["prescription", "anything: the core reads it", true],
    ]) {
        assert.equal(isWellFormed(kind, text, "."), readable, `${kind} ${text}`);
    }
    assert.deepEqual(["-", "4,", "4e", "x", "-4"].map(isUnfinished), [true, true, true, false, false]);
});
