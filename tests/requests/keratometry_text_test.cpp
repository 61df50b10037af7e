// SPDX-License-Identifier: MIT
#include "calc/requests/keratometry_text.h"

#include <gtest/gtest.h>

#include "calc/numbers/calc_error.h"

namespace vertexcalc {
namespace {

TEST(KeratometryTextTest, ConvertsEitherWay) {
    EXPECT_EQ(KeratometryText("7.80", false, '.'), "43.2692307692308 D (43.27 D)");
    EXPECT_EQ(KeratometryText("45", true, ','), "7,5 mm (7,50 mm)");
    EXPECT_THROW(KeratometryText("x", false, '.'), EConvertError);
    EXPECT_THROW(KeratometryText("0", false, '.'), EZeroDivide);
}

}  // namespace
}  // namespace vertexcalc
