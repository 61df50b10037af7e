// SPDX-License-Identifier: MIT
#include "calc/optics/vertex_conversion.h"

#include <gtest/gtest.h>

#include "calc/numbers/calc_error.h"

namespace vertexcalc {
namespace {

TEST(VertexConversionTest, ConvertPowerTakesTheDirection) {
    EXPECT_EQ(ConvertPower(-3, 14, VertexDirection::ToContactLens), -0x1.7085a6926d152p+1);
    EXPECT_EQ(ConvertPower(-0x1.7085a6926d152p+1, 14, VertexDirection::ToSpectacle), -3);
    EXPECT_THROW(ConvertPower(100, 10, VertexDirection::ToContactLens), EZeroDivide);
    EXPECT_THROW(ConvertPower(-100, 10, VertexDirection::ToSpectacle), EZeroDivide);
}

}  // namespace
}  // namespace vertexcalc
