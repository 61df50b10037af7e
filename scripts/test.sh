#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then builds and runs the test suite, stage by
# stage:
#   format   the C++ sources as clang-format makes them, and the calculation's
#            includes in the order of its layers
#   gcc      GCC with warnings as errors; also runs each benchmark once, briefly
#   asan     Clang with AddressSanitizer and UndefinedBehaviorSanitizer, and
#            warnings as errors (this also builds and replays the fuzzers)
#   package  the Debian package, with its desktop files and manual pages checked
#   arm64    the calculation cross-built for ARM64 and compared with x86-64 under qemu
#   web      the web app: its WebAssembly against the native build, its size,
#            and the page in Debian's chromium
#   test.sh [STAGE...]   runs the named stages, or all of them in this order
set -euo pipefail
cd "$(dirname "$0")/.."

all_stages=(format gcc asan package arm64 web)
stages=("$@")
[[ ${#stages[@]} -gt 0 ]] || stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
    if [[ " ${all_stages[*]} " != *" $stage "* ]]; then
        echo "test.sh: unknown stage '$stage'; the stages are: ${all_stages[*]}" >&2
        exit 2
    fi
done

# Builds and tests one CMake preset.
test_preset() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1"
    ctest --preset "$1" -j "$(nproc)"
}

bash scripts/install-deps.sh --test
# Stage scripts install what they need when run alone, but not again under this.
export VERTEXCALC_TEST_DEPS_INSTALLED=1
for stage in "${stages[@]}"; do
    echo "== $stage"
    case $stage in
        format)
            bash scripts/check-format.sh
            bash scripts/check-layers.sh
            ;;
        gcc) test_preset ci-gcc ;;
        asan) test_preset ci-asan ;;
        package) bash scripts/test-package.sh ;;
        arm64) bash scripts/test-arm64.sh ;;
        web) bash scripts/test-web.sh ;;
    esac
done
