// SPDX-License-Identifier: MIT
#include "calc/requests/prescription_notation.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/optics/clinical_notation.h"
#include "tests/support/expect_calc_error.h"

namespace vertexcalc {
namespace {

constexpr std::int64_t kMillionth = 1;
constexpr std::int64_t kDioptre = 1'000'000 * kMillionth;

Lens LensOf(std::int64_t sphere, std::int64_t cylinder, int axis) {
    return {{sphere}, {cylinder}, axis};
}

Lens Read(std::string_view text) {
    return ReadPrescriptionNotation({text, "Right eye"});
}

TEST(PrescriptionNotationTest, ReadsTheFormsFittersWrite) {
    const struct {
        std::string text;
        Lens lens;
    } cases[] = {
        {"-4.75 -1.75 x 180", LensOf(-4'750'000, -1'750'000, 180)},
        {"\u22124,75 \u22121,75 \u00D7 180\u00B0", LensOf(-4'750'000, -1'750'000, 180)},
        {"pl -1.00 x 90", LensOf(0, -kDioptre, 90)},
        {"PLANO/-1.00X90", LensOf(0, -kDioptre, 90)},
        {"+2.00 DS", LensOf(2 * kDioptre, 0, 0)},
        {"+2.00DS", LensOf(2 * kDioptre, 0, 0)},
        {"2 sph", LensOf(2 * kDioptre, 0, 0)},
        {"-3.25/-0.75x10", LensOf(-3'250'000, -750'000, 10)},
        {"-3.25 / -0.75 * 10", LensOf(-3'250'000, -750'000, 10)},
        {"-4.75 D -1.75 DC x 180", LensOf(-4'750'000, -1'750'000, 180)},
        {"-4.75DS -1.75DCx180", LensOf(-4'750'000, -1'750'000, 180)},
        {"-4.75 -1.75 cyl x 005", LensOf(-4'750'000, -1'750'000, 5)},
        {"-4.75-1.75x180", LensOf(-4'750'000, -1'750'000, 180)},
        // Blanks are spaces, tabs and no-break spaces, around and between the parts.
        {"\t -1 \u00A0-0.5  x\t0 ", LensOf(-kDioptre, -500'000, 180)},
        {"-2 +1 x 90", LensOf(-2 * kDioptre, kDioptre, 90)},
        {".25 -,5 x 1", LensOf(250'000, -500'000, 1)},
        {"+0.125", LensOf(125'000, 0, 0)},
        // A zero cylinder leaves a sphere, whatever axis it was written with.
        {"-2 0 x 90", LensOf(-2 * kDioptre, 0, 0)},
        {"-0.00", LensOf(0, 0, 0)},
        // Exact to the millionth and up to 10^6; trailing zeros add no decimals.
        {"-1000000 -0.000001 x 180", LensOf(-1'000'000 * kDioptre, -1, 180)},
        {"1.50000000000", LensOf(1'500'000, 0, 0)},
        {"0000000000012", LensOf(12 * kDioptre, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.text), c.lens) << c.text;
    }
}

TEST(PrescriptionNotationTest, ReadsBackWhatClinicalLensWrites) {
    for (const Lens& lens : {LensOf(-4'750'000, -1'750'000, 180), LensOf(11'500'000, 0, 0),
                             LensOf(-8 * kDioptre, -1'250'000, 10), LensOf(125'000, 375'000, 1)}) {
        for (const Notation& notation : {Notation{false, U'.'}, Notation{true, U','}}) {
            const std::string text = ClinicalLens(lens, notation);
            EXPECT_EQ(Read(text), lens) << text;
        }
    }
}

// Each error names the field, then the part that failed.
TEST(PrescriptionNotationTest, RefusesABadTextNamingThePart) {
    const std::string huge(1'000'000, '9');
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"-4.75 -1.75 x 190", "Right eye: axis 190 is beyond 180"},
        {"-4.75 -1.75 x 00000000000000000000190", "Right eye: axis 00000000000000000000190 is beyond 180"},
        {"-4.75 -1.75 x 12.5", "Right eye: axis '12.5' is not whole degrees from 0 to 180"},
        {"-4.75 -1.75 x", "Right eye: the axis is missing; write it as x 180"},
        {"-4.75 -1.75 x -90", "Right eye: axis '-90' is not whole degrees from 0 to 180"},
        {"-4.75 -1.75", "Right eye: the cylinder -1.75 needs an axis, as -1.75 x 180"},
        {"-4.75 \u22121,75 180", "Right eye: the cylinder \u22121,75 needs an axis, as \u22121,75 x 180"},
        {"-4.75 x 180", "Right eye: an axis needs a cylinder before it, as -4.75 -1.75 x 180"},
        {"pl x 180", "Right eye: an axis needs a cylinder before it, as -4.75 -1.75 x 180"},
        {"-4.75 -1.75 x 180 L", "Right eye: 'L' after the axis is not understood"},
        {"-4.75 -1.75 x 180\u00B0 \u00B0", "Right eye: '\u00B0' after the axis is not understood"},
        {"", "Right eye: nothing is written; write a prescription such as -4.75 -1.75 x 180"},
        {" \t\u00A0", "Right eye: nothing is written; write a prescription such as -4.75 -1.75 x 180"},
        {"4.7.5", "Right eye: sphere '4.7.5' is not a power such as -4.75"},
        {"1e9 -1 x 90", "Right eye: sphere '1e9' is not a power such as -4.75"},
        {"4.", "Right eye: sphere '4.' is not a power such as -4.75"},
        {"--3", "Right eye: sphere '-' is not a power such as -4.75"},
        {"plan -1 x 90", "Right eye: sphere 'plan' is not a power such as -4.75"},
        {"-3.25/", "Right eye: cylinder is missing; write it as -1.75 x 180"},
        {"-3.25 abc", "Right eye: cylinder 'abc' is not a power such as -1.75 x 180"},
        {"-3.25 -1.7.5 x 90", "Right eye: cylinder '-1.7.5' is not a power such as -1.75 x 180"},
        {"-4.7500001", "Right eye: sphere '-4.7500001' has more than 6 decimals"},
        {"-4.75 -0,0000001 x 90", "Right eye: cylinder '-0,0000001' has more than 6 decimals"},
        {"1000000.5", "Right eye: sphere '1000000.5' is beyond 1000000"},
        {"-4 -99999999 x 9", "Right eye: cylinder '-99999999' is beyond 1000000"},
        // Bytes that are not UTF-8 are quoted as U+FFFD, so that the message is text.
        {"-4.75\xFF", "Right eye: sphere '-4.75\uFFFD' is not a power such as -4.75"},
        {"-4.75 \xE2\x88 x 90", "Right eye: cylinder '\uFFFD\uFFFD' is not a power such as -1.75 x 180"},
        // A long bad text is quoted cut short, and costs no more than its length.
        {huge, "Right eye: sphere '999999999999999999999999...' is beyond 1000000"},
        {"-1 " + huge, "Right eye: cylinder '999999999999999999999999...' is beyond 1000000"},
        {"-1 -1 x " + huge, "Right eye: axis 999999999999999999999999... is beyond 180"},
        {"1." + huge, "Right eye: sphere '1.9999999999999999999999...' has more than 6 decimals"},
        {"-1 -1 x 1 " + std::string(1'000'000, '/'),
         "Right eye: '////////////////////////...' after the axis is not understood"},
        {std::string(1'000'000, 'p'),
         "Right eye: sphere 'pppppppppppppppppppppppp...' is not a power such as -4.75"},
        {std::string(1'000'000, ' ') + "+", "Right eye: sphere '+' is not a power such as -4.75"},
    };
    for (const auto& c : cases) {
        ExpectFieldError<EFieldError>([&] { Read(c.text); }, "Right eye", c.message);
    }
}

TEST(PrescriptionNotationTest, AnUnnamedFieldGivesTheMessageAlone) {
    ExpectFieldError<EFieldError>(
        [] {
            ReadPrescriptionNotation({"-1 x 9", ""});
        },
        "", "an axis needs a cylinder before it, as -4.75 -1.75 x 180");
}

TEST(KeratometryNotationTest, ReadsBothMeridians) {
    const struct {
        std::string text;
        KeratometerReading first;
        KeratometerReading second;
    } cases[] = {
        {"7.80/7.65@180", {7.80, 180}, {7.65, 90}},
        {"7,65 / 7,80 @ 90", {7.65, 90}, {7.80, 180}},
        {"7.8mm/7.65 mm@0\u00B0", {7.8, 180}, {7.65, 90}},
        {" 8 / 7.5 @ 45 ", {8, 45}, {7.5, 135}},
        {"8/7.5@135", {8, 135}, {7.5, 45}},
        {"8/7.5@1", {8, 1}, {7.5, 91}},
    };
    for (const auto& c : cases) {
        const KeratometerPair pair = ReadKeratometryNotation({c.text, "Right eye K"});
        EXPECT_EQ(pair.first.radiusMillimetres, c.first.radiusMillimetres) << c.text;
        EXPECT_EQ(pair.first.meridian, c.first.meridian) << c.text;
        EXPECT_EQ(pair.second.radiusMillimetres, c.second.radiusMillimetres) << c.text;
        EXPECT_EQ(pair.second.meridian, c.second.meridian) << c.text;
    }
}

TEST(KeratometryNotationTest, RefusesABadReadingNamingThePart) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"0/7.65@180", "Left eye K: radius '0' must be above 0"},
        {"7.80/-7.65@180", "Left eye K: radius '-7.65' must be above 0"},
        {"7.80@180", "Left eye K: the second radius must follow a '/', as 7.80/7.65@180"},
        {"7.80/7.65", "Left eye K: the first radius's meridian must follow an '@', as 7.80/7.65@180"},
        {"7.80/7.65@190", "Left eye K: meridian 190 is beyond 180"},
        {"7.80/7.65@", "Left eye K: the meridian is missing; write it as 7.80/7.65@180"},
        {"7.80/7.65@180 x", "Left eye K: 'x' after the meridian is not understood"},
        {"7.8.0/7.65@180", "Left eye K: radius '7.8.0' is not a radius in millimetres such as 7.80"},
        {"", "Left eye K: radius is missing; write it as 7.80"},
    };
    for (const auto& c : cases) {
        ExpectFieldError<EFieldError>(
            [&] {
                ReadKeratometryNotation({c.text, "Left eye K"});
            },
            "Left eye K", c.message);
    }
}

TEST(BaseCurveNotationTest, ReadsARadiusOrADifferenceFromFlatK) {
    using Kind = BaseCurveChoice::Kind;
    const struct {
        std::string text;
        Kind kind;
        double millimetres;
    } cases[] = {
        {"on K", Kind::OnFlatK, 0},
        {" ON  k ", Kind::OnFlatK, 0},
        {"7.70", Kind::Given, 7.7},
        {"7,7 mm", Kind::Given, 7.7},
        {"0.05 steeper", Kind::Steeper, 0.05},
        {"0,10 Flatter", Kind::Flatter, 0.1},
    };
    for (const auto& c : cases) {
        const BaseCurveChoice choice = ReadBaseCurveNotation({c.text, "Right eye base curve"});
        EXPECT_EQ(choice.kind, c.kind) << c.text;
        EXPECT_EQ(choice.millimetres, c.millimetres) << c.text;
    }
}

TEST(BaseCurveNotationTest, RefusesABadChoiceNamingThePart) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"0", "Right eye base curve: base curve '0' must be above 0"},
        {"-0.05 steeper", "Right eye base curve: base curve '-0.05' must be above 0"},
        {"0.05 steep", "Right eye base curve: 'steep' after the base curve is not understood"},
        {"on", "Right eye base curve: write the base curve as on K, a radius such as 7.70 or 0.05 steeper"},
        {"flat K",
         "Right eye base curve: base curve 'flat' is not a radius in millimetres such as 7.70, 0.05 "
         "steeper or on K"},
    };
    for (const auto& c : cases) {
        ExpectFieldError<EFieldError>(
            [&] {
                ReadBaseCurveNotation({c.text, "Right eye base curve"});
            },
            "Right eye base curve", c.message);
    }
}

}  // namespace
}  // namespace vertexcalc
