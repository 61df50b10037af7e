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

// M = S + C/2 and the cross cylinders' length |C|/2, whatever the axis and form.
TEST(PowerVectorTest, BlurOfASphereCylinder) {
    const struct {
        Prescription lens;
        double blur;
    } cases[] = {
        {{0.25, 0, 180}, 0.25},
        {{0, -0.75, 180}, 0.5303300858899106},    // sqrt(2 * 0.375²)
        {{-0.75, 0.75, 90}, 0.5303300858899106},  // the same lens in plus form
        {{0.875, -1, 37}, 0.625},                 // M 0.375, |J| 0.5: 3-4-5
        {{0.5, -1, 45}, 0.5},                     // M 0: the cross cylinder alone
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Stored(BlurOf(c.lens)), c.blur) << c.lens.sphere << " " << c.lens.cylinder;
    }
}

// Aligned cylinders subtract meridian by meridian; one at the axis across
// leaves both the sphere and the sum of the cylinders.
TEST(PowerVectorTest, ResidualIsTheEyeMinusTheLens) {
    const Lens twoQuarters{{-3'000'000}, {-2'250'000}, 180};
    EXPECT_EQ(ResidualOf(ExactLensOf({-3, -3, 180}), twoQuarters), (Prescription{0, -0.75, 180}));
    EXPECT_EQ(ResidualOf(ExactLensOf({-3, -0.75, 90}), twoQuarters), (Prescription{2.25, -3, 90}));
}

}  // namespace
}  // namespace vertexcalc
