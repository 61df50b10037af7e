// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to CalcClPower and CalcSpectaclePower and checks
// what comes back.
//
// Input layout: byte 0 picks the decimal separator from kSeparators (low
// three bits) and the conversion (bit 3: back to the spectacle plane), bytes
// 1-2 (little-endian, modulo what remains + 1) give the length of the power
// text, the rest is the vertex distance text.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "calc/calc_error.h"
#include "calc/correction.h"
#include "calc/decimal_separator.h"
#include "calc/extended.h"
#include "calc/float_to_text.h"
#include "calc/text_to_float.h"
#include "calc/utf8.h"

namespace {

using namespace vertexcalc;

// Ordinary separators, and ones that collide with the number grammar (a
// space, the exponent letter, a digit) or take several UTF-8 bytes.
constexpr std::array<char32_t, 8> kSeparators{
    U'.', U',', U'\u066B', U' ', U'e', U'7', U'\u2396', U'\U0001D7D8',
};

[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "invariant broken: %s [%.*s]\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

void Require(bool holds, const char* what, std::string_view detail) {
    if (!holds) {
        Fail(what, detail);
    }
}

int SignificantDigits(std::string_view text) {
    const std::string_view mantissa = text.substr(0, text.find('E'));
    int digits = 0;
    bool leading = true;
    for (const char c : mantissa) {
        if (c >= '1' && c <= '9') {
            leading = false;
        }
        if (c >= '0' && c <= '9' && !leading) {
            ++digits;
        }
    }
    return digits;
}

bool IsPlainNumber(std::string_view text) {
    // -?digits(.digits)?(E-?digits)?
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        return i > start;
    };
    if (!digits()) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) {
            return false;
        }
    }
    if (i < text.size() && text[i] == 'E') {
        ++i;
        if (i < text.size() && text[i] == '-') {
            ++i;
        }
        if (!digits()) {
            return false;
        }
    }
    return i == text.size();
}

// `canonical` is the expected result written with ".".
void CheckResult(const std::string& result, const std::string& canonical, char32_t separator) {
    // The result must be the "." form with only the separator swapped, and
    // well formed.
    std::string expected = canonical;
    if (const auto dot = expected.find('.'); dot != std::string::npos) {
        expected.replace(dot, 1, EncodeUtf8(separator).View());
    }
    Require(result == expected, "result differs from the '.' form but for the separator",
            result + " vs " + canonical);
    Require(IsPlainNumber(canonical), "result is not a plain number", canonical);
    Require(SignificantDigits(canonical) <= 15, "more than 15 significant digits", canonical);

    // The programs refuse a separator the grammar could also read as a
    // space, a digit or the exponent: a text written with it is ambiguous.
    const bool sameSeparator = IsUsableDecimalSeparator(separator);
    const auto reread = sameSeparator ? TextToExtended(result, separator) : TextToExtended(canonical, U'.');
    Require(reread && reread->IsFinite(), "result does not read back", result);

    // Fifteen digits identify a double, so writing what was read gives the
    // same text; only the largest doubles round up past the double range.
    if (const FloatResult<double> stored = ToDouble(*reread)) {
        Require(FloatToText(stored.value, U'.') == canonical, "result does not survive a round trip",
                canonical);
    }
}

void CheckError(const CalcError& error, std::string_view powerText, std::string_view vdText,
                char32_t separator) {
    const std::string_view kind = error.Kind();
    const std::string& message = error.Message();
    if (kind == "EConvertError") {
        const std::string_view offending = TextToExtended(powerText, separator) ? vdText : powerText;
        Require(message == "'" + std::string(offending) + "' is not a valid floating point value",
                "conversion message does not quote the offending text", message);
    } else if (kind == "EOverflow") {
        Require(message == "Floating point overflow", "wrong overflow message", message);
    } else if (kind == "EZeroDivide") {
        Require(message == "Floating point division by zero", "wrong division message", message);
    } else {
        Fail("unknown error kind", kind);
    }
}

std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// The module-level values, bit for bit.
std::array<std::uint64_t, 3> StoredValues() {
    return {Bits(spectaclepower), Bits(vd), Bits(clpower)};
}

// A text CalcSpectaclePower accepted, as the double it stored it as.
double StoredInput(std::string_view text, char32_t separator) {
    const auto value = TextToExtended(text, separator);
    Require(value.has_value(), "an accepted text does not read", text);
    const FloatResult<double> stored = ToDouble(*value);
    Require(static_cast<bool>(stored), "an accepted text does not fit in a double", text);
    return stored.value;
}

void ToContactLens(std::string_view powerText, std::string_view vdText, char32_t separator) {
    const std::uint64_t clpowerBefore = Bits(clpower);
    try {
        const std::string result = CalcClPower(powerText, vdText, separator);
        CheckResult(result, FloatToText(clpower, U'.'), separator);
    } catch (const CalcError& error) {
        CheckError(error, powerText, vdText, separator);
        // A failed calculation never stores a result.
        Require(Bits(clpower) == clpowerBefore, "clpower changed by a failure", error.Message());
    }
}

void ToSpectacle(std::string_view clPowerText, std::string_view vdText, char32_t separator) {
    const auto storedBefore = StoredValues();
    std::optional<std::string> result;
    try {
        result = CalcSpectaclePower(clPowerText, vdText, separator);
    } catch (const CalcError& error) {
        CheckError(error, clPowerText, vdText, separator);
    }
    Require(StoredValues() == storedBefore, "the spectacle conversion changed a stored value", "");
    if (!result) {
        return;
    }
    // The same steps done one by one must give the same number.
    const double power = ConvertPower(StoredInput(clPowerText, separator), StoredInput(vdText, separator),
                                      VertexDirection::ToSpectacle);
    CheckResult(*result, FloatToText(power, U'.'), separator);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const char32_t separator = kSeparators[data[0] % kSeparators.size()];
    const std::string_view texts(reinterpret_cast<const char*>(data + 3), size - 3);
    const std::size_t split = (data[1] | std::size_t{data[2]} << 8) % (texts.size() + 1);
    const std::string_view powerText = texts.substr(0, split);
    const std::string_view vdText = texts.substr(split);

    try {
        if ((data[0] & 8) != 0) {
            ToSpectacle(powerText, vdText, separator);
        } else {
            ToContactLens(powerText, vdText, separator);
        }
    } catch (...) {
        Fail("an unexpected exception escaped", "");
    }
    return 0;
}
