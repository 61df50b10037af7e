// SPDX-License-Identifier: MIT
#include "calc/correction.h"

#include <gtest/gtest.h>

namespace vertexcalc {
namespace {

TEST(CalcClPower, InitialWindowValues) {
    EXPECT_EQ(CalcClPower("-3", "14"), "-2.87907869481766");
}

}  // namespace
}  // namespace vertexcalc
