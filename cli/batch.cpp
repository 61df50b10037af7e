// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "calc/calc_error.h"
#include "calc/correction.h"
#include "cli/cli_error.h"
#include "cli/text_escapes.h"

namespace vertexcalc::cli {

namespace {

// Spreadsheet programs start a UTF-8 text file with it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

void WriteFailure(std::ostream& out, std::string_view kind, const std::string& message) {
    out << "error\t" << kind << '\t' << EscapeTsvField(WithFullStop(message)) << '\n';
}

}  // namespace

bool RunBatch(std::istream& in, std::ostream& out, VertexDirection direction, char32_t separator) {
    bool allSucceeded = true;
    std::string line;  // reused, so memory follows the longest line, not the line count
    bool firstLine = true;
    // A failed write ends the batch: nothing more is read that could not be answered.
    while (out && std::getline(in, line)) {
        std::string_view text = line;
        if (firstLine && text.starts_with(kByteOrderMark)) {
            text.remove_prefix(kByteOrderMark.size());
            if (text.empty() && in.eof()) {
                break;  // the mark was all there was, like an empty input
            }
        }
        firstLine = false;
        try {
            out << CalculateLine(text, direction, separator) << '\n';
        } catch (const CalcError& error) {
            WriteFailure(out, error.Kind(), error.Message());
            allSucceeded = false;
        } catch (const UsageError& error) {
            WriteFailure(out, "usage", error.what());
            allSucceeded = false;
        }
    }
    if (in.bad()) {
        throw StreamError("cannot read standard input");
    }
    return allSucceeded;
}

}  // namespace vertexcalc::cli
