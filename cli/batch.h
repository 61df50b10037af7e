// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "calc/optics/vertex_conversion.h"

namespace vertexcalc::cli {

// How a batch reads and answers its lines.
struct BatchSettings {
    VertexDirection direction = VertexDirection::ToContactLens;
    char32_t separator = U'.';
    bool json = false;
};

// Calculates every line "SPECTACLE<TAB>VD" of `in` with the decimal
// separator settings.separator and writes one line to `out` for each: the contact lens power
// (for ToSpectacle, lines "CONTACT<TAB>VD" and the spectacle power), or
// "error<TAB>KIND<TAB>MESSAGE" with KIND the error's kind ("usage" for a line
// without a TAB) and MESSAGE ending in a full stop, escaped as every message
// is (EscapeForTerminal: "\\", "\t", "\n", "\x1b", "\u{200b}"). A line is split
// at its first TAB, so VD is everything after it; one trailing CR is dropped,
// and so is a UTF-8 byte-order mark at the start of the input. A newline at
// the end of the input ends the last line, it does not start an empty one.
// A line with exactly three TABs is a toric prescription
// "SPHERE<TAB>CYL<TAB>AXIS<TAB>VD", answered "SPHERE CYL x AXIS<TAB>SE" in
// the cylinder form of the input (a bad AXIS is a "usage" error). Fields are
// read from the left and the first that fails is the line's error. With
// settings.json every answer is LensReportJson's object and every failure
// ErrorJson's, one to a line.
// Keeps going after a failed line; returns whether all succeeded.
//   "-3\t14\n1\t2\t3\n" -> "-2.87907869481766\n"
//                          "error\tEConvertError\t'2\\t3' is not a valid floating point value.\n", false
// Stops reading once `out` has failed. Throws StreamError when `in` turns
// bad, and lets through what the streams throw.
bool RunBatch(std::istream& in, std::ostream& out, const BatchSettings& settings);

// How AnswerLines writes answers and failures.
struct AnswerStyle {
    bool json = false;  // failures as ErrorJson's objects
    // When not empty, a line written after each answer and failure, to end
    // an answer of several lines; no answer may hold it as a line.
    std::string_view endLine;
};

// The loop of RunBatch for any kind of line: answers each line of `in` (one
// trailing CR dropped, and the byte-order mark) with `answer` and a newline,
// or a line that throws CalcError or UsageError with its failure as RunBatch
// writes it. Returns, stops and throws as RunBatch does.
bool AnswerLines(std::istream& in, std::ostream& out, AnswerStyle style,
                 const std::function<std::string(std::string_view line)>& answer);

}  // namespace vertexcalc::cli
