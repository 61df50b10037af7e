// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vertexcalc::cli {

// At most `limit` bytes of the file at `path`, named by an option: a reader
// given one byte more than it takes refuses a longer file for its length
// without it being read whole.
// Throws UsageError "--schedule: cannot read 'x.json': No such file or directory".
std::string ReadOptionFile(std::string_view option, std::string_view path, std::size_t limit);

}  // namespace vertexcalc::cli
