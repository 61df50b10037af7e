# SPDX-License-Identifier: MIT
"""Writes calc/numbers/unusable_code_points.h from Python's Unicode database.

The table holds every code point that cannot serve as a decimal separator
because of its general category: controls and format characters (invisible
or reordering the text), surrogates, marks (they join the character before
them), decimal digits of any script, and space and line separators.

    python3 calc/numbers/unusable_code_points.py > calc/numbers/unusable_code_points.h
    python3 calc/numbers/unusable_code_points.py check calc/numbers/unusable_code_points.h

`check` fails when the committed header is not what this Python writes, so
a Python with a newer Unicode database asks for the header to be written anew.
"""

import sys
import unicodedata

CATEGORIES = ("Cc", "Cf", "Cs", "Mn", "Mc", "Me", "Nd", "Zs", "Zl", "Zp")


def ranges():
    """Sorted, disjoint, non-adjacent [first, last] ranges with their categories."""
    found = []
    for code_point in range(0x110000):
        category = unicodedata.category(chr(code_point))
        if category not in CATEGORIES:
            continue
        if found and found[-1][1] == code_point - 1:
            first, _, categories = found[-1]
            if category not in categories:
                categories.append(category)
            found[-1] = (first, code_point, categories)
        else:
            found.append((code_point, code_point, [category]))
    return found


def header():
    table = ranges()
    lines = [
        "// SPDX-License-Identifier: MIT",
        "#pragma once",
        "",
        "#include <array>",
        "",
        "namespace vertexcalc {",
        "",
        "struct CodePointRange {",
        "    char32_t first;",
        "    char32_t last;",
        "};",
        "",
        f"// The code points of the general categories {' '.join(CATEGORIES)} in",
        f"// Unicode {unicodedata.unidata_version}, as sorted ranges that neither overlap nor touch.",
        "// Generated, and checked by the calc tests, with `python3 calc/numbers/unusable_code_points.py`.",
        f"inline constexpr std::array<CodePointRange, {len(table)}> kUnusableCodePoints{{{{",
    ]
    for first, last, categories in table:
        lines.append(f"    CodePointRange{{0x{first:06X}, 0x{last:06X}}},  // {' '.join(categories)}")
    lines += ["}};", "", "}  // namespace vertexcalc"]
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
