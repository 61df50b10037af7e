// SPDX-License-Identifier: MIT
// Properties of lens rounding over a seeded series of random prescriptions,
// converted at random vertex distances and rounded to every built-in
// schedule and a step of 0.1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "calc/arith/exact_sum.h"
#include "calc/optics/builtin_schedules.h"
#include "calc/optics/lens_rounding.h"
#include "calc/optics/toric.h"
#include "calc/requests/lens_report.h"

namespace vertexcalc {
namespace {

constexpr int kPrescriptions = 100'000;

// The lenses next to `lens` in `bands`, for the bound on a rounding error;
// nullopt past an end.
struct Neighbours {
    std::optional<Decimal> below;
    std::optional<Decimal> above;
};

Neighbours NeighboursOf(const std::vector<Band>& bands, Decimal lens) {
    Neighbours neighbours;
    for (const Band& band : bands) {
        if (band.from < lens) {
            const Decimal below = std::min(band.to, Decimal{lens.millionths - 1});
            // The largest lens of the band below `lens`.
            const Decimal candidate{band.from.millionths + (below - band.from).millionths /
                                                               band.step.millionths * band.step.millionths};
            neighbours.below = std::max(neighbours.below.value_or(candidate), candidate);
        }
        if (band.to > lens) {
            const Decimal above = std::max(band.from, Decimal{lens.millionths + 1});
            const std::int64_t steps = (above - band.from).millionths + band.step.millionths - 1;
            const Decimal candidate{band.from.millionths +
                                    steps / band.step.millionths * band.step.millionths};
            neighbours.above = std::min(neighbours.above.value_or(candidate), candidate);
        }
    }
    return neighbours;
}

// Whether the exact value at `position` lies within half the gap on either
// side of `lens`: the most a rounding to the nearest lens can be off by.
bool WithinHalfGaps(GridPosition position, Decimal lens, const Neighbours& neighbours) {
    if (neighbours.below) {
        // In half-millionths, lens - gap / 2 is 2 * lens - gap.
        if (position.floor < 2 * lens.millionths - (lens - *neighbours.below).millionths) {
            return false;
        }
    }
    if (neighbours.above) {
        const std::int64_t limit = 2 * lens.millionths + (*neighbours.above - lens).millionths;
        if (position.floor > limit || (position.floor == limit && !position.onGrid)) {
            return false;
        }
    }
    return true;
}

GridPosition SphereTarget(const Prescription& exact, const Lens& rounded, bool keepEquivalent) {
    if (!rounded.IsSpherical() && !keepEquivalent) {
        return PositionOf(exact.sphere);
    }
    ExactSum sum;
    sum.Add(exact.sphere);
    sum.Add(exact.cylinder, -1);
    GridPosition position = sum.Position();
    position.floor -= rounded.cylinder.millionths;
    return position;
}

TEST(LensReportPropertyTest, OneLensWhateverTheFormNearestWithinTheSchedule) {
    std::vector<Schedule> schedules;
    for (const BuiltinScheduleText& builtin : kBuiltinSchedules) {
        schedules.push_back(*BuiltinSchedule(builtin.name));
    }
    schedules.push_back(StepSchedule({100'000}, "0.1"));

    std::mt19937_64 random(20260815);
    const auto between = [&](int low, int high) {
        return low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1));
    };
    for (int i = 0; i < kPrescriptions; ++i) {
        // Spectacle powers to 0.01 D from -24 to +24, cylinders to -6, distances to 20 mm.
        const Prescription input{between(-2400, 2400) / 100.0, between(-600, 0) / 100.0, between(1, 180)};
        const double distance = between(0, 40) / 2.0;
        const Prescription minus =
            ConvertPrescription(input, distance, VertexDirection::ToContactLens, CylinderForm::Minus);
        const Prescription plus =
            ConvertPrescription(input, distance, VertexDirection::ToContactLens, CylinderForm::Plus);
        const Schedule& schedule = schedules[static_cast<std::size_t>(i) % schedules.size()];
        const bool keepEquivalent = i % 2 == 1;
        const auto describe = [&] {
            return schedule.name + " " + std::to_string(minus.sphere) + " " + std::to_string(minus.cylinder) +
                   " x " + std::to_string(minus.axis) + (keepEquivalent ? " keeping the equivalent" : "");
        };

        const LensReport inMinus =
            ToricReport(ExactLensOf(minus), plus, CylinderForm::Minus, &schedule, keepEquivalent);
        const LensReport inPlus =
            ToricReport(ExactLensOf(minus), plus, CylinderForm::Plus, &schedule, keepEquivalent);
        const Lens lens = inMinus.rounding->lens;
        ASSERT_EQ(inPlus.rounding->lens, Transposed(lens)) << describe();

        const RoundingReport& rounding = *inMinus.rounding;
        ASSERT_TRUE(Contains(schedule.spheres, lens.sphere) || rounding.sphereOutside) << describe();
        ASSERT_TRUE(Contains(schedule.cylinders, lens.cylinder) || rounding.cylinderOutside) << describe();
        if (!rounding.sphereOutside) {
            ASSERT_TRUE(WithinHalfGaps(SphereTarget(minus, lens, keepEquivalent), lens.sphere,
                                       NeighboursOf(schedule.spheres, lens.sphere)))
                << describe();
        }
        if (!rounding.cylinderOutside) {
            ASSERT_TRUE(WithinHalfGaps(PositionOf(minus.cylinder), lens.cylinder,
                                       NeighboursOf(schedule.cylinders, lens.cylinder)))
                << describe();
        }
        if (!lens.IsSpherical()) {
            ASSERT_EQ(lens.axis % schedule.axisStep, 0) << describe();
            const int turn = std::abs(lens.axis - minus.axis);
            ASSERT_LE(2 * std::min(turn, 180 - turn), schedule.axisStep) << describe();
        }
    }
}

}  // namespace
}  // namespace vertexcalc
