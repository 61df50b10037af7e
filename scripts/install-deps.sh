#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages the build needs, skipping those present.
#   install-deps.sh          what building and running the program needs
#   install-deps.sh --test   also what the test suite, fuzzers and benchmarks need
#   install-deps.sh --web    only what building and serving the web app needs
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev nlohmann-json3-dev fonts-dejavu-core)
if [[ "${1:-}" == "--web" ]]; then
    packages=(cmake ninja-build emscripten node-acorn nodejs nlohmann-json3-dev python3 brotli librsvg2-bin esbuild)
fi
if [[ "${1:-}" == "--test" ]]; then
    packages+=(clang libclang-rt-14-dev clang-format libgtest-dev libgmock-dev libbenchmark-dev
               locales-all xvfb xauth xdotool x11-utils imagemagick
               googletest g++-aarch64-linux-gnu qemu-user
               dpkg-dev file desktop-file-utils appstream groff-base python3
               emscripten node-acorn nodejs chromium brotli librsvg2-bin esbuild)
    # A nodejs from elsewhere (NodeSource) brings its own npm and conflicts with Debian's.
    if ! command -v npm >/dev/null; then
        packages+=(npm)
    fi
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; then
        missing+=("$package")
    fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
