// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/run.h"

namespace vertexcalc::cli {

// Everything one run of clpower shows the outside world.
struct RunOutcome {
    std::string out;
    std::string err;
    int status = -1;

    friend bool operator==(const RunOutcome&, const RunOutcome&) = default;
    friend std::ostream& operator<<(std::ostream& stream, const RunOutcome& outcome) {
        return stream << "{out: \"" << outcome.out << "\", err: \"" << outcome.err
                      << "\", status: " << outcome.status << "}";
    }
};

inline RunOutcome RunWith(const std::vector<std::string_view>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = Run(args, in, out, err);
    return {out.str(), err.str(), status};
}

}  // namespace vertexcalc::cli
