// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "cli/descriptor_streams.h"
#include "cli/run.h"

namespace {

// A standard stream the caller closed stays closed (-1): a file opened later
// must not take its descriptor and be read or written in its place.
int OpenedOrNone(int descriptor) {
    return fcntl(descriptor, F_GETFD) == -1 ? -1 : descriptor;
}

}  // namespace

int main(int argc, char** argv) {
    using vertexcalc::cli::DescriptorInputBuffer;
    using vertexcalc::cli::DescriptorOutputBuffer;
    DescriptorOutputBuffer outBuffer(OpenedOrNone(STDOUT_FILENO), "standard output");
    std::ostream out(&outBuffer);
    DescriptorInputBuffer inBuffer(OpenedOrNone(STDIN_FILENO), "standard input", out);
    std::istream in(&inBuffer);
    // A failed read or write then stops the run with its reason.
    out.exceptions(std::ios::badbit);
    in.exceptions(std::ios::badbit);
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return vertexcalc::cli::Run(args, in, out, std::cerr);
}
