// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>

#include "cli/options.h"

namespace vertexcalc::cli {

// Writes the vertex conversion chart of options.operands FROM TO STEP VD:
// one row for each power FROM + i * STEP (i = 0, 1, ...) up to TO, or for a
// FROM above TO FROM - i * STEP down to TO, as ChartRows gives them, with the power, its conversion
// and, with --step or --schedule, the nearest lens of the schedule in
// clinical notation ("-0.75", "+8.00 outside" beyond the schedule). Plain: a line naming the vertex distance,
// a blank line, then a heading and the rows in right-aligned columns two spaces apart, control bytes (in a
// schedule's name) escaped as EscapeForTerminal does. With --csv: the heading and the rows as ChartCsv
// writes them; with --csv-semicolon, the same with semicolons after kUtf8ByteOrderMark. A row whose
// conversion fails shows the error's message in place of the result and the chart goes on. Returns whether
// every row converted.
//   {"-1", "0", "0.5", "12"} -> "Vertex distance: 12 mm\n\n"
//                               "Spectacle        Contact lens\n"
//                               "       -1  -0.988142292490119\n" ...
// Throws UsageError before writing anything for a bad FROM, TO, STEP, VD or
// --step or --schedule, or more than kMaxChartRows rows.
bool WriteChart(const Options& options, char32_t separator, std::ostream& out, std::ostream& err);

}  // namespace vertexcalc::cli
