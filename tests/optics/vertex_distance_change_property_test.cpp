// SPDX-License-Identifier: MIT
#include "calc/optics/vertex_distance_change.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/numbers/float_to_text.h"
#include "calc/optics/toric.h"
#include "tests/optics/prescription_printer.h"
#include "tests/optics/random_prescriptions.h"

namespace vertexcalc {
namespace {

// To the cornea and back at the same distance gives the prescription again:
// the sphere and the axis as they are written with 15 digits. The cylinder is
// the difference of the two carried meridians, so it comes back to within
// 5e-16 of the larger meridian (less than half a unit in its 15th digit), not
// of its own value: -15.20 +0.11 can come back with a cylinder of 0.110000000000001.
TEST(VertexDistanceChangePropertyTest, ToSpectacleAfterToContactLensReturnsTheInput) {
    RandomPrescriptions random(8);
    for (int i = 0; i < kPrescriptions; ++i) {
        const Prescription input = random.Next();
        const double distance = random.Distance();
        const Prescription back = ChangeVertexDistance(input, distance, distance);
        const auto label = testing::Message() << testing::PrintToString(input) << " at " << distance;
        ASSERT_EQ(FloatToText(back.sphere, '.'), FloatToText(input.sphere, '.')) << label;
        ASSERT_EQ(back.axis, input.axis) << label;
        const double largest = std::max(std::abs(input.sphere), std::abs(input.sphere + input.cylinder));
        ASSERT_LE(std::abs(back.cylinder - input.cylinder), 5e-16 * std::max(largest, 1.0)) << label;
    }
}

}  // namespace
}  // namespace vertexcalc
