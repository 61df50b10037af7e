#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures start-up to first paint and peak RSS of the calculator against a
# minimal Qt Widgets window, on the current display or, without one, on a
# virtual 96-DPI X display. Prints the medians and the calculator's ratios.
#   run.sh [build dir]    (default: build/bench)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/bench}
bench=$build/bench/startup/startup_bench
[[ -x $bench ]] || { echo "run.sh: no $bench; configure with -DVERTEXCALC_BUILD_BENCHMARKS=ON and build startup_bench" >&2; exit 1; }

xvfb_pid=""
trap '[[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
if [[ -z ${DISPLAY:-} ]]; then
    source "$root/scripts/xvfb.sh"
    start_xvfb 1024x768
fi
unset QT_QPA_PLATFORM

json=$(mktemp)
"$bench" --benchmark_out="$json" --benchmark_out_format=json "${@:2}" >&2
python3 - "$json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {r["run_name"].split("/")[1]: r for r in runs if r.get("aggregate_name") == "median"}
app, base = median["vertexcalc"], median["minimal_window"]
for name, r in (("vertexcalc", app), ("minimal window", base)):
    print(f"{name:15} first paint {r['real_time']:7.1f} ms   peak RSS {r['peak_rss_kib'] / 1024:6.1f} MiB")
print(f"ratio           first paint {app['real_time'] / base['real_time']:7.2f}x     "
      f"peak RSS {app['peak_rss_kib'] / base['peak_rss_kib']:6.2f}x   (goal: at most 1.2x)")
PY
rm -f "$json"
