// SPDX-License-Identifier: MIT
#include "cli/regional_separator.h"

#include <langinfo.h>

#include <clocale>
#include <optional>
#include <string>
#include <string_view>

#include "calc/numbers/decimal_separator.h"
#include "calc/numbers/utf8.h"

namespace vertexcalc::cli {

namespace {

struct RegionalNumeric {
    std::string localeName;
    std::string decimalPoint;
};

// localeconv() only sees the process's numeric locale, so switch to the
// environment's for the moment of reading it.
std::optional<RegionalNumeric> ReadRegionalNumeric() {
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* name = std::setlocale(LC_NUMERIC, "");
    if (name == nullptr) {
        return std::nullopt;
    }
    RegionalNumeric numeric{name, std::localeconv()->decimal_point};
    std::setlocale(LC_NUMERIC, previous.c_str());
    return numeric;
}

// The character set the named locale writes its texts in; empty if unknown.
std::string Codeset(const std::string& localeName) {
    const locale_t locale = newlocale(LC_CTYPE_MASK, localeName.c_str(), locale_t{});
    if (locale == locale_t{}) {
        return {};
    }
    std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return codeset;
}

std::optional<char32_t> DecodeDecimalPoint(std::string_view decimalPoint, std::string_view codeset) {
    if (codeset == "UTF-8") {
        return DecodeSingleUtf8(decimalPoint);
    }
    // Other character sets agree with UTF-8 on ASCII only.
    if (decimalPoint.size() == 1 && static_cast<unsigned char>(decimalPoint[0]) < 0x80) {
        return static_cast<char32_t>(decimalPoint[0]);
    }
    return std::nullopt;
}

}  // namespace

char32_t RegionalDecimalSeparator() {
    const std::optional<RegionalNumeric> numeric = ReadRegionalNumeric();
    if (!numeric) {
        return U'.';
    }
    const std::optional<char32_t> separator =
        DecodeDecimalPoint(numeric->decimalPoint, Codeset(numeric->localeName));
    return separator && IsUsableDecimalSeparator(*separator) ? *separator : U'.';
}

}  // namespace vertexcalc::cli
