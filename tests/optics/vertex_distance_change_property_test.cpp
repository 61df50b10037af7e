// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "calc/numbers/float_to_text.h"
#include "calc/optics/over_refraction.h"
#include "calc/optics/toric.h"
#include "calc/optics/vertex_distance_change.h"
#include "tests/optics/prescription_printer.h"

namespace vertexcalc {
namespace {

// A reproducible series of clinical prescriptions: choices come straight
// from mt19937_64, whose output the standard fixes.
class RandomPrescriptions {
public:
    explicit RandomPrescriptions(std::uint64_t seed) : engine_(seed) {}

    // Hundredths of a dioptre from -30 to +30, cylinders from -10 to +10 in
    // either form, axes 1 .. 180.
    Prescription Next() {
        return {Hundredths(3000), Hundredths(1000), static_cast<int>(1 + engine_() % 180)};
    }
    // 0 .. 25 mm in tenths.
    double Distance() { return static_cast<double>(engine_() % 251) / 10; }
    LensRotation Rotation() {
        return {static_cast<int>(engine_() % 91),
                engine_() % 2 == 0 ? RotationSide::Left : RotationSide::Right};
    }

private:
    double Hundredths(std::uint64_t limit) {
        const auto steps =
            static_cast<std::int64_t>(engine_() % (2 * limit + 1)) - static_cast<std::int64_t>(limit);
        return static_cast<double>(steps) / 100;
    }

    std::mt19937_64 engine_;
};

constexpr int kPrescriptions = 100000;

// To the cornea and back at the same distance gives the prescription again:
// the sphere and the axis as they are written with 15 digits. The cylinder is
// the difference of the two carried meridians, so it comes back to within
// 5e-16 of the larger meridian (less than half a unit in its 15th digit), not
// of its own value: -15.20 +0.11 can come back with a cylinder of 0.110000000000001.
TEST(ClinicPropertyTest, ToSpectacleAfterToContactLensReturnsTheInput) {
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

// Nothing over the lens, at any distance and whatever the rotation, leaves the
// lens as it is, to the bit (a lens in plus form comes back transposed).
TEST(ClinicPropertyTest, AZeroOverRefractionReturnsTheLens) {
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
