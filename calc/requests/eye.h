// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace vertexcalc {

enum class Eye { Right, Left };

// "Right eye", "Left eye": how messages and tables name an eye.
std::string_view EyeName(Eye eye);

}  // namespace vertexcalc
