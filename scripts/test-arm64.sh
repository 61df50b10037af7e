#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds the calculation and its tests for ARM64, where long double is
# not the x87 format, and runs them under qemu-aarch64, including a seeded
# series of results compared byte for byte with this machine's.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in aarch64-linux-gnu-g++ qemu-aarch64; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: install g++-aarch64-linux-gnu and qemu-user" >&2
        exit 1
    fi
done

# The x86-64 build of the comparison program first: the arm64 tests run it,
# from the build folder its preset gives, as CMake reports it.
echo "== portable-native"
host_build=$(cmake --preset portable-native | sed -n 's/^-- Build files have been written to: //p')
if [[ -z $host_build ]]; then
    echo "test-arm64.sh: cmake did not say where it configured portable-native" >&2
    exit 1
fi
cmake --build --preset portable-native

echo "== arm64"
cmake --preset arm64 -DVERTEXCALC_HOST_CALC_VECTORS="$host_build/tests/portable/calc_vectors" >/dev/null
cmake --build --preset arm64
ctest --preset arm64 -j "$(nproc)"
