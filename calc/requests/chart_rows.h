// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/optics/clinical_notation.h"
#include "calc/optics/schedule.h"
#include "calc/optics/vertex_conversion.h"
#include "calc/requests/field_values.h"
#include "calc/requests/plausibility.h"

namespace vertexcalc {

// A chart longer than this is refused: nobody prints it, and a typo in STEP
// should not fill a disk.
inline constexpr std::uint64_t kMaxChartRows = 10'000;

// The texts of a chart's range: powers FROM to TO by STEP at vertex
// distance VD, each in its named field (clpower: "--table FROM", ...).
struct ChartFields {
    FieldText from;
    FieldText to;
    FieldText step;
    FieldText distance;
};

// The powers are exact decimals, so that a row lands on TO or on zero
// rather than a binary hair beside it.
struct ChartRange {
    Decimal from;
    Decimal to;
    Decimal step;
    double distance = 0;
    std::vector<Warning> warnings;  // about the distance (PlausibilityChecks)
};

// Reads FROM, TO and STEP (above 0) as exact decimals (ReadDecimal: at most
// 6 decimals, at most 10^6 in magnitude), then VD as any number, in that
// order. A negative VD is refused and an unusual one warned about.
//   {"-1", "0", "0.5", "12"} -> {-1, 0, 0.5, 12}
// Throws EFieldError naming the first bad field: "STEP: '0.0000001' has
// more than 6 decimals", "STEP must be above 0, not '0'", "VD must not be
// negative, not '-12'".
ChartRange ReadChartRange(const ChartFields& fields, char32_t separator);

// A chart: its heading, then one row per power, every cell a text. Only
// the heading holds the user's text: a schedule's name.
struct Chart {
    std::vector<std::vector<std::string>> rows;
    bool allConverted = true;  // no row's conversion failed
};

// How a chart names its range in messages: clpower's is the default,
// "--table gives more than 10000 rows".
struct ChartNames {
    std::string_view table = "--table";
};

// The vertex conversion chart: one row for each power FROM + i * STEP
// (i = 0, 1, ...) up to TO or, for a FROM above TO, FROM - i * STEP down to
// TO, as PowerRangeCount and PowerInRange give them,
// with the power as its exact decimal text, the conversion of the double
// read from that text and, with a schedule, the nearest lens in
// clinical notation ("-0.75", "+8.00 outside" beyond the schedule). A row
// whose conversion fails shows the error's message, full stop included, in
// place of the result, and the chart goes on.
//   {-1, 0, 0.5, 12} -> {"Spectacle", "Contact lens"}, {"-1", "-0.988142292490119"}, ...
//   {0, -1, 0.5, 12} -> {"Spectacle", "Contact lens"}, {"0", "0"}, {"-0.5", "-0.497017892644135"}, ...
// Throws EFieldError (named after names.table) for more than kMaxChartRows rows.
Chart ChartRows(const ChartRange& range, VertexDirection direction, const Schedule* schedule,
                const Notation& notation, const ChartNames& names = {});

// How a chart's CSV separates its fields: by commas, or by semicolons as
// spreadsheets expect them in the languages that write a decimal comma.
enum class CsvDelimiter { Comma, Semicolon };

// What a CSV with semicolons starts with, before anything else in its file:
// the UTF-8 byte-order mark, by which those spreadsheets read it as UTF-8
// rather than in the computer's old code page.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The chart as CSV (RFC 4180 with "\n" line ends, fields separated by
// `delimiter`): a field in double quotes when it holds the delimiter, a
// quote, a CR or a LF (a "," decimal separator in a comma CSV, say; a line
// break in a schedule's name), a quote doubled. A heading cell that
// starts with "=", "+", "-", "@", TAB or CR, which a spreadsheet would take
// for a formula, is made plain text with a "'" before it; the rows, the
// calculator's own numbers and messages, stay as they are ("-2.5" is a number).
//   {{"Spectacle", "Contact lens"}, {"-1,5", "x"}} -> "Spectacle,Contact lens\n\"-1,5\",x\n"
//   {{"=1+1", "a\nb"}, {"-2.5", "0"}} -> "'=1+1,\"a\nb\"\n-2.5,0\n"
//   {{"Spectacle", "a;b"}, {"-1,5", "x"}}, Semicolon -> "Spectacle;\"a;b\"\n-1,5;x\n"
// The byte-order mark is not part of it: whoever writes the file puts it first.
std::string ChartCsv(const Chart& chart, CsvDelimiter delimiter = CsvDelimiter::Comma);

}  // namespace vertexcalc
