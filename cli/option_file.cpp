// SPDX-License-Identifier: MIT
#include "cli/option_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cli/cli_error.h"

namespace vertexcalc::cli {

std::string ReadOptionFile(std::string_view option, std::string_view path, std::size_t limit) {
    const std::string name(path);
    const auto fail = [&](int error) {
        return UsageError(std::string(option) + ": cannot read '" + name + "': " + std::strerror(error));
    };
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"), std::fclose);
    if (!file) {
        throw fail(errno);
    }
    std::string text(limit, '\0');
    const std::size_t read = std::fread(text.data(), 1, text.size(), file.get());
    if (std::ferror(file.get())) {
        throw fail(errno);
    }
    text.resize(read);
    return text;
}

}  // namespace vertexcalc::cli
