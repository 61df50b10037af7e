// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "calc/arith/extended.h"

namespace vertexcalc {

// sin d° for whole degrees d = 0 .. 90, each the extended value nearest to
// the exact sine; cos d° is sin (90 - d)°. Generated, and checked by the
// calc tests, with `python3 tests/optics/clinic_model.py sines`.
inline constexpr std::array<Extended, 91> kSineOfDegrees{{
    Extended{0x0000, 0x0000000000000000},  // sin 0
    Extended{0x3FF9, 0x8EF8595C4EE8F2B0},  // sin 1
    Extended{0x3FFA, 0x8EF2C64FBEE13AD4},  // sin 2
    Extended{0x3FFA, 0xD65E3A477E486DCB},  // sin 3
    Extended{0x3FFB, 0x8EDC7B6B52893F0B},  // sin 4
    Extended{0x3FFB, 0xB27EB5C61408146F},  // sin 5
    Extended{0x3FFB, 0xD61304D9E2BB6052},  // sin 6
    Extended{0x3FFB, 0xF996A2627B169AE4},  // sin 7
    Extended{0x3FFC, 0x8E8364B46CF0C9CE},  // sin 8
    Extended{0x3FFC, 0xA0305B3D429BA804},  // sin 9
    Extended{0x3FFC, 0xB1D0D3F05B9C4D17},  // sin 10
    Extended{0x3FFC, 0xC3636EEBB3127A52},  // sin 11
    Extended{0x3FFC, 0xD4E6CD6212C7AE6C},  // sin 12
    Extended{0x3FFC, 0xE65991B66E33A673},  // sin 13
    Extended{0x3FFC, 0xF7BA5F9725C8E5D8},  // sin 14
    Extended{0x3FFD, 0x8483EE0C9834834C},  // sin 15
    Extended{0x3FFD, 0x8D2056E994714B38},  // sin 16
    Extended{0x3FFD, 0x95B1BE7C1EAE3A0E},  // sin 17
    Extended{0x3FFD, 0x9E3779B97F4A7C16},  // sin 18
    Extended{0x3FFD, 0xA6B0DE80066EDB82},  // sin 19
    Extended{0x3FFD, 0xAF1D43A4505FAAE7},  // sin 20
    Extended{0x3FFD, 0xB77C00FE7699E0BD},  // sin 21
    Extended{0x3FFD, 0xBFCC6F772CB40AFA},  // sin 22
    Extended{0x3FFD, 0xC80DE914C7FD55AA},  // sin 23
    Extended{0x3FFD, 0xD03FC90830D687ED},  // sin 24
    Extended{0x3FFD, 0xD8616BB9BCC29744},  // sin 25
    Extended{0x3FFD, 0xE0722ED5F02E41F6},  // sin 26
    Extended{0x3FFD, 0xE871715A26F00623},  // sin 27
    Extended{0x3FFD, 0xF05E93A12283C3B3},  // sin 28
    Extended{0x3FFD, 0xF838F76F7D0763C1},  // sin 29
    Extended{0x3FFE, 0x8000000000000000},  // sin 30
    Extended{0x3FFE, 0x83D98907EEF89BEE},  // sin 31
    Extended{0x3FFE, 0x87A8C9F566E953D6},  // sin 32
    Extended{0x3FFE, 0x8B6D76BB83B8E7DA},  // sin 33
    Extended{0x3FFE, 0x8F2744208FE8929E},  // sin 34
    Extended{0x3FFE, 0x92D5E7C3E24BC370},  // sin 35
    Extended{0x3FFE, 0x96791823AAD2EF6E},  // sin 36
    Extended{0x3FFE, 0x9A108CA2ADF5B0E8},  // sin 37
    Extended{0x3FFE, 0x9D9BFD8DEE49C722},  // sin 38
    Extended{0x3FFE, 0xA11B242243D5EC73},  // sin 39
    Extended{0x3FFE, 0xA48DBA91E0B0E55D},  // sin 40
    Extended{0x3FFE, 0xA7F37C09C27EA0A5},  // sin 41
    Extended{0x3FFE, 0xAB4C24B7105EBE4A},  // sin 42
    Extended{0x3FFE, 0xAE9771CC64E159B9},  // sin 43
    Extended{0x3FFE, 0xB1D5218703988258},  // sin 44
    Extended{0x3FFE, 0xB504F333F9DE6484},  // sin 45
    Extended{0x3FFE, 0xB826A7352A69C438},  // sin 46
    Extended{0x3FFE, 0xBB39FF06434C11B1},  // sin 47
    Extended{0x3FFE, 0xBE3EBD419DF60F58},  // sin 48
    Extended{0x3FFE, 0xC134A5A508E1B6D7},  // sin 49
    Extended{0x3FFE, 0xC41B7D167A81C991},  // sin 50
    Extended{0x3FFE, 0xC6F309A8AD193E6E},  // sin 51
    Extended{0x3FFE, 0xC9BB129FA31E8BDB},  // sin 52
    Extended{0x3FFE, 0xCC73607513D0A13B},  // sin 53
    Extended{0x3FFE, 0xCF1BBCDCBFA53E0B},  // sin 54
    Extended{0x3FFE, 0xD1B3F2C8AC3A375C},  // sin 55
    Extended{0x3FFE, 0xD43BCE6D477524E4},  // sin 56
    Extended{0x3FFE, 0xD6B31D45717EDE83},  // sin 57
    Extended{0x3FFE, 0xD919AE166D4A28FB},  // sin 58
    Extended{0x3FFE, 0xDB6F50F3B756ECAD},  // sin 59
    Extended{0x3FFE, 0xDDB3D742C265539E},  // sin 60
    Extended{0x3FFE, 0xDFE713BE99CE3442},  // sin 61
    Extended{0x3FFE, 0xE208DA7B69383CA8},  // sin 62
    Extended{0x3FFE, 0xE41900E9E9636560},  // sin 63
    Extended{0x3FFE, 0xE6175DDAB1C64CC5},  // sin 64
    Extended{0x3FFE, 0xE803C9816EBB39EA},  // sin 65
    Extended{0x3FFE, 0xE9DE1D77FBFCAA15},  // sin 66
    Extended{0x3FFE, 0xEBA634C163337497},  // sin 67
    Extended{0x3FFE, 0xED5BEBCCBE5ABE4F},  // sin 68
    Extended{0x3FFE, 0xEEFF2077FDC0286F},  // sin 69
    Extended{0x3FFE, 0xF08FB2129168DCD7},  // sin 70
    Extended{0x3FFE, 0xF20D815FF5A6556B},  // sin 71
    Extended{0x3FFE, 0xF378709A22A7FAF3},  // sin 72
    Extended{0x3FFE, 0xF4D06373DED8FB4D},  // sin 73
    Extended{0x3FFE, 0xF6153F1AF3DBFDAD},  // sin 74
    Extended{0x3FFE, 0xF746EA3A45F8A62A},  // sin 75
    Extended{0x3FFE, 0xF8654CFBCDD127F4},  // sin 76
    Extended{0x3FFE, 0xF970510A743876C0},  // sin 77
    Extended{0x3FFE, 0xFA67E193D003FC55},  // sin 78
    Extended{0x3FFE, 0xFB4BEB49C5B60E66},  // sin 79
    Extended{0x3FFE, 0xFC1C5C6408E0BAD0},  // sin 80
    Extended{0x3FFE, 0xFCD924A17F22DCD1},  // sin 81
    Extended{0x3FFE, 0xFD82354984A3CC9F},  // sin 82
    Extended{0x3FFE, 0xFE17812D11F45BBD},  // sin 83
    Extended{0x3FFE, 0xFE98FCA7C33E3364},  // sin 84
    Extended{0x3FFE, 0xFF069DA0C0AD0F12},  // sin 85
    Extended{0x3FFE, 0xFF605B8B87FFB39A},  // sin 86
    Extended{0x3FFE, 0xFFA62F689730EAEC},  // sin 87
    Extended{0x3FFE, 0xFFD813C5F82B35B0},  // sin 88
    Extended{0x3FFE, 0xFFF604BFAD7C4DCF},  // sin 89
    Extended{0x3FFF, 0x8000000000000000},  // sin 90
}};

}  // namespace vertexcalc
