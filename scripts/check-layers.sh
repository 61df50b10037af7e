#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a file of the calculation includes a header of a higher layer
# (arith < numbers < optics < requests), a front end (cli/, ui/, web/) or Qt.
# The build's include folders refuse such an include in a layer's own
# sources, but not in a header that only a higher layer's sources include;
# this covers both. Finds the sources itself, so it also works in a source
# archive without git.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(arith numbers optics requests)
declare -A rank_of
for i in "${!layers[@]}"; do
    rank_of[${layers[i]}]=$i
done

include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]*)[>"]'
refused=0
refuse() {
    echo "$1" >&2
    refused=1
}

while IFS= read -r -d '' file; do
    file=${file#./}
    layer=${file#calc/}
    layer=${layer%%/*}
    own_rank=${rank_of[$layer]:-}
    if [[ $file != calc/*/* || -z $own_rank ]]; then
        refuse "$file: not in a layer of the calculation (calc/arith, calc/numbers, calc/optics, calc/requests)"
        continue
    fi
    allowed=$(printf 'calc/%s, ' "${layers[@]:0:own_rank+1}")
    allowed=${allowed%, }
    line_number=0
    while IFS= read -r line || [[ -n $line ]]; do
        line_number=$((line_number + 1))
        [[ $line =~ $include_pattern ]] || continue
        delimiter=${BASH_REMATCH[1]}
        header=${BASH_REMATCH[2]}
        if [[ $delimiter == '<' ]]; then
            include="#include <$header>"
        else
            include="#include \"$header\""
        fi
        where="$file:$line_number: $include"
        case $header in
            calc/*/*)
                target=${header#calc/}
                target=${target%%/*}
                target_rank=${rank_of[$target]:-}
                if [[ -z $target_rank ]]; then
                    refuse "$where: calc/$target is not a layer; $layer may include only: $allowed"
                elif ((target_rank > own_rank)); then
                    refuse "$where: $target is a higher layer than $layer, which may include only: $allowed"
                fi
                ;;
            cli/* | ui/* | web/*)
                refuse "$where: the calculation does not include the front ends (cli, ui, web)"
                ;;
            Q* | q*.h)
                refuse "$where: the calculation does not use Qt"
                ;;
            *)
                if [[ $delimiter == '"' ]]; then
                    refuse "$where: name a header of the calculation as \"calc/LAYER/NAME.h\"; $layer may include only: $allowed"
                fi
                ;;
        esac
    done <"$file"
done < <(find ./calc -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.cpp.in' -o -name '*.h.in' \) -print0 | sort -z)

exit "$refused"
