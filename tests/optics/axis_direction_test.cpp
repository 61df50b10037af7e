// SPDX-License-Identifier: MIT
#include "calc/optics/axis_direction.h"

#include <gtest/gtest.h>

#include "calc/arith/degree_sines.h"
#include "tests/arith/extended_printer.h"

namespace vertexcalc {
namespace {

// The table itself is checked against 100-digit sines by the test
// degree_sines_table (tests/optics/clinic_model.py check-sines).

const Extended kOne = FromUint64(1);
const Extended kZero{};

Extended Sine(int degrees) {
    return kSineOfDegrees[static_cast<std::size_t>(degrees)];
}

TEST(AxisDirectionTest, DoubleAnglesComeFromTheTableBySymmetry) {
    const struct {
        int axis;
        Extended cos;
        Extended sin;
    } cases[] = {
        {180, kOne, kZero},
        {0, kOne, kZero},
        {45, kZero, kOne},
        {90, kOne.Negated(), kZero},
        {135, kZero, kOne.Negated()},
        {15, Sine(60), Sine(30)},
        {60, Sine(30).Negated(), Sine(60)},             // 120°
        {105, Sine(60).Negated(), Sine(30).Negated()},  // 210°
        {-15, Sine(60), Sine(30).Negated()},            // 330°
        {1, Sine(88), Sine(2)},
        {179, Sine(88), Sine(2).Negated()},  // 358°
        {359, Sine(88), Sine(2).Negated()},
    };
    for (const auto& c : cases) {
        const DoubleAngle angle = DoubleAngleOf(c.axis);
        EXPECT_TRUE(Compare(angle.cos, c.cos) == 0) << c.axis;  // either zero
        EXPECT_TRUE(Compare(angle.sin, c.sin) == 0) << c.axis;
    }
}

TEST(AxisDirectionTest, FindsTheNearestWholeAxis) {
    const Extended below1 = {Sine(1).SignExponent(), Sine(1).Significand() - 1};
    const struct {
        Extended x;
        Extended y;
        int axis;
    } cases[] = {
        {kOne, kZero, 180},
        {kOne, kZero.Negated(), 180},
        {kZero, kOne, 45},
        {kOne.Negated(), kZero, 90},
        {kZero, kOne.Negated(), 135},
        // Halfway between two axes the larger one is taken.
        {kOne, kOne, 23},                       // 22.5
        {kOne, kOne.Negated(), 158},            // 157.5
        {kOne.Negated(), kOne, 68},             // 67.5
        {kOne.Negated(), kOne.Negated(), 113},  // 112.5
        {Sine(89), Sine(1), 1},                 // exactly on the 0.5 boundary
        {Sine(89), below1, 180},                // just short of it
        {Sine(89), Sine(1).Negated(), 180},     // 179.5 goes to 180
        {Sine(89), below1.Negated(), 180},
        {Sine(1), Sine(89).Negated(), 136},  // 271°: 135.5
        {FromDouble(1e-300), FromDouble(-1e300), 135},
        {kZero, kZero, 180},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AxisOfDirection(c.x, c.y), c.axis)
            << testing::PrintToString(c.x) << " " << testing::PrintToString(c.y);
    }
}

// Every whole axis is found again from its own direction, at any length.
TEST(AxisDirectionTest, ReturnsEveryAxisFromItsDoubleAngle) {
    for (int axis = 1; axis <= 180; ++axis) {
        const DoubleAngle angle = DoubleAngleOf(axis);
        EXPECT_EQ(AxisOfDirection(angle.cos, angle.sin), axis);
        const Extended scale = FromDouble(-3.25);
        EXPECT_EQ(AxisOfDirection(Multiply(angle.cos, scale).value, Multiply(angle.sin, scale).value),
                  NormalisedAxis(axis + 90));
    }
}

TEST(AxisDirectionTest, RoundsAxesToTheStep) {
    const struct {
        FineAxis axis;
        int step;
        int rounded;
    } cases[] = {
        {FineAxis::Whole(93), 10, 90},
        {FineAxis::Whole(95), 10, 100},
        {FineAxis::Whole(15), 10, 20},
        {FineAxis::Whole(4), 10, 180},
        {FineAxis::Whole(5), 10, 10},
        {FineAxis::Whole(175), 10, 180},
        {FineAxis::Whole(180), 10, 180},
        {FineAxis::Whole(1), 1, 1},
        {FineAxis::Whole(92), 5, 90},
        {FineAxis::Whole(93), 5, 95},
        {FineAxis::Whole(44), 90, 180},
        {FineAxis::Whole(46), 90, 90},
        {FineAxis::Whole(135), 90, 180},
        // Between whole degrees: 94.5 to 95 is below 95 only in steps of 10;
        // 89.5 exactly ties and goes up; 179.5 goes to 180, 0.5 to 1.
        {{189}, 10, 90},
        {{189}, 1, 95},
        {{179}, 1, 90},
        {{359}, 1, 180},
        {{1}, 1, 1},
        {{0}, 1, 180},
        {{5}, 5, 5},
        {{4}, 5, 180},
        {{8}, 5, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundAxis(c.axis, c.step), c.rounded)
            << c.axis.halfDegrees << " half degrees by " << c.step;
    }
}

// The half degree is found exactly, a vector on a whole degree reaching it.
TEST(AxisDirectionTest, PlacesADirectionWithinHalfADegree) {
    const Extended below1 = {Sine(1).SignExponent(), Sine(1).Significand() - 1};
    const struct {
        Extended x;
        Extended y;
        int frame;
        int halfDegrees;
    } cases[] = {
        {kOne, kZero, 0, 0},
        {kOne, kOne, 0, 45},
        {kOne, kOne, 10, 65},
        {Sine(89), Sine(1), 0, 1},
        {Sine(89), below1, 0, 0},
        {kOne.Negated(), kZero, 0, 180},
        {kOne, kZero, 90, 180},
        {kZero, kOne.Negated(), 0, 270},
        {Sine(89), below1.Negated(), 0, 359},
        {kZero, kZero, 37, 74},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FineAxisOfDirection(c.x, c.y, c.frame).halfDegrees, c.halfDegrees)
            << testing::PrintToString(c.x) << " " << testing::PrintToString(c.y) << " from " << c.frame;
    }
}

TEST(AxisDirectionTest, NormalisesAxes) {
    const struct {
        int degrees;
        int axis;
    } cases[] = {{0, 180}, {180, 180}, {1, 1}, {190, 10}, {-15, 165}, {-180, 180}, {360, 180}, {-181, 179}};
    for (const auto& c : cases) {
        EXPECT_EQ(NormalisedAxis(c.degrees), c.axis) << c.degrees;
    }
}

}  // namespace
}  // namespace vertexcalc
