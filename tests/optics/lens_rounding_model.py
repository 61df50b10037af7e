#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Exact-rational model of lens rounding, independent of the C++ code.

Every double is taken as the exact binary fraction it is (fractions.Fraction)
and every schedule value as the exact decimal it is written as (the JSON
files are read with parse_float=Fraction). The nearest lens is found by
collecting, from every band, the lenses on either side of the value and
taking the nearest, ties to the more positive; no binary search, no grid.

    python3 tests/optics/lens_rounding_model.py positions   # GridPosition table
    python3 tests/optics/lens_rounding_model.py lenses      # RoundLens table
"""
import json
import math
import pathlib
import sys
from fractions import Fraction

SCHEDULES = pathlib.Path(__file__).resolve().parents[2] / "calc" / "optics" / "schedules"


def load(name):
    text = (SCHEDULES / f"{name}.json").read_text()
    data = json.loads(text, parse_float=Fraction, parse_int=Fraction)
    return bands(data["spheres"]), [(Fraction(0), Fraction(0), Fraction(1))] + bands(data.get("cylinders", [])), int(data.get("axis_step", 1))


def step_schedule(step):
    end = (Fraction(10**6) // step) * step
    return [(-end, end, step)], [(-end, Fraction(0), step)], 1


def bands(items):
    out = []
    for item in items:
        if isinstance(item, dict):
            low, high = sorted((item["from"], item["to"]))
            out.append((low, high, item["step"]))
        else:
            out.append((item, item, Fraction(1)))
    return out


def nearest(bands_, x):
    candidates = set()
    for low, high, step in bands_:
        if x <= low:
            candidates.add(low)
        elif x >= high:
            candidates.add(high)
        else:
            k = (x - low) // step
            candidates.add(low + k * step)
            candidates.add(min(high, low + (k + 1) * step))
    best = min(candidates, key=lambda v: (abs(x - v), -v))
    outside = x < min(b[0] for b in bands_) or x > max(b[1] for b in bands_)
    return best, outside


def round_axis(axis, step):
    lower = axis // step * step
    rounded = lower + step if 2 * (axis - lower) >= step else lower
    return 180 if rounded == 0 else rounded


def round_lens(schedule, sphere, cylinder, axis, keep_se):
    spheres, cylinders, axis_step = schedule
    s, c = Fraction(sphere), Fraction(cylinder)
    cyl, cyl_out = nearest(cylinders, c)
    target = s + (c - cyl) / 2 if cyl == 0 or keep_se else s
    sph, sph_out = nearest(spheres, target)
    return sph, cyl, (0 if cyl == 0 else round_axis(axis, axis_step)), sph_out, cyl_out


def millionths(value):
    scaled = value * 10**6
    assert scaled.denominator == 1
    return int(scaled)


def positions():
    cases = [
        ([0.125], "exactly a lens"),
        ([0.1], "the double 0.1 is above a tenth"),
        ([-0.1], "and its negative below minus a tenth"),
        ([1e300], "far beyond the clamp"),
        ([-1e300], ""),
        ([5e-324], "the smallest subnormal"),
        ([-5e-324], "floors to -1 half-millionth"),
        ([0.125, -2.0**-60], "just below a midpoint"),
        ([1.7976931348623157e308, -1.7976931348623157e308, 0.25], "cancelling extremes"),
        ([-8.064516129032258], ""),
    ]
    for terms, note in cases:
        total = sum(Fraction(t) for t in terms)
        scaled = total * 2 * 10**6
        floor = math.floor(scaled)
        clamp = 2**62
        if floor > clamp or floor < -clamp:
            floor, on_grid = (clamp if floor > 0 else -clamp), False
        else:
            on_grid = scaled == floor
        hexes = ", ".join(float.hex(t) for t in terms)
        print(f"        {{{{{hexes}}}, {{{floor}, {str(on_grid).lower()}}}}},{'  // ' + note if note else ''}")


LENS_CASES = [
    # schedule, sphere, cylinder, axis, keep SE, note
    ("quarter", -8.122743682310469, -1.5945708053220388, 180, False, "-9 -2 x 180 at 12 mm"),
    ("quarter", -4.0, -1.625, 180, False, "cylinder tie: toward the smaller"),
    ("quarter", -4.0, -1.625, 180, True, "... and the sphere moves by 1/16"),
    ("quarter", 2.125, 0.0, 180, False, "sphere tie: toward plus"),
    ("quarter", -2.125, 0.0, 180, False, ""),
    ("quarter", 1e300, -1e300, 90, False, "beyond every band"),
    ("quarter", 5e-324, 0.0, 180, False, "a subnormal is a plano lens"),
    ("soft", -6.25, 0.0, 180, False, "between the bands, a tie"),
    ("soft", -6.3, 0.0, 180, False, "between the bands, nearer -6.50"),
    ("soft", 11.363636363636363, 0.0, 180, False, "+10 at 12 mm: beyond +8"),
    ("soft", -13.0, 0.0, 180, False, ""),
    ("soft", -3.0, -1.0, 90, False, "no cylinders: a sphere at the equivalent"),
    ("soft-toric", -2.0, -0.375, 93, False, "half the smallest cylinder: a sphere"),
    ("soft-toric", -2.0, -0.3751, 93, False, "just above half: the smallest cylinder"),
    ("soft-toric", -2.0, -0.3, 93, False, "a sphere at -2.15"),
    ("soft-toric", -2.0, -1.0, 15, False, "cylinder tie; axis tie goes up"),
    ("soft-toric", -2.0, -1.0, 4, False, "axis to 0, written 180"),
    ("soft-toric", -2.0, -1.0, 175, False, ""),
    ("soft-toric", -3.2, -2.9, 180, False, "cylinder beyond -2.25"),
    ("soft-toric", -3.2, -2.9, 180, True, "... keeping the equivalent"),
    ("soft-toric", 0.125, -2.0**-60, 180, False, "the equivalent is just below a tie"),
    ("gp", 1.0625, -0.25, 37, False, "eighth steps: the sphere tie goes to plus"),
    ("gp", 1.0, -0.0625, 37, False, "half an eighth of cylinder: a sphere"),
    ("gp", -30.0, -12.0, 37, False, ""),
]


def lenses():
    for name, sphere, cylinder, axis, keep, note in LENS_CASES:
        schedule = load(name)
        s, c, a, s_out, c_out = round_lens(schedule, sphere, cylinder, axis, keep)
        print(f"        {{\"{name}\", {float.hex(sphere)}, {float.hex(cylinder)}, {axis}, {str(keep).lower()}, "
              f"{millionths(s)}, {millionths(c)}, {a}, {str(s_out).lower()}, {str(c_out).lower()}}},"
              f"{'  // ' + note if note else ''}")


if __name__ == "__main__":
    {"positions": positions, "lenses": lenses}[sys.argv[1]]()
