#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs two builds of calc_vectors on the same seeded cases and fails unless
# they print the same bytes.
#   compare.sh SEED COUNT REFERENCE -- COMMAND...
# REFERENCE is the build machine's calc_vectors; COMMAND runs the other
# build, under an emulator where it needs one.
set -euo pipefail

if [[ $# -lt 5 || $4 != -- ]]; then
    echo "usage: compare.sh SEED COUNT REFERENCE -- COMMAND..." >&2
    exit 2
fi
seed=$1
count=$2
reference=$3
shift 4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$reference" "$seed" "$count" >"$work/reference.txt"
"$@" "$seed" "$count" >"$work/other.txt"

lines=$(wc -l <"$work/reference.txt")
if [[ $lines -ne $count ]]; then
    echo "the reference wrote $lines lines for $count cases" >&2
    exit 1
fi
if ! cmp -s "$work/reference.txt" "$work/other.txt"; then
    diff "$work/reference.txt" "$work/other.txt" >"$work/diff.txt" || true
    echo "$(grep -c '^<' "$work/diff.txt" || true) of $count cases differ (< reference, > other):" >&2
    head -n 20 "$work/diff.txt" >&2
    exit 1
fi
echo "$count cases with seed $seed: identical"
