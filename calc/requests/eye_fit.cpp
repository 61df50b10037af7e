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

namespace vertexcalc {

std::string_view EyeName(Eye eye) {
    return eye == Eye::Right ? "Right eye" : "Left eye";
}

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

Prescription Written(const Prescription& minusForm, CylinderForm form) {
    return form == CylinderForm::Plus && minusForm.cylinder != 0 ? Transposed(minusForm) : minusForm;
}

// The residual of `option`, the eye's refraction at the cornea `atCornea`
// minus what corrects it, and its blur.
void SetResidual(FitOption& option, const PowerVector& atCornea, const PowerVector& correction,
                 CylinderForm form) {
    const PowerVector residual = Difference(atCornea, correction);
    option.residual = Written(SphereCylinderOf(residual), form);
    option.blur = Stored(BlurOf(residual));
    option.report.residual = option.residual;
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

FitOption SphericalOption(const Prescription& minusAtCornea, const PowerVector& atCornea,
                          const FitRequest& request) {
    FitOption option = SphereOption(FitLensType::Spherical, SphericalEquivalent(minusAtCornea),
                                    ScheduleOrHundredths(request.sphericalSchedule));
    // A sphere takes its power off the refraction's sphere and leaves its
    // cylinder as it is: exactly, with no detour through the vectors.
    const Extended sphere = ToExtended(option.lens.sphere);
    option.residual = Written({StoredResult(Subtract(FromDouble(minusAtCornea.sphere), sphere)),
                               minusAtCornea.cylinder, minusAtCornea.axis},
                              request.form);
    option.report.residual = option.residual;
    option.blur = Stored(BlurOf(Difference(atCornea, VectorOf(option.lens))));
    return option;
}

FitOption ToricOption(const Prescription& minusAtCornea, const Prescription& plusAtCornea,
                      const PowerVector& atCornea, const EyeRequest& eye, const FitRequest& request) {
    FitOption option;
    option.type = FitLensType::Toric;
    option.report = CompensatedToricReport(minusAtCornea, plusAtCornea, request.form,
                                           &ScheduleOrHundredths(request.toricSchedule),
                                           request.keepSphericalEquivalent, eye.rotation);
    const RoundingReport& rounding = *option.report.rounding;
    option.schedule = rounding.schedule;
    option.lens = rounding.lens;
    option.sphereOutside = rounding.sphereOutside;
    option.cylinderOutside = rounding.cylinderOutside;
    // On the eye the lens turns as the trial lens did, back to where it corrects.
    Lens sitting = InForm(option.lens, request.form);  // minus form: transposing twice gives it back
    if (!eye.rotation) {
        // The report's residual is already the refraction minus this lens.
        option.residual = *option.report.residual;
        option.blur = Stored(BlurOf(Difference(atCornea, VectorOf(sitting))));
        return option;
    }
    if (!sitting.IsSpherical()) {
        sitting.axis = SittingAxis(sitting.axis, *eye.rotation);
    }
    SetResidual(option, atCornea, VectorOf(sitting), request.form);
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
    SetResidual(option, Difference(atCornea, gp.tearLensVector), VectorOf(option.lens), request.form);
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
    if (eye.baseCurve.kind != BaseCurveChoice::Kind::OnFlatK) {
        radius(" base curve", baseCurve);
        // "7.80 steeper" than a flat K of 7.80 leaves no radius for the tear lens.
        if (baseCurve == 0) {
            const std::string field = Named(eye.eye, " base curve");
            throw EFieldError(field, field + " must be above 0, not '0'");
        }
    }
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

    EyeFit fit{eye.eye, eye.spectacle, request.form == CylinderForm::Minus ? minus : plus, {}, 0};
    fit.options.reserve(3);
    fit.options.push_back(SphericalOption(minus, atCornea, request));
    if (!eye.spectacle.IsSpherical()) {
        fit.options.push_back(ToricOption(minus, plus, atCornea, eye, request));
    }
    if (eye.keratometry) {
        fit.options.push_back(GpOption(minus, atCornea, *eye.keratometry, *baseCurve, request));
    }
    for (std::size_t i = 1; i < fit.options.size(); ++i) {
        if (fit.options[i].blur < fit.options[fit.best].blur) {
            fit.best = i;
        }
    }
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
