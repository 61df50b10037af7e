// SPDX-License-Identifier: MIT
// Emscripten 3.1.6's libc++ has no std::bit_cast. The web build includes this
// header ahead of every file, so the calculation compiles unchanged: Clang's
// builtin does the same job, in constant expressions too.
#pragma once

#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
