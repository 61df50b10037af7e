// SPDX-License-Identifier: MIT
#include "calc/optics/lens_rotation.h"

#include <gtest/gtest.h>

#include "tests/optics/rotation_sides.h"

namespace vertexcalc {
namespace {

// Published cases, sides as the examiner sees them:
// - J. M. Jackson, "A Closer Look at Soft Toric Contact Lens Calculators",
//   Contact Lens Spectrum: a -1.00 -2.00 x 180 trial lens turned 15° right
//   sits at 015, so the order is x 165;
// - Williams' table (IACLE Contact Lens Course, module 3, appendix B): a
//   -1.00 x 180 lens turned 10° clockwise (left) is ordered at x 010;
// - the worked table of codingace.net's toric contact lens calculator:
//   x 090 turned left 10 is ordered at 100, x 045 turned right 5 at 040.
// The rest are worked by hand across 0/180.
TEST(LensRotationTest, LeftAddsToTheOrderAndRightSubtracts) {
    const struct {
        int axis;
        LensRotation rotation;
        int sits;
        int order;
    } cases[] = {
        {180, Right(15), 15, 165}, {180, Left(10), 170, 10}, {90, Left(10), 80, 100},
        {45, Right(5), 50, 40},    {5, Left(10), 175, 15},   {175, Right(10), 5, 165},
        {90, Left(0), 90, 90},     {10, Right(10), 20, 180}, {170, Left(10), 160, 180},
    };
    for (const auto& c : cases) {
        const char side = c.rotation.side == RotationSide::Left ? 'L' : 'R';
        EXPECT_EQ(SittingAxis(c.axis, c.rotation), c.sits) << c.axis << ' ' << c.rotation.degrees << side;
        EXPECT_EQ(CompensatedAxis(c.axis, c.rotation), c.order)
            << c.axis << ' ' << c.rotation.degrees << side;
    }
}

// Ordering the compensated axis makes the lens sit at the prescribed one.
TEST(LensRotationTest, TheCompensatedLensSitsAtThePrescribedAxis) {
    for (int axis = 1; axis <= 180; ++axis) {
        for (int degrees = 0; degrees <= 90; degrees += 15) {
            for (const LensRotation rotation : {Left(degrees), Right(degrees)}) {
                EXPECT_EQ(SittingAxis(CompensatedAxis(axis, rotation), rotation), axis)
                    << axis << ' ' << degrees;
            }
        }
    }
}

}  // namespace
}  // namespace vertexcalc
