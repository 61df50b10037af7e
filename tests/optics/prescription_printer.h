// SPDX-License-Identifier: MIT
#pragma once

// Shows prescriptions in test failures as sphere, cylinder and axis.

#include <ostream>

#include "calc/optics/toric.h"

namespace vertexcalc {

inline void PrintTo(const Prescription& prescription, std::ostream* out) {
    *out << prescription.sphere << " " << prescription.cylinder << " x " << prescription.axis;
}

}  // namespace vertexcalc
