// SPDX-License-Identifier: MIT
#include "cli/chart.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc_error.h"
#include "calc/clinical_notation.h"
#include "calc/correction.h"
#include "calc/float_to_text.h"
#include "calc/lens_rounding.h"
#include "calc/power_range.h"
#include "cli/cli_error.h"
#include "cli/option_values.h"
#include "cli/schedule_option.h"

namespace vertexcalc::cli {

namespace {

using Row = std::vector<std::string>;

// Characters, not bytes: a separator such as U+066B takes two bytes and one column.
std::size_t DisplayWidth(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void WriteAligned(const std::vector<Row>& rows, std::ostream& out) {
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

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted.append(c == '"' ? 2 : 1, c);
    }
    return quoted + "\"";
}

void WriteCsv(const std::vector<Row>& rows, std::ostream& out) {
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            out << (column == 0 ? "" : ",") << CsvField(row[column]);
        }
        out << '\n';
    }
}

Row Heading(const Options& options, const std::optional<Schedule>& schedule) {
    Row heading = options.direction == VertexDirection::ToContactLens ? Row{"Spectacle", "Contact lens"}
                                                                      : Row{"Contact lens", "Spectacle"};
    if (schedule) {
        heading.push_back("Rounded to " + schedule->name);
    }
    return heading;
}

// The nearest lens in clinical notation, "+8.00 outside" beyond the schedule.
std::string RoundedCell(double exact, const Schedule& schedule, const Notation& notation) {
    const NearestLens nearest = RoundSphere(exact, schedule);
    return ClinicalPower(nearest.power, notation) + (nearest.outside ? " outside" : "");
}

}  // namespace

bool WriteChart(const Options& options, char32_t separator, std::ostream& out) {
    const double from = ReadOptionNumber("--table FROM", options.operands[0], separator);
    const double to = ReadOptionNumber("--table TO", options.operands[1], separator);
    const double step = ReadPositiveOption("--table STEP", options.operands[2], separator);
    const double distance = ReadOptionNumber("--table VD", options.operands[3], separator);
    const std::optional<Schedule> schedule = ChosenSchedule(options, separator);
    const Notation notation{options.unicode, separator};
    if (from > to) {
        throw UsageError("--table FROM must not be above TO");
    }
    const std::optional<std::uint64_t> count = PowerRangeCount(from, to, step, kMaxChartRows);
    if (!count) {
        throw UsageError("--table gives more than " + std::to_string(kMaxChartRows) + " rows");
    }

    std::vector<Row> rows{Heading(options, schedule)};
    rows.reserve(static_cast<std::size_t>(*count) + 1);
    const std::size_t columns = rows.front().size();
    bool allConverted = true;
    for (std::uint64_t i = 0; i < *count; ++i) {
        const double power = PowerInRange(from, step, i);
        Row& row = rows.emplace_back(Row{FloatToText(power, separator)});
        try {
            const double exact = ConvertPower(power, distance, options.direction);
            row.push_back(FloatToText(exact, separator));
            if (schedule) {
                row.push_back(RoundedCell(exact, *schedule, notation));
            }
        } catch (const CalcError& error) {
            row.push_back(WithFullStop(error.Message()));
            allConverted = false;
        }
        row.resize(columns);
    }

    if (options.csv) {
        WriteCsv(rows, out);
    } else {
        out << "Vertex distance: " << FloatToText(distance, separator) << " mm\n\n";
        WriteAligned(rows, out);
    }
    return allConverted;
}

}  // namespace vertexcalc::cli
