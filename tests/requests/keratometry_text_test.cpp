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

// 43 D is 337.5 / 43 = 7.849 mm (roboculator.com/calculator/diopter-to-mm-converter).
TEST(KeratometryTextTest, EchoesAPowerWithTheRadiusItWasReadAs) {
    EXPECT_EQ(DioptreReadingText({43'000'000}, 7.848837209302325, '.'), "43.00 D = 7.849 mm");
    EXPECT_EQ(DioptreReadingText({43'125'000}, 7.826086956521739, ','), "43,125 D = 7,826 mm");
    EXPECT_EQ(DioptreReadingText({45'000'000}, 7.5, '.'), "45.00 D = 7.500 mm");
    EXPECT_EQ(DioptreReadingText({100'000'000}, 3.375, '.'), "100.00 D = 3.375 mm");
    // 337.5 / 43.2 is 7.8125 exactly, halfway between two thousandths: up.
    EXPECT_EQ(DioptreReadingText({43'200'000}, 7.8125, '.'), "43.20 D = 7.813 mm");
}

}  // namespace
}  // namespace vertexcalc
