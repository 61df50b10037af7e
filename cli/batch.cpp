// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "calc/numbers/calc_error.h"
#include "calc/numbers/checked_result.h"
#include "calc/numbers/float_to_text.h"
#include "calc/optics/toric.h"
#include "calc/optics/vertex_conversion.h"
#include "calc/requests/lens_report.h"
#include "calc/requests/lens_report_text.h"
#include "cli/cli_error.h"
#include "cli/option_values.h"
#include "cli/text_escapes.h"

namespace vertexcalc::cli {

namespace {

// Spreadsheet programs start a UTF-8 text file with it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string ToricLine(std::string_view line, const BatchSettings& settings) {
    std::string_view fields[4];
    for (std::string_view& field : fields) {
        const std::size_t tab = line.find('\t');
        field = line.substr(0, tab);
        line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
    }
    const char32_t separator = settings.separator;
    const Prescription input{ReadStored(fields[0], separator), ReadStored(fields[1], separator),
                             ReadAxis("AXIS", fields[2], separator)};
    const double distance = ReadStored(fields[3], separator);
    const Prescription minus = ConvertPrescription(input, distance, settings.direction, CylinderForm::Minus);
    const Prescription plus = ConvertPrescription(input, distance, settings.direction, CylinderForm::Plus);
    const LensReport report = ToricReport(ExactLensOf(minus), plus, FormOf(input), nullptr, false);
    if (settings.json) {
        return LensReportJson(report, {});
    }
    return ExactText(report, {false, separator}) + "\t" + FloatToText(report.sphericalEquivalent, separator);
}

std::string CalculateLine(std::string_view line, const BatchSettings& settings) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        throw UsageError("Line has no TAB between SPECTACLE and VD");
    }
    if (std::count(line.begin(), line.end(), '\t') == 3) {
        return ToricLine(line, settings);
    }
    // Field by field from the left, as clpower SPECTACLE VD reads them, so
    // that a line with two bad fields fails the same way in either output.
    const double power = ReadStored(line.substr(0, tab), settings.separator);
    const double distance = ReadStored(line.substr(tab + 1), settings.separator);
    const double exact = ConvertPower(power, distance, settings.direction);
    return settings.json ? LensReportJson(SphereReport(exact, nullptr), {})
                         : FloatToText(exact, settings.separator);
}

void WriteFailure(std::ostream& out, const std::string& kind, const std::string& message, bool json) {
    if (json) {
        out << ErrorJson(kind, WithFullStop(message)) << '\n';
    } else {
        out << "error\t" << kind << '\t' << EscapeForTerminal(WithFullStop(message)) << '\n';
    }
}

}  // namespace

bool RunBatch(std::istream& in, std::ostream& out, const BatchSettings& settings) {
    return AnswerLines(in, out, {settings.json, {}},
                       [&](std::string_view line) { return CalculateLine(line, settings); });
}

bool AnswerLines(std::istream& in, std::ostream& out, AnswerStyle style,
                 const std::function<std::string(std::string_view line)>& answer) {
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
        if (text.ends_with('\r')) {
            text.remove_suffix(1);
        }
        try {
            out << answer(text) << '\n';
        } catch (const CalcError& error) {
            WriteFailure(out, error.Kind(), error.Message(), style.json);
            allSucceeded = false;
        } catch (const UsageError& error) {
            WriteFailure(out, "usage", error.what(), style.json);
            allSucceeded = false;
        }
        if (!style.endLine.empty()) {
            out << style.endLine << '\n';
        }
    }
    if (in.bad()) {
        throw StreamError("cannot read standard input");
    }
    return allSucceeded;
}

}  // namespace vertexcalc::cli
