#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the hand-picked seed inputs of calc_fuzzer into fuzz/corpus.

Each file is: one byte choosing the separator (its index in the fuzzer's
table) and the conversion (plus SPECTACLE: back to the spectacle plane), the
length of the power text as two little-endian bytes, the power text, then
the vertex distance text, both UTF-8; a lone byte is written as a surrogate
escape ("\\udcff" is the byte 0xFF). Files are named by their SHA-1 like the
ones libFuzzer writes, so rerunning adds nothing twice.
"""
import hashlib
import pathlib

DOT, COMMA, ARABIC, SPACE, E, SEVEN, KEY_SYMBOL, MATH_ZERO = range(8)
SPECTACLE = 8
SCHEDULE = 16  # the two texts run together are a schedule
PRESCRIPTION = 32  # a sphere and a cylinder, rounded to every built-in schedule
NOTATION = 48  # a conversion whose texts also go to the notation readers

SEEDS = [
    # Clinical values and the usual forms.
    (DOT, "-3", "14"), (DOT, "+4", "12"), (DOT, "-10", "12"), (DOT, "10", "14"),
    (DOT, "5", "0"), (DOT, "-0", "14"), (DOT, ".", "14"), (DOT, "-.", "14"),
    (DOT, " 2 ", "12"), (DOT, "1e", "14"), (DOT, "1e-", "14"), (DOT, ".5", "14"),
    (DOT, "3.", "12.5"), (DOT, "12", "1e2"), (DOT, "-20.25", "16"), (DOT, "+19.75", "10"),
    # Output at the edges of fixed notation and of the 15 digits.
    (DOT, "0.0001", "0"), (DOT, "0.00009999", "0"), (DOT, "0.00001", "14"),
    (DOT, "123456.7890123456789", "0"), (DOT, "999999999999999", "0"),
    (DOT, "1e15", "0"), (DOT, "9999999999999999", "0"),
    # The denominator at and next to zero, and results out of range.
    (DOT, "100", "10"), (DOT, "50", "20"), (DOT, "10", "100"), (DOT, "1000", "1"),
    (DOT, "1e400", "14"), (DOT, "-3", "1e-400"), (DOT, "1.7976931348623157e308", "0"),
    (DOT, "4.9e-324", "0"), (DOT, "1e300", "1e300"),
    # The exponent reading limit and the extended range.
    (DOT, "1E500", "0"), (DOT, "1E4999", "0"), (DOT, "1e4999", "0"), (DOT, "1E5000", "0"),
    (DOT, "1e-4999", "0"), (DOT, "1e-5119", "0"), (DOT, "1e-5120", "0"),
    (DOT, "0." + "0" * 300 + "1", "1e" + "0" * 40 + "2"),
    (DOT, "1" * 400, "0"), (DOT, "9" * 1000 + "e-990", "0"), (DOT, "0" * 500 + "1", "14"),
    # Texts that are not numbers.
    (DOT, "abc", "14"), (DOT, "", "14"), (DOT, "1,5", "14"), (DOT, "-3", "1 4"),
    (DOT, "+", "1"), (DOT, "-", "1"), (DOT, "\t3", "1"), (DOT, "3\t", "1"), (DOT, "3\0", "1"),
    (DOT, "1e+", "1e5x"), (DOT, "--3", "14"), (DOT, "3..", "14"), (DOT, "Ωmega", "14"),
    (DOT, "\udcff\udcfe", "14"), (ARABIC, "2\udcd9", "14"), (DOT, "-3", "\u066b5"),
    # Other separators, ordinary and awkward.
    (COMMA, "-3", "14"), (COMMA, "2,5", "13,5"), (COMMA, "2.5", "14"),
    (ARABIC, "2\u066b5", "13\u066b5"), (ARABIC, "2.5", "14"), (ARABIC, "-3", "14"),
    (SPACE, "2 5", "13 5"), (SPACE, " 2 5 ", "14"), (SPACE, "1 5e1 ", "1"),
    (E, "2e5", "14"), (E, "1e5e3", "14"), (E, "e", "14"),
    (SEVEN, "273", "14"), (SEVEN, "7", "77"),
    (KEY_SYMBOL, "2\u23965", "1\u23964"), (MATH_ZERO, "2\U0001d7d85", "14"),
    # Back from the contact lens to the spectacle plane.
    (SPECTACLE + DOT, "-2.87907869481766", "14"), (SPECTACLE + DOT, "4", "12"),
    (SPECTACLE + DOT, "-100", "10"), (SPECTACLE + DOT, "-50", "20"), (SPECTACLE + DOT, "1e400", "1"),
    (SPECTACLE + DOT, "abc", "14"), (SPECTACLE + DOT, "5", "\t1"), (SPECTACLE + COMMA, "-2,5", "13,5"),
    (SPECTACLE + SEVEN, "-273", "14"),
    # Schedules: good ones, each error, nesting and numbers at the limits.
    (SCHEDULE, '{"spheres": [{"from": -12, "to": -6.5, "step": 0.5}, {"from": -6, "to": 6, "step": 0.25}],',
     ' "cylinders": [-0.75, {"from": -2.25, "to": -1.25, "step": 0.5}], "axis_step": 10}'),
    (SCHEDULE, '{"spheres": [1, 1]}', ""), (SCHEDULE, '{"spheres": [{"from": 0, "to": 1, "step": 0.3}]}', ""),
    (SCHEDULE, '{"spheres": [0.0000001, 1e7, -0, 1E-6]}', ""), (SCHEDULE, "[[[[[[[[[[", "]]]]]]]]]]"),
    (SCHEDULE, '\ufeff{"name": "\u00e9", "spheres": [1], "cylinders": [0.5]}', ""),
    (SCHEDULE, '{"spheres": [1e99999999999999999999]}', ""), (SCHEDULE, '{"spheres": [1], "axis_step": 7}', ""),
    (SCHEDULE, '{"spheres": [1]', ""), (SCHEDULE, '{"spheres": ["1"], "x": null, "y": true}', ""),
    # Prescriptions: ties, eighths, huge and tiny values, other separators.
    (PRESCRIPTION + DOT, "-4", "-1.625"), (PRESCRIPTION + DOT, "2.125", "0"), (PRESCRIPTION + DOT, "-2", "-0.375"),
    (PRESCRIPTION + DOT, "1.0625", "-0.0625"), (PRESCRIPTION + DOT, "1e300", "-1e300"),
    (PRESCRIPTION + DOT, "4.9e-324", "1e-320"), (PRESCRIPTION + DOT, "-3.2", "2.9"),
    (PRESCRIPTION + COMMA, "-6,25", "-0,3751"), (PRESCRIPTION + DOT, "0.0000001", "1000000.5"),
    (PRESCRIPTION + SPACE, "2 5", "-1 25"), (PRESCRIPTION + DOT, "abc", "1e"),
    # Both readers from the one scanner: leading spaces before a space separator,
    # the separator "e" before an exponent, more digits than make an exact
    # integer, and digits that overflow although the decimal would be 1.
    (PRESCRIPTION + SPACE, " 5", "- 25 "), (PRESCRIPTION + E, "1e5e-1", "e"),
    (PRESCRIPTION + ARABIC, " -2\u066b75 ", "1e6"),
    (PRESCRIPTION + DOT, "0.1" + "0" * 30, "-" + "0" * 25 + "1.5e-1"),
    (PRESCRIPTION + DOT, "1" + "0" * 4933 + "e-4933", "1e4999"), (DOT, "12345678901234567890.5", "14"),
    # Notation: each text is a prescription, a keratometer pair and a base
    # curve, the forms fitters write and the ways they go wrong.
    (NOTATION + DOT, "-4.75 -1.75 x 180", "7.80/7.65@180"),
    (NOTATION + COMMA, "\u22124,75 \u22121,75 \u00d7 180\u00b0", "7,65 / 7,80 @ 90"),
    (NOTATION + DOT, "pl -1.00 x 90", "0.05 steeper"), (NOTATION + DOT, "+2.00 DS", "on K"),
    (NOTATION + DOT, "-3.25/-0.75x10", "7.70 mm"), (NOTATION + DOT, "\u00a0PLANO\tDS", "-2 0 X 90"),
    (NOTATION + DOT, "-4.75D -1.75DC*005", "0,10 Flatter"), (NOTATION + DOT, "-4.75 -1.75 x 190", "0/7.65@180"),
    (NOTATION + DOT, "-4.75 -1.75", "7.8mm/7.65@0\u00b0"), (NOTATION + DOT, "-4.75 x 180", "7.80/7.65@180 x"),
    (NOTATION + DOT, "4.7.5", "-0.05 flatter"), (NOTATION + DOT, "-4.7500001 -1 x", "1000000.5"),
    (NOTATION + DOT, "1e9", "\udcff-1 \udce2\udc88 x 9"), (NOTATION + DOT, "9" * 300, "1." + "0" * 300 + "1"),
    (NOTATION + SPECTACLE + COMMA, "-3", "-1 -1 x 1 " + "/" * 100),
]


def encode(separator, power, vd):
    power_bytes = power.encode("utf-8", "surrogateescape")
    vd_bytes = vd.encode("utf-8", "surrogateescape")
    return bytes([separator]) + len(power_bytes).to_bytes(2, "little") + power_bytes + vd_bytes


def main():
    corpus = pathlib.Path(__file__).resolve().parent / "corpus"
    corpus.mkdir(exist_ok=True)
    for seed in SEEDS:
        data = encode(*seed)
        (corpus / hashlib.sha1(data).hexdigest()).write_bytes(data)


if __name__ == "__main__":
    main()
