// SPDX-License-Identifier: MIT
#include "cli/regional_separator.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <ostream>
#include <string>

#include "cli/run.h"
#include "run_outcome.h"
#include "scoped_locale_environment.h"

namespace vertexcalc::cli {
namespace {

using Variable = std::optional<std::string>;

struct EnvironmentCase {
    const char* name;
    Variable lcAll;
    Variable lcNumeric;
    Variable lang;
    const char* needsLocale;  // skip where this one is not installed
    char32_t separator;
};

void PrintTo(const EnvironmentCase& c, std::ostream* stream) {
    *stream << c.name;
}

class RegionalSeparatorTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(RegionalSeparatorTest, FollowsTheEnvironment) {
    const EnvironmentCase& c = GetParam();
    if (c.needsLocale != nullptr && !LocaleInstalled(c.needsLocale)) {
        GTEST_SKIP() << c.needsLocale << " is not installed";
    }
    ScopedLocaleEnvironment environment(c.lcAll, c.lcNumeric, c.lang);
    EXPECT_EQ(RegionalDecimalSeparator(), c.separator);
}

const Variable kUnset;

INSTANTIATE_TEST_SUITE_P(
    Environments, RegionalSeparatorTest,
    ::testing::Values(
        EnvironmentCase{"German", "de_DE.UTF-8", kUnset, kUnset, "de_DE.UTF-8", U','},
        EnvironmentCase{"Pashto", "ps_AF.UTF-8", kUnset, kUnset, "ps_AF.UTF-8", U'\u066B'},
        EnvironmentCase{"GermanLatin1", "de_DE.ISO-8859-1", kUnset, kUnset, "de_DE.ISO-8859-1", U','},
        EnvironmentCase{"C", "C", kUnset, kUnset, nullptr, U'.'},
        EnvironmentCase{"NothingSet", kUnset, kUnset, kUnset, nullptr, U'.'},
        EnvironmentCase{"BogusLocale", "xx_BOGUS.UTF-8", kUnset, kUnset, nullptr, U'.'},
        EnvironmentCase{"LcAllBeforeLcNumeric", "C", "de_DE.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", U'.'},
        EnvironmentCase{"LcNumericBeforeLang", kUnset, "de_DE.UTF-8", "C", "de_DE.UTF-8", U','},
        EnvironmentCase{"CNumericBeforeLang", kUnset, "C", "de_DE.UTF-8", "de_DE.UTF-8", U'.'},
        EnvironmentCase{"LangAlone", kUnset, kUnset, "de_DE.UTF-8", "de_DE.UTF-8", U','},
        EnvironmentCase{"EmptyLcAllCountsAsUnset", "", "de_DE.UTF-8", kUnset, "de_DE.UTF-8", U','}),
    [](const ::testing::TestParamInfo<EnvironmentCase>& info) { return std::string(info.param.name); });

TEST(RegionalSeparator, LeavesTheProcessNumericLocaleAsFound) {
    if (!LocaleInstalled("de_DE.UTF-8")) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    ScopedLocaleEnvironment environment("de_DE.UTF-8");
    ASSERT_EQ(RegionalDecimalSeparator(), U',');
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

TEST(RegionalSeparator, ClpowerUsesItWithoutSeparatorOption) {
    if (!LocaleInstalled("de_DE.UTF-8")) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    ScopedLocaleEnvironment environment("de_DE.UTF-8");
    EXPECT_EQ(RunWith({"2,5", "13,5"}), (RunOutcome{"2,58732212160414\n", "", kExitSuccess}));
    EXPECT_EQ(RunWith({"--batch"}, "-3\t14\n"), (RunOutcome{"-2,87907869481766\n", "", kExitSuccess}));
    EXPECT_EQ(RunWith({"--separator", ".", "-3", "14"}),
              (RunOutcome{"-2.87907869481766\n", "", kExitSuccess}));
}

}  // namespace
}  // namespace vertexcalc::cli
