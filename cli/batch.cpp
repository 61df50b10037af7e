// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "calc/calc_error.h"
#include "calc/correction.h"
#include "cli/cli_error.h"

namespace vertexcalc::cli {

namespace {

std::string CalculateLine(std::string_view line, VertexDirection direction, char32_t separator) {
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        throw UsageError("Line has no TAB between SPECTACLE and VD");
    }
    const auto calculate = direction == VertexDirection::ToContactLens ? CalcClPower : CalcSpectaclePower;
    return calculate(line.substr(0, tab), line.substr(tab + 1), separator);
}

void WriteFailure(std::ostream& out, std::string_view kind, std::string message) {
    out << "error\t" << kind << '\t' << WithFullStop(std::move(message)) << '\n';
}

}  // namespace

bool RunBatch(std::istream& in, std::ostream& out, VertexDirection direction, char32_t separator) {
    bool allSucceeded = true;
    std::string line;  // reused, so memory follows the longest line, not the line count
    while (std::getline(in, line)) {
        try {
            out << CalculateLine(line, direction, separator) << '\n';
        } catch (const CalcError& error) {
            WriteFailure(out, error.Kind(), error.Message());
            allSucceeded = false;
        } catch (const UsageError& error) {
            WriteFailure(out, "usage", error.what());
            allSucceeded = false;
        }
    }
    return allSucceeded;
}

}  // namespace vertexcalc::cli
