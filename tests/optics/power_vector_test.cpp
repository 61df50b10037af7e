// SPDX-License-Identifier: MIT
#include "calc/optics/power_vector.h"

#include <gtest/gtest.h>

#include "calc/arith/square_root.h"
#include "calc/numbers/checked_result.h"

namespace vertexcalc {
namespace {

PowerVector Vector(double m, double j0, double j45) {
    return {FromDouble(m), FromDouble(j0), FromDouble(j45)};
}

TEST(PowerVectorTest, BlurIsTheLengthOfTheWholeVector) {
    const struct {
        PowerVector vector;
        double blur;
    } cases[] = {
        {Vector(0, 0, 0), 0},        {Vector(0.25, 0, 0), 0.25},
        {Vector(-0.25, 0, 0), 0.25}, {Vector(0, -0.375, 0.5), 0.625},  // 3-4-5: the cross cylinders alone
        {Vector(-0.75, 0, 1), 1.25},                                   // the sphere counts as much
        {Vector(1.5, 2, 6), 6.5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Stored(BlurOf(c.vector)), c.blur);
    }
    // sqrt 3 rounded once, in the extended format.
    EXPECT_TRUE(Compare(BlurOf(Vector(1, 1, -1)), Checked(SquareRoot(FromUint64(3)))) == 0);
}

}  // namespace
}  // namespace vertexcalc
