// SPDX-License-Identifier: MIT
#include "calc/requests/eye_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/optics/builtin_schedules.h"
#include "calc/requests/clinic_requests.h"
#include "tests/optics/prescription_printer.h"
#include "tests/support/expect_calc_error.h"

namespace vertexcalc {
namespace {

using testing::PrintToString;

constexpr auto kRight = Eye::Right;
constexpr auto kLeft = Eye::Left;

Lens LensOf(double sphere, double cylinder = 0, int axis = 0) {
    const auto millionths = [](double power) { return Decimal{static_cast<std::int64_t>(power * 1e6)}; };
    return {millionths(sphere), millionths(cylinder), axis};
}

EyeRequest EyeOf(Eye eye, Lens spectacle, std::optional<KeratometerPair> keratometry = std::nullopt,
                 BaseCurveChoice baseCurve = {}, std::optional<LensRotation> rotation = std::nullopt) {
    return {eye, spectacle, keratometry, baseCurve, rotation, false, std::nullopt};
}

// Radii whose keratometric powers are exact: 7.5 -> 45 D, 7.03125 -> 48 D,
// 7.2 -> 46.875 D, 6.75 -> 50 D, 8.4375 -> 40 D.
constexpr KeratometerPair kWithTheRule{{7.5, 180}, {7.03125, 90}};  // -3.00 x 180

class EyeFitTest : public testing::Test {
protected:
    // At a vertex distance of 0 the refraction at the cornea is the
    // spectacle lens itself, so that hand-derived values are exact.
    FitRequest Request(std::vector<EyeRequest> eyes, double distance = 0) const {
        FitRequest request;
        request.eyes = std::move(eyes);
        request.vertexDistance = distance;
        request.sphericalSchedule = &soft_;
        request.toricSchedule = &softToric_;
        request.gpSchedule = &gp_;
        return request;
    }

    const Schedule soft_ = *BuiltinSchedule("soft");
    const Schedule softToric_ = *BuiltinSchedule("soft-toric");
    const Schedule gp_ = *BuiltinSchedule("gp");
};

TEST_F(EyeFitTest, OffersEveryLensTypeThatApplies) {
    using enum FitLensType;
    const struct {
        EyeRequest eye;
        std::vector<FitLensType> types;
    } cases[] = {
        {EyeOf(kRight, LensOf(-2)), {Spherical}},
        {EyeOf(kRight, LensOf(-2, -1, 180)), {Spherical, Toric}},
        {EyeOf(kRight, LensOf(-2), kWithTheRule), {Spherical, Gp}},
        {EyeOf(kRight, LensOf(-2, -1, 180), kWithTheRule), {Spherical, Toric, Gp}},
        {EyeOf(kRight, LensOf(-3, 1, 90), kWithTheRule), {Spherical, Toric, Gp}},  // plus form
    };
    for (const auto& c : cases) {
        const Fit fit = FitEyes(Request({c.eye}));
        ASSERT_EQ(fit.eyes.size(), 1u);
        std::vector<FitLensType> types;
        for (const FitOption& option : fit.eyes[0].options) {
            types.push_back(option.type);
        }
        EXPECT_EQ(types, c.types) << testing::PrintToString(c.eye.spectacle.sphere.millionths);
    }
}

// -3.00 -3.00 x 180 on a cornea of 45 D at 180 and 48 D at 90: the GP lens
// on K corrects it all (the tear lens takes the cylinder), the soft toric
// lens leaves the 0.75 D beyond its largest cylinder, the sphere the whole
// cylinder about its spherical equivalent.
TEST_F(EyeFitTest, ResidualIsTheRefractionMinusTheLens) {
    const Fit fit = FitEyes(Request({EyeOf(kRight, LensOf(-3, -3, 180), kWithTheRule)}));
    const EyeFit& eye = fit.eyes[0];
    EXPECT_EQ(eye.atCornea, (Prescription{-3, -3, 180}));
    ASSERT_EQ(eye.options.size(), 3u);
    const FitOption& spherical = eye.options[0];
    EXPECT_EQ(spherical.lens, LensOf(-4.5));
    EXPECT_EQ(spherical.schedule, "soft");
    EXPECT_EQ(spherical.residual, (Prescription{1.5, -3, 180}));
    EXPECT_EQ(spherical.blur, 1.5);  // M 0, J0 1.5
    const FitOption& toric = eye.options[1];
    EXPECT_EQ(toric.lens, LensOf(-3, -2.25, 180));
    EXPECT_TRUE(toric.cylinderOutside);
    EXPECT_FALSE(toric.InSchedule());
    EXPECT_EQ(toric.residual, (Prescription{0, -0.75, 180}));
    EXPECT_EQ(toric.blur, 0.5303300858899106);  // sqrt(2 * 0.375²)
    const FitOption& gp = eye.options[2];
    EXPECT_EQ(gp.lens, LensOf(-3));
    EXPECT_EQ(gp.schedule, "gp");
    EXPECT_EQ(gp.residual, (Prescription{0, 0, 180}));
    EXPECT_EQ(gp.blur, 0);
    ASSERT_TRUE(gp.gp);
    EXPECT_EQ(gp.gp->baseCurve, 7.5);
    EXPECT_EQ(gp.gp->flatK, 45);
    EXPECT_EQ(gp.gp->steepK, 48);
    EXPECT_EQ(gp.gp->tearLens, 0);
    // The GP lens leaves nothing, but 3.00 D of toricity rules it out and the
    // toric lens is beyond its schedule: the soft sphere is advised.
    EXPECT_EQ(eye.best, 0u);
    // Every report gives the same residual as its option.
    for (const FitOption& option : eye.options) {
        EXPECT_EQ(option.report.residual, option.residual) << LensTypeName(option.type);
    }
    EXPECT_TRUE(fit.warnings.empty());
}

TEST_F(EyeFitTest, WritesLensesAndResidualsInTheRequestsForm) {
    FitRequest request = Request({EyeOf(kRight, LensOf(-3, -3, 180), kWithTheRule)});
    request.form = CylinderForm::Plus;
    const EyeFit eye = FitEyes(request).eyes[0];
    EXPECT_EQ(eye.atCornea, (Prescription{-6, 3, 90}));
    EXPECT_EQ(eye.options[0].residual, (Prescription{-1.5, 3, 90}));
    EXPECT_EQ(eye.options[1].lens, LensOf(-5.25, 2.25, 90));
    EXPECT_EQ(eye.options[1].residual, (Prescription{-0.75, 0.75, 90}));
    EXPECT_EQ(eye.options[1].blur, 0.5303300858899106);
}

// A spectacle lens written in plus form is the same eye.
TEST_F(EyeFitTest, EitherFormOfTheSpectacleLens) {
    const EyeFit minus = FitEyes(Request({EyeOf(kRight, LensOf(-5.25, -1, 170), kWithTheRule)}, 13)).eyes[0];
    const EyeFit plus = FitEyes(Request({EyeOf(kRight, LensOf(-6.25, 1, 80), kWithTheRule)}, 13)).eyes[0];
    EXPECT_EQ(plus.atCornea, minus.atCornea);
    ASSERT_EQ(plus.options.size(), minus.options.size());
    for (std::size_t i = 0; i < plus.options.size(); ++i) {
        EXPECT_EQ(plus.options[i].lens, minus.options[i].lens) << i;
        EXPECT_EQ(plus.options[i].residual, minus.options[i].residual) << i;
        EXPECT_EQ(plus.options[i].blur, minus.options[i].blur) << i;
    }
}

// The base curve on flat K, given, or a difference from flat K; flat K is
// the larger radius, whichever reading comes first. Steeper adds minus,
// flatter adds plus, here on -3.00 -3.00 x 180.
TEST_F(EyeFitTest, BaseCurveChoices) {
    using Kind = BaseCurveChoice::Kind;
    const KeratometerPair steepFirst{{7.03125, 90}, {7.5, 180}};
    const struct {
        KeratometerPair keratometry;
        BaseCurveChoice choice;
        double baseCurve;
        double tearLens;
        Lens lens;
    } cases[] = {
        {kWithTheRule, {Kind::OnFlatK, 0}, 7.5, 0, LensOf(-3)},
        {steepFirst, {Kind::OnFlatK, 0}, 7.5, 0, LensOf(-3)},
        {kWithTheRule, {Kind::Given, 6.75}, 6.75, 5, LensOf(-8)},
        {kWithTheRule, {Kind::Steeper, 0.3}, 7.2, 1.875, LensOf(-4.875)},
        {steepFirst, {Kind::Flatter, 0.9375}, 8.4375, -5, LensOf(2)},
    };
    for (const auto& c : cases) {
        const FitRequest request = Request({EyeOf(kRight, LensOf(-3, -3, 180), c.keratometry, c.choice)});
        const FitOption gp = FitEyes(request).eyes[0].options.back();
        ASSERT_TRUE(gp.gp);
        EXPECT_EQ(gp.gp->baseCurve, c.baseCurve);
        EXPECT_EQ(gp.gp->flat.meridian, 180);
        EXPECT_EQ(gp.gp->tearLens, c.tearLens) << c.baseCurve;
        EXPECT_EQ(gp.lens, c.lens) << c.baseCurve;
        EXPECT_EQ(gp.residual, (Prescription{0, 0, 180})) << c.baseCurve;
    }
}

// The worked example of calc/optics/gp_lens.h, through the fit.
TEST_F(EyeFitTest, GpWorkedExample) {
    const FitRequest request =
        Request({EyeOf(kRight, LensOf(-3, -1.5, 180), KeratometerPair{{7.80, 180}, {7.50, 90}},
                       {BaseCurveChoice::Kind::Given, 7.75})});
    const FitOption gp = FitEyes(request).eyes[0].options.back();
    EXPECT_EQ(gp.lens, LensOf(-3.25));
    EXPECT_EQ(ResidualText(gp.residual, {}), "+0.20 -0.23 x 090");
    EXPECT_EQ(gp.gp->exactPower, -3.2791563275434186);
}

TEST_F(EyeFitTest, TheToricLensIsTheClinicConversionsLens) {
    FitRequest request = Request(
        {EyeOf(kLeft, LensOf(-5.25, -1.75, 170), std::nullopt, {}, LensRotation{15, RotationSide::Right})},
        13);
    request.keepSphericalEquivalent = true;
    const FitOption toric = FitEyes(request).eyes[0].options[1];
    ClinicRequest clinic;
    clinic.sphere = {"-5.25", "S"};
    clinic.distance = {"13", "VD"};
    clinic.cylinder = FieldText{"-1.75", "C"};
    clinic.axis = FieldText{"170", "A"};
    clinic.schedule = &softToric_;
    clinic.keepSphericalEquivalent = true;
    clinic.rotation = FieldText{"15R", "R"};
    const ClinicResult expected = ClinicConversion(clinic, U'.');
    EXPECT_EQ(toric.lens, expected.report.rounding->lens);
    EXPECT_EQ(toric.report.exact, expected.report.exact);
    ASSERT_TRUE(toric.report.rotation);
    EXPECT_EQ(toric.report.rotation->orderAt, expected.report.rotation->orderAt);
    // Both expect the same over-refraction, where the lens sits, at 13 mm.
    EXPECT_EQ(toric.residual, expected.report.residual);
    EXPECT_EQ(toric.report.residualVertexDistance, 13);
    EXPECT_EQ(expected.report.residualVertexDistance, 13);
}

// +10.00 at 12 mm is +11.3636 at the cornea, beyond the soft lenses' +8.00:
// the +3.3636 left at the cornea is found as 3.3636 / (1 + 0.012 * 3.3636)
// in the trial frame (tests/optics/clinic_model.py, measured_over_refraction),
// and the blur is that of the residual so measured.
TEST_F(EyeFitTest, ResidualIsMeasuredAtTheVertexDistance) {
    const FitOption spherical = FitEyes(Request({EyeOf(kRight, LensOf(10))}, 12)).eyes[0].options[0];
    EXPECT_EQ(spherical.lens, LensOf(8));
    EXPECT_EQ(spherical.residual, (Prescription{3.2331352673890246, 0, 180}));
    EXPECT_EQ(spherical.blur, 3.2331352673890246);
    EXPECT_EQ(spherical.report.residual, spherical.residual);
    EXPECT_EQ(spherical.report.residualVertexDistance, 12);
}

// A trial lens that settled 10° left is ordered at 010 for a 180 axis (LARS)
// and sits at 180: nothing is left. At 15° left the order, rounded to the
// axis step, is 020 and sits at 005: the residual is that of two -1.25
// cylinders 5° apart, its axis 45° from theirs on the eye (137.5), not
// where the order is written (152.5).
TEST_F(EyeFitTest, ToricResidualIsWhereTheLensSits) {
    const auto toric = [&](int degrees) {
        return FitEyes(Request({{kRight,
                                 LensOf(-3, -1.25, 180),
                                 std::nullopt,
                                 {},
                                 LensRotation{degrees, RotationSide::Left}}}))
            .eyes[0]
            .options[1];
    };
    const FitOption settled10 = toric(10);
    EXPECT_EQ(settled10.lens, LensOf(-3, -1.25, 10));
    EXPECT_EQ(settled10.blur, 0);
    EXPECT_EQ(settled10.report.rotation->sitsAt, 170);
    const FitOption settled15 = toric(15);
    EXPECT_EQ(settled15.lens, LensOf(-3, -1.25, 20));
    EXPECT_EQ(settled15.residual.axis, 138);
    EXPECT_NEAR(settled15.residual.cylinder, -0.2178893568691454, 1e-12);  // -2.5 sin 5°
    EXPECT_NEAR(settled15.blur, 0.1089446784345727, 1e-12);                // 1.25 sin 5°
}

TEST_F(EyeFitTest, OfOptionsTheRulesLeaveEqualTheFirstIsAdvised) {
    const struct {
        EyeRequest eye;
        std::size_t best;
    } cases[] = {
        {EyeOf(kRight, LensOf(-2), KeratometerPair{{7.5, 180}, {7.5, 90}}), 0},  // both leave nothing
        {EyeOf(kRight, LensOf(-2, -0.75, 180)), 1},
        {EyeOf(kRight, LensOf(-2, -0.25, 180)), 0},  // the toric lens rounds to the same sphere
        // The GP lens blurs least, but on 3.00 D of toricity it is the last resort.
        {EyeOf(kRight, LensOf(-3, -3, 180), kWithTheRule), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitEyes(Request({c.eye})).eyes[0].best, c.best);
    }
}

TEST_F(EyeFitTest, WithoutASchedulesRoundsToTheHundredth) {
    FitRequest request = Request({EyeOf(kRight, LensOf(-4.75, -0.75, 180), kWithTheRule)}, 12);
    request.sphericalSchedule = request.toricSchedule = request.gpSchedule = nullptr;
    const EyeFit eye = FitEyes(request).eyes[0];
    for (const FitOption& option : eye.options) {
        EXPECT_EQ(option.schedule, "0.01") << LensTypeName(option.type);
    }
    // -4.49 -0.67 x 180 at the cornea: the toric lens to the hundredth leaves almost nothing.
    EXPECT_EQ(eye.options[1].lens, LensOf(-4.49, -0.67, 180));
    EXPECT_LT(eye.options[1].blur, 0.005);
}

TEST_F(EyeFitTest, WarningsNameTheEye) {
    const Fit fit = FitEyes(Request(
        {EyeOf(kRight, LensOf(-45)), EyeOf(kLeft, LensOf(-2, -1, 90), KeratometerPair{{11, 180}, {4.5, 60}})},
        30));
    const std::vector<Warning> expected{
        {"Vertex distance", "Vertex distance: 30 mm is outside the usual 5 to 25 mm"},
        {"Right eye", "Right eye: -45 D is beyond \u00B140 D"},
        {"Left eye K", "Left eye K: 4.5 mm is outside the usual 5 to 11 mm"},
        {"Left eye K", "Left eye K: 180 and 60 are 60\u00B0 apart, not 90\u00B0"},
    };
    EXPECT_EQ(fit.warnings, expected);
    ASSERT_EQ(fit.eyes.size(), 2u);
    EXPECT_EQ(fit.eyes[1].eye, kLeft);
}

TEST_F(EyeFitTest, RefusesWhatNoEyeHas) {
    ExpectFieldError<EFieldError>(
        [&] {
            FitEyes(
                Request({EyeOf(kLeft, LensOf(-2), std::nullopt, {}, LensRotation{10, RotationSide::Left})}));
        },
        "Left eye rotation", "Left eye rotation: a sphere has no axis to turn");
    ExpectFieldError<EFieldError>([&] { FitEyes(Request({EyeOf(kRight, LensOf(-2))}, -1)); },
                                  "Vertex distance", "Vertex distance must not be negative, not '-1'");
}

// A lens is made on a base curve of 5 to 11 mm: an order for 0 mm or a
// metre is refused, naming the field it came from, never written.
TEST_F(EyeFitTest, RefusesABaseCurveNoLensIsMadeIn) {
    using enum BaseCurveChoice::Kind;
    const struct {
        KeratometerPair keratometry;
        BaseCurveChoice baseCurve;
        const char* field;
        const char* message;
    } cases[] = {
        {kWithTheRule,
         {Steeper, 8},
         "Right eye base curve",
         "Right eye base curve: -0.5 mm is outside 5 to 11 mm"},
        {kWithTheRule,
         {Given, 0.000001},
         "Right eye base curve",
         "Right eye base curve: 1E-6 mm is outside 5 to 11 mm"},
        {kWithTheRule,
         {Given, 1'000'000},
         "Right eye base curve",
         "Right eye base curve: 1000000 mm is outside 5 to 11 mm"},
        {kWithTheRule,
         {Flatter, 3.6},
         "Right eye base curve",
         "Right eye base curve: 11.1 mm is outside 5 to 11 mm"},
        {{{12, 180}, {7.5, 90}}, {}, "Right eye K", "Right eye K: 12 mm is outside 5 to 11 mm"},
    };
    for (const auto& c : cases) {
        ExpectFieldError<EFieldError>(
            [&] { FitEyes(Request({EyeOf(kRight, LensOf(-2), c.keratometry, c.baseCurve)})); }, c.field,
            c.message);
    }
    const Fit edges = FitEyes(Request({EyeOf(kRight, LensOf(-2), kWithTheRule, {Given, 5}),
                                       EyeOf(kLeft, LensOf(-2), kWithTheRule, {Given, 11})}));
    EXPECT_EQ(edges.eyes[0].options.back().gp->baseCurve, 5);
    EXPECT_EQ(edges.eyes[1].options.back().gp->baseCurve, 11);
}

// The lens type advised by the fitters' thresholds (kFittingThresholds),
// each row a published worked example or the issue's finding it fixes. At
// 0 mm the refraction at the cornea is the "vertexed" one the sources give.
TEST_F(EyeFitTest, AdvisesTheLensTypeByPublishedThresholds) {
    using enum FitLensType;
    using enum AdviceRule;
    constexpr KeratometerPair kModerateToricity{{7.5, 180}, {7.2, 90}};  // 45.00 and 46.875 D: 1.875 D
    const struct {
        Lens spectacle;
        double distance;
        std::optional<KeratometerPair> keratometry;
        FitLensType best;
        AdviceRule rule;
    } cases[] = {
        // Contact Lens Spectrum, "To Correct or Not to Correct Astigmatism"
        // (clspectrum.com, articleID=103875): -1.00 -0.75 x 90 is fitted
        // toric, -9.00 -0.75 x 90 spherical, the cylinder small against the sphere.
        {LensOf(-1, -0.75, 90), 0, std::nullopt, Toric, Cylinder},
        {LensOf(-9, -0.75, 90), 0, std::nullopt, Spherical, SmallAgainstSphere},
        // Contact Lens Spectrum, "Prescribing for Astigmatism" (April 2004):
        // -9.00 -1.00 x 90 need not be fitted toric.
        {LensOf(-9, -1, 90), 0, std::nullopt, Spherical, SmallAgainstSphere},
        // ...but 1.25 D is beyond the share rule's cap, whatever the sphere.
        {LensOf(-9, -1.25, 90), 0, std::nullopt, Toric, Cylinder},
        // Contact Lens Spectrum, "Is Prescribing Toric Lenses for Low
        // Cylinder the New Norm?" (February 2015): -4.50 -0.75 x 180 at
        // the spectacle plane is vertexed and fitted at its spherical
        // equivalent; at 12 mm its cylinder at the cornea is 0.66 D.
        {LensOf(-4.5, -0.75, 180), 12, std::nullopt, Spherical, LowCylinder},
        // A 0.50 D cylinder was given a -0.75 toric for its smaller blur.
        {LensOf(-1, -0.5, 90), 12, std::nullopt, Spherical, LowCylinder},
        {LensOf(-2), 12, std::nullopt, Spherical, Sphere},
        // Contact Lens Spectrum, "Toric RGP Indications" (November 2001):
        // a spherical GP for corneal toricity below 2.50 D and residual
        // astigmatism of 0.75 D or less. 1.875 D of toricity leaves 0.125 D
        // of -2.00 D: the GP lens blurs less than a toric rounded to -1.75 or -2.25.
        {LensOf(-3, -2, 180), 0, kModerateToricity, Gp, SphericalGp},
        // 3.00 D of toricity rules a spherical GP out, though it would blur
        // least; and the toric lens the cylinder calls for is beyond
        // soft-toric: the soft sphere is inside its schedule.
        {LensOf(-3, -3, 180), 0, kWithTheRule, Spherical, Cylinder},
        // A spherical eye on 1.875 D of toricity: the GP lens would leave
        // it all as residual astigmatism, more than the soft lens's none.
        {LensOf(-3), 0, kModerateToricity, Spherical, Sphere},
    };
    for (const auto& c : cases) {
        const EyeFit eye = FitEyes(Request({EyeOf(kRight, c.spectacle, c.keratometry)}, c.distance)).eyes[0];
        EXPECT_EQ(eye.options[eye.best].type, c.best) << PrintToString(c.spectacle);
        EXPECT_EQ(eye.advice.rule, c.rule) << PrintToString(c.spectacle);
    }
}

// The finding of the issue: -2.00 -4.00 x 180 at 12 mm needs a -3.6 DC
// toric that soft-toric clamps to -2.25. The lens inside its schedule is
// advised, the clamped one named, and every option warns what it leaves.
TEST_F(EyeFitTest, NeverAdvisesALensOutsideItsScheduleWhileOneIsInside) {
    using enum FitWarningKind;
    const EyeFit eye = FitEyes(Request({EyeOf(kRight, LensOf(-2, -4, 180))}, 12)).eyes[0];
    ASSERT_EQ(eye.options.size(), 2u);
    EXPECT_EQ(eye.best, 0u);
    EXPECT_EQ(eye.advice.rule, AdviceRule::Cylinder);
    EXPECT_EQ(eye.advice.outsideSchedule, std::optional<std::size_t>(1));
    ASSERT_EQ(eye.options[0].warnings.size(), 1u);
    EXPECT_EQ(eye.options[0].warnings[0].kind, ResidualAstigmatism);
    ASSERT_EQ(eye.options[1].warnings.size(), 2u);
    EXPECT_EQ(eye.options[1].warnings[0].kind, OutsideSchedule);
    EXPECT_EQ(eye.options[1].warnings[1].kind, ResidualAstigmatism);

    // With one option only, it is advised and its clamp warned about.
    const EyeFit plus = FitEyes(Request({EyeOf(kRight, LensOf(10))}, 12)).eyes[0];
    EXPECT_EQ(plus.best, 0u);
    EXPECT_EQ(plus.options[0].warnings, (std::vector<FitWarning>{{OutsideSchedule, 0}}));
}

// Contact Lens Spectrum, "Prescribing for Astigmatism" (April 2004): a
// 30-degree misalignment leaves the whole cylinder in the over-refraction;
// a lens that needs more compensation than that is not a stable fit.
TEST_F(EyeFitTest, WarnsOfARotationBeyondAStableFit) {
    const auto toricWarnings = [&](int degrees) {
        return FitEyes(Request({EyeOf(kRight, LensOf(-3, -1.25, 180), std::nullopt, {},
                                      LensRotation{degrees, RotationSide::Left})}))
            .eyes[0]
            .options[1]
            .warnings;
    };
    EXPECT_TRUE(toricWarnings(30).empty());
    EXPECT_EQ(toricWarnings(40), (std::vector<FitWarning>{{FitWarningKind::RotationBeyondLimit, 40}}));
}

// A meridian whose far point lay at the cornea, and a base curve as steep as
// flat K is flat, failed with a bare division by zero that named no field.
TEST_F(EyeFitTest, DivisionByZeroNamedNoField) {
    const struct {
        EyeRequest eye;
        double distance;
        std::string field;
        std::string message;
    } cases[] = {
        {EyeOf(kRight, LensOf(100)), 10, "Right eye",
         "Right eye: 100 D at 10 mm has no power at the cornea (Floating point division by zero)"},
        // The cylinder's meridian: -2 + 102 = +100 D.
        {EyeOf(kLeft, LensOf(-2, 102, 90)), 10, "Left eye",
         "Left eye: 100 D at 10 mm has no power at the cornea (Floating point division by zero)"},
        {EyeOf(kRight, LensOf(-2), kWithTheRule, {BaseCurveChoice::Kind::Steeper, 7.5}), 12,
         "Right eye base curve", "Right eye base curve: 0 mm is outside 5 to 11 mm"},
    };
    for (const auto& c : cases) {
        ExpectFieldError<EFieldError>([&] { FitEyes(Request({c.eye}, c.distance)); }, c.field, c.message);
    }
}

}  // namespace
}  // namespace vertexcalc
