// SPDX-License-Identifier: MIT
#include "calc/optics/axis_direction.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "calc/arith/degree_sines.h"
#include "calc/arith/wide_arithmetic.h"

namespace vertexcalc {

namespace {

// A quarter turn counter-clockwise, exact: (x, y) -> (-y, x).
DoubleAngle QuarterTurn(DoubleAngle v) {
    return {v.sin.Negated(), v.cos};
}

// The exact product a * b of two non-negative finite values as a binary
// exponent and a 128-bit significand with its top bit set, so that products
// order like (exponent, significand).
struct WideProduct {
    int exponent = 0;
    U128 significand;
};

WideProduct ProductOf(Extended a, Extended b) {
    const auto normalised = [](Extended x) { return x.Significand() << std::countl_zero(x.Significand()); };
    U128 product = MultiplyWide(normalised(a), normalised(b));  // in [2^126, 2^128)
    int exponent = BinaryExponent(a) + BinaryExponent(b) + 1;
    if ((product.hi >> 63) == 0) {
        product = {(product.hi << 1) | (product.lo >> 63), product.lo << 1};
        --exponent;
    }
    return {exponent, product};
}

// Whether a * b >= c * d, exactly, for non-negative finite values.
bool ProductAtLeast(Extended a, Extended b, Extended c, Extended d) {
    if (c.IsZero() || d.IsZero()) {
        return true;
    }
    if (a.IsZero() || b.IsZero()) {
        return false;
    }
    const WideProduct left = ProductOf(a, b);
    const WideProduct right = ProductOf(c, d);
    if (left.exponent != right.exponent) {
        return left.exponent > right.exponent;
    }
    return left.significand.hi != right.significand.hi ? left.significand.hi > right.significand.hi
                                                       : left.significand.lo >= right.significand.lo;
}

bool IsPositive(Extended x) {
    return !x.IsZero() && !x.IsNegative();
}

}  // namespace

int NormalisedAxis(int degrees) {
    const int axis = degrees % 180;
    return axis <= 0 ? axis + 180 : axis;
}

DoubleAngle DoubleAngleOf(int axisDegrees) {
    const int angle = 2 * (NormalisedAxis(axisDegrees) % 180);  // 0 .. 358
    const auto rest = static_cast<std::size_t>(angle % 90);
    DoubleAngle v{kSineOfDegrees[90 - rest], kSineOfDegrees[rest]};
    for (int turn = 0; turn < angle / 90; ++turn) {
        v = QuarterTurn(v);
    }
    return v;
}

FineAxis FineAxis::Whole(int axis) {
    return {2 * (NormalisedAxis(axis) % 180)};
}

FineAxis FineAxisOfDirection(Extended x, Extended y, int frame) {
    const int frameHalfDegrees = FineAxis::Whole(frame).halfDegrees;
    if (x.IsZero() && y.IsZero()) {
        return {frameHalfDegrees};
    }
    // Quarter turns clockwise, exact, bring the angle into [0°, 90°).
    int quarterTurns = 0;
    while (!(IsPositive(x) && !(y.IsNegative() && !y.IsZero()))) {
        const Extended turned = x.Negated();
        x = y;
        y = turned;
        ++quarterTurns;
    }
    // The angle is at least b, for b = 1°, 2°, ..., 89°, while y cos b >= x sin b;
    // the number of such degrees is found by bisection.
    const auto atLeastDegree = [&](int degree) {
        const auto b = static_cast<std::size_t>(degree);
        return ProductAtLeast(y, kSineOfDegrees[90 - b], x, kSineOfDegrees[b]);
    };
    int below = 0;
    int above = 89;
    while (below < above) {
        const int middle = (below + above + 1) / 2;
        if (atLeastDegree(middle)) {
            below = middle;
        } else {
            above = middle - 1;
        }
    }
    return {(frameHalfDegrees + 90 * quarterTurns + below) % 360};
}

int RoundAxis(FineAxis axis, int step) {
    // The boundaries of the steps lie at (2k + 1) step half degrees, whole
    // numbers, so the half-degree floor places the axis against them exactly.
    return NormalisedAxis((axis.halfDegrees + step) / (2 * step) * step);
}

int AxisOfDirection(Extended x, Extended y) {
    return RoundAxis(FineAxisOfDirection(x, y), 1);
}

}  // namespace vertexcalc
