// SPDX-License-Identifier: MIT
#include "cli/chart.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/numbers/float_to_text.h"
#include "calc/requests/chart_rows.h"
#include "cli/option_values.h"
#include "cli/report_output.h"
#include "cli/schedule_option.h"
#include "cli/text_escapes.h"

namespace vertexcalc::cli {

namespace {

using Row = std::vector<std::string>;

// Characters, not bytes: a separator such as U+066B takes two bytes and one column.
std::size_t DisplayWidth(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A schedule's name in the heading is the user's text: shown with its
// control bytes escaped, as clpower shows every text it was given.
void WriteAligned(std::vector<Row> rows, std::ostream& out) {
    for (Row& row : rows) {
        for (std::string& cell : row) {
            cell = EscapeForTerminal(cell);
        }
    }
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths[column], DisplayWidth(row[column]));
        }
    }
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t column = 0; column < row.size(); ++column) {
            line.append(column == 0 ? 0 : 2, ' ');
            line.append(widths[column] - DisplayWidth(row[column]), ' ');
            line += row[column];
        }
        // An empty last cell would leave spaces at the end of the line.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
}

}  // namespace

bool WriteChart(const Options& options, char32_t separator, std::ostream& out, std::ostream& err) {
    const ChartRange range = AsOption([&] {
        return ReadChartRange({{options.operands[0], "--table FROM"},
                               {options.operands[1], "--table TO"},
                               {options.operands[2], "--table STEP"},
                               {options.operands[3], "--table VD"}},
                              separator);
    });
    const std::optional<Schedule> schedule = ScheduleOption(options, separator);
    const Chart chart = AsOption([&] {
        return ChartRows(range, options.direction, schedule ? &*schedule : nullptr,
                         {options.unicode, separator});
    });
    if (options.csv == CsvDelimiter::Semicolon) {
        out << kUtf8ByteOrderMark << ChartCsv(chart, CsvDelimiter::Semicolon);
    } else if (options.csv) {
        out << ChartCsv(chart);
    } else {
        out << "Vertex distance: " << FloatToText(range.distance, separator) << " mm\n\n";
        WriteAligned(chart.rows, out);
    }
    WriteWarnings(range.warnings, err);
    return chart.allConverted;
}

}  // namespace vertexcalc::cli
