#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the calculator and opens its window.
#   run.sh --web   builds the web app instead and serves it on this machine
#                  only, at http://127.0.0.1:8080/, until Ctrl+C
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" == "--web" ]]; then
    bash scripts/install-deps.sh --web
    cmake --preset web >/dev/null
    cmake --build --preset web
    echo "Serving build/web/site; press Ctrl+C to stop. Open this address in a browser:"
    exec python3 web/serve.py build/web/site 8080
fi

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display here, so the window cannot open. The command-line tool works without one:"
    echo "  \$ build/release/cli/clpower -3 14"
    build/release/cli/clpower -3 14
    exit 0
fi
exec build/release/ui/vertexcalc
