// SPDX-License-Identifier: MIT
#include "calc/numbers/calc_error.h"

namespace vertexcalc {

std::string WithFullStop(std::string message) {
    // Bytes of a multi-byte UTF-8 character are all above '.', as the character is.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        message += '.';
    }
    return message;
}

}  // namespace vertexcalc
