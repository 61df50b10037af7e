// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to CalcClPower and checks what comes back.
//
// Input layout: byte 0 picks the decimal separator from kSeparators, bytes
// 1-2 (little-endian, modulo what remains + 1) give the length of the
// spectacle power text, the rest is the vertex distance text.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/calc_error.h"
#include "calc/correction.h"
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

// A separator that the grammar could also read as a space, a digit or the
// exponent makes the text ambiguous to read back.
bool ReadsBackUnambiguously(char32_t separator) {
    return separator != U' ' && separator != U'e' && separator != U'E' &&
           !(separator >= U'0' && separator <= U'9');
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

void CheckResult(const std::string& result, char32_t separator) {
    // The same number written with "." must be the result with only the
    // separator swapped, and must be well formed.
    const std::string canonical = FloatToText(clpower, U'.');
    std::string expected = canonical;
    if (const auto dot = expected.find('.'); dot != std::string::npos) {
        expected.replace(dot, 1, EncodeUtf8(separator).View());
    }
    Require(result == expected, "result differs from the '.' form but for the separator",
            result + " vs " + canonical);
    Require(IsPlainNumber(canonical), "result is not a plain number", canonical);
    Require(SignificantDigits(canonical) <= 15, "more than 15 significant digits", canonical);

    const bool sameSeparator = ReadsBackUnambiguously(separator);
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

    SetDecimalSeparator(separator);
    const std::uint64_t clpowerBefore = Bits(clpower);
    try {
        const std::string result = CalcClPower(powerText, vdText);
        CheckResult(result, separator);
    } catch (const CalcError& error) {
        CheckError(error, powerText, vdText, separator);
        // A failed calculation never stores a result.
        Require(Bits(clpower) == clpowerBefore, "clpower changed by a failure", error.Message());
    } catch (...) {
        Fail("an exception other than CalcError escaped", "");
    }
    return 0;
}
