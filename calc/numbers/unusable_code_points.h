// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace vertexcalc {

// Generated, and checked by the calc tests, with `python3 calc/numbers/unusable_code_points.py`.

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Whether one of the sorted `ranges` holds `c`.
template <std::size_t N>
constexpr bool Holds(const std::array<CodePointRange, N>& ranges, char32_t c) {
    // The last range that starts at or before c is the only one that can hold it.
    const auto after =
        std::upper_bound(ranges.begin(), ranges.end(), c,
                         [](char32_t value, const CodePointRange& range) { return value < range.first; });
    return after != ranges.begin() && c <= (after - 1)->last;
}

// The code points of the general categories Cc Cf Cs Zl Zp in
// Unicode 14.0.0, as sorted ranges that neither overlap nor touch:
// unseen, or moving or reordering the text.
inline constexpr std::array<CodePointRange, 24> kUnseenCodePoints{{
    CodePointRange{0x000000, 0x00001F},  // Cc
    CodePointRange{0x00007F, 0x00009F},  // Cc
    CodePointRange{0x0000AD, 0x0000AD},  // Cf
    CodePointRange{0x000600, 0x000605},  // Cf
    CodePointRange{0x00061C, 0x00061C},  // Cf
    CodePointRange{0x0006DD, 0x0006DD},  // Cf
    CodePointRange{0x00070F, 0x00070F},  // Cf
    CodePointRange{0x000890, 0x000891},  // Cf
    CodePointRange{0x0008E2, 0x0008E2},  // Cf
    CodePointRange{0x00180E, 0x00180E},  // Cf
    CodePointRange{0x00200B, 0x00200F},  // Cf
    CodePointRange{0x002028, 0x00202E},  // Zl Zp Cf
    CodePointRange{0x002060, 0x002064},  // Cf
    CodePointRange{0x002066, 0x00206F},  // Cf
    CodePointRange{0x00D800, 0x00DFFF},  // Cs
    CodePointRange{0x00FEFF, 0x00FEFF},  // Cf
    CodePointRange{0x00FFF9, 0x00FFFB},  // Cf
    CodePointRange{0x0110BD, 0x0110BD},  // Cf
    CodePointRange{0x0110CD, 0x0110CD},  // Cf
    CodePointRange{0x013430, 0x013438},  // Cf
    CodePointRange{0x01BCA0, 0x01BCA3},  // Cf
    CodePointRange{0x01D173, 0x01D17A},  // Cf
    CodePointRange{0x0E0001, 0x0E0001},  // Cf
    CodePointRange{0x0E0020, 0x0E007F},  // Cf
}};

// The code points of the general categories Cc Cf Cs Zl Zp Mn Mc Me Nd Zs in
// Unicode 14.0.0, as sorted ranges that neither overlap nor touch:
// no decimal separator.
inline constexpr std::array<CodePointRange, 370> kUnusableCodePoints{{
    CodePointRange{0x000000, 0x000020},  // Cc Zs
    CodePointRange{0x000030, 0x000039},  // Nd
    CodePointRange{0x00007F, 0x0000A0},  // Cc Zs
    CodePointRange{0x0000AD, 0x0000AD},  // Cf
    CodePointRange{0x000300, 0x00036F},  // Mn
    CodePointRange{0x000483, 0x000489},  // Mn Me
    CodePointRange{0x000591, 0x0005BD},  // Mn
    CodePointRange{0x0005BF, 0x0005BF},  // Mn
    CodePointRange{0x0005C1, 0x0005C2},  // Mn
    CodePointRange{0x0005C4, 0x0005C5},  // Mn
    CodePointRange{0x0005C7, 0x0005C7},  // Mn
    CodePointRange{0x000600, 0x000605},  // Cf
    CodePointRange{0x000610, 0x00061A},  // Mn
    CodePointRange{0x00061C, 0x00061C},  // Cf
    CodePointRange{0x00064B, 0x000669},  // Mn Nd
    CodePointRange{0x000670, 0x000670},  // Mn
    CodePointRange{0x0006D6, 0x0006DD},  // Mn Cf
    CodePointRange{0x0006DF, 0x0006E4},  // Mn
    CodePointRange{0x0006E7, 0x0006E8},  // Mn
    CodePointRange{0x0006EA, 0x0006ED},  // Mn
    CodePointRange{0x0006F0, 0x0006F9},  // Nd
    CodePointRange{0x00070F, 0x00070F},  // Cf
    CodePointRange{0x000711, 0x000711},  // Mn
    CodePointRange{0x000730, 0x00074A},  // Mn
    CodePointRange{0x0007A6, 0x0007B0},  // Mn
    CodePointRange{0x0007C0, 0x0007C9},  // Nd
    CodePointRange{0x0007EB, 0x0007F3},  // Mn
    CodePointRange{0x0007FD, 0x0007FD},  // Mn
    CodePointRange{0x000816, 0x000819},  // Mn
    CodePointRange{0x00081B, 0x000823},  // Mn
    CodePointRange{0x000825, 0x000827},  // Mn
    CodePointRange{0x000829, 0x00082D},  // Mn
    CodePointRange{0x000859, 0x00085B},  // Mn
    CodePointRange{0x000890, 0x000891},  // Cf
    CodePointRange{0x000898, 0x00089F},  // Mn
    CodePointRange{0x0008CA, 0x000903},  // Mn Cf Mc
    CodePointRange{0x00093A, 0x00093C},  // Mn Mc
    CodePointRange{0x00093E, 0x00094F},  // Mc Mn
    CodePointRange{0x000951, 0x000957},  // Mn
    CodePointRange{0x000962, 0x000963},  // Mn
    CodePointRange{0x000966, 0x00096F},  // Nd
    CodePointRange{0x000981, 0x000983},  // Mn Mc
    CodePointRange{0x0009BC, 0x0009BC},  // Mn
    CodePointRange{0x0009BE, 0x0009C4},  // Mc Mn
    CodePointRange{0x0009C7, 0x0009C8},  // Mc
    CodePointRange{0x0009CB, 0x0009CD},  // Mc Mn
    CodePointRange{0x0009D7, 0x0009D7},  // Mc
    CodePointRange{0x0009E2, 0x0009E3},  // Mn
    CodePointRange{0x0009E6, 0x0009EF},  // Nd
    CodePointRange{0x0009FE, 0x0009FE},  // Mn
    CodePointRange{0x000A01, 0x000A03},  // Mn Mc
    CodePointRange{0x000A3C, 0x000A3C},  // Mn
    CodePointRange{0x000A3E, 0x000A42},  // Mc Mn
    CodePointRange{0x000A47, 0x000A48},  // Mn
    CodePointRange{0x000A4B, 0x000A4D},  // Mn
    CodePointRange{0x000A51, 0x000A51},  // Mn
    CodePointRange{0x000A66, 0x000A71},  // Nd Mn
    CodePointRange{0x000A75, 0x000A75},  // Mn
    CodePointRange{0x000A81, 0x000A83},  // Mn Mc
    CodePointRange{0x000ABC, 0x000ABC},  // Mn
    CodePointRange{0x000ABE, 0x000AC5},  // Mc Mn
    CodePointRange{0x000AC7, 0x000AC9},  // Mn Mc
    CodePointRange{0x000ACB, 0x000ACD},  // Mc Mn
    CodePointRange{0x000AE2, 0x000AE3},  // Mn
    CodePointRange{0x000AE6, 0x000AEF},  // Nd
    CodePointRange{0x000AFA, 0x000AFF},  // Mn
    CodePointRange{0x000B01, 0x000B03},  // Mn Mc
    CodePointRange{0x000B3C, 0x000B3C},  // Mn
    CodePointRange{0x000B3E, 0x000B44},  // Mc Mn
    CodePointRange{0x000B47, 0x000B48},  // Mc
    CodePointRange{0x000B4B, 0x000B4D},  // Mc Mn
    CodePointRange{0x000B55, 0x000B57},  // Mn Mc
    CodePointRange{0x000B62, 0x000B63},  // Mn
    CodePointRange{0x000B66, 0x000B6F},  // Nd
    CodePointRange{0x000B82, 0x000B82},  // Mn
    CodePointRange{0x000BBE, 0x000BC2},  // Mc Mn
    CodePointRange{0x000BC6, 0x000BC8},  // Mc
    CodePointRange{0x000BCA, 0x000BCD},  // Mc Mn
    CodePointRange{0x000BD7, 0x000BD7},  // Mc
    CodePointRange{0x000BE6, 0x000BEF},  // Nd
    CodePointRange{0x000C00, 0x000C04},  // Mn Mc
    CodePointRange{0x000C3C, 0x000C3C},  // Mn
    CodePointRange{0x000C3E, 0x000C44},  // Mn Mc
    CodePointRange{0x000C46, 0x000C48},  // Mn
    CodePointRange{0x000C4A, 0x000C4D},  // Mn
    CodePointRange{0x000C55, 0x000C56},  // Mn
    CodePointRange{0x000C62, 0x000C63},  // Mn
    CodePointRange{0x000C66, 0x000C6F},  // Nd
    CodePointRange{0x000C81, 0x000C83},  // Mn Mc
    CodePointRange{0x000CBC, 0x000CBC},  // Mn
    CodePointRange{0x000CBE, 0x000CC4},  // Mc Mn
    CodePointRange{0x000CC6, 0x000CC8},  // Mn Mc
    CodePointRange{0x000CCA, 0x000CCD},  // Mc Mn
    CodePointRange{0x000CD5, 0x000CD6},  // Mc
    CodePointRange{0x000CE2, 0x000CE3},  // Mn
    CodePointRange{0x000CE6, 0x000CEF},  // Nd
    CodePointRange{0x000D00, 0x000D03},  // Mn Mc
    CodePointRange{0x000D3B, 0x000D3C},  // Mn
    CodePointRange{0x000D3E, 0x000D44},  // Mc Mn
    CodePointRange{0x000D46, 0x000D48},  // Mc
    CodePointRange{0x000D4A, 0x000D4D},  // Mc Mn
    CodePointRange{0x000D57, 0x000D57},  // Mc
    CodePointRange{0x000D62, 0x000D63},  // Mn
    CodePointRange{0x000D66, 0x000D6F},  // Nd
    CodePointRange{0x000D81, 0x000D83},  // Mn Mc
    CodePointRange{0x000DCA, 0x000DCA},  // Mn
    CodePointRange{0x000DCF, 0x000DD4},  // Mc Mn
    CodePointRange{0x000DD6, 0x000DD6},  // Mn
    CodePointRange{0x000DD8, 0x000DDF},  // Mc
    CodePointRange{0x000DE6, 0x000DEF},  // Nd
    CodePointRange{0x000DF2, 0x000DF3},  // Mc
    CodePointRange{0x000E31, 0x000E31},  // Mn
    CodePointRange{0x000E34, 0x000E3A},  // Mn
    CodePointRange{0x000E47, 0x000E4E},  // Mn
    CodePointRange{0x000E50, 0x000E59},  // Nd
    CodePointRange{0x000EB1, 0x000EB1},  // Mn
    CodePointRange{0x000EB4, 0x000EBC},  // Mn
    CodePointRange{0x000EC8, 0x000ECD},  // Mn
    CodePointRange{0x000ED0, 0x000ED9},  // Nd
    CodePointRange{0x000F18, 0x000F19},  // Mn
    CodePointRange{0x000F20, 0x000F29},  // Nd
    CodePointRange{0x000F35, 0x000F35},  // Mn
    CodePointRange{0x000F37, 0x000F37},  // Mn
    CodePointRange{0x000F39, 0x000F39},  // Mn
    CodePointRange{0x000F3E, 0x000F3F},  // Mc
    CodePointRange{0x000F71, 0x000F84},  // Mn Mc
    CodePointRange{0x000F86, 0x000F87},  // Mn
    CodePointRange{0x000F8D, 0x000F97},  // Mn
    CodePointRange{0x000F99, 0x000FBC},  // Mn
    CodePointRange{0x000FC6, 0x000FC6},  // Mn
    CodePointRange{0x00102B, 0x00103E},  // Mc Mn
    CodePointRange{0x001040, 0x001049},  // Nd
    CodePointRange{0x001056, 0x001059},  // Mc Mn
    CodePointRange{0x00105E, 0x001060},  // Mn
    CodePointRange{0x001062, 0x001064},  // Mc
    CodePointRange{0x001067, 0x00106D},  // Mc
    CodePointRange{0x001071, 0x001074},  // Mn
    CodePointRange{0x001082, 0x00108D},  // Mn Mc
    CodePointRange{0x00108F, 0x00109D},  // Mc Nd Mn
    CodePointRange{0x00135D, 0x00135F},  // Mn
    CodePointRange{0x001680, 0x001680},  // Zs
    CodePointRange{0x001712, 0x001715},  // Mn Mc
    CodePointRange{0x001732, 0x001734},  // Mn Mc
    CodePointRange{0x001752, 0x001753},  // Mn
    CodePointRange{0x001772, 0x001773},  // Mn
    CodePointRange{0x0017B4, 0x0017D3},  // Mn Mc
    CodePointRange{0x0017DD, 0x0017DD},  // Mn
    CodePointRange{0x0017E0, 0x0017E9},  // Nd
    CodePointRange{0x00180B, 0x001819},  // Mn Cf Nd
    CodePointRange{0x001885, 0x001886},  // Mn
    CodePointRange{0x0018A9, 0x0018A9},  // Mn
    CodePointRange{0x001920, 0x00192B},  // Mn Mc
    CodePointRange{0x001930, 0x00193B},  // Mc Mn
    CodePointRange{0x001946, 0x00194F},  // Nd
    CodePointRange{0x0019D0, 0x0019D9},  // Nd
    CodePointRange{0x001A17, 0x001A1B},  // Mn Mc
    CodePointRange{0x001A55, 0x001A5E},  // Mc Mn
    CodePointRange{0x001A60, 0x001A7C},  // Mn Mc
    CodePointRange{0x001A7F, 0x001A89},  // Mn Nd
    CodePointRange{0x001A90, 0x001A99},  // Nd
    CodePointRange{0x001AB0, 0x001ACE},  // Mn Me
    CodePointRange{0x001B00, 0x001B04},  // Mn Mc
    CodePointRange{0x001B34, 0x001B44},  // Mn Mc
    CodePointRange{0x001B50, 0x001B59},  // Nd
    CodePointRange{0x001B6B, 0x001B73},  // Mn
    CodePointRange{0x001B80, 0x001B82},  // Mn Mc
    CodePointRange{0x001BA1, 0x001BAD},  // Mc Mn
    CodePointRange{0x001BB0, 0x001BB9},  // Nd
    CodePointRange{0x001BE6, 0x001BF3},  // Mn Mc
    CodePointRange{0x001C24, 0x001C37},  // Mc Mn
    CodePointRange{0x001C40, 0x001C49},  // Nd
    CodePointRange{0x001C50, 0x001C59},  // Nd
    CodePointRange{0x001CD0, 0x001CD2},  // Mn
    CodePointRange{0x001CD4, 0x001CE8},  // Mn Mc
    CodePointRange{0x001CED, 0x001CED},  // Mn
    CodePointRange{0x001CF4, 0x001CF4},  // Mn
    CodePointRange{0x001CF7, 0x001CF9},  // Mc Mn
    CodePointRange{0x001DC0, 0x001DFF},  // Mn
    CodePointRange{0x002000, 0x00200F},  // Zs Cf
    CodePointRange{0x002028, 0x00202F},  // Zl Zp Cf Zs
    CodePointRange{0x00205F, 0x002064},  // Zs Cf
    CodePointRange{0x002066, 0x00206F},  // Cf
    CodePointRange{0x0020D0, 0x0020F0},  // Mn Me
    CodePointRange{0x002CEF, 0x002CF1},  // Mn
    CodePointRange{0x002D7F, 0x002D7F},  // Mn
    CodePointRange{0x002DE0, 0x002DFF},  // Mn
    CodePointRange{0x003000, 0x003000},  // Zs
    CodePointRange{0x00302A, 0x00302F},  // Mn Mc
    CodePointRange{0x003099, 0x00309A},  // Mn
    CodePointRange{0x00A620, 0x00A629},  // Nd
    CodePointRange{0x00A66F, 0x00A672},  // Mn Me
    CodePointRange{0x00A674, 0x00A67D},  // Mn
    CodePointRange{0x00A69E, 0x00A69F},  // Mn
    CodePointRange{0x00A6F0, 0x00A6F1},  // Mn
    CodePointRange{0x00A802, 0x00A802},  // Mn
    CodePointRange{0x00A806, 0x00A806},  // Mn
    CodePointRange{0x00A80B, 0x00A80B},  // Mn
    CodePointRange{0x00A823, 0x00A827},  // Mc Mn
    CodePointRange{0x00A82C, 0x00A82C},  // Mn
    CodePointRange{0x00A880, 0x00A881},  // Mc
    CodePointRange{0x00A8B4, 0x00A8C5},  // Mc Mn
    CodePointRange{0x00A8D0, 0x00A8D9},  // Nd
    CodePointRange{0x00A8E0, 0x00A8F1},  // Mn
    CodePointRange{0x00A8FF, 0x00A909},  // Mn Nd
    CodePointRange{0x00A926, 0x00A92D},  // Mn
    CodePointRange{0x00A947, 0x00A953},  // Mn Mc
    CodePointRange{0x00A980, 0x00A983},  // Mn Mc
    CodePointRange{0x00A9B3, 0x00A9C0},  // Mn Mc
    CodePointRange{0x00A9D0, 0x00A9D9},  // Nd
    CodePointRange{0x00A9E5, 0x00A9E5},  // Mn
    CodePointRange{0x00A9F0, 0x00A9F9},  // Nd
    CodePointRange{0x00AA29, 0x00AA36},  // Mn Mc
    CodePointRange{0x00AA43, 0x00AA43},  // Mn
    CodePointRange{0x00AA4C, 0x00AA4D},  // Mn Mc
    CodePointRange{0x00AA50, 0x00AA59},  // Nd
    CodePointRange{0x00AA7B, 0x00AA7D},  // Mc Mn
    CodePointRange{0x00AAB0, 0x00AAB0},  // Mn
    CodePointRange{0x00AAB2, 0x00AAB4},  // Mn
    CodePointRange{0x00AAB7, 0x00AAB8},  // Mn
    CodePointRange{0x00AABE, 0x00AABF},  // Mn
    CodePointRange{0x00AAC1, 0x00AAC1},  // Mn
    CodePointRange{0x00AAEB, 0x00AAEF},  // Mc Mn
    CodePointRange{0x00AAF5, 0x00AAF6},  // Mc Mn
    CodePointRange{0x00ABE3, 0x00ABEA},  // Mc Mn
    CodePointRange{0x00ABEC, 0x00ABED},  // Mc Mn
    CodePointRange{0x00ABF0, 0x00ABF9},  // Nd
    CodePointRange{0x00D800, 0x00DFFF},  // Cs
    CodePointRange{0x00FB1E, 0x00FB1E},  // Mn
    CodePointRange{0x00FE00, 0x00FE0F},  // Mn
    CodePointRange{0x00FE20, 0x00FE2F},  // Mn
    CodePointRange{0x00FEFF, 0x00FEFF},  // Cf
    CodePointRange{0x00FF10, 0x00FF19},  // Nd
    CodePointRange{0x00FFF9, 0x00FFFB},  // Cf
    CodePointRange{0x0101FD, 0x0101FD},  // Mn
    CodePointRange{0x0102E0, 0x0102E0},  // Mn
    CodePointRange{0x010376, 0x01037A},  // Mn
    CodePointRange{0x0104A0, 0x0104A9},  // Nd
    CodePointRange{0x010A01, 0x010A03},  // Mn
    CodePointRange{0x010A05, 0x010A06},  // Mn
    CodePointRange{0x010A0C, 0x010A0F},  // Mn
    CodePointRange{0x010A38, 0x010A3A},  // Mn
    CodePointRange{0x010A3F, 0x010A3F},  // Mn
    CodePointRange{0x010AE5, 0x010AE6},  // Mn
    CodePointRange{0x010D24, 0x010D27},  // Mn
    CodePointRange{0x010D30, 0x010D39},  // Nd
    CodePointRange{0x010EAB, 0x010EAC},  // Mn
    CodePointRange{0x010F46, 0x010F50},  // Mn
    CodePointRange{0x010F82, 0x010F85},  // Mn
    CodePointRange{0x011000, 0x011002},  // Mc Mn
    CodePointRange{0x011038, 0x011046},  // Mn
    CodePointRange{0x011066, 0x011070},  // Nd Mn
    CodePointRange{0x011073, 0x011074},  // Mn
    CodePointRange{0x01107F, 0x011082},  // Mn Mc
    CodePointRange{0x0110B0, 0x0110BA},  // Mc Mn
    CodePointRange{0x0110BD, 0x0110BD},  // Cf
    CodePointRange{0x0110C2, 0x0110C2},  // Mn
    CodePointRange{0x0110CD, 0x0110CD},  // Cf
    CodePointRange{0x0110F0, 0x0110F9},  // Nd
    CodePointRange{0x011100, 0x011102},  // Mn
    CodePointRange{0x011127, 0x011134},  // Mn Mc
    CodePointRange{0x011136, 0x01113F},  // Nd
    CodePointRange{0x011145, 0x011146},  // Mc
    CodePointRange{0x011173, 0x011173},  // Mn
    CodePointRange{0x011180, 0x011182},  // Mn Mc
    CodePointRange{0x0111B3, 0x0111C0},  // Mc Mn
    CodePointRange{0x0111C9, 0x0111CC},  // Mn
    CodePointRange{0x0111CE, 0x0111D9},  // Mc Mn Nd
    CodePointRange{0x01122C, 0x011237},  // Mc Mn
    CodePointRange{0x01123E, 0x01123E},  // Mn
    CodePointRange{0x0112DF, 0x0112EA},  // Mn Mc
    CodePointRange{0x0112F0, 0x0112F9},  // Nd
    CodePointRange{0x011300, 0x011303},  // Mn Mc
    CodePointRange{0x01133B, 0x01133C},  // Mn
    CodePointRange{0x01133E, 0x011344},  // Mc Mn
    CodePointRange{0x011347, 0x011348},  // Mc
    CodePointRange{0x01134B, 0x01134D},  // Mc
    CodePointRange{0x011357, 0x011357},  // Mc
    CodePointRange{0x011362, 0x011363},  // Mc
    CodePointRange{0x011366, 0x01136C},  // Mn
    CodePointRange{0x011370, 0x011374},  // Mn
    CodePointRange{0x011435, 0x011446},  // Mc Mn
    CodePointRange{0x011450, 0x011459},  // Nd
    CodePointRange{0x01145E, 0x01145E},  // Mn
    CodePointRange{0x0114B0, 0x0114C3},  // Mc Mn
    CodePointRange{0x0114D0, 0x0114D9},  // Nd
    CodePointRange{0x0115AF, 0x0115B5},  // Mc Mn
    CodePointRange{0x0115B8, 0x0115C0},  // Mc Mn
    CodePointRange{0x0115DC, 0x0115DD},  // Mn
    CodePointRange{0x011630, 0x011640},  // Mc Mn
    CodePointRange{0x011650, 0x011659},  // Nd
    CodePointRange{0x0116AB, 0x0116B7},  // Mn Mc
    CodePointRange{0x0116C0, 0x0116C9},  // Nd
    CodePointRange{0x01171D, 0x01172B},  // Mn Mc
    CodePointRange{0x011730, 0x011739},  // Nd
    CodePointRange{0x01182C, 0x01183A},  // Mc Mn
    CodePointRange{0x0118E0, 0x0118E9},  // Nd
    CodePointRange{0x011930, 0x011935},  // Mc
    CodePointRange{0x011937, 0x011938},  // Mc
    CodePointRange{0x01193B, 0x01193E},  // Mn Mc
    CodePointRange{0x011940, 0x011940},  // Mc
    CodePointRange{0x011942, 0x011943},  // Mc Mn
    CodePointRange{0x011950, 0x011959},  // Nd
    CodePointRange{0x0119D1, 0x0119D7},  // Mc Mn
    CodePointRange{0x0119DA, 0x0119E0},  // Mn Mc
    CodePointRange{0x0119E4, 0x0119E4},  // Mc
    CodePointRange{0x011A01, 0x011A0A},  // Mn
    CodePointRange{0x011A33, 0x011A39},  // Mn Mc
    CodePointRange{0x011A3B, 0x011A3E},  // Mn
    CodePointRange{0x011A47, 0x011A47},  // Mn
    CodePointRange{0x011A51, 0x011A5B},  // Mn Mc
    CodePointRange{0x011A8A, 0x011A99},  // Mn Mc
    CodePointRange{0x011C2F, 0x011C36},  // Mc Mn
    CodePointRange{0x011C38, 0x011C3F},  // Mn Mc
    CodePointRange{0x011C50, 0x011C59},  // Nd
    CodePointRange{0x011C92, 0x011CA7},  // Mn
    CodePointRange{0x011CA9, 0x011CB6},  // Mc Mn
    CodePointRange{0x011D31, 0x011D36},  // Mn
    CodePointRange{0x011D3A, 0x011D3A},  // Mn
    CodePointRange{0x011D3C, 0x011D3D},  // Mn
    CodePointRange{0x011D3F, 0x011D45},  // Mn
    CodePointRange{0x011D47, 0x011D47},  // Mn
    CodePointRange{0x011D50, 0x011D59},  // Nd
    CodePointRange{0x011D8A, 0x011D8E},  // Mc
    CodePointRange{0x011D90, 0x011D91},  // Mn
    CodePointRange{0x011D93, 0x011D97},  // Mc Mn
    CodePointRange{0x011DA0, 0x011DA9},  // Nd
    CodePointRange{0x011EF3, 0x011EF6},  // Mn Mc
    CodePointRange{0x013430, 0x013438},  // Cf
    CodePointRange{0x016A60, 0x016A69},  // Nd
    CodePointRange{0x016AC0, 0x016AC9},  // Nd
    CodePointRange{0x016AF0, 0x016AF4},  // Mn
    CodePointRange{0x016B30, 0x016B36},  // Mn
    CodePointRange{0x016B50, 0x016B59},  // Nd
    CodePointRange{0x016F4F, 0x016F4F},  // Mn
    CodePointRange{0x016F51, 0x016F87},  // Mc
    CodePointRange{0x016F8F, 0x016F92},  // Mn
    CodePointRange{0x016FE4, 0x016FE4},  // Mn
    CodePointRange{0x016FF0, 0x016FF1},  // Mc
    CodePointRange{0x01BC9D, 0x01BC9E},  // Mn
    CodePointRange{0x01BCA0, 0x01BCA3},  // Cf
    CodePointRange{0x01CF00, 0x01CF2D},  // Mn
    CodePointRange{0x01CF30, 0x01CF46},  // Mn
    CodePointRange{0x01D165, 0x01D169},  // Mc Mn
    CodePointRange{0x01D16D, 0x01D182},  // Mc Cf Mn
    CodePointRange{0x01D185, 0x01D18B},  // Mn
    CodePointRange{0x01D1AA, 0x01D1AD},  // Mn
    CodePointRange{0x01D242, 0x01D244},  // Mn
    CodePointRange{0x01D7CE, 0x01D7FF},  // Nd
    CodePointRange{0x01DA00, 0x01DA36},  // Mn
    CodePointRange{0x01DA3B, 0x01DA6C},  // Mn
    CodePointRange{0x01DA75, 0x01DA75},  // Mn
    CodePointRange{0x01DA84, 0x01DA84},  // Mn
    CodePointRange{0x01DA9B, 0x01DA9F},  // Mn
    CodePointRange{0x01DAA1, 0x01DAAF},  // Mn
    CodePointRange{0x01E000, 0x01E006},  // Mn
    CodePointRange{0x01E008, 0x01E018},  // Mn
    CodePointRange{0x01E01B, 0x01E021},  // Mn
    CodePointRange{0x01E023, 0x01E024},  // Mn
    CodePointRange{0x01E026, 0x01E02A},  // Mn
    CodePointRange{0x01E130, 0x01E136},  // Mn
    CodePointRange{0x01E140, 0x01E149},  // Nd
    CodePointRange{0x01E2AE, 0x01E2AE},  // Mn
    CodePointRange{0x01E2EC, 0x01E2F9},  // Mn Nd
    CodePointRange{0x01E8D0, 0x01E8D6},  // Mn
    CodePointRange{0x01E944, 0x01E94A},  // Mn
    CodePointRange{0x01E950, 0x01E959},  // Nd
    CodePointRange{0x01FBF0, 0x01FBF9},  // Nd
    CodePointRange{0x0E0001, 0x0E0001},  // Cf
    CodePointRange{0x0E0020, 0x0E007F},  // Cf
    CodePointRange{0x0E0100, 0x0E01EF},  // Mn
}};

}  // namespace vertexcalc
