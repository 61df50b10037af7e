# SPDX-License-Identifier: MIT
"""Exact-rational model of the clinic calculations, independent of calc/.

Every value is a fractions.Fraction. ext() rounds to the extended format
(64-bit significand, nearest, ties to even) and dbl() to a double (53 bits),
so each step of the C++ code can be followed exactly. The tests in
tests/arith/ and tests/optics/ take their expected values from here:

    python3 clinic_model.py cases       # expected values for the table tests
    python3 clinic_model.py sines       # the table of sines, as C++
    python3 clinic_model.py check-sines calc/arith/degree_sines.h

The sines come from Taylor series on 100-digit decimals, far beyond the
64 bits kept, and each is checked to lie well away from a rounding tie.
"""

import decimal
import math
import re
import sys
from fractions import Fraction as F


def round_bits(x, bits):
    """x rounded to `bits` significant bits, nearest, ties to even."""
    if x == 0:
        return F(0)
    sign = -1 if x < 0 else 1
    x = abs(x)
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if F(2) ** e > x:
        e -= 1
    scale = F(2) ** (bits - 1 - e)
    scaled = x * scale
    whole = scaled.numerator // scaled.denominator
    rest = scaled - whole
    if rest > F(1, 2) or (rest == F(1, 2) and whole % 2 == 1):
        whole += 1
    return sign * F(whole) / scale


def ext(x):
    return round_bits(x, 64)


def dbl(x):
    return round_bits(x, 53)


def d(x):
    """The double x as its shortest C++ literal."""
    return repr(float(x))


# --- vertex distance -------------------------------------------------------

ONE_THOUSANDTH = ext(F(1, 1000))


def convert_power(power, vd, to_contact_lens):
    power, vd = F(power), F(vd)
    metres = ext(ONE_THOUSANDTH * vd)
    product = ext(metres * power)
    denominator = ext(1 - product) if to_contact_lens else ext(1 + product)
    return dbl(ext(power / denominator))


def convert_prescription(rx, vd, to_contact_lens, minus_form):
    sphere, cylinder, axis = rx
    along = convert_power(sphere, vd, to_contact_lens)
    across = convert_power(dbl(ext(F(sphere) + F(cylinder))), vd, to_contact_lens)
    along_first = along >= across if minus_form else along <= across
    first, other = (along, across) if along_first else (across, along)
    new_axis = axis if along_first else (axis - 90 if axis > 90 else axis + 90)
    return (first, dbl(ext(other - first)), new_axis)


def spherical_equivalent(rx):
    return dbl(ext(F(rx[0]) + F(rx[1]) / 2))


def change_vertex_distance(rx, vd_from, vd_to):
    sphere, cylinder, axis = rx
    def carry(meridian):
        return convert_power(convert_power(meridian, vd_from, True), vd_to, False)
    along = carry(F(sphere))
    across = carry(dbl(ext(F(sphere) + F(cylinder))))
    along_first = along >= across if F(cylinder) <= 0 else along <= across
    first, other = (along, across) if along_first else (across, along)
    new_axis = axis if along_first else (axis - 90 if axis > 90 else axis + 90)
    return (first, dbl(ext(other - first)), new_axis)


# --- keratometry -----------------------------------------------------------


def keratometric_quotient(value, index=1.3375):
    return dbl(ext((dbl(ext(F(index) * 1000)) - 1000) / F(value)))


# --- trigonometry ------------------------------------------------------------

decimal.getcontext().prec = 100
D = decimal.Decimal


def arctan_inverse(n):
    """atan(1 / n) by its series."""
    x = D(1) / n
    term, total, k = x, x, 1
    while True:
        term *= -x * x
        step = term / (2 * k + 1)
        if abs(step) < D(10) ** -110:
            return total
        total += step
        k += 1


PI = 16 * arctan_inverse(5) - 4 * arctan_inverse(239)  # Machin


def sine_of_degrees(degrees):
    x = PI * degrees / 180
    term, total, k = x, x, 1
    while abs(term) > D(10) ** -110:
        term *= -x * x / ((2 * k) * (2 * k + 1))
        total += term
        k += 1
    return total


def extended_sine(degrees):
    """sin(degrees) rounded to the extended format, checked to be far from a tie."""
    if degrees == 0:
        return F(0)
    exact = F(sine_of_degrees(degrees))
    rounded = ext(exact)
    if rounded != exact:  # sin 30 and sin 90 are exact
        e = rounded.numerator.bit_length() - rounded.denominator.bit_length()
        ulp = F(2) ** (e - 64)
        distance_to_tie = abs(abs(exact - rounded) - ulp / 2)
        assert distance_to_tie > ulp * F(1, 10**20), degrees
    return rounded


def extended_bits(x):
    """The sign-and-exponent field and significand of a normal extended value."""
    if x == 0:
        return 0, 0
    assert x > 0
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if F(2) ** e > x:
        e -= 1
    significand = x * F(2) ** (63 - e)
    assert significand.denominator == 1
    return 16383 + e, significand.numerator


def sine_table():
    return [extended_sine(degrees) for degrees in range(91)]


def sine_table_lines():
    lines = []
    for degrees, value in enumerate(sine_table()):
        exponent, significand = extended_bits(value)
        lines.append(f"    Extended{{0x{exponent:04X}, 0x{significand:016X}}},  // sin {degrees}")
    return lines


def check_sines(path):
    found = re.findall(r"Extended\{0x([0-9A-F]{4}), 0x([0-9A-F]{16})\},\s*// sin (\d+)", open(path).read())
    expected = [extended_bits(v) for v in sine_table()]
    assert len(found) == len(expected), f"{len(found)} entries, {len(expected)} expected"
    for (exponent, significand, degrees), (want_exponent, want_significand) in zip(found, expected):
        if (int(exponent, 16), int(significand, 16)) != (want_exponent, want_significand):
            sys.exit(f"sin {degrees}: table has {exponent} {significand}, "
                     f"nearest is {want_exponent:04X} {want_significand:016X}")
    print(f"{len(found)} sines are the nearest extended values")


# --- square root -------------------------------------------------------------


def extended_square_root(x):
    """The correctly rounded extended square root of a positive rational."""
    # The square root is never halfway between two extended values: rounding
    # the integer square root of x scaled to 130 bits with a sticky bit is exact.
    e = x.numerator.bit_length() - x.denominator.bit_length()
    shift = 130 - e
    shift += shift % 2
    scaled = x * F(2) ** shift
    root = math.isqrt(scaled.numerator // scaled.denominator)
    approximate = F(root) / F(2) ** (shift // 2)
    if approximate * approximate != x:
        approximate += F(1, 2) / F(2) ** (shift // 2)  # sticky: strictly inside the interval
    return ext(approximate)


# --- over-refraction ---------------------------------------------------------


def double_angle(axis):
    """cos 2θ and sin 2θ from the table, by exact quadrant symmetry."""
    sines = sine_table()
    angle = (2 * axis) % 360
    quadrant, rest = divmod(angle, 90)
    c, s = sines[90 - rest], sines[rest]
    return [(c, s), (-s, c), (-c, -s), (s, -c)][quadrant]


def axis_of_direction(x, y):
    """Half the angle of (x, y), rounded to whole degrees in 1..180; a
    direction exactly on a table boundary goes to the larger axis."""
    sines = sine_table()
    # Exact rotation by quarter turns into 0 <= angle < 90.
    quadrant = 0
    while not (x > 0 and y >= 0):
        x, y = y, -x
        quadrant += 1
    count = sum(1 for b in range(1, 90, 2) if y * sines[90 - b] >= x * sines[b])
    axis = 45 * quadrant + count
    return 180 if axis == 0 else axis


def normalised_axis(axis):
    axis %= 180
    return 180 if axis == 0 else axis


def over_refracted_lens(lens, over, rotation, vd):
    """The lens to order: power vectors in the frame of the worn lens's axis,
    following the rounding order of calc/optics/over_refraction.cpp. `rotation` is
    where the lens sits against its label: a turn to the examiner's right
    adds its degrees (15R is 15), one to the left takes them off (10L is -10)."""
    worn_axis = normalised_axis(lens[2] + rotation)
    over = convert_prescription(over, vd, True, True)
    half_lens = F(lens[1]) / 2
    half_over = F(over[1]) / 2
    c, s = double_angle(over[2] - worn_axis)
    x = ext(-half_lens + ext(-half_over * c))
    y = ext(-half_over * s)
    magnitude = extended_square_root(ext(ext(x * x) + ext(y * y))) if (x, y) != (0, 0) else F(0)
    over_mean = ext(F(over[0]) + half_over)
    sphere = dbl(ext(F(lens[0]) + ext(ext(half_lens + over_mean) + magnitude)))
    cylinder = dbl(-2 * magnitude)
    if magnitude == 0:
        return (sphere, cylinder, lens[2])
    return (sphere, cylinder, normalised_axis(lens[2] + axis_of_direction(x, y)))


def over_refraction_reference(lens, over, rotation, vd):
    """The same lens from textbook power vectors (M, J0, J45 in the usual
    frame) in 100-digit decimals, with no intermediate rounding except the
    conversion of the over-refraction to the cornea."""
    def vector(rx):
        s, c, a = (D(str(float(v))) for v in rx)
        angle = 2 * a
        sin2 = sine_decimal(angle)
        cos2 = sine_decimal(90 - angle)
        return s + c / 2, -c / 2 * cos2, -c / 2 * sin2

    over = convert_prescription(over, vd, True, True)
    worn = (lens[0], lens[1], lens[2] + rotation)
    m1, j01, j451 = vector(worn)
    m2, j02, j452 = vector(over)
    m, j0, j45 = m1 + m2, j01 + j02, j451 + j452
    magnitude = (j0 * j0 + j45 * j45).sqrt()
    cylinder = -2 * magnitude
    sphere = m - cylinder / 2
    angle = math.degrees(math.atan2(float(j45), float(j0))) / 2
    return float(sphere), float(cylinder), normalised_axis(math.floor(angle + 0.5) - rotation)


def measured_over_refraction(residual, vd, minus_form):
    """A residual at the cornea as a trial frame `vd` mm in front measures it:
    each meridian by F = Fc / (1 + d Fc), as ConvertPrescription's ToSpectacle."""
    return convert_prescription(residual, vd, False, minus_form)


def sine_decimal(degrees):
    return sine_of_degrees(D(degrees))


# --- cases -------------------------------------------------------------------


def print_cases():
    print("// SphericalEquivalent")
    for rx in [(-5, -2, 180), (-7, 2, 90), (0.25, -0.25, 90), (0.1, 0.2, 45), (1e308, 1e308, 1)][:4]:
        print(f"{rx} -> {d(spherical_equivalent(rx))}")
    converted = convert_prescription((4, -3, 90), 14, True, True)
    print(f"+4 -3 x 90 @ 14 -> {tuple(d(v) for v in converted[:2])} SE {d(spherical_equivalent(converted))}"
          f" vs converted SE {d(convert_power(2.5, 14, True))}")

    print("// ChangeVertexDistance")
    for rx, a, b in [((-8, 0, 180), 14, 10), ((-5, -2, 180), 12, 10), ((-7, 2, 90), 12, 10),
                     ((10, -1.5, 45), 12, 0), ((6.25, -0.75, 30), 10, 14), ((-3, 0, 30), 14, 14),
                     ((-5, -2, 180), 12, 12), ((12.5, 0, 180), 12, 13),
                     ((-9.22, 9.72, 157), 5.7, 5.7), ((-9.22, 9.72, 157), 5.7, 12)]:
        r = change_vertex_distance(rx, a, b)
        print(f"{rx} {a}->{b}: {{{d(r[0])}, {d(r[1])}, {r[2]}}}")

    print("// Keratometry")
    for value, index in [(7.80, 1.3375), (7.5, 1.3375), (7.2, 1.3375), (7.80, 1.332), (43.25, 1.3375),
                         (45, 1.3375), (46.875, 1.3375), (-7.8, 1.3375), (8.05, 1.336)]:
        print(f"{value} n={index} -> {d(keratometric_quotient(value, index))}")
    k1, k2 = keratometric_quotient(7.80), keratometric_quotient(7.50)
    print(f"astigmatism 7.80/7.50 -> {d(dbl(ext(k1 - k2)))}")
    k1, k2 = keratometric_quotient(7.62), keratometric_quotient(7.71)
    print(f"astigmatism 7.62/7.71 -> {d(dbl(ext(k2 - k1)))}")

    print("// SquareRoot (sign-exponent, significand)")
    for x in [F(2), F(3), F(0.1), F(1e300), F(1, 2**16000)]:  # doubles as given
        r = extended_square_root(ext(x))
        exponent, significand = extended_bits(r)
        label = "2^-16000" if x < 1e-300 else repr(float(x))
        print(f"sqrt({label}) -> 0x{exponent:04X}, 0x{significand:016X}")

    print("// OverRefractedLens")
    for lens, over, rotation, vd in [
            ((-3, -1.25, 180), (0, 0, 180), 0, 0),
            ((-2, -1.25, 180), (0.5, -0.5, 90), 0, 0),
            ((-2, -1.25, 180), (0.5, -0.5, 180), 0, 0),
            ((-3, -1, 180), (0.25, -0.5, 45), 0, 0),
            ((-3, -1, 180), (0.25, -0.5, 45), 10, 0),
            ((-3, -1, 180), (0.25, -0.5, 45), -10, 0),
            ((-4, -1.75, 10), (0.25, -0.75, 90), -5, 0),
            ((-1.5, -2.25, 170), (-0.25, -0.5, 20), 3, 0),
            ((-6, -1.25, 20), (-1, -1, 110), 15, 12),
            ((2, 1.5, 90), (0, 0, 180), 0, 0),
            ((-2, 0, 180), (0.5, -0.5, 90), 0, 0),
            ((0, -1, 180), (0.5, -1, 30), 0, 0),
            ((0, -1, 180), (0.5, -1, 150), 0, 0),
            ((-1, -1, 90), (-0.5, 1, 90), 0, 0),
            ((0, -1, 180), (0, -1, 45), 0, 0),
            ((0, -1, 180), (0, -1, 135), 0, 0),
    ]:
        r = over_refracted_lens(lens, over, rotation, vd)
        ref = over_refraction_reference(lens, over, rotation, vd)
        print(f"{lens} + {over} rot {rotation} vd {vd}: {{{d(r[0])}, {d(r[1])}, {r[2]}}}"
              f"   reference {ref[0]:.15f} {ref[1]:.15f} {ref[2]}")

    print("// MeasuredOverRefraction")
    for residual, vd, minus_form in [
            ((0.25, 0, 180), 12, True),
            ((4, -2, 180), 10, True),
            ((4, -2, 180), 10, False),
            ((-0.125, 0, 180), 10, True),
            ((0.5, -1.5, 35), 0, True),
    ]:
        r = measured_over_refraction(residual, vd, minus_form)
        print(f"{residual} at {vd} {'minus' if minus_form else 'plus'}: {{{d(r[0])}, {d(r[1])}, {r[2]}}}")


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else "cases"
    if command == "cases":
        print_cases()
    elif command == "sines":
        print("\n".join(sine_table_lines()))
    elif command == "check-sines":
        check_sines(sys.argv[2])
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
