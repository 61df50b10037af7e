// SPDX-License-Identifier: MIT
#include "calc/requests/lens_report.h"

#include <gtest/gtest.h>

#include <string_view>

#include "calc/optics/builtin_schedules.h"

namespace vertexcalc {
namespace {

// -9 -2 x 180 at 12 mm, in both forms as ConvertPrescription gives them.
const Prescription kMinus{-8.122743682310469, -1.5945708053220388, 180};
const Prescription kPlus{-9.717314487632508, 1.5945708053220388, 90};

TEST(LensReportTest, WritesOneJsonObjectPerConversion) {
    const Schedule quarter = *BuiltinSchedule("quarter");
    const Schedule soft = *BuiltinSchedule("soft");
    const struct {
        LensReport report;
        Notation notation;
        std::string_view json;
    } cases[] = {
        {ToricReport(ExactLensOf(kMinus), kPlus, CylinderForm::Minus, &quarter, false),
         {},
         R"({"exact":{"sphere":-8.12274368231047,"cylinder":-1.59457080532204,"axis":180},)"
         R"("rounded":{"sphere":-8.00,"cylinder":-1.50,"axis":180,"text":"-8.00 -1.50 x 180"},)"
         R"("meridians":[{"angle":180,"exact":-8.12274368231047,"rounded":-8,"error":0.122743682310469},)"
         R"({"angle":90,"exact":-9.71731448763251,"rounded":-9.5,"error":0.217314487632509}],)"
         R"("se":-8.92002908497149,"in_schedule":true,"outside":[],"schedule":"quarter",)"
         R"("residual":{"sphere":-0.122743682310469,"cylinder":-0.0945708053220389,"axis":180,)"
         R"("text":"-0.12 -0.09 x 180"},"rotation":null,"warnings":[]})"},
        // The same lens, transposed: the meridians keep their powers.
        {ToricReport(ExactLensOf(kMinus), kPlus, CylinderForm::Plus, &quarter, false),
         {true, U','},
         R"({"exact":{"sphere":-9.71731448763251,"cylinder":1.59457080532204,"axis":90},)"
         R"("rounded":{"sphere":-9.50,"cylinder":1.50,"axis":90,"text":"−9.50 +1.50 × 090"},)"
         R"("meridians":[{"angle":90,"exact":-9.71731448763251,"rounded":-9.5,"error":0.217314487632509},)"
         R"({"angle":180,"exact":-8.12274368231047,"rounded":-8,"error":0.122743682310469}],)"
         R"("se":-8.92002908497149,"in_schedule":true,"outside":[],"schedule":"quarter",)"
         R"("residual":{"sphere":-0.217314487632508,"cylinder":0.0945708053220389,"axis":90,)"
         R"("text":"−0.22 +0.09 × 090"},"rotation":null,"warnings":[]})"},
        // A spherical lens leaves the whole cylinder over.
        {ToricReport(ExactLensOf(kMinus), kPlus, CylinderForm::Minus, &soft, false),
         {},
         R"({"exact":{"sphere":-8.12274368231047,"cylinder":-1.59457080532204,"axis":180},)"
         R"("rounded":{"sphere":-9.00,"cylinder":0.00,"axis":null,"text":"-9.00 DS"},)"
         R"("meridians":[{"angle":180,"exact":-8.12274368231047,"rounded":-9,"error":-0.877256317689531},)"
         R"({"angle":90,"exact":-9.71731448763251,"rounded":-9,"error":0.717314487632509}],)"
         R"("se":-8.92002908497149,"in_schedule":false,"outside":["cylinder"],"schedule":"soft",)"
         R"("residual":{"sphere":0.877256317689531,"cylinder":-1.59457080532204,"axis":180,)"
         R"("text":"+0.88 -1.59 x 180"},"rotation":null,"warnings":[]})"},
        {SphereReport(11.363636363636363, &soft),
         {},
         R"({"exact":{"sphere":11.3636363636364,"cylinder":0,"axis":null},)"
         R"("rounded":{"sphere":8.00,"cylinder":0.00,"axis":null,"text":"+8.00 DS"},)"
         R"("meridians":[{"angle":null,"exact":11.3636363636364,"rounded":8,"error":-3.36363636363636}],)"
         R"("se":11.3636363636364,"in_schedule":false,"outside":["sphere"],"schedule":"soft",)"
         R"("residual":{"sphere":3.36363636363636,"cylinder":0,"axis":null,"text":"+3.36 DS"},)"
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
         R"("rounded":{"sphere":0.00,"cylinder":0.00,"axis":null,"text":"0.00 DS"},)"
         R"("meridians":[{"angle":null,"exact":1E-20,"rounded":0,"error":-1E-20}],)"
         R"("se":1E-20,"in_schedule":true,"outside":[],"schedule":"quarter",)"
         R"("residual":{"sphere":1E-20,"cylinder":0,"axis":null,"text":"0.00 DS"},"rotation":null,"warnings":[]})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LensReportJson(c.report, c.notation), c.json);
    }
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
