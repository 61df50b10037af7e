// SPDX-License-Identifier: MIT
#include "calc/requests/chart_rows.h"

#include <optional>
#include <string_view>

#include "calc/numbers/calc_error.h"
#include "calc/numbers/checked_result.h"
#include "calc/optics/chart_steps.h"
#include "calc/optics/lens_rounding.h"
#include "calc/requests/field_values.h"

namespace vertexcalc {

namespace {

using Row = std::vector<std::string>;

Row Heading(VertexDirection direction, const Schedule* schedule) {
    Row heading = direction == VertexDirection::ToContactLens ? Row{"Spectacle", "Contact lens"}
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

// The user's text as a spreadsheet shows it, never as a formula it runs.
std::string InertCell(const std::string& text) {
    const bool formula =
        !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    return formula ? "'" + text : text;
}

std::string CsvField(const std::string& text, char delimiter) {
    const char quoted[] = {delimiter, '"', '\r', '\n', '\0'};
    if (text.find_first_of(quoted) == std::string::npos) {
        return text;
    }
    std::string field = "\"";
    for (const char c : text) {
        field.append(c == '"' ? 2 : 1, c);
    }
    return field + "\"";
}

}  // namespace

ChartRange ReadChartRange(const ChartFields& fields, char32_t separator) {
    ChartRange range;
    range.from = ReadFieldDecimal(fields.from, separator);
    range.to = ReadFieldDecimal(fields.to, separator);
    range.step = ReadFieldStep(fields.step, separator);
    range.distance = ReadFieldText(fields.distance, separator);
    PlausibilityChecks checks(separator);
    checks.VertexDistance(fields.distance.name, fields.distance.name, fields.distance.text, range.distance);
    range.warnings = checks.Warnings();
    return range;
}

Chart ChartRows(const ChartRange& range, VertexDirection direction, const Schedule* schedule,
                const Notation& notation, const ChartNames& names) {
    const std::optional<std::uint64_t> count =
        PowerRangeCount(range.from, range.to, range.step, kMaxChartRows);
    if (!count) {
        throw EFieldError(std::string(names.table), std::string(names.table) + " gives more than " +
                                                        std::to_string(kMaxChartRows) + " rows");
    }

    Chart chart{{Heading(direction, schedule)}, true};
    chart.rows.reserve(static_cast<std::size_t>(*count) + 1);
    const std::size_t columns = chart.rows.front().size();
    const Decimal step = range.from <= range.to ? range.step : -range.step;
    for (std::uint64_t i = 0; i < *count; ++i) {
        const Decimal power = PowerInRange(range.from, step, i);
        Row& row = chart.rows.emplace_back(Row{WithNotation(DecimalText(power, U'.'), notation)});
        try {
            // The double the calculator reads from the row's text: 10^6 and
            // 6 decimals are far inside the double range.
            const double exact = ConvertPower(Stored(ToExtended(power)), range.distance, direction);
            row.push_back(ComputedPower(exact, notation));
            if (schedule) {
                row.push_back(RoundedCell(exact, *schedule, notation));
            }
        } catch (const CalcError& error) {
            row.push_back(WithFullStop(error.Message()));
            chart.allConverted = false;
        }
        row.resize(columns);
    }
    return chart;
}

std::string ChartCsv(const Chart& chart, CsvDelimiter delimiter) {
    const char separator = delimiter == CsvDelimiter::Semicolon ? ';' : ',';
    std::string csv;
    for (std::size_t line = 0; line < chart.rows.size(); ++line) {
        const Row& row = chart.rows[line];
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column > 0) {
                csv += separator;
            }
            csv += CsvField(line == 0 ? InertCell(row[column]) : row[column], separator);
        }
        csv += '\n';
    }
    return csv;
}

}  // namespace vertexcalc
