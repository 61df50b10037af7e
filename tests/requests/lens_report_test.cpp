// SPDX-License-Identifier: MIT
#include "calc/requests/lens_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string_view>

#include "calc/optics/builtin_schedules.h"

namespace vertexcalc {
namespace {

// -9 -2 x 180 at 12 mm, in both forms as ConvertPrescription gives them.
const Prescription kMinus{-8.122743682310469, -1.5945708053220388, 180};
const Prescription kPlus{-9.717314487632508, 1.5945708053220388, 90};
// Its residual is measured in the trial frame, 12 mm from the cornea.
constexpr ResidualPlane kAt12{12, true};

// The residuals at 12 mm are those at the cornea (the exact lens minus the
// ordered one, as power vectors) carried by measured_over_refraction in
// tests/optics/clinic_model.py: the sphere's +3.36363636363636 at the
// cornea is 3.3636 / (1 + 0.012 * 3.3636) = +3.2331 in the frame.
TEST(LensReportTest, WritesOneJsonObjectPerConversion) {
    const Schedule quarter = *BuiltinSchedule("quarter");
    const Schedule soft = *BuiltinSchedule("soft");
    const struct {
        LensReport report;
        Notation notation;
        std::string_view json;
    } cases[] = {
        {ToricReport(ExactLensOf(kMinus), kPlus, CylinderForm::Minus, &quarter, false, kAt12),
         {},
         R"({"exact":{"sphere":-8.12274368231047,"cylinder":-1.59457080532204,"axis":180},)"
         R"("rounded":{"sphere":-8.00,"cylinder":-1.50,"axis":180,"text":"-8.00 -1.50 x 180"},)"
         R"("meridians":[{"angle":180,"exact":-8.12274368231047,"rounded":-8,"error":0.122743682310469},)"
         R"({"angle":90,"exact":-9.71731448763251,"rounded":-9.5,"error":0.217314487632509}],)"
         R"("se":-8.92002908497149,"in_schedule":true,"outside":[],"schedule":"quarter",)"
         R"("residual":{"sphere":-0.122924741134957,"cylinder":-0.0949579352437261,"axis":180,)"
         R"("text":"-0.12 -0.09 x 180","vertex_distance":12},"rotation":null,"warnings":[]})"},
        // The same lens, transposed: the meridians keep their powers.
        {ToricReport(ExactLensOf(kMinus), kPlus, CylinderForm::Plus, &quarter, false, kAt12),
         {true, U','},
         R"({"exact":{"sphere":-9.71731448763251,"cylinder":1.59457080532204,"axis":90},)"
         R"("rounded":{"sphere":-9.50,"cylinder":1.50,"axis":90,"text":"−9.50 +1.50 × 090"},)"
         R"("meridians":[{"angle":90,"exact":-9.71731448763251,"rounded":-9.5,"error":0.217314487632509},)"
         R"({"angle":180,"exact":-8.12274368231047,"rounded":-8,"error":0.122743682310469}],)"
         R"("se":-8.92002908497149,"in_schedule":true,"outside":[],"schedule":"quarter",)"
         R"("residual":{"sphere":-0.217882676378683,"cylinder":0.0949579352437261,"axis":90,)"
         R"("text":"−0.22 +0.09 × 090","vertex_distance":12},"rotation":null,"warnings":[]})"},
        // A spherical lens leaves the whole cylinder over.
        {ToricReport(ExactLensOf(kMinus), kPlus, CylinderForm::Minus, &soft, false, kAt12),
         {},
         R"({"exact":{"sphere":-8.12274368231047,"cylinder":-1.59457080532204,"axis":180},)"
         R"("rounded":{"sphere":-9.00,"cylinder":0.00,"axis":null,"text":"-9.00 DS"},)"
         R"("meridians":[{"angle":180,"exact":-8.12274368231047,"rounded":-9,"error":-0.877256317689531},)"
         R"({"angle":90,"exact":-9.71731448763251,"rounded":-9,"error":0.717314487632509}],)"
         R"("se":-8.92002908497149,"in_schedule":false,"outside":["cylinder"],"schedule":"soft",)"
         R"("residual":{"sphere":0.868117578130582,"cylinder":-1.59166015665099,"axis":180,)"
         R"("text":"+0.87 -1.59 x 180","vertex_distance":12},"rotation":null,"warnings":[]})"},
        {SphereReport(11.363636363636363, &soft, kAt12),
         {},
         R"({"exact":{"sphere":11.3636363636364,"cylinder":0,"axis":null},)"
         R"("rounded":{"sphere":8.00,"cylinder":0.00,"axis":null,"text":"+8.00 DS"},)"
         R"("meridians":[{"angle":null,"exact":11.3636363636364,"rounded":8,"error":-3.36363636363636}],)"
         R"("se":11.3636363636364,"in_schedule":false,"outside":["sphere"],"schedule":"soft",)"
         R"("residual":{"sphere":3.23313526738902,"cylinder":0,"axis":null,"text":"+3.23 DS",)"
         R"("vertex_distance":12},)"
         R"("rotation":null,"warnings":[]})"},
        {SphereReport(-2.879078694817658, nullptr),
         {},
         R"({"exact":{"sphere":-2.87907869481766,"cylinder":0,"axis":null},"rounded":null,)"
         R"("meridians":[{"angle":null,"exact":-2.87907869481766,"rounded":null,"error":null}],)"
         R"("se":-2.87907869481766,"in_schedule":null,"outside":[],"schedule":null,"residual":null,)"
         R"("rotation":null,"warnings":[]})"},
        {SphereReport(1e-20, &quarter),
         {},
         R"({"exact":{"sphere":1E-20,"cylinder":0,"axis":null},)"
         R"("rounded":{"sphere":0.00,"cylinder":0.00,"axis":null,"text":"plano"},)"
         R"("meridians":[{"angle":null,"exact":1E-20,"rounded":0,"error":-1E-20}],)"
         R"("se":1E-20,"in_schedule":true,"outside":[],"schedule":"quarter",)"
         R"("residual":{"sphere":1E-20,"cylinder":0,"axis":null,"text":"0.00 DS","vertex_distance":0},)"
         R"("rotation":null,"warnings":[]})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LensReportJson(c.report, c.notation), c.json);
    }
}

// The residual's text rounded with the hundredths schedule, whose range
// ends at ±10^6: beyond it the text said -1000000.00 where the number said
// -20832333006.0088 (clpower -83.333333 12 --to-spectacle --schedule quarter).
TEST(LensReportTest, HundredthsScheduleEndCappedTheResidualText) {
    const Schedule quarter = *BuiltinSchedule("quarter");
    const LensReport report = SphereReport(-20833333006.0088, &quarter, {12, false});
    ASSERT_TRUE(report.residual);
    EXPECT_EQ(ResidualText(*report.residual, {}), "-20832333006.0088 DS");
    const nlohmann::json json = nlohmann::json::parse(LensReportJson(report, {}));
    EXPECT_EQ(json.at("residual").at("text"), "-20832333006.0088 DS");
    EXPECT_EQ(json.at("residual").at("sphere"), -20832333006.0088);
    EXPECT_EQ(ResidualText({0.5, 20833332998.0088, 90}, {}), "+0.50 +20833332998.0088 x 090");
}

// A schedule's name comes from a file: quotes, backslashes and control characters are escaped.
TEST(LensReportTest, EscapesTheScheduleName) {
    Schedule schedule = *BuiltinSchedule("quarter");
    schedule.name = "my \"lab\"\\\n";
    const std::string json = LensReportJson(SphereReport(1, &schedule), {});
    EXPECT_NE(json.find(R"("schedule":"my \"lab\"\\\n",)"), std::string::npos) << json;
}

}  // namespace
}  // namespace vertexcalc
