#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package and checks it: its control fields, its files, and
# an unpacked copy in a temporary root, whose clpower must run, whose manual
# page must cover every option with examples that hold, and whose desktop
# entry and AppStream metadata must validate.
set -euo pipefail
cd "$(dirname "$0")/.."

app_id=org.vertexcalc.VertexCalc

fail() {
    echo "test-package.sh: $*" >&2
    exit 1
}

# CPack finds the binaries to give dpkg-shlibdeps with file.
for tool in dpkg-deb dpkg-shlibdeps file desktop-file-validate appstreamcli groff; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh --test)"
done

cmake --preset release >/dev/null
cmake --build --preset release
rm -f build/release/vertexcalc_*.deb
cpack --preset package
debs=(build/release/vertexcalc_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one package, found: ${debs[*]}"
deb=${debs[0]}

echo "== control fields"
dpkg-deb --info "$deb" control
depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6widgets6 libqt6svg6 fonts-dejavu-core; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[[ $(dpkg-deb --field "$deb" Section) == science ]] || fail "Section is not science"

echo "== files"
contents=$(dpkg-deb --contents "$deb" | awk '{ print $NF }')
for path in \
    usr/bin/vertexcalc \
    usr/bin/clpower \
    usr/share/applications/$app_id.desktop \
    usr/share/metainfo/$app_id.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/$app_id.svg \
    usr/share/icons/hicolor/48x48/apps/$app_id.png \
    usr/share/man/man1/clpower.1.gz \
    usr/share/man/man1/vertexcalc.1.gz; do
    grep -Fqx "./$path" <<<"$contents" || fail "the package lacks /$path"
    echo "/$path"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
clpower=$root/usr/bin/clpower

echo "== the unpacked clpower"
[[ $("$clpower" -3 14) == -2.87907869481766 ]] || fail "clpower -3 14 gives the wrong power"
version=$(dpkg-deb --field "$deb" Version)
[[ $("$clpower" --version) == "clpower $version" ]] || fail "clpower --version is not $version"
echo "clpower -3 14 and --version give what they should"

echo "== version $version everywhere"
# A new version needs its release entry and its manual pages' footers.
grep -Fq "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the AppStream metadata has no release $version"
for page in "$root"/usr/share/man/man1/*.1.gz; do
    # grep reads to the end: with -q it would stop at the match and, under
    # pipefail, a page larger than one write of zcat would fail on SIGPIPE.
    zcat "$page" | grep -Ec "^\.TH .* \"vertexcalc $version\"" >/dev/null || fail "$(basename "$page") is not of vertexcalc $version"
done

echo "== manual pages"
for page in "$root"/usr/share/man/man1/*.1.gz; do
    warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
    [[ -z $warnings ]] || fail "$(basename "$page"): $warnings"
done
# Each option of the help has a tagged paragraph (.TP) of its own.
tags=$(zcat "$root/usr/share/man/man1/clpower.1.gz" | sed 's/\\-/-/g' | awk 'after_tp { print } { after_tp = ($0 == ".TP") }')
options=$("$clpower" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p')
[[ -n $options ]] || fail "no options found in clpower --help"
for option in $options; do
    grep -Eq -- "^\.BI? $option( |$)" <<<"$tags" || fail "clpower.1 does not describe $option"
done
echo "clpower.1 describes" $options
# Its examples, ".RB $ \" COMMAND\"" and then the output, must give that output.
examples=$(zcat "$root/usr/share/man/man1/clpower.1.gz" |
    sed -n '/^\.SH EXAMPLES/,/^\.fi/p' | sed '1,2d;$d' |
    sed -e 's/\\-/-/g' -e "s/\\\\(aq/'/g" -e 's/\\e/\\/g' -e 's/^\\&//')
command=""
expected=""
check_example() {
    [[ -n $command ]] || return 0
    actual=$(PATH="$root/usr/bin:$PATH" LC_ALL=C.UTF-8 bash -c "$command" 2>&1 || true)
    [[ $actual == "$expected" ]] || fail "clpower.1 example '$command' gives:"$'\n'"$actual"
}
while IFS= read -r line; do
    if [[ $line =~ ^\.RB\ \$\ \"\ (.*)\"$ ]]; then
        check_example
        command=${BASH_REMATCH[1]}
        expected=""
    else
        expected+=${expected:+$'\n'}$line
    fi
done <<<"$examples"
check_example
echo "its examples give what it shows"

echo "== desktop entry and AppStream metadata"
desktop=$root/usr/share/applications/$app_id.desktop
report=$(desktop-file-validate "$desktop")
[[ -z $report ]] || fail "desktop-file-validate: $report"
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ -x $root/usr/bin/$program ]] || fail "the desktop entry starts '$program', which the package lacks"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for file in scalable/apps/$icon.svg 48x48/apps/$icon.png; do
    [[ -f $root/usr/share/icons/hicolor/$file ]] || fail "the desktop entry's icon lacks hicolor/$file"
done
# A PNG's width and height are the big-endian words at bytes 16 and 20.
size=$(od -An -tu1 -j16 -N8 "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" | tr -s ' ')
[[ $size == " 0 0 0 48 0 0 0 48" ]] || fail "the 48x48 icon is not 48 by 48 pixels:$size"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"
# The whole tree, too: the metadata's launchable must be a desktop entry in it.
appstreamcli validate-tree --no-net "$root"

echo "== $deb is good"
