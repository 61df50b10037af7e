// SPDX-License-Identifier: MIT
#include "calc/optics/over_refraction.h"

#include <gtest/gtest.h>

#include "calc/optics/toric.h"
#include "tests/optics/prescription_printer.h"
#include "tests/optics/random_prescriptions.h"

namespace vertexcalc {
namespace {

// Nothing over the lens, at any distance and whatever the rotation, leaves the
// lens as it is, to the bit (a lens in plus form comes back transposed).
TEST(OverRefractionPropertyTest, AZeroOverRefractionReturnsTheLens) {
    RandomPrescriptions random(9);
    const Prescription nothing{0, 0, 180};
    for (int i = 0; i < kPrescriptions; ++i) {
        Prescription lens = random.Next();
        if (lens.cylinder > 0) {
            lens = ConvertPrescription(lens, 0, VertexDirection::ToContactLens, CylinderForm::Minus);
        }
        const LensRotation rotation = random.Rotation();
        const double distance = random.Distance();
        ASSERT_EQ(OverRefractedLens(lens, nothing, rotation, distance).minusForm, lens)
            << testing::PrintToString(lens) << " turned " << rotation.degrees << " at " << distance;
    }
}

}  // namespace
}  // namespace vertexcalc
