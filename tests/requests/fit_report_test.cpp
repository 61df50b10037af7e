// SPDX-License-Identifier: MIT
#include "calc/requests/fit_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "calc/optics/builtin_schedules.h"

namespace vertexcalc {
namespace {

// Right -3.00 -3.00 x 180 on a cornea of 45 D at 180 and 48 D at 90, a
// trial toric lens settled 10° left; left -2.00 DS on a spherical cornea,
// its GP lens 1.875 D steeper than K. At 0 mm every value is exact.
class FitReportTest : public testing::Test {
protected:
    FitReportTest() {
        FitRequest request;
        request.eyes = {{Eye::Right,
                         {{-3'000'000}, {-3'000'000}, 180},
                         KeratometerPair{{7.5, 180}, {7.03125, 90}},
                         {},
                         LensRotation{10, RotationSide::Left}},
                        {Eye::Left,
                         {{-2'000'000}, {0}, 0},
                         KeratometerPair{{7.5, 180}, {7.5, 90}},
                         {BaseCurveChoice::Kind::Given, 7.2},
                         std::nullopt}};
        request.sphericalSchedule = &soft_;
        request.toricSchedule = &softToric_;
        request.gpSchedule = &gp_;
        fit_ = FitEyes(request);
    }

    const Schedule soft_ = *BuiltinSchedule("soft");
    const Schedule softToric_ = *BuiltinSchedule("soft-toric");
    const Schedule gp_ = *BuiltinSchedule("gp");
    Fit fit_;
};

TEST_F(FitReportTest, TextIsATableThenTheDetails) {
    EXPECT_EQ(
        FitText(fit_, {}),
        "Fit at 0 mm, minus cylinders\n"
        "Eye        Lens to order      Type            Residual           Blur (D)\n"
        "Right eye  -4.50 DS           spherical soft  +1.50 -3.00 x 180  1.50      best\n"
        "Right eye  -3.00 -2.25 x 010  toric soft      0.00 -0.75 x 180   0.53      outside the schedule\n"
        "Right eye  -3.00 DS           spherical GP    0.00 DS            0.00\n"
        "Left eye   -2.00 DS           spherical soft  0.00 DS            0.00      best\n"
        "Left eye   -3.875 DS          spherical GP    0.00 DS            0.00\n"
        // The toric lens the cylinder calls for is beyond soft-toric's -2.25
        // DC, and 3.00 D of toricity rules the spherical GP out.
        "Right eye, advised: spherical soft: the toric soft lens (cylinder 3.00 D at the cornea reaches 0.75 "
        "D) "
        "lies outside its schedule\n"
        "Left eye, advised: spherical soft: the spectacle lens has no cylinder\n"
        "\n"
        "Right eye: spectacle lens -3.00 -3.00 x 180, at the cornea -3 -3 x 180\n"
        "  spherical soft, at the spherical equivalent:\n"
        "    -4.5\n"
        "    Rounded to soft: -4.50 DS\n"
        "    Error: 0\n"
        "    Expected over-refraction at 0 mm: +1.50 -3.00 x 180\n"
        "  toric soft:\n"
        "    -3 -3 x 010\n"
        "    Rotation 10L as seen facing the patient: the trial lens sits at 170, order 010\n"
        "    SE: -4.5\n"
        "    Rounded to soft-toric: -3.00 -2.25 x 010 (outside the schedule: nearest cylinder is -2.25)\n"
        "    Meridian 10: -3 to -3.00, error 0\n"
        "    Meridian 100: -6 to -5.25, error 0.75\n"
        "    Expected over-refraction at 0 mm: 0.00 -0.75 x 180\n"
        "  spherical GP:\n"
        "    Base curve 7.5 mm on flat K 7.5 mm (45 D) at 180; steep K 7.03125 mm (48 D) at 90\n"
        "    Lens power, the flat meridian -3 minus the tear lens 0:\n"
        "    -3\n"
        "    Rounded to gp: -3.00 DS\n"
        "    Error: 0\n"
        "    Expected over-refraction at 0 mm: 0.00 DS\n"
        "\n"
        "Left eye: spectacle lens -2.00 DS, at the cornea -2 DS\n"
        "  spherical soft, at the spherical equivalent:\n"
        "    -2\n"
        "    Rounded to soft: -2.00 DS\n"
        "    Error: 0\n"
        "    Expected over-refraction at 0 mm: 0.00 DS\n"
        "  spherical GP:\n"
        "    Base curve 7.2 mm on flat K 7.5 mm (45 D) at 180; steep K 7.5 mm (45 D) at 90\n"
        "    Lens power, the flat meridian -2 minus the tear lens +1.875:\n"
        "    -3.875\n"
        "    Rounded to gp: -3.875 DS\n"
        "    Error: 0\n"
        "    Expected over-refraction at 0 mm: 0.00 DS\n"
        "\n"
        "Warning: Right eye: residual astigmatism 3.00 D with the spherical soft lens, over 0.75 D\n"
        "Warning: Right eye: corneal toricity 3.00 D, 2.50 D or more: a back-surface or bitoric GP is "
        "indicated\n");
}

// Columns line up by characters, not bytes, with U+2212 and U+00D7.
TEST_F(FitReportTest, TextInUnicodeNotation) {
    const std::string text = FitText(fit_, {true, U','});
    EXPECT_NE(
        text.find(
            "Right eye  \u22123,00 \u22122,25 \u00D7 010  toric soft      0,00 \u22120,75 \u00D7 180   0,53"
            "      outside the schedule\n"),
        std::string::npos);
    EXPECT_NE(text.find("Lens power, the flat meridian \u22122 minus the tear lens +1,875:\n"),
              std::string::npos);
}

// The values' warnings, then each eye's of its advised lens and what its
// spectacle prescription holds that the contact lens does not.
TEST_F(FitReportTest, TextEndsWithTheWarnings) {
    fit_.warnings = {{"Right eye K", "Right eye K: 12 mm is outside the usual 5 to 11 mm"}};
    fit_.eyes[1].prism = true;
    fit_.eyes[1].add = Decimal{2'000'000};
    const std::string text = FitText(fit_, {});
    EXPECT_TRUE(text.ends_with(
        "Expected over-refraction at 0 mm: 0.00 DS\n\n"
        "Warning: Right eye K: 12 mm is outside the usual 5 to 11 mm\n"
        "Warning: Right eye: residual astigmatism 3.00 D with the spherical soft lens, over 0.75 D\n"
        "Warning: Right eye: corneal toricity 3.00 D, 2.50 D or more: a back-surface or "
        "bitoric GP is indicated\n"
        "Warning: Left eye: the prism is left out of the contact lens prescription\n"
        "Warning: Left eye: add +2.00 not provided by a single-vision lens\n"))
        << text;
}

TEST_F(FitReportTest, JsonOfOneEye) {
    fit_.eyes.erase(fit_.eyes.begin());
    EXPECT_EQ(
        FitJson(fit_, {}),
        R"({"vertex_distance":0,"form":"minus","eyes":[{"eye":"left",)"
        R"("spectacle":{"sphere":-2.00,"cylinder":0.00,"axis":null,"text":"-2.00 DS"},)"
        R"("at_cornea":{"sphere":-2,"cylinder":0,"axis":null},"best":0,)"
        R"("advice":{"rule":"sphere","text":"spherical soft: the spectacle lens has no cylinder"},"options":[)"
        R"({"type":"spherical","name":"spherical soft",)"
        R"("lens":{"sphere":-2.00,"cylinder":0.00,"axis":null,"text":"-2.00 DS"},"schedule":"soft",)"
        R"("in_schedule":true,"outside":[],"residual":{"sphere":0,"cylinder":0,"axis":null,"text":"0.00 DS","vertex_distance":0},)"
        R"("blur":0,"best":true,"gp":null,"warnings":[],"report":{"exact":{"sphere":-2,"cylinder":0,"axis":null},)"
        R"("rounded":{"sphere":-2.00,"cylinder":0.00,"axis":null,"text":"-2.00 DS"},)"
        R"("meridians":[{"angle":null,"exact":-2,"rounded":-2,"error":0}],"se":-2,"in_schedule":true,)"
        R"("outside":[],"schedule":"soft","residual":{"sphere":0,"cylinder":0,"axis":null,"text":"0.00 DS","vertex_distance":0},)"
        R"("rotation":null,"warnings":[]}},)"
        R"({"type":"gp","name":"spherical GP",)"
        R"("lens":{"sphere":-3.875,"cylinder":0.00,"axis":null,"text":"-3.875 DS"},"schedule":"gp",)"
        R"("in_schedule":true,"outside":[],"residual":{"sphere":0,"cylinder":0,"axis":null,"text":"0.00 DS","vertex_distance":0},)"
        R"("blur":0,"best":false,"gp":{"base_curve":7.2,"base_curve_text":"7.20","flat":{"radius":7.5,"meridian":180,"k":45},)"
        R"("steep":{"radius":7.5,"meridian":90,"k":45},"tear_lens":1.875,"flat_meridian":-2,)"
        R"("exact_power":-3.875},"warnings":[],"report":{"exact":{"sphere":-3.875,"cylinder":0,"axis":null},)"
        R"("rounded":{"sphere":-3.875,"cylinder":0.00,"axis":null,"text":"-3.875 DS"},)"
        R"("meridians":[{"angle":null,"exact":-3.875,"rounded":-3.875,"error":0}],"se":-3.875,)"
        R"("in_schedule":true,"outside":[],"schedule":"gp",)"
        R"("residual":{"sphere":0,"cylinder":0,"axis":null,"text":"0.00 DS","vertex_distance":0},"rotation":null,"warnings":[]}}]}],)"
        R"("warnings":[]})");
}

// Both eyes, in unicode notation with a comma: the numbers keep ".", the
// texts carry the signs, and the whole is one JSON document.
TEST_F(FitReportTest, JsonOfBothEyesParses) {
    fit_.warnings = {{"Vertex distance", "Vertex distance: 30 mm is \"unusual\""}};
    const std::string json = FitJson(fit_, {true, U','});
    EXPECT_EQ(json.find('\n'), std::string::npos);
    const nlohmann::json parsed = nlohmann::json::parse(json);
    const auto& right = parsed["eyes"][0];
    EXPECT_EQ(right["eye"], "right");
    EXPECT_EQ(right["best"], 0);
    const auto& toric = right["options"][1];
    EXPECT_EQ(toric["type"], "toric");
    EXPECT_EQ(toric["lens"]["text"], "\u22123.00 \u22122.25 \u00D7 010");
    EXPECT_EQ(toric["outside"], nlohmann::json::array({"cylinder"}));
    EXPECT_EQ(toric["blur"], 0.530330085889911);
    EXPECT_EQ(toric["report"]["rotation"]["sits_at"], 170);
    EXPECT_EQ(parsed["eyes"][1]["options"][1]["gp"]["tear_lens"], 1.875);
    EXPECT_EQ(toric["warnings"][0]["kind"], "outside_schedule");
    EXPECT_EQ(
        toric["warnings"][0]["message"],
        "Right eye: toric soft \u22123.00 \u22123.00 \u00D7 010 lies outside the schedule soft-toric and is "
        "ordered as its nearest lens \u22123.00 \u22122.25 \u00D7 010");
    EXPECT_EQ(right["advice"]["rule"], "cylinder");
    EXPECT_EQ(parsed["warnings"][0]["message"], "Vertex distance: 30 mm is \"unusual\"");
    EXPECT_EQ(parsed["warnings"][1]["field"], "Right eye");
}

TEST_F(FitReportTest, OrderOfTheChosenLenses) {
    const std::string header = "Contact lens order\nDate: 2026-12-17\nVertex distance: 0 mm\n";
    const std::string rightAdvice =
        "Right eye, advised: spherical soft: the toric soft lens (cylinder 3.00 D at the cornea reaches 0.75 "
        "D) "
        "lies outside its schedule\n";
    const std::string toricity =
        "Warning: Right eye: corneal toricity 3.00 D, 2.50 D or more: a back-surface or bitoric GP is "
        "indicated\n";
    // Whichever lens is ordered, a cornea too toric for a spherical GP is said.
    EXPECT_EQ(OrderText(fit_, {1, 1}, "2026-12-17", {}),
              header + "Right eye: toric soft -3.00 -2.25 x 010 (soft-toric)\n" + rightAdvice +
                  "Left eye: spherical GP -3.875 DS, base curve 7.20 mm (gp)\n"
                  "Left eye, advised: spherical soft: the spectacle lens has no cylinder\n"
                  "Warning: Right eye: toric soft -3.00 -3.00 x 010 lies outside the schedule soft-toric and "
                  "is ordered as its nearest lens -3.00 -2.25 x 010\n" +
                  toricity);
    // The best of each eye when none is chosen, or the choice is beyond the options.
    const std::string best =
        header + "Right eye: spherical soft -4.50 DS (soft)\n" + rightAdvice +
        "Left eye: spherical soft -2.00 DS (soft)\n"
        "Left eye, advised: spherical soft: the spectacle lens has no cylinder\n"
        "Warning: Right eye: residual astigmatism 3.00 D with the spherical soft lens, over "
        "0.75 D\n" +
        toricity;
    EXPECT_EQ(OrderText(fit_, {}, "2026-12-17", {}), best);
    EXPECT_EQ(OrderText(fit_, {9, 7}, "2026-12-17", {}), best);
}

}  // namespace
}  // namespace vertexcalc
