# SPDX-License-Identifier: MIT
"""Writes calc/numbers/unusable_code_points.h from Python's Unicode database.

Two tables by general category. The unseen code points: controls, format
characters (invisible or reordering the text), surrogates, and line and
paragraph separators; a message shows them escaped. The unusable ones,
which cannot serve as a decimal separator: the unseen ones, marks (they
join the character before them), decimal digits of any script, and spaces.

    python3 calc/numbers/unusable_code_points.py > calc/numbers/unusable_code_points.h
    python3 calc/numbers/unusable_code_points.py check calc/numbers/unusable_code_points.h

`check` fails when the committed header is not what this Python writes, so
a Python with a newer Unicode database asks for the header to be written anew.
"""

import sys
import unicodedata

UNSEEN = ("Cc", "Cf", "Cs", "Zl", "Zp")
UNUSABLE = UNSEEN + ("Mn", "Mc", "Me", "Nd", "Zs")


def ranges(categories):
    """Sorted, disjoint, non-adjacent [first, last] ranges with their categories."""
    found = []
    for code_point in range(0x110000):
        category = unicodedata.category(chr(code_point))
        if category not in categories:
            continue
        if found and found[-1][1] == code_point - 1:
            first, _, seen = found[-1]
            if category not in seen:
                seen.append(category)
            found[-1] = (first, code_point, seen)
        else:
            found.append((code_point, code_point, [category]))
    return found


def table(name, categories, purpose):
    found = ranges(categories)
    lines = [
        f"// The code points of the general categories {' '.join(categories)} in",
        f"// Unicode {unicodedata.unidata_version}, as sorted ranges that neither overlap nor touch:",
        f"// {purpose}.",
        f"inline constexpr std::array<CodePointRange, {len(found)}> {name}{{{{",
    ]
    for first, last, found_categories in found:
        lines.append(f"    CodePointRange{{0x{first:06X}, 0x{last:06X}}},  // {' '.join(found_categories)}")
    return lines + ["}};", ""]


def header():
    lines = [
        "// SPDX-License-Identifier: MIT",
        "#pragma once",
        "",
        "#include <algorithm>",
        "#include <array>",
        "#include <cstddef>",
        "",
        "namespace vertexcalc {",
        "",
        "// Generated, and checked by the calc tests, with `python3 calc/numbers/unusable_code_points.py`.",
        "",
        "struct CodePointRange {",
        "    char32_t first;",
        "    char32_t last;",
        "};",
        "",
        "// Whether one of the sorted `ranges` holds `c`.",
        "template <std::size_t N>",
        "constexpr bool Holds(const std::array<CodePointRange, N>& ranges, char32_t c) {",
        "    // The last range that starts at or before c is the only one that can hold it.",
        "    const auto after =",
        "        std::upper_bound(ranges.begin(), ranges.end(), c,",
        "                         [](char32_t value, const CodePointRange& range) { return value < range.first; });",
        "    return after != ranges.begin() && c <= (after - 1)->last;",
        "}",
        "",
    ]
    lines += table("kUnseenCodePoints", UNSEEN, "unseen, or moving or reordering the text")
    lines += table("kUnusableCodePoints", UNUSABLE, "no decimal separator")
    lines += ["}  // namespace vertexcalc"]
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) == 1:
        sys.stdout.write(header())
    elif len(sys.argv) == 3 and sys.argv[1] == "check":
        with open(sys.argv[2], encoding="utf-8") as committed:
            if committed.read() != header():
                sys.exit(f"{sys.argv[2]} is not the table of Unicode {unicodedata.unidata_version}: "
                         "write it anew with python3 calc/numbers/unusable_code_points.py")
        print(f"{sys.argv[2]} is the table of Unicode {unicodedata.unidata_version}")
    else:
        sys.exit("usage: unusable_code_points.py [check HEADER]")


if __name__ == "__main__":
    main()
