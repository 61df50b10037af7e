// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

namespace vertexcalc::cli {

// A command line, or a batch line, that does not have the form clpower expects.
// The message says what is wrong, in a few words without a full stop.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Standard input could not be read or standard output could not take the
// results (a directory as input, a full disk, a closed pipe). The message
// names the stream and, where known, the system's reason:
// "cannot write to standard output: No space left on device".
class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vertexcalc::cli
