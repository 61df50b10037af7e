// SPDX-License-Identifier: MIT
#include "calc/requests/prescription_notation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calc/optics/clinical_notation.h"
#include "calc/optics/keratometry.h"
#include "tests/support/expect_calc_error.h"

namespace vertexcalc {
namespace {

constexpr std::int64_t kMillionth = 1;
constexpr std::int64_t kDioptre = 1'000'000 * kMillionth;

Lens LensOf(std::int64_t sphere, std::int64_t cylinder, int axis) {
    return {{sphere}, {cylinder}, axis};
}

Lens Read(std::string_view text) {
    return ReadPrescriptionNotation({text, "Right eye"}, Eye::Right);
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
        {"+2 sph", LensOf(2 * kDioptre, 0, 0)},
        {"-3.25/-0.75x10", LensOf(-3'250'000, -750'000, 10)},
        {"-3.25 / -0.75 * 10", LensOf(-3'250'000, -750'000, 10)},
        {"-4.75 D -1.75 DC x 180", LensOf(-4'750'000, -1'750'000, 180)},
        {"-4.75DS -1.75DCx180", LensOf(-4'750'000, -1'750'000, 180)},
        {"-4.75 -1.75 cyl x 005", LensOf(-4'750'000, -1'750'000, 5)},
        {"-4.75-1.75x180", LensOf(-4'750'000, -1'750'000, 180)},
        // Blanks are spaces, tabs and no-break spaces, around and between the parts.
        {"\t -1 \u00A0-0.5  x\t0 ", LensOf(-kDioptre, -500'000, 180)},
        {"-2 +1 x 90", LensOf(-2 * kDioptre, kDioptre, 90)},
        {"+.25 -,5 x 1", LensOf(250'000, -500'000, 1)},
        {"+0.125", LensOf(125'000, 0, 0)},
        // A zero cylinder leaves a sphere, whatever axis it was written with.
        {"-2 0 x 90", LensOf(-2 * kDioptre, 0, 0)},
        {"-0.00", LensOf(0, 0, 0)},
        // Exact to the millionth and up to 10^6; trailing zeros add no decimals.
        {"-1000000 -0.000001 x 180", LensOf(-1'000'000 * kDioptre, -1, 180)},
        {"+1.50000000000", LensOf(1'500'000, 0, 0)},
        {"+0000000000012", LensOf(12 * kDioptre, 0, 0)},
        // Zero needs no sign.
        {"0 -1 x 90", LensOf(0, -kDioptre, 90)},
        {"0.00", LensOf(0, 0, 0)},
        // Words before the numbers, in English and in the page's languages
        // (German Sph/Zyl/A/Ach/Achse, French sph/cyl/axe, Spanish esf/cil/eje).
        {"sph -4.75 cyl -1.75 A 180", LensOf(-4'750'000, -1'750'000, 180)},
        {"Sph: -4.75 Cyl: -1.75 Axis: 180", LensOf(-4'750'000, -1'750'000, 180)},
        {"sph -4,75 zyl -1,75 Achse 180", LensOf(-4'750'000, -1'750'000, 180)},
        {"SPH -4,75 ZYL -1,75 ACH 180", LensOf(-4'750'000, -1'750'000, 180)},
        {"sph -4,75 cyl -1,75 axe 180", LensOf(-4'750'000, -1'750'000, 180)},
        {"esf -4,75 cil -1,75 eje 180", LensOf(-4'750'000, -1'750'000, 180)},
        {"-4.75 -1.75 ax 5", LensOf(-4'750'000, -1'750'000, 5)},
        {"sph +2.00", LensOf(2 * kDioptre, 0, 0)},
        // Three numbers: the third is the axis.
        {"-4.75 -1.75 180", LensOf(-4'750'000, -1'750'000, 180)},
        {"-4.75 \u22121,75 180", LensOf(-4'750'000, -1'750'000, 180)},
        {"-4.75/-1.75/180", LensOf(-4'750'000, -1'750'000, 180)},
        {"-4.75 / -1.75 / 180\u00B0", LensOf(-4'750'000, -1'750'000, 180)},
        // The right eye's labels, in the right eye's field.
        {"OD: -4.75 -1.75 x 180", LensOf(-4'750'000, -1'750'000, 180)},
        {"od -4.75", LensOf(-4'750'000, 0, 0)},
        {"R: -4.75 -1.75 x 180", LensOf(-4'750'000, -1'750'000, 180)},
        {"RE -4.75 -1.75 x 180", LensOf(-4'750'000, -1'750'000, 180)},
        {"Re: sph -4,75 zyl -1,75 A 180", LensOf(-4'750'000, -1'750'000, 180)},
        {"R-4.75", LensOf(-4'750'000, 0, 0)},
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
        // Two powers without an axis: a cylinder missing its axis, or a
        // mistyped one; refused, never guessed.
        {"-4.75 -1.75", "Right eye: the cylinder -1.75 needs an axis, as -1.75 x 180"},
        {"-4.75 \u22121,75", "Right eye: the cylinder \u22121,75 needs an axis, as \u22121,75 x 180"},
        {"sph -4.75 cyl -1.75", "Right eye: the cylinder -1.75 needs an axis, as -1.75 x 180"},
        {"-4.75 A 180", "Right eye: an axis needs a cylinder before it, as -4.75 -1.75 x 180"},
        {"-4.75 -1.75 18.5", "Right eye: axis '18.5' is not whole degrees from 0 to 180"},
        // A power but zero says which way it corrects.
        {"4,75 -1,75 x 180", "Right eye: sphere '4,75' needs a sign, + or -"},
        {"4.75", "Right eye: sphere '4.75' needs a sign, + or -"},
        {"2 sph", "Right eye: sphere '2' needs a sign, + or -"},
        {"-4.75 1.75 x 180", "Right eye: cylinder '1.75' needs a sign, + or -"},
        // A label of the other eye is refused, never read as this eye's.
        {"OS -4.75 -1.75 x 180", "Right eye: 'OS' names the left eye, not this field's"},
        {"L: -4.75", "Right eye: 'L' names the left eye, not this field's"},
        {"og -4.75", "Right eye: 'og' names the left eye, not this field's"},
        {"OI -4.75", "Right eye: 'OI' names the left eye, not this field's"},
        {"Li -4.75", "Right eye: 'Li' names the left eye, not this field's"},
        {"LE -4.75", "Right eye: 'LE' names the left eye, not this field's"},
        {"-4.75 OS -5.00", "Right eye: 'OS -5.00' after the sphere is not understood"},
        {"OD", "Right eye: nothing is written; write a prescription such as -4.75 -1.75 x 180"},
        // The whole token is quoted, not the part read before the fault.
        {"-4.75 -1.75 x 180-90", "Right eye: axis '180-90' is not whole degrees from 0 to 180"},
        {"-4.75 -1.75 x 0x5A", "Right eye: axis '0x5A' is not whole degrees from 0 to 180"},
        {"-4.75 x 180", "Right eye: an axis needs a cylinder before it, as -4.75 -1.75 x 180"},
        {"pl x 180", "Right eye: an axis needs a cylinder before it, as -4.75 -1.75 x 180"},
        {"-4.75 -1.75 x 180 L", "Right eye: 'L' after the axis is not understood"},
        {"-4.75 -1.75 x 180\u00B0 \u00B0", "Right eye: '\u00B0' after the axis is not understood"},
        {"", "Right eye: nothing is written; write a prescription such as -4.75 -1.75 x 180"},
        {" \t\u00A0", "Right eye: nothing is written; write a prescription such as -4.75 -1.75 x 180"},
        {"+4.7.5", "Right eye: sphere '+4.7.5' is not a power such as -4.75"},
        {"1e9 -1 x 90", "Right eye: sphere '1e9' is not a power such as -4.75"},
        {"4.", "Right eye: sphere '4.' is not a power such as -4.75"},
        {"4.7.5", "Right eye: sphere '4.7.5' is not a power such as -4.75"},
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
            ReadPrescriptionNotation({"-1 x 9", ""}, Eye::Right);
        },
        "", "an axis needs a cylinder before it, as -4.75 -1.75 x 180");
}

TEST(PrescriptionNotationTest, ReadsTheLeftEyesLabelsInTheLeftEyesField) {
    for (const std::string text : {"OS -5.25", "OG: -5.25", "OI -5.25", "L -5.25", "LE -5.25", "li: -5.25"}) {
        EXPECT_EQ(ReadPrescriptionNotation({text, "Left eye"}, Eye::Left), LensOf(-5'250'000, 0, 0)) << text;
    }
    ExpectFieldError<EFieldError>(
        [] {
            ReadPrescriptionNotation({"OD -5.25", "Left eye"}, Eye::Left);
        },
        "Left eye", "Left eye: 'OD' names the right eye, not this field's");
}

TEST(EyesNotationTest, ReadsBothEyesFromOneLine) {
    const std::optional<Lens> none;
    const struct {
        std::string text;
        std::optional<Lens> right;
        std::optional<Lens> left;
    } cases[] = {
        {"OD -4.75 -1.75 x 180 OS -5.25 -0.50 x 10", LensOf(-4'750'000, -1'750'000, 180),
         LensOf(-5'250'000, -500'000, 10)},
        {"OS: -5.25 OD: -4.75", LensOf(-4'750'000, 0, 0), LensOf(-5'250'000, 0, 0)},
        {"R -4.75 -1.75 180 L -5.25/-0.50/10", LensOf(-4'750'000, -1'750'000, 180),
         LensOf(-5'250'000, -500'000, 10)},
        {"OD sph -4,75 cyl -1,75 A 180 OG sph -5,25", LensOf(-4'750'000, -1'750'000, 180),
         LensOf(-5'250'000, 0, 0)},
        {"OD -4.75 DS OI pl -0.50 eje 10", LensOf(-4'750'000, 0, 0), LensOf(0, -500'000, 10)},
        {"L: +1.00 DS", none, LensOf(kDioptre, 0, 0)},
    };
    for (const auto& c : cases) {
        const EyeLenses lenses = ReadEyesNotation({c.text, "Prescriptions"});
        EXPECT_EQ(lenses.right, c.right) << c.text;
        EXPECT_EQ(lenses.left, c.left) << c.text;
    }
}

// The line's own faults name its field; a lens's name its eye, as its own field would.
TEST(EyesNotationTest, RefusesALineThatIsNotOneLensPerLabelledEye) {
    const struct {
        std::string text;
        std::string field;
        std::string message;
    } cases[] = {
        {"-4.75 -1.75 x 180", "Prescriptions",
         "Prescriptions: '-4.75 -1.75 x 180' is not an eye's label; write each eye after its label, as OD "
         "-4.75 -1.75 x 180 OS -5.25"},
        {"OD -4.75 OD -5.25", "Prescriptions", "Prescriptions: the right eye is written twice"},
        {"", "Prescriptions",
         "Prescriptions: nothing is written; write each eye after its label, as OD -4.75 -1.75 x 180 OS "
         "-5.25"},
        {"OD -4.75 -1.75 x 180 OS 5.25", "Left eye", "Left eye: sphere '5.25' needs a sign, + or -"},
        {"OD -4.75 -1.75 x 180 foo", "Right eye", "Right eye: 'foo' after the axis is not understood"},
        {"OD -4.75 -1.75 OS -5", "Right eye", "Right eye: the cylinder -1.75 needs an axis, as -1.75 x 180"},
        {"OD OS -5", "Right eye", "Right eye: sphere 'OS' is not a power such as -4.75"},
    };
    for (const auto& c : cases) {
        ExpectFieldError<EFieldError>(
            [&] {
                ReadEyesNotation({c.text, "Prescriptions"});
            },
            c.field, c.message);
    }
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
        // From 4 to 12 a radius in millimetres.
        {"4/12@90", {4, 90}, {12, 180}},
    };
    for (const auto& c : cases) {
        const KeratometerPair pair =
            ReadKeratometryNotation({c.text, "Right eye K"}, kStandardKeratometricIndex);
        EXPECT_EQ(pair.first.radiusMillimetres, c.first.radiusMillimetres) << c.text;
        EXPECT_EQ(pair.first.meridian, c.first.meridian) << c.text;
        EXPECT_EQ(pair.second.radiusMillimetres, c.second.radiusMillimetres) << c.text;
        EXPECT_EQ(pair.second.meridian, c.second.meridian) << c.text;
    }
}

// From 20 to 100 a power in dioptres, read as the radius 337.5 / K at the
// standard keratometric index: 43.00 D is 7.849 mm and 45.00 D is 7.50 mm
// (roboculator.com/calculator/diopter-to-mm-converter: 43 D -> 7.849 mm;
// optometry-hub.com/tools/cornea-curvature: 7.50 mm = 45.00 D).
TEST(KeratometryNotationTest, ReadsAPowerInDioptresAsItsRadius) {
    const struct {
        std::string text;
        double index;
        KeratometerReading first;
        KeratometerReading second;
    } cases[] = {
        {"43.00/44.00@180",
         kStandardKeratometricIndex,
         {337.5 / 43, 180, Decimal{43'000'000}},
         {337.5 / 44, 90, Decimal{44'000'000}}},
        {"45 D / 43,25 dpt @ 90",
         kStandardKeratometricIndex,
         {7.5, 90, Decimal{45'000'000}},
         {CornealRadius(43.25), 180, Decimal{43'250'000}}},
        {"20/100@45",
         kStandardKeratometricIndex,
         {16.875, 45, Decimal{20'000'000}},
         {3.375, 135, Decimal{100'000'000}}},
        // Each reading by its own value; the index in use converts the powers.
        {"43/7.80@180", 1.332, {CornealRadius(43, 1.332), 180, Decimal{43'000'000}}, {7.8, 90, std::nullopt}},
    };
    for (const auto& c : cases) {
        const KeratometerPair pair = ReadKeratometryNotation({c.text, "Right eye K"}, c.index);
        EXPECT_EQ(pair.first.radiusMillimetres, c.first.radiusMillimetres) << c.text;
        EXPECT_EQ(pair.first.meridian, c.first.meridian) << c.text;
        EXPECT_EQ(pair.first.dioptres, c.first.dioptres) << c.text;
        EXPECT_EQ(pair.second.radiusMillimetres, c.second.radiusMillimetres) << c.text;
        EXPECT_EQ(pair.second.meridian, c.second.meridian) << c.text;
        EXPECT_EQ(pair.second.dioptres, c.second.dioptres) << c.text;
    }
    EXPECT_NEAR(
        ReadKeratometryNotation({"43/44@180", ""}, kStandardKeratometricIndex).first.radiusMillimetres, 7.849,
        0.0005);
}

TEST(KeratometryNotationTest, ReadsOneReadingByTheSameRule) {
    const auto read = [](std::string_view text) {
        return ReadKeratometerNotation({text, "Reading"}, kStandardKeratometricIndex);
    };
    EXPECT_EQ(read("7.80").radiusMillimetres, 7.8);
    EXPECT_EQ(read("7.80").dioptres, std::nullopt);
    EXPECT_EQ(read(" 45 D ").radiusMillimetres, 7.5);
    EXPECT_EQ(read("45").dioptres, Decimal{45'000'000});
    ExpectFieldError<EFieldError>(
        [&] { read("13"); }, "Reading",
        "Reading: reading '13' is neither a radius from 4 to 12 mm nor a power from 20 "
        "to 100 D");
    ExpectFieldError<EFieldError>([&] { read("7.8 x"); }, "Reading",
                                  "Reading: 'x' after the reading is not understood");
}

TEST(KeratometryNotationTest, RefusesABadReadingNamingThePart) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        // Between a radius and a power, a value could be either mistyped: refused.
        {"0/7.65@180",
         "Left eye K: reading '0' is neither a radius from 4 to 12 mm nor a power from 20 to 100 D"},
        {"7.80/-7.65@180",
         "Left eye K: reading '-7.65' is neither a radius from 4 to 12 mm nor a power from 20 to 100 D"},
        {"13/7.65@180",
         "Left eye K: reading '13' is neither a radius from 4 to 12 mm nor a power from 20 to 100 D"},
        {"7.80/19.99@180",
         "Left eye K: reading '19.99' is neither a radius from 4 to 12 mm nor a power from 20 to 100 D"},
        {"7.80/100.01@180",
         "Left eye K: reading '100.01' is neither a radius from 4 to 12 mm nor a power from 20 to 100 D"},
        {"3.99/7.65@180",
         "Left eye K: reading '3.99' is neither a radius from 4 to 12 mm nor a power from 20 to 100 D"},
        // A unit must agree with the value.
        {"43 mm/44 mm@180", "Left eye K: radius '43' mm is not from 4 to 12 mm"},
        {"7.8 D/7.65 D@180", "Left eye K: power '7.8' D is not from 20 to 100 D"},
        {"7.80@180", "Left eye K: the second reading must follow a '/', as 7.80/7.65@180"},
        {"7.80/7.65", "Left eye K: the first reading's meridian must follow an '@', as 7.80/7.65@180"},
        {"7.80/7.65@180-90", "Left eye K: meridian '180-90' is not whole degrees from 0 to 180"},
        {"7.80/7.65@190", "Left eye K: meridian 190 is beyond 180"},
        {"7.80/7.65@", "Left eye K: the meridian is missing; write it as 7.80/7.65@180"},
        {"7.80/7.65@180 x", "Left eye K: 'x' after the meridian is not understood"},
        {"7.8.0/7.65@180",
         "Left eye K: reading '7.8.0' is not a radius in millimetres or a power in dioptres such as 7.80 or "
         "43.25"},
        {"", "Left eye K: reading is missing; write it as 7.80 or 43.25"},
    };
    for (const auto& c : cases) {
        ExpectFieldError<EFieldError>(
            [&] {
                ReadKeratometryNotation({c.text, "Left eye K"}, kStandardKeratometricIndex);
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
        // The page's languages: German, French, Spanish.
        {"0,05 steiler", Kind::Steeper, 0.05},
        {"0,10 flacher", Kind::Flatter, 0.1},
        {"0,05 plus serr\u00e9", Kind::Steeper, 0.05},
        {"0,05 plus serre", Kind::Steeper, 0.05},
        {"0,10 plus plat", Kind::Flatter, 0.1},
        {"0,05 m\u00e1s cerrado", Kind::Steeper, 0.05},
        {"0,10 mas plano", Kind::Flatter, 0.1},
        {"0,05 m\u00e1s cerrada", Kind::Steeper, 0.05},
        {"0,10 M\u00e1s plana", Kind::Flatter, 0.1},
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
        {"0.05 plus", "Right eye base curve: 'plus' after the base curve is not understood"},
        {"0.05 plus steeper", "Right eye base curve: 'plus steeper' after the base curve is not understood"},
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

// Left and right as the examiner sees them, facing the patient (LARS), in
// the page's languages: French G(auche)/D(roite), Spanish I(zquierda)/D(erecha).
TEST(RotationNotationTest, ReadsTheDegreesAndTheSide) {
    const struct {
        std::string text;
        int degrees;
        RotationSide side;
    } cases[] = {
        {"15L", 15, RotationSide::Left},  {"15 L", 15, RotationSide::Left},
        {"L15", 15, RotationSide::Left},  {"L 15", 15, RotationSide::Left},
        {"5r", 5, RotationSide::Right},   {"0R", 0, RotationSide::Right},
        {"15G", 15, RotationSide::Left},  {"g 15", 15, RotationSide::Left},
        {"10 I", 10, RotationSide::Left}, {"10D", 10, RotationSide::Right},
        {"d10", 10, RotationSide::Right}, {"90\u00B0R", 90, RotationSide::Right},
    };
    for (const auto& c : cases) {
        const LensRotation rotation = ReadRotation("Rotation", c.text);
        EXPECT_EQ(rotation.degrees, c.degrees) << c.text;
        EXPECT_EQ(rotation.side, c.side) << c.text;
    }
}

TEST(RotationNotationTest, RefusesAnythingElseQuotedCutShort) {
    const std::string message =
        "Rotation must be whole degrees from 0 to 90 and L or R, as 15L, 15 L or L15 (R alike), not ";
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"15", "'15'"},
        {"91L", "'91L'"},
        {"L15R", "'L15R'"},
        {"15X", "'15X'"},
        {"", "''"},
        {"1.5L", "'1.5L'"},
        // A long text costs no more than its length and is quoted as every error quotes.
        {std::string(1'000'000, '1') + "L", "'111111111111111111111111...'"},
        {"15L" + std::string(1'000'000, ' ') + "x", "'15L                     ...'"},
    };
    for (const auto& c : cases) {
        ExpectFieldError<EFieldError>([&] { ReadRotation("Rotation", c.text); }, "Rotation",
                                      message + c.quoted);
    }
}

}  // namespace
}  // namespace vertexcalc
