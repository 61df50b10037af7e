// SPDX-License-Identifier: MIT
#include "calc/requests/chart_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/numbers/checked_result.h"
#include "calc/numbers/float_to_text.h"
#include "calc/requests/field_values.h"
#include "tests/support/expect_calc_error.h"

namespace vertexcalc {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Chart ChartOf(std::string_view from, std::string_view to, std::string_view step, std::string_view distance) {
    const ChartRange range =
        ReadChartRange({{from, "FROM"}, {to, "TO"}, {step, "STEP"}, {distance, "VD"}}, '.');
    return ChartRows(range, VertexDirection::ToContactLens, nullptr, {});
}

// FROM + i * STEP was summed in binary: -1 + 10 * 0.1 printed 5.55111512312578E-17
// for plano, and -0.3 + 3 * 0.1 a last row of 2.77555756156289E-17, beyond TO.
TEST(ChartRowsTest, PowersWereSummedInBinary) {
    const struct {
        std::string_view from;
        std::string_view to;
        std::string_view step;
        std::vector<std::string> powers;
    } cases[] = {
        {"-1", "1", "0.1", {"-1",   "-0.9", "-0.8", "-0.7", "-0.6", "-0.5", "-0.4",
                            "-0.3", "-0.2", "-0.1", "0",    "0.1",  "0.2",  "0.3",
                            "0.4",  "0.5",  "0.6",  "0.7",  "0.8",  "0.9",  "1"}},
        {"-0.3", "0", "0.1", {"-0.3", "-0.2", "-0.1", "0"}},
        {"0", "0.35", "0.1", {"0", "0.1", "0.2", "0.3"}},
        {"0.2", "0.3", "0.1", {"0.2", "0.3"}},
        {"0", "0.00002", "0.00001", {"0", "0.00001", "0.00002"}},
    };
    for (const auto& c : cases) {
        const Chart chart = ChartOf(c.from, c.to, c.step, "12");
        std::vector<std::string> powers;
        for (std::size_t i = 1; i < chart.rows.size(); ++i) {
            powers.push_back(chart.rows[i][0]);
            // Each row converts the number its power's text reads as.
            const double read = ReadStored(chart.rows[i][0], '.');
            EXPECT_EQ(chart.rows[i][1],
                      FloatToText(ConvertPower(read, 12, VertexDirection::ToContactLens), '.'))
                << chart.rows[i][0];
        }
        EXPECT_EQ(powers, c.powers) << c.from << " to " << c.to << " by " << c.step;
    }
    EXPECT_EQ(ChartOf("-1", "1", "0.1", "12").rows[11], (std::vector<std::string>{"0", "0"}));
}

// A FROM above TO was refused; it charts downwards, FROM first, and the
// row limit holds either way.
TEST(ChartRowsTest, ChartsUpOrDownFromFrom) {
    const struct {
        std::string_view from;
        std::string_view to;
        std::string_view step;
        std::vector<std::string> powers;
    } cases[] = {
        {"-1", "0", "0.5", {"-1", "-0.5", "0"}},
        {"0", "-1", "0.5", {"0", "-0.5", "-1"}},
        {"0.35", "0", "0.1", {"0.35", "0.25", "0.15", "0.05"}},  // stops short of TO
        {"1", "-1", "0.75", {"1", "0.25", "-0.5"}},
        {"2", "2", "0.25", {"2"}},
    };
    for (const auto& c : cases) {
        const Chart chart = ChartOf(c.from, c.to, c.step, "12");
        std::vector<std::string> powers;
        for (std::size_t i = 1; i < chart.rows.size(); ++i) {
            powers.push_back(chart.rows[i][0]);
        }
        EXPECT_EQ(powers, c.powers) << c.from << " to " << c.to << " by " << c.step;
    }
    EXPECT_EQ(ChartOf("0", "-1", "0.5", "12").rows[2],
              (std::vector<std::string>{"-0.5", "-0.497017892644135"}));

    // 10000 rows at most, upwards and downwards.
    EXPECT_EQ(ChartOf("0", "9999", "1", "12").rows.size(), 10'001u);
    EXPECT_EQ(ChartOf("9999", "0", "1", "12").rows.back().front(), "0");
    for (const auto& range : {std::pair{"0", "10000"}, std::pair{"10000", "0"}}) {
        ExpectFieldError<EFieldError>([&] { ChartOf(range.first, range.second, "1", "12"); }, "--table",
                                      "--table gives more than 10000 rows");
    }
}

TEST(ChartRowsTest, ReadsTheRangeAsExactDecimals) {
    const struct {
        std::string_view from;
        std::string_view to;
        std::string_view step;
        std::string_view field;
        std::string_view message;
    } cases[] = {
        {"-1", "1", "0.0000001", "STEP", "STEP: '0.0000001' has more than 6 decimals"},
        {"-1", "1e400", "1", "TO", "TO: '1e400' is beyond 1000000"},
        {"x", "1", "1", "FROM", "FROM: 'x' is not a valid floating point value"},
        {"-1", "1", "-0.25", "STEP", "STEP must be above 0, not '-0.25'"},
    };
    for (const auto& c : cases) {
        ExpectFieldError<EFieldError>([&] { ChartOf(c.from, c.to, c.step, "12"); }, c.field, c.message);
    }
}

// A schedule's name with a line break split the CSV line, so that a
// spreadsheet read "=cmd|' /C calc'!A0" as a formula of its own.
TEST(ChartRowsTest, CsvLineBreaksInAFieldWereNotQuoted) {
    const struct {
        Rows rows;
        std::string_view csv;
    } cases[] = {
        {{{"Spectacle", "Contact lens"}, {"-1,5", "say \"x\""}, {"0", ""}},
         "Spectacle,Contact lens\n\"-1,5\",\"say \"\"x\"\"\"\n0,\n"},
        {{{"Spectacle", "Rounded to lab\n=cmd|' /C calc'!A0"}, {"-1", "-1.00"}},
         "Spectacle,\"Rounded to lab\n=cmd|' /C calc'!A0\"\n-1,-1.00\n"},
        {{{"a\rb", "a\r\nb"}}, "\"a\rb\",\"a\r\nb\"\n"},
        // A heading cell a spreadsheet would run is made text; rows are numbers, signs and all.
        {{{"=1+1", "+1", "-1", "@SUM(A1)", "\tx", "\rx", "'=x"}, {"-2.5", "+0.25", "-2.5E-5", "=x"}},
         "'=1+1,'+1,'-1,'@SUM(A1),'\tx,\"'\rx\",'=x\n-2.5,+0.25,-2.5E-5,=x\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChartCsv({c.rows, true}), c.csv);
    }
}

// With semicolons a decimal comma stays bare, and a semicolon is quoted as
// a comma is in the comma form.
TEST(ChartRowsTest, SemicolonCsvQuotesSemicolonsNotCommas) {
    const struct {
        Rows rows;
        std::string_view csv;
    } cases[] = {
        {{{"Spectacle", "Contact lens", "Rounded to 0,25"}, {"-1,5", "-1,47", "-1,50"}},
         "Spectacle;Contact lens;Rounded to 0,25\n-1,5;-1,47;-1,50\n"},
        {{{"Spectacle", "Rounded to a;b", "say \"x\""}, {"0;5", "a\nb", "=x"}},
         "Spectacle;\"Rounded to a;b\";\"say \"\"x\"\"\"\n\"0;5\";\"a\nb\";=x\n"},
        {{{"-1", "=1+1"}}, "'-1;'=1+1\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChartCsv({c.rows, true}, CsvDelimiter::Semicolon), c.csv);
    }
}

}  // namespace
}  // namespace vertexcalc
