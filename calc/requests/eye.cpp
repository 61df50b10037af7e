// SPDX-License-Identifier: MIT
#include "calc/requests/eye.h"

namespace vertexcalc {

std::string_view EyeName(Eye eye) {
    return eye == Eye::Right ? "Right eye" : "Left eye";
}

}  // namespace vertexcalc
