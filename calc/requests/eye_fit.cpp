// SPDX-License-Identifier: MIT
#include "calc/requests/eye_fit.h"

#include <string>

#include "calc/numbers/checked_result.h"
#include "calc/numbers/float_to_text.h"
#include "calc/optics/gp_lens.h"
#include "calc/optics/lens_rounding.h"
#include "calc/optics/power_vector.h"
#include "calc/optics/spherical_equivalent.h"
#include "calc/requests/clinic_requests.h"
#include "calc/requests/fit_advice.h"

namespace vertexcalc {

std::string_view LensTypeName(FitLensType type) {
    switch (type) {
        case FitLensType::Spherical:
            return "spherical soft";
        case FitLensType::Toric:
            return "toric soft";
        case FitLensType::Gp:
            break;
    }
    return "spherical GP";
}

namespace {

const Schedule& ScheduleOrHundredths(const Schedule* schedule) {
    return schedule != nullptr ? *schedule : HundredthsSchedule();
}

// Where the fit's residuals are measured: at the refraction's distance.
ResidualPlane PlaneOf(const FitRequest& request) {
    return {request.vertexDistance, true};
}

// The blur of `option`'s residual, as it is measured.
void SetBlur(FitOption& option) {
    option.blur = Stored(BlurOf(option.residual));
}

// The residual of `option`: `atCornea` (minus form), what the lens leaves
// of the eye's refraction at the cornea, as the trial frame measures it.
void SetResidual(FitOption& option, const Prescription& atCornea, const FitRequest& request) {
    option.residual = MeasuredResidual(atCornea, PlaneOf(request), request.form);
    option.report.residual = option.residual;
    option.report.residualVertexDistance = request.vertexDistance;
    SetBlur(option);
}

// A lens rounded as a sphere: the spherical soft lens and the GP lens.
FitOption SphereOption(FitLensType type, double exact, const Schedule& schedule) {
    FitOption option;
    option.type = type;
    option.report = SphereReport(exact, &schedule);
    const RoundingReport& rounding = *option.report.rounding;
    option.schedule = rounding.schedule;
    option.lens = rounding.lens;
    option.sphereOutside = rounding.sphereOutside;
    return option;
}

FitOption SphericalOption(const Prescription& minusAtCornea, const FitRequest& request) {
    FitOption option = SphereOption(FitLensType::Spherical, SphericalEquivalent(minusAtCornea),
                                    ScheduleOrHundredths(request.sphericalSchedule));
    // A sphere takes its power off the refraction's sphere and leaves its
    // cylinder as it is: exactly, with no detour through the vectors.
    const Extended sphere = ToExtended(option.lens.sphere);
    SetResidual(option,
                {StoredResult(Subtract(FromDouble(minusAtCornea.sphere), sphere)), minusAtCornea.cylinder,
                 minusAtCornea.axis},
                request);
    return option;
}

FitOption ToricOption(const Prescription& minusAtCornea, const Prescription& plusAtCornea,
                      const EyeRequest& eye, const FitRequest& request) {
    FitOption option;
    option.type = FitLensType::Toric;
    option.report = CompensatedToricReport(minusAtCornea, plusAtCornea, request.form,
                                           &ScheduleOrHundredths(request.toricSchedule),
                                           request.keepSphericalEquivalent, eye.rotation, PlaneOf(request));
    const RoundingReport& rounding = *option.report.rounding;
    option.schedule = rounding.schedule;
    option.lens = rounding.lens;
    option.sphereOutside = rounding.sphereOutside;
    option.cylinderOutside = rounding.cylinderOutside;
    // The report's residual is the refraction minus the lens where it sits.
    option.residual = *option.report.residual;
    SetBlur(option);
    return option;
}

// The flatter reading (the larger radius; of equal ones, the first) and the steeper.
std::pair<KeratometerReading, KeratometerReading> FlatAndSteep(const KeratometerPair& pair) {
    if (pair.second.radiusMillimetres > pair.first.radiusMillimetres) {
        return {pair.second, pair.first};
    }
    return {pair.first, pair.second};
}

double BaseCurveOf(const BaseCurveChoice& choice, double flatRadius) {
    switch (choice.kind) {
        case BaseCurveChoice::Kind::OnFlatK:
            return flatRadius;
        case BaseCurveChoice::Kind::Given:
            return choice.millimetres;
        case BaseCurveChoice::Kind::Steeper:
            return StoredResult(Subtract(FromDouble(flatRadius), FromDouble(choice.millimetres)));
        case BaseCurveChoice::Kind::Flatter:
            break;
    }
    return StoredResult(Add(FromDouble(flatRadius), FromDouble(choice.millimetres)));
}

FitOption GpOption(const Prescription& minusAtCornea, const PowerVector& atCornea,
                   const KeratometerPair& pair, double baseCurve, const FitRequest& request) {
    const auto [flat, steep] = FlatAndSteep(pair);
    const GpLensPower gp = SphericalGpPower(minusAtCornea, flat, steep, baseCurve, request.keratometricIndex);
    FitOption option = SphereOption(FitLensType::Gp, gp.power, ScheduleOrHundredths(request.gpSchedule));
    option.gp = GpDetail{baseCurve, flat, steep, gp.flatK, gp.steepK, gp.tearLens, gp.flatMeridianRefraction,
                         gp.power};
    SetResidual(option,
                SphereCylinderOf(Difference(Difference(atCornea, gp.tearLensVector), VectorOf(option.lens))),
                request);
    return option;
}

std::string Named(Eye eye, std::string_view part) {
    return std::string(EyeName(eye)) + std::string(part);
}

// The base curve of `eye`'s GP lens, its radii checked.
double CheckedBaseCurve(PlausibilityChecks& checks, const EyeRequest& eye, const FitRequest& request) {
    const auto radius = [&](std::string_view part, double millimetres) {
        const std::string field = Named(eye.eye, part);
        checks.Radius(field, field, FloatToText(millimetres, request.separator), millimetres);
    };
    const KeratometerPair& pair = *eye.keratometry;
    radius(" K", pair.first.radiusMillimetres);
    radius(" K", pair.second.radiusMillimetres);
    checks.Meridians(Named(eye.eye, " K"), pair.first.meridian, pair.second.meridian);
    const double baseCurve = BaseCurveOf(eye.baseCurve, FlatAndSteep(pair).first.radiusMillimetres);
    // A lens is made within 5 to 11 mm: beyond, the order would be for a lens that cannot exist.
    const std::string field =
        Named(eye.eye, eye.baseCurve.kind == BaseCurveChoice::Kind::OnFlatK ? " K" : " base curve");
    checks.BaseCurve(field, field, FloatToText(baseCurve, request.separator), baseCurve);
    return baseCurve;
}

EyeFit FitEye(const EyeRequest& eye, const FitRequest& request, PlausibilityChecks& checks) {
    const Prescription spectacle{Stored(ToExtended(eye.spectacle.sphere)),
                                 Stored(ToExtended(eye.spectacle.cylinder)),
                                 eye.spectacle.IsSpherical() ? 180 : eye.spectacle.axis};
    if (eye.rotation && eye.spectacle.IsSpherical()) {
        const std::string field = Named(eye.eye, " rotation");
        throw EFieldError(field, field + ": a sphere has no axis to turn");
    }
    CheckPowers(checks, EyeName(eye.eye), EyeName(eye.eye), spectacle);
    const std::optional<double> baseCurve =
        eye.keratometry ? std::optional(CheckedBaseCurve(checks, eye, request)) : std::nullopt;

    // ConvertPrescription in both forms, each meridian converted once. A
    // meridian whose far point lies at the cornea (+100 D at 10 mm) has none
    // there: the failure names the eye.
    const auto carried = [&](double power) {
        try {
            return ConvertPower(power, request.vertexDistance, VertexDirection::ToContactLens);
        } catch (const CalcError& error) {
            const std::string field(EyeName(eye.eye));
            throw EFieldError(field, field + ": " + FloatToText(power, request.separator) + " D at " +
                                         FloatToText(request.vertexDistance, request.separator) +
                                         " mm has no power at the cornea (" + error.Message() + ")");
        }
    };
    const double along = carried(spectacle.sphere);
    const double across = carried(CrossMeridian(spectacle));
    const Prescription minus = FromMeridians(along, across, spectacle.axis, CylinderForm::Minus);
    const Prescription plus = FromMeridians(along, across, spectacle.axis, CylinderForm::Plus);
    CheckPowers(checks, EyeName(eye.eye), Named(eye.eye, " at the cornea"), minus);
    const PowerVector atCornea = VectorOf(ExactLensOf(minus));

    EyeFit fit{eye.eye, eye.spectacle, request.form == CylinderForm::Minus ? minus : plus, {}, 0, {}, false,
               {}};
    fit.options.reserve(3);
    fit.options.push_back(SphericalOption(minus, request));
    if (!eye.spectacle.IsSpherical()) {
        fit.options.push_back(ToricOption(minus, plus, eye, request));
    }
    if (eye.keratometry) {
        fit.options.push_back(GpOption(minus, atCornea, *eye.keratometry, *baseCurve, request));
    }
    AdviseBest(fit, minus, eye.rotation);
    fit.prism = eye.prism;
    fit.add = eye.add;
    return fit;
}

}  // namespace

Fit FitEyes(const FitRequest& request) {
    PlausibilityChecks checks(request.separator);
    checks.VertexDistance(request.distanceName, request.distanceName,
                          FloatToText(request.vertexDistance, request.separator), request.vertexDistance);
    Fit fit{request.vertexDistance, request.form, {}, {}};
    fit.eyes.reserve(request.eyes.size());
    for (const EyeRequest& eye : request.eyes) {
        fit.eyes.push_back(FitEye(eye, request, checks));
    }
    fit.warnings = checks.Warnings();
    return fit;
}

}  // namespace vertexcalc
