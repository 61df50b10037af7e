// SPDX-License-Identifier: MIT
// Prints CalcClPower's answer for a reproducible series of inputs, one line
// per case, so that builds for different processors can be compared byte for
// byte:
//
//   calc_vectors SEED COUNT > cases.txt
//
// A line holds the decimal separator, the two texts, the result text or the
// error kind and message, and the bits of the three stored values after the
// call; then the clinic functions on values drawn for the case: the power
// text read as an exact decimal, a toric conversion and an over-refraction
// rounded to a built-in schedule (their JSON reports), a corneal power, and
// a fit of one or both eyes (FitJson), half of them with keratometry and so
// a GP lens. Bytes outside printable ASCII are written as \xHH. A tally of
// the outcomes goes to stderr.
//
// The series depends on the seed alone: choices come straight from
// mt19937_64, whose output the standard fixes, never from the standard
// distributions, whose results may differ between library builds.

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "calc/numbers/calc_error.h"
#include "calc/numbers/checked_result.h"
#include "calc/numbers/exact_decimal.h"
#include "calc/numbers/float_to_text.h"
#include "calc/numbers/utf8.h"
#include "calc/optics/builtin_schedules.h"
#include "calc/optics/keratometry.h"
#include "calc/optics/lens_rounding.h"
#include "calc/optics/over_refraction.h"
#include "calc/optics/toric.h"
#include "calc/requests/calc_cl_power.h"
#include "calc/requests/clinic_requests.h"
#include "calc/requests/eye_fit.h"
#include "calc/requests/fit_report.h"
#include "calc/requests/lens_report.h"

namespace {

using namespace vertexcalc;

class Choices {
public:
    explicit Choices(std::uint64_t seed) : engine_(seed) {}

    // A number in [0, bound); the modulo's slight bias does not matter here.
    std::uint64_t Below(std::uint64_t bound) { return engine_() % bound; }
    int Between(int low, int high) {
        return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low + 1)));
    }
    bool OneIn(std::uint64_t n) { return Below(n) == 0; }
    char Digit() { return static_cast<char>('0' + Below(10)); }

    template <typename Items>
    const auto& Pick(const Items& items) {
        return items[Below(std::size(items))];
    }

private:
    std::mt19937_64 engine_;
};

// In the texts below "." stands for the decimal separator of the case.
using namespace std::string_view_literals;

// Texts at the edges of the number grammar, of the extended and double
// ranges and of the input bytes.
// clang-format off
constexpr std::array kEdgeTexts{
    // the grammar: empty parts, repeated or misplaced signs and separators
    ""sv, " "sv, "."sv, "-"sv, "+"sv, "-."sv, "+.e"sv, "e"sv, "e5"sv, ".e1"sv, "1e"sv, "1e+"sv, "1e-"sv,
    "1E5"sv, " 2 "sv, "  -3.5  "sv, "1..2"sv, "1.2.3"sv, "--1"sv, "+-1"sv, "1e1e1"sv, "1e.5"sv, "1 2"sv,
    "0x10"sv, "inf"sv, "nan"sv, "-0"sv, "-0.0e-7"sv,
    // bytes the grammar has no place for: other spaces, control bytes, NUL, broken UTF-8, other digits
    "\t3"sv, "3\t"sv, "3\n"sv, "\xC2\xA0" "3"sv, "3\0"sv, "\0"sv, "\xFF"sv, "\xC2"sv, "\xD9\xA1"sv,
    // the exponent's reading limit and the extended range
    "0e999999999"sv, "1e499"sv, "1e500"sv, "1e4931"sv, "1e4932"sv, "1e4933"sv, "1e-4950"sv, "1e-4951"sv,
    "1e-5000"sv, "1.18973149535723176502e4932"sv,
    // the double range: largest, just beyond, smallest normal and subnormal, halfway to zero
    "1.7976931348623157e308"sv, "1.7976931348623158e308"sv, "1.7976931348623159e308"sv,
    "-1.797693134862316e308"sv, "2.2250738585072014e-308"sv, "4.9406564584124654e-324"sv,
    "2.4703282292062327e-324"sv, "2.4703282292062328e-324"sv, "1e-400"sv,
    // digits around 2^64 and beyond the significand
    "18446744073709551615"sv, "18446744073709551616"sv, "1844674407370955161.5"sv,
    "0.000000000000000000000000000000001"sv, "9999999999999999999999999"sv, "0.99999999999999999999"sv,
    "1.00000000000000000001"sv,
};
// clang-format on

// Pairs that meet the formula's own edges: a zero or tiny denominator, and
// results beyond the double range.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kEdgePairs{{
    {"100", "10"},
    {"10", "100"},
    {"-100", "-10"},
    {"1000", "1"},
    {"1e300", "1e-300"},
    {"1e308", "-1e-5"},
    {"4", "250"},
    {"0.5", "2000"},
}};

// A text as a clinic types it, in quarter dioptres or millimetres:
// "-3", "+4.5", "-10.25", "12.00".
std::string ClinicalText(Choices& choices, int quarterLow, int quarterHigh) {
    static constexpr std::array<std::string_view, 4> kFractions{"", ".25", ".5", ".75"};
    static constexpr std::array<std::string_view, 4> kPaddedFractions{".00", ".25", ".50", ".75"};
    const int quarters = choices.Between(quarterLow, quarterHigh);
    const auto magnitude = static_cast<unsigned>(quarters < 0 ? -quarters : quarters);
    std::string text = quarters < 0 ? "-" : (quarters > 0 && choices.OneIn(3) ? "+" : "");
    text += std::to_string(magnitude / 4);
    text += (choices.OneIn(2) ? kFractions : kPaddedFractions)[magnitude % 4];
    return text;
}

// Mostly a few digits, sometimes more than the significand holds, now and
// then a long run.
std::string Digits(Choices& choices) {
    const int count = choices.Between(0, choices.OneIn(64) ? 1000 : choices.OneIn(4) ? 30 : 8);
    std::string digits;
    for (int i = 0; i < count; ++i) {
        digits += choices.Digit();
    }
    return digits;
}

// Any number in the accepted form, often with many digits, leading zeros,
// an exponent that reaches beyond the extended range, or spaces around.
std::string RandomNumberText(Choices& choices) {
    static constexpr std::array<std::string_view, 4> kSigns{"", "", "-", "+"};
    static constexpr std::array<int, 4> kExponentLimits{3, 30, 400, 5000};
    std::string text(choices.OneIn(8) ? choices.Below(3) + 1 : 0, ' ');
    text += choices.Pick(kSigns);
    text += Digits(choices);
    if (choices.OneIn(2)) {
        text += '.';
        text += Digits(choices);
    }
    if (choices.OneIn(2)) {
        text += choices.OneIn(2) ? 'e' : 'E';
        text += choices.Pick(kSigns);
        text += std::to_string(choices.Between(0, choices.Pick(kExponentLimits)));
    }
    text += std::string(choices.OneIn(8) ? choices.Below(3) + 1 : 0, ' ');
    return text;
}

// A power close to 1000 / distance, so that d * F is close to 1: the
// quotient to a random number of decimals, its last digit moved by up to 2.
std::pair<std::string, std::string> NearPoleTexts(Choices& choices) {
    const int tenths = choices.Between(1, 400);
    std::string distance = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    std::string power = std::to_string(10000 / tenths);
    const int decimals = choices.Between(0, 22);
    if (decimals > 0) {
        power += '.';
    }
    for (int remainder = 10000 % tenths, i = 0; i < decimals; ++i) {
        remainder *= 10;
        power += static_cast<char>('0' + remainder / tenths);
        remainder %= tenths;
    }
    char& last = power.back();
    last = static_cast<char>('0' + (last - '0' + 10 + choices.Between(-2, 2)) % 10);
    if (choices.OneIn(4)) {
        power.insert(0, "-");
        distance.insert(0, "-");
    }
    return {power, distance};
}

// One case in sixteen is a pair from the formula's edges, two are near
// the pole, three have an edge text on one side, five are clinical values,
// and five are any numbers.
std::pair<std::string, std::string> CaseTexts(Choices& choices) {
    const std::uint64_t kind = choices.Below(16);
    if (kind < 1) {
        const auto& [power, distance] = choices.Pick(kEdgePairs);
        return {std::string(power), std::string(distance)};
    }
    if (kind < 3) {
        return NearPoleTexts(choices);
    }
    if (kind < 6) {
        std::string edge(choices.Pick(kEdgeTexts));
        std::string other = choices.OneIn(2) ? ClinicalText(choices, -100, 100) : RandomNumberText(choices);
        return choices.OneIn(2) ? std::pair{edge, other} : std::pair{other, edge};
    }
    if (kind < 11) {  // a spectacle power of -25 to +25, a distance of 0 to 20 mm
        return {ClinicalText(choices, -100, 100), ClinicalText(choices, 0, 80)};
    }
    return {RandomNumberText(choices), RandomNumberText(choices)};
}

// The text with each "." written as `separator`.
std::string WithSeparator(std::string_view text, std::string_view separator) {
    std::string result;
    for (const char c : text) {
        if (c == '.') {
            result += separator;
        } else {
            result += c;
        }
    }
    return result;
}

// The text as one line field: bytes outside printable ASCII, and the
// backslash, as \xHH.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '\\') {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// The exact value, where its text would round.
std::string Bits(double value) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return hex;
}

// The text of a calculation, or the kind and message of its error.
template <typename Calculate>
std::string Outcome(Calculate calculate) {
    try {
        return calculate();
    } catch (const CalcError& error) {
        return std::string(error.Kind()) + " " + error.Message();
    }
}

// A clinical prescription: sphere -25 to +25, cylinder 0 to -6 in quarters, any axis.
Prescription ClinicalPrescription(Choices& choices) {
    return {ReadStored(ClinicalText(choices, -100, 100), U'.'), choices.Between(-24, 0) / 4.0,
            choices.Between(1, 180)};
}

// A lens as the notation reader gives it: sphere -25 to +25 and cylinder
// 0 to -6 in quarters, any axis, now and then in plus form.
Lens DrawnLens(Choices& choices) {
    const std::int64_t sphere = choices.Between(-100, 100) * std::int64_t{250'000};
    const std::int64_t cylinder = choices.Between(-24, 0) * std::int64_t{250'000};
    const int axis = choices.Between(1, 180);
    if (cylinder == 0) {
        return {{sphere}, {0}, 0};
    }
    const Lens lens{{sphere}, {cylinder}, axis};
    return choices.OneIn(4) ? Transposed(lens) : lens;
}

// One eye of a fit: keratometry half the time, with a base curve on K,
// given or a difference from K; a rotation now and then, also on a sphere,
// which the fit refuses.
EyeRequest DrawnEye(Choices& choices, Eye eye) {
    EyeRequest request{eye, DrawnLens(choices), std::nullopt, {}, std::nullopt};
    if (choices.OneIn(2)) {
        const double first = choices.Between(650, 900) / 100.0;
        const double second = choices.Between(650, 900) / 100.0;
        const int meridian = choices.Between(0, 180);
        const int across = choices.Between(80, 100);
        request.keratometry = KeratometerPair{{first, meridian}, {second, (meridian + across) % 180}};
        static constexpr std::array kKinds{BaseCurveChoice::Kind::OnFlatK, BaseCurveChoice::Kind::Given,
                                           BaseCurveChoice::Kind::Steeper, BaseCurveChoice::Kind::Flatter};
        request.baseCurve.kind = choices.Pick(kKinds);
        const int hundredths = request.baseCurve.kind == BaseCurveChoice::Kind::Given
                                   ? choices.Between(650, 900)
                                   : choices.Between(0, 30);
        request.baseCurve.millimetres = hundredths / 100.0;
    }
    if (choices.OneIn(4)) {
        const int degrees = choices.Between(0, 30);
        request.rotation = LensRotation{degrees, choices.OneIn(2) ? RotationSide::Left : RotationSide::Right};
    }
    return request;
}

// The clinic functions on values drawn for this case, tab-separated.
std::string ClinicOutcome(Choices& choices, std::string_view powerText, char32_t separator) {
    const std::string decimal =
        Outcome([&] { return "= " + DecimalText(ReadDecimal(powerText, separator), U'.'); });

    static const std::vector<Schedule> kSchedules = [] {
        std::vector<Schedule> schedules;
        for (const BuiltinScheduleText& builtin : kBuiltinSchedules) {
            schedules.push_back(*BuiltinSchedule(builtin.name));
        }
        return schedules;
    }();
    const Schedule& schedule = choices.Pick(kSchedules);
    const bool keepEquivalent = choices.OneIn(2);
    const Prescription spectacle = ClinicalPrescription(choices);
    const double distance = choices.Between(0, 40) / 2.0;
    const CylinderForm form = choices.OneIn(2) ? CylinderForm::Minus : CylinderForm::Plus;
    // Drawn in sequence: the operands of + may be evaluated in either order.
    const int settledDegrees = choices.Between(0, 30);
    const std::string settled = std::to_string(settledDegrees) + (choices.OneIn(2) ? "L" : "R");
    const std::string toric = Outcome([&] {
        // Through the request, as clpower and the web page ask: the rotation,
        // the plausibility checks and the residual on the way.
        const std::string sphere = FloatToText(spectacle.sphere, U'.');
        const std::string cylinder = FloatToText(spectacle.cylinder, U'.');
        const std::string axis = std::to_string(spectacle.axis);
        const std::string vd = FloatToText(distance, U'.');
        const ClinicRequest request{.sphere = {sphere, "S"},
                                    .distance = {vd, "VD"},
                                    .cylinder = FieldText{cylinder, "C"},
                                    .axis = FieldText{axis, "A"},
                                    .newDistance = std::nullopt,
                                    .direction = VertexDirection::ToContactLens,
                                    .form = form,
                                    .schedule = &schedule,
                                    .keepSphericalEquivalent = keepEquivalent,
                                    .rotation = FieldText{settled, "R"}};
        const ClinicResult result = ClinicConversion(request, U'.');
        return LensReportJson(result.report, {}, result.warnings);
    });

    const Prescription lens = ClinicalPrescription(choices);
    const Prescription over{choices.Between(-8, 8) / 4.0, choices.Between(-8, 0) / 4.0,
                            choices.Between(1, 180)};
    const LensRotation rotation{choices.Between(0, 30),
                                choices.OneIn(2) ? RotationSide::Left : RotationSide::Right};
    const double overDistance = choices.Between(0, 28) / 2.0;
    const std::string overRefraction = Outcome([&] {
        const ExactLens ordered = OverRefractedLens(lens, over, rotation, overDistance);
        return LensReportJson(ToricReport(ordered, Transposed(ordered.minusForm), form, &schedule,
                                          keepEquivalent, {overDistance, true}),
                              {});
    });

    const double radius = choices.Between(650, 900) / 100.0;
    const std::string keratometry = Outcome([&] { return FloatToText(CornealPower(radius), U'.'); });

    FitRequest fitRequest;
    const std::uint64_t eyes = choices.Below(3);  // both, the right one, the left one
    if (eyes != 2) {
        fitRequest.eyes.push_back(DrawnEye(choices, Eye::Right));
    }
    if (eyes != 1) {
        fitRequest.eyes.push_back(DrawnEye(choices, Eye::Left));
    }
    fitRequest.vertexDistance = choices.Between(0, 40) / 2.0;
    fitRequest.sphericalSchedule = &choices.Pick(kSchedules);
    fitRequest.toricSchedule = &choices.Pick(kSchedules);
    fitRequest.gpSchedule = &choices.Pick(kSchedules);
    fitRequest.form = choices.OneIn(2) ? CylinderForm::Minus : CylinderForm::Plus;
    fitRequest.keepSphericalEquivalent = choices.OneIn(2);
    const std::string fit = Outcome([&] { return FitJson(FitEyes(fitRequest), {}); });
    return decimal + "\t" + toric + "\t" + overRefraction + "\t" + keratometry + "\t" + fit;
}

bool ParseNumber(std::string_view text, std::uint64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 0;
    std::uint64_t count = 0;
    if (argc != 3 || !ParseNumber(argv[1], seed) || !ParseNumber(argv[2], count)) {
        std::fputs("usage: calc_vectors SEED COUNT\n", stderr);
        return 2;
    }

    static constexpr std::array<char32_t, 5> kSeparators{U'.', U',', U'.', U',', U'\u066B'};
    Choices choices(seed);
    std::map<std::string, std::uint64_t> tally;
    for (std::uint64_t i = 0; i < count; ++i) {
        const char32_t separator = choices.Pick(kSeparators);
        // Now and then the texts carry a separator the calculation is not set to.
        const char32_t written = choices.OneIn(20) ? (separator == U'.' ? U',' : U'.') : separator;
        const Utf8Char writtenBytes(written);
        const auto [rawPower, rawDistance] = CaseTexts(choices);
        const std::string power = WithSeparator(rawPower, writtenBytes.View());
        const std::string distance = WithSeparator(rawDistance, writtenBytes.View());

        std::string outcome;
        try {
            outcome = "= " + CalcClPower(power, distance, separator);
            ++tally["results"];
        } catch (const CalcError& error) {
            outcome = std::string(error.Kind()) + " " + error.Message();
            ++tally[error.Kind()];
        }

        char separatorCode[16];
        std::snprintf(separatorCode, sizeof separatorCode, "U+%04X", static_cast<unsigned>(separator));
        const std::string clinic = ClinicOutcome(choices, power, separator);
        const std::string line = std::string(separatorCode) + "\t" + Escaped(power) + "\t" +
                                 Escaped(distance) + "\t" + Escaped(outcome) + "\t" + Bits(spectaclepower) +
                                 " " + Bits(vd) + " " + Bits(clpower) + "\t" + Escaped(clinic) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
    }

    std::fprintf(stderr, "%llu cases:", static_cast<unsigned long long>(count));
    for (const auto& [outcome, cases] : tally) {
        std::fprintf(stderr, " %llu %s", static_cast<unsigned long long>(cases), outcome.c_str());
    }
    std::fputs("\n", stderr);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
