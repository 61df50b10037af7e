#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web app with Debian's emscripten and checks it: the calculation
# in WebAssembly, run by Node, against the native build on 200,000 seeded
# cases, byte for byte; the size budget; the FHIR documents the calculation
# writes, against the R4 JSON schema; then the page in Debian's chromium,
# driven by Playwright (installed with npm ci from web/package-lock.json),
# with axe-core's accessibility checks, against the native clpower.
set -euo pipefail
cd "$(dirname "$0")/.."

# What the checks need, unless test.sh has installed it already.
[[ -n ${VERTEXCALC_TEST_DEPS_INSTALLED:-} ]] || bash scripts/install-deps.sh --test

echo "== web: build"
cmake --preset web >/dev/null
cmake --build --preset web
cmake --build --preset web --target calc_vectors_wasm

echo "== web: WebAssembly against native"
cmake --preset portable-native >/dev/null
# clpower too: the browser tests check the page's clinic texts and CSV against
# it; write_fhir_documents for the check of the FHIR documents below.
cmake --build --preset portable-native --target calc_vectors clpower write_fhir_documents
bash tests/portable/compare.sh 20261215 200000 build/portable-native/tests/portable/calc_vectors -- \
    node build/web/web/calc_vectors_wasm.js

echo "== web: size budget"
# What a first visit transfers from a host that sends the build's brotli
# copies: the page, every file its service worker keeps (fetched as it
# installs) and the worker itself; each file once, as the worker asks again
# only with the validator of what the page has just loaded. The icons and
# screenshots only installing the app fetches are not counted. Checked at the
# end, so an overweight site still gets its other checks.
# The goal is 100 KB; the WebAssembly alone is about 102 KB brotli since the
# fit advises by published thresholds, reads what fitters write and checks
# FHIR references element by element, so the check holds the line where the
# site is today (134 KB) and reports the goal beside it.
goal=$((100 * 1024))
budget=$((140 * 1024))
total=0
site=build/web/site
while IFS= read -r file; do
    sent=$site/$file
    [[ -f $sent.br ]] && sent=$sent.br
    size=$(wc -c <"$sent")
    printf '%8d  %s\n' "$size" "${sent#"$site"/}"
    total=$((total + size))
done < <({ sed -n 's|^    "\./\(..*\)",$|\1|p' "$site/sw.js"; echo sw.js; })
printf '%8d  in all, brotli where made; the goal is %d, the limit %d\n' "$total" "$goal" "$budget"
over_budget=0
((total <= budget)) || over_budget=$((total - budget))

echo "== web: test tools"
(cd web && npm ci --no-audit --no-fund --loglevel=error)

echo "== web: FHIR documents against the R4 schema"
# Every test labelled fhir: the documents the calculation and clpower write,
# then validated. A plain build skips the validation while the validator is
# not installed; here it must run.
VERTEXCALC_FHIR_VALIDATOR_REQUIRED=1 ctest --test-dir build/portable-native -L '^fhir$' --output-on-failure \
    --no-tests=error

echo "== web: browser"
(cd web && node --test tests/*.test.mjs)
if ((over_budget > 0)); then
    echo "a first visit transfers $total bytes, $over_budget over the limit of $budget" >&2
    exit 1
fi
echo "web: every check passed"
