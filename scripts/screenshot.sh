#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the calculator on a virtual 96-DPI X display, clicks
# "Calculate CL power", saves the window as a PNG and closes it with "Close".
#   screenshot.sh [--scale FACTOR] [vertexcalc executable] [output png]
# --scale runs Qt at that scale factor (QT_SCALE_FACTOR) on a screen as many
# times larger; the picture then goes to docs/screenshot-PERCENT.png.
set -euo pipefail

scale=1
if [[ ${1:-} == --scale ]]; then
    scale=${2:-}
    shift 2 || true
fi
if ! [[ $scale =~ ^[0-9]+(\.[0-9]+)?$ ]] || awk -v s="$scale" 'BEGIN { exit !(s < 1 || s > 4) }'; then
    echo "screenshot.sh: --scale takes a factor from 1 to 4, such as 2 or 1.5, not '$scale'" >&2
    exit 2
fi
# A length in pixels at 96 DPI, in the display's pixels.
scaled() { awk -v s="$scale" -v n="$1" 'BEGIN { printf "%d", n * s + 0.5 }'; }

root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/ui/vertexcalc}
if [[ $(scaled 100) == 100 ]]; then
    output=${2:-$root/docs/screenshot.png}
else
    output=${2:-$root/docs/screenshot-$(scaled 100).png}
fi
caption="Calculate vertex distance correction"

for tool in Xvfb xdotool xprop import; do
    command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing (scripts/install-deps.sh --test)" >&2; exit 1; }
done
[[ -x $program ]] || { echo "screenshot.sh: no program at $program; build it first" >&2; exit 1; }

xvfb_pid=""
program_pid=""
cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

source "$root/scripts/xvfb.sh"
start_xvfb "$(scaled 1024)x$(scaled 768)"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
[[ $(scaled 100) == 100 ]] || export QT_SCALE_FACTOR=$scale

"$program" &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1)

# The caption must be the window's own, with nothing appended to it.
wm_name=$(xprop -id "$window" _NET_WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//')
if [[ $wm_name != "$caption" ]]; then
    echo "screenshot.sh: window caption is '$wm_name'" >&2
    exit 1
fi

# Client coordinates of the buttons' centres, from the stored layout.
xdotool mousemove --window "$window" "$(scaled 236)" "$(scaled 140)" click 1
sleep 1
import -window "$window" "$output"
echo "saved $output ($(identify -format '%wx%h' "$output"))"

xdotool mousemove --window "$window" "$(scaled 368)" "$(scaled 228)" click 1
status=0
wait "$program_pid" || status=$?
program_pid=""
if [[ $status -ne 0 ]]; then
    echo "screenshot.sh: the program exited with $status after Close" >&2
    exit 1
fi
