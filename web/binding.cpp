// SPDX-License-Identifier: MIT
// The calculation as the web page calls it (site/calculation.js is the other
// side). JavaScript passes each text as UTF-8 bytes it placed in memory from
// malloc, with their count; a call returns 0 when it produced a text and 1
// when it failed. Either way the outcome stays readable until the next call:
// the text (a result, or the message the window would show, full stop
// included) and, for a failure, the error's kind. No C++ exception crosses
// into JavaScript.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "calc/calc_error.h"
#include "calc/correction.h"
#include "calc/decimal_separator.h"

namespace {

struct Outcome {
    std::string text;
    std::string kind;  // empty when the call produced its text
};

Outcome lastOutcome;

// Runs `calculation` and keeps what it gave or why it failed, as the
// window's error reporter words it.
template <typename Calculation>
int Keep(Calculation calculation) {
    try {
        lastOutcome = {calculation(), ""};
        return 0;
    } catch (const vertexcalc::CalcError& error) {
        lastOutcome = {vertexcalc::WithFullStop(error.Message()), error.Kind()};
    } catch (const std::exception& error) {
        lastOutcome = {vertexcalc::WithFullStop(error.what()), "Error"};
    } catch (...) {
        lastOutcome = {"The calculation failed.", "Error"};
    }
    return 1;
}

std::string_view Text(const char* bytes, std::size_t size) {
    return {bytes, size};
}

}  // namespace

extern "C" {

// CalcClPower on the two texts, read and written with `separator`.
//   ("-3", "14", '.') -> 0, "-2.87907869481766"
//   ("x", "14", '.') -> 1, "EConvertError", "'x' is not a valid floating point value."
EMSCRIPTEN_KEEPALIVE int vertexcalc_cl_power(const char* power, std::size_t powerSize, const char* vd,
                                             std::size_t vdSize, char32_t separator) {
    return Keep([&] { return vertexcalc::CalcClPower(Text(power, powerSize), Text(vd, vdSize), separator); });
}

// Whether numbers can be read and written with `separator` (see
// calc/decimal_separator.h): 1 for ',' and '.', 0 for '-' or a space.
EMSCRIPTEN_KEEPALIVE int vertexcalc_is_usable_separator(char32_t separator) {
    return vertexcalc::IsUsableDecimalSeparator(separator) ? 1 : 0;
}

// The last call's text, its size in bytes, and its error kind (empty after
// a success), valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* vertexcalc_outcome_text() {
    return lastOutcome.text.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t vertexcalc_outcome_size() {
    return lastOutcome.text.size();
}
EMSCRIPTEN_KEEPALIVE const char* vertexcalc_outcome_kind() {
    return lastOutcome.kind.c_str();
}

}  // extern "C"
