#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Figures for the README's web section, not tests:
# - CalcClPower in WebAssembly (Node) against native, the same program built
#   both ways, alternating in one run;
# - navigation to the first calculation possible, in headless chromium, and
#   the bytes a first visit transfers (scripts/test-web.sh lists them by file).
# Needs what scripts/test-web.sh installs (it also runs npm ci in web/).
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake --preset web >/dev/null
cmake --build --preset web
cmake --build --preset web --target clpower_speed_wasm

# The native calculation as the Release build makes it: -O3, link-time optimised.
native=build/web-bench-native
cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERTEXCALC_BUILD_GUI=OFF \
    -DVERTEXCALC_BUILD_TESTS=OFF >/dev/null
cmake --build "$native" --target vertexcalc_requests
layers=()
for layer in requests optics numbers arith; do
    layers+=("$native/calc/$layer/libvertexcalc_$layer.a")
done
g++ -std=c++20 -O3 -DNDEBUG -flto -I. web/bench/clpower_speed.cpp "${layers[@]}" -o "$native/clpower_speed"

echo "== CalcClPower, native and WebAssembly, alternating"
for round in 1 2 3; do
    echo "native:      $("$native/clpower_speed" 15)"
    echo "WebAssembly: $(node build/web/web/clpower_speed_wasm.js 15)"
done

echo "== start-up"
(cd web && node bench/startup.mjs 7)
