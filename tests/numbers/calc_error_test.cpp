// SPDX-License-Identifier: MIT
#include "calc/numbers/calc_error.h"

#include <gtest/gtest.h>

#include <string>

namespace vertexcalc {
namespace {

TEST(WithFullStop, AddsAStopAfterCharactersAboveThePoint) {
    const struct {
        std::string message;
        std::string shown;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"ends in 7", "ends in 7."},
        {"ends in /", "ends in /."},  // '/' sorts just after '.'
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"dash -", "dash -"},
        {"comma,", "comma,"},
        {"space ", "space "},
        {"", ""},
        {"caf\xC3\xA9", "caf\xC3\xA9."},  // a non-ASCII last character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithFullStop(c.message), c.shown) << c.message;
    }
}

}  // namespace
}  // namespace vertexcalc
