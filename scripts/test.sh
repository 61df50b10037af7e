#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then builds and runs the whole test suite: GCC
# with warnings as errors, then Clang with AddressSanitizer and
# UndefinedBehaviorSanitizer (which also builds the fuzzer), then the
# Debian package with its desktop files checked, then the calculation
# cross-built for ARM64 and compared with x86-64 under qemu.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --test
bash scripts/check-format.sh

for preset in ci-gcc ci-asan; do
    echo "== $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

echo "== package"
bash scripts/test-package.sh

echo "== arm64"
bash scripts/test-arm64.sh
