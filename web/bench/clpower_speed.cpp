// SPDX-License-Identifier: MIT
// Times CalcClPower on calc_bench's clinical mix, so that this one source,
// built natively and to WebAssembly, compares the two in one run:
//
//   clpower_speed [ROUNDS]
//
// Prints the nanoseconds per call of the fastest of ROUNDS rounds (default
// 15), the least disturbed on a shared machine.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "calc/requests/calc_cl_power.h"

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    // What a clinic types: -20 to +20 D in quarter steps, "+2.50", at 10 to 16 mm.
    std::vector<std::pair<std::string, std::string>> inputs;
    for (int quarters = -80; quarters <= 80; ++quarters) {
        char power[16];
        std::snprintf(power, sizeof power, "%+.2f", quarters / 4.0);
        for (int millimetres = 10; millimetres <= 16; ++millimetres) {
            inputs.emplace_back(power, std::to_string(millimetres));
        }
    }

    constexpr int kPasses = 30;
    double fastest = 1e300;
    std::size_t written = 0;  // keeps the calls from being optimised away
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int pass = 0; pass < kPasses; ++pass) {
            for (const auto& [power, distance] : inputs) {
                written += vertexcalc::CalcClPower(power, distance, U'.').size();
            }
        }
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, elapsed.count() / static_cast<double>(kPasses * inputs.size()));
    }
    std::printf("%.1f ns per CalcClPower (fastest of %d rounds, %zu bytes written)\n", fastest, rounds,
                written);
    return 0;
}
