// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace vertexcalc {

// Where an exact value x lies among the decimals: `floor` is the largest
// integer not above 2 * 10^6 * x (so counting half-millionths), clamped to
// +-2^62, and `onGrid` says whether x equals floor / (2 * 10^6) exactly.
// Half-millionths place x against every lens power (a whole number of
// millionths) and every midpoint between two of them.
struct GridPosition {
    std::int64_t floor = 0;
    bool onGrid = true;

    friend constexpr bool operator==(GridPosition, GridPosition) = default;
};

// The exact sum of a few doubles, each scaled by a power of two, with no
// rounding at all: a fixed-point number wide enough for any double from
// 2^-1074 to 2^1024 (a Kulisch accumulator). Comparing converted powers,
// which are doubles, with decimal lens powers then needs no binary rounding.
//   Add(0.125) -> {250000, true}; Add(0.1) -> {200000, false} (the double 0.1 is above a tenth);
//   Add(-0.1) -> {-200001, false}; Add(3, -1), Add(-2, -1) -> {1000000, true}
class ExactSum {
public:
    // Adds x * 2^binaryScale, for a finite x and |binaryScale| <= 8.
    void Add(double x, int binaryScale = 0);

    GridPosition Position() const;

private:
    static constexpr int kLimbs = 36;
    std::array<std::uint64_t, kLimbs> limbs_{};  // two's complement, least significant first
};

// The position of a single double: ExactSum with x added.
GridPosition PositionOf(double x);

}  // namespace vertexcalc
