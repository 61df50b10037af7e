// SPDX-License-Identifier: MIT
#include "calc/numbers/number_scanner.h"

#include "calc/numbers/utf8.h"

namespace vertexcalc {
namespace {

constexpr int kExponentReadLimit = 500;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the separator when the text at p starts with it, else 0.
std::size_t SeparatorLengthAt(const char* p, const char* end, char32_t separator) {
    // The usual separators are one byte, compared as it is, without
    // encoding the separator first.
    if (separator < 0x80) {
        return p != end && static_cast<unsigned char>(*p) == separator ? 1 : 0;
    }
    const Utf8Char encoded(separator);
    const std::string_view bytes = encoded.View();
    if (static_cast<std::size_t>(end - p) < bytes.size()) {
        return 0;
    }
    // A byte loop: the library's memcmp costs more than these few bytes.
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        if (p[k] != bytes[k]) {
            return 0;
        }
    }
    return bytes.size();
}

}  // namespace

ScannedNumber ScanNumber(std::string_view text, char32_t separator) {
    // The parts are put together at the end, from locals: a caller that
    // keeps the result whole would otherwise have each digit stored there.
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    const auto failure = [&] {
        ScannedNumber failed;
        failed.failsAt = static_cast<std::size_t>(p - begin);
        return failed;
    };
    const auto skipSpaces = [&] {
        while (p != end && *p == ' ') {
            ++p;
        }
    };
    std::uint64_t digits = 0;
    // The digits from p on, also added to the integer of all digits.
    const auto readDigits = [&] {
        const char* const start = p;
        for (; p != end && IsDigit(*p); ++p) {
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        }
        return std::string_view(start, static_cast<std::size_t>(p - start));
    };
    skipSpaces();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* const mantissaStart = p;
    const std::string_view integerDigits = readDigits();
    std::string_view fractionDigits;
    if (const std::size_t separatorLength = SeparatorLengthAt(p, end, separator); separatorLength != 0) {
        p += separatorLength;
        fractionDigits = readDigits();
    }
    if (p == mantissaStart) {
        return failure();
    }

    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        for (; p != end && IsDigit(*p) && exponent < kExponentReadLimit; ++p) {
            exponent = exponent * 10 + (*p - '0');
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }

    skipSpaces();
    if (p != end) {
        return failure();
    }
    return {negative, integerDigits, fractionDigits, exponent, digits, ScannedNumber::kWhole};
}

}  // namespace vertexcalc
