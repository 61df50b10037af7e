// SPDX-License-Identifier: MIT
// The calculation against what the C library gives for free: strtod, the
// formula in double and snprintf("%.15g"). The aim: the calculation at
// most 0.30 of that, number to text at most 0.15 of snprintf, and a long
// bad text failing in time linear in its length.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/numbers/calc_error.h"
#include "calc/numbers/float_to_text.h"
#include "calc/numbers/text_to_float.h"
#include "calc/optics/builtin_schedules.h"
#include "calc/requests/calc_cl_power.h"
#include "calc/requests/clinic_requests.h"
#include "calc/requests/eye_fit.h"
#include "cli/run.h"

namespace {

using namespace vertexcalc;

using Inputs = std::pair<std::string, std::string>;

// What a clinic types: powers from -20 to +20 D in quarter steps, written
// "+2.50" and "-3.25", at vertex distances of 10 to 16 mm.
const std::vector<Inputs>& ClinicalMix() {
    static const std::vector<Inputs> mix = [] {
        std::vector<Inputs> inputs;
        for (int quarters = -80; quarters <= 80; ++quarters) {
            char power[16];
            std::snprintf(power, sizeof power, "%+.2f", quarters / 4.0);
            for (int millimetres = 10; millimetres <= 16; ++millimetres) {
                inputs.emplace_back(power, std::to_string(millimetres));
            }
        }
        return inputs;
    }();
    return mix;
}

// Cycles through the inputs so that every iteration does one calculation.
class Cycle {
public:
    explicit Cycle(const std::vector<Inputs>& inputs) : inputs_(inputs) {}
    const Inputs& Next() {
        const Inputs& current = inputs_[index_];
        index_ = index_ + 1 == inputs_.size() ? 0 : index_ + 1;
        return current;
    }

private:
    const std::vector<Inputs>& inputs_;
    std::size_t index_ = 0;
};

// The same job done with the C library, rejecting trailing junk as ours does.
std::string Baseline(const std::string& powerText, const std::string& vdText) {
    char* end = nullptr;
    const double power = std::strtod(powerText.c_str(), &end);
    if (*end != '\0') {
        throw std::invalid_argument(powerText);
    }
    const double distance = std::strtod(vdText.c_str(), &end);
    if (*end != '\0') {
        throw std::invalid_argument(vdText);
    }
    const double correctedPower = power / (1 - 0.001 * distance * power);
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", correctedPower);
    return text;
}

// On a shared machine the fastest repetition is the one least disturbed,
// so repeated runs also report it ("_min").
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

void Compared(benchmark::internal::Benchmark* benchmark) {
    benchmark->ComputeStatistics("min", Fastest);
}

void BM_Calc_Initial(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalcClPower("-3", "14", U'.'));
    }
}
BENCHMARK(BM_Calc_Initial)->Apply(Compared);

void BM_Baseline_Initial(benchmark::State& state) {
    const std::string power = "-3";
    const std::string distance = "14";
    for (auto _ : state) {
        benchmark::DoNotOptimize(Baseline(power, distance));
    }
}
BENCHMARK(BM_Baseline_Initial)->Apply(Compared);

void BM_Calc_ClinicalMix(benchmark::State& state) {
    Cycle inputs(ClinicalMix());
    for (auto _ : state) {
        const auto& [power, distance] = inputs.Next();
        benchmark::DoNotOptimize(CalcClPower(power, distance, U'.'));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Calc_ClinicalMix)->Apply(Compared);

void BM_Baseline_ClinicalMix(benchmark::State& state) {
    Cycle inputs(ClinicalMix());
    for (auto _ : state) {
        const auto& [power, distance] = inputs.Next();
        benchmark::DoNotOptimize(Baseline(power, distance));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Baseline_ClinicalMix)->Apply(Compared);

void BM_TextToNumber_ClinicalMix(benchmark::State& state) {
    Cycle inputs(ClinicalMix());
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextToExtended(inputs.Next().first, U'.'));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextToNumber_ClinicalMix)->Apply(Compared);

void BM_Strtod_ClinicalMix(benchmark::State& state) {
    Cycle inputs(ClinicalMix());
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtod(inputs.Next().first.c_str(), nullptr));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Strtod_ClinicalMix)->Apply(Compared);

// The contact lens powers of the clinical mix, as the writers get them.
const std::vector<double>& ClinicalResults() {
    static const std::vector<double> results = [] {
        std::vector<double> powers;
        for (const auto& [power, distance] : ClinicalMix()) {
            CalcClPower(power, distance, U'.');
            powers.push_back(clpower);
        }
        return powers;
    }();
    return results;
}

// Writes each contact lens power of the clinical mix in turn.
template <typename Write>
void WriteResults(benchmark::State& state, Write write) {
    const std::vector<double>& values = ClinicalResults();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(write(values[i]));
        i = i + 1 == values.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

// Like snprintf, the writer fills a buffer in place; the comparison.
void BM_NumberToText_ClinicalMix(benchmark::State& state) {
    WriteResults(state, [](double value) { return FloatToChars(value, U'.'); });
}
BENCHMARK(BM_NumberToText_ClinicalMix)->Apply(Compared);

// FloatToText, the same with the std::string its callers keep.
void BM_NumberToString_ClinicalMix(benchmark::State& state) {
    WriteResults(state, [](double value) { return FloatToText(value, U'.'); });
}
BENCHMARK(BM_NumberToString_ClinicalMix)->Apply(Compared);

void BM_Snprintf_ClinicalMix(benchmark::State& state) {
    const std::vector<double>& values = ClinicalResults();
    std::size_t i = 0;
    for (auto _ : state) {
        char text[32];
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.15g", values[i]));
        benchmark::DoNotOptimize(text);
        i = i + 1 == values.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Snprintf_ClinicalMix)->Apply(Compared);

// A long text that is read to its end (or far into it) before it fails.
template <typename MakeText>
void FailingText(benchmark::State& state, MakeText makeText) {
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::string text = makeText(length);
    for (auto _ : state) {
        try {
            CalcClPower(text, "14", U'.');
            state.SkipWithError("the text was accepted");
            break;
        } catch (const EConvertError& error) {
            benchmark::DoNotOptimize(error.Message().data());
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}

void BM_Failing_DigitsThenLetter(benchmark::State& state) {
    FailingText(state, [](std::size_t n) { return std::string(n, '7') + "x"; });
}
void BM_Failing_Spaces(benchmark::State& state) {
    FailingText(state, [](std::size_t n) { return std::string(n, ' '); });
}
void BM_Failing_ZeroFractionThenLetter(benchmark::State& state) {
    FailingText(state, [](std::size_t n) { return "0." + std::string(n, '0') + "x"; });
}

// A 10,000-row chart from -25 to +24.995 D at 12 mm, its rounded column
// from a schedule of three bands against the one band of --step 0.25: the
// schedule may cost at most 1.5 times the step.
void Chart(benchmark::State& state, std::string_view roundingOption, std::string_view rounding) {
    const std::array<std::string_view, 10> args{"--separator", ".",  "--table",      "-25",    "24.995",
                                                "0.005",       "12", roundingOption, rounding, "--csv"};
    std::istringstream in;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (vertexcalc::cli::Run(args, in, out, err) != vertexcalc::cli::kExitSuccess) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        benchmark::DoNotOptimize(out.str().data());
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
}
void BM_Chart_StepQuarter(benchmark::State& state) {
    Chart(state, "--step", "0.25");
}
void BM_Chart_ScheduleSoft(benchmark::State& state) {
    Chart(state, "--schedule", "soft");
}
BENCHMARK(BM_Chart_StepQuarter)->Apply(Compared);
BENCHMARK(BM_Chart_ScheduleSoft)->Apply(Compared);

// A fit of both eyes with every option (spherical and toric soft, and a GP
// lens on the keratometry) against one toric conversion as the clinic
// panel asks for it: the fit may cost at most 3 times the conversion.
void BM_Clinic_ToricConversion(benchmark::State& state) {
    static const Schedule schedule = *BuiltinSchedule("soft-toric");
    ClinicRequest request;
    request.sphere = {"-5.25", "S"};
    request.distance = {"13", "VD"};
    request.cylinder = FieldText{"-1.00", "C"};
    request.axis = FieldText{"170", "A"};
    request.schedule = &schedule;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ClinicConversion(request, U'.'));
    }
}
BENCHMARK(BM_Clinic_ToricConversion)->Apply(Compared);

void BM_Fit_BothEyesEveryOption(benchmark::State& state) {
    static const Schedule softToric = *BuiltinSchedule("soft-toric");
    static const Schedule gp = *BuiltinSchedule("gp");
    FitRequest request;
    request.eyes = {{Eye::Right,
                     {{-5'250'000}, {-1'000'000}, 170},
                     KeratometerPair{{7.80, 180}, {7.65, 90}},
                     {},
                     std::nullopt},
                    {Eye::Left,
                     {{-4'750'000}, {-1'250'000}, 10},
                     KeratometerPair{{7.70, 10}, {7.55, 100}},
                     {},
                     std::nullopt}};
    request.vertexDistance = 13;
    request.sphericalSchedule = &softToric;
    request.toricSchedule = &softToric;
    request.gpSchedule = &gp;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FitEyes(request));
    }
}
BENCHMARK(BM_Fit_BothEyesEveryOption)->Apply(Compared);

// 1 KB, 64 KB and 1 MB, enough to tell linear from worse.
void TextLengths(benchmark::internal::Benchmark* benchmark) {
    Compared(benchmark);
    benchmark->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20)->Complexity(benchmark::oN);
}
BENCHMARK(BM_Failing_DigitsThenLetter)->Apply(TextLengths);
BENCHMARK(BM_Failing_Spaces)->Apply(TextLengths);
BENCHMARK(BM_Failing_ZeroFractionThenLetter)->Apply(TextLengths);

}  // namespace
