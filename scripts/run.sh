#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the calculator and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset app >/dev/null
cmake --build --preset app

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display here, so the window cannot open. The command-line tool works without one:"
    echo "  \$ build/app/cli/clpower -3 14"
    build/app/cli/clpower -3 14
    exit 0
fi
exec build/app/ui/vertexcalc
