// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <random>

#include "calc/optics/over_refraction.h"
#include "calc/optics/toric.h"

namespace vertexcalc {

// How many prescriptions each property is checked on.
inline constexpr int kPrescriptions = 100000;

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

}  // namespace vertexcalc
