// SPDX-License-Identifier: MIT
#include "calc/requests/fit_order.h"

#include <string_view>
#include <utility>

#include "calc/arith/extended.h"
#include "calc/numbers/checked_result.h"
#include "calc/numbers/float_to_text.h"
#include "calc/optics/lens_rounding.h"
#include "calc/requests/fitting_thresholds.h"
#include "calc/requests/keratometry_text.h"

namespace vertexcalc {

namespace {

// A magnitude in dioptres to hundredths: "1.54 D".
std::string Dioptres(double value, const Notation& notation) {
    return Hundredths(value, notation.separator) + " D";
}

std::string ThresholdText(FittingThreshold id, const Notation& notation) {
    return Dioptres(ThresholdOf(id), notation);
}

// A power to hundredths with its sign, as a lens is written: "-1.79", "+2.00".
std::string SignedHundredths(double value, const Notation& notation) {
    return WithNotation((value > 0 ? "+" : "") + Hundredths(value, U'.'), notation);
}

// The exact lens of `option` to hundredths: "-1.79 -3.85 x 180", "-337162501.00 DS".
std::string ExactLensText(const FitOption& option, const Notation& notation) {
    const Prescription& exact = option.report.exact;
    if (exact.cylinder == 0) {
        return SignedHundredths(exact.sphere, notation) + " DS";
    }
    return SignedHundredths(exact.sphere, notation) + " " + SignedHundredths(exact.cylinder, notation) +
           std::string(AxisSign(notation)) + AxisText(exact.axis);
}

std::string CylinderAtCornea(const Advice& advice, const Notation& notation) {
    return "cylinder " + Dioptres(advice.cylinder, notation) + " at the cornea";
}

// The rule of the soft lens `advice` advises, in words.
std::string SoftRuleText(const Advice& advice, const Notation& notation) {
    switch (advice.rule) {
        case AdviceRule::Sphere:
            return "the spectacle lens has no cylinder";
        case AdviceRule::LowCylinder:
            return CylinderAtCornea(advice, notation) + " is below " +
                   ThresholdText(FittingThreshold::SoftToricCylinder, notation);
        case AdviceRule::SmallAgainstSphere: {
            const double percent = StoredResult(
                Multiply(FromDouble(ThresholdOf(FittingThreshold::SphericalCylinderShare)), FromDouble(100)));
            return CylinderAtCornea(advice, notation) + " is below " + FloatToText(percent, U'.') +
                   "% of the sphere " + Dioptres(advice.sphere, notation);
        }
        case AdviceRule::Cylinder:
        case AdviceRule::SphericalGp:
            break;
    }
    return CylinderAtCornea(advice, notation) + " reaches " +
           ThresholdText(FittingThreshold::SoftToricCylinder, notation);
}

std::string RuleText(const Advice& advice, const Notation& notation) {
    if (advice.rule != AdviceRule::SphericalGp) {
        return SoftRuleText(advice, notation);
    }
    return "corneal toricity " + Dioptres(advice.toricity, notation) + " below " +
           ThresholdText(FittingThreshold::SphericalGpToricity, notation) + ", residual astigmatism " +
           Dioptres(advice.residual, notation) + " at most " +
           ThresholdText(FittingThreshold::ResidualAstigmatism, notation) +
           ", and less blur than the soft lens";
}

std::string OptionWarningText(const FitOption& option, const FitWarning& warning, const Notation& notation) {
    const std::string type(LensTypeName(option.type));
    switch (warning.kind) {
        case FitWarningKind::OutsideSchedule:
            return type + " " + ExactLensText(option, notation) + " lies outside the schedule " +
                   option.schedule + " and is ordered as its nearest lens " +
                   ClinicalLens(option.lens, notation);
        case FitWarningKind::ResidualAstigmatism:
            return "residual astigmatism " + Dioptres(warning.value, notation) + " with the " + type +
                   " lens, over " + ThresholdText(FittingThreshold::ResidualAstigmatism, notation);
        case FitWarningKind::CornealToricity:
            return "corneal toricity " + Dioptres(warning.value, notation) + ", " +
                   ThresholdText(FittingThreshold::SphericalGpToricity, notation) +
                   " or more: a back-surface or bitoric GP is indicated";
        case FitWarningKind::RotationBeyondLimit:
            break;
    }
    return "the " + type + " lens compensates a rotation of " + FloatToText(warning.value, U'.') +
           "\u00B0, over the " + FloatToText(ThresholdOf(FittingThreshold::StableRotation), U'.') +
           "\u00B0 of a stable fit";
}

}  // namespace

std::string AdviceText(const EyeFit& eye, const Notation& notation) {
    const std::string advised(LensTypeName(eye.options[eye.best].type));
    if (!eye.advice.outsideSchedule) {
        return advised + ": " + RuleText(eye.advice, notation);
    }
    const FitOption& outside = eye.options[*eye.advice.outsideSchedule];
    return advised + ": the " + std::string(LensTypeName(outside.type)) + " lens (" +
           RuleText(eye.advice, notation) + ") lies outside its schedule";
}

std::string AdviceLine(const EyeFit& eye, const Notation& notation) {
    return std::string(EyeName(eye.eye)) + ", advised: " + AdviceText(eye, notation);
}

std::vector<Warning> OrderWarnings(const EyeFit& eye, std::size_t chosen, const Notation& notation) {
    const std::string name(EyeName(eye.eye));
    std::vector<Warning> warnings;
    const FitOption& option = eye.options[chosen];
    for (const FitWarning& warning : option.warnings) {
        warnings.push_back({name, OptionWarningMessage(eye, option, warning, notation)});
    }
    // A cornea too toric for a spherical GP calls for a back-surface or
    // bitoric one, whichever lens is ordered meanwhile.
    for (const FitOption& other : eye.options) {
        for (const FitWarning& warning : other.warnings) {
            if (&other != &option && warning.kind == FitWarningKind::CornealToricity) {
                warnings.push_back({name, OptionWarningMessage(eye, other, warning, notation)});
            }
        }
    }
    if (eye.prism) {
        warnings.push_back({name, name + ": the prism is left out of the contact lens prescription"});
    }
    if (eye.add) {
        warnings.push_back({name, name + ": add " + ClinicalPower(*eye.add, notation) +
                                      " not provided by a single-vision lens"});
    }
    return warnings;
}

std::string OptionWarningMessage(const EyeFit& eye, const FitOption& option, const FitWarning& warning,
                                 const Notation& notation) {
    return std::string(EyeName(eye.eye)) + ": " + OptionWarningText(option, warning, notation);
}

std::vector<Warning> FitWarnings(const Fit& fit, const std::vector<std::size_t>& chosen,
                                 const Notation& notation) {
    std::vector<Warning> warnings = fit.warnings;
    for (std::size_t i = 0; i < fit.eyes.size(); ++i) {
        for (Warning& warning : OrderWarnings(fit.eyes[i], ChosenOption(fit, chosen, i), notation)) {
            warnings.push_back(std::move(warning));
        }
    }
    return warnings;
}

std::vector<Warning> OutsideScheduleWarnings(const Fit& fit, const std::vector<std::size_t>& chosen,
                                             const Notation& notation) {
    std::vector<Warning> warnings;
    for (std::size_t i = 0; i < fit.eyes.size(); ++i) {
        const EyeFit& eye = fit.eyes[i];
        const FitOption& option = eye.options[ChosenOption(fit, chosen, i)];
        if (!option.InSchedule()) {
            warnings.push_back(
                {std::string(EyeName(eye.eye)),
                 OptionWarningMessage(eye, option, {FitWarningKind::OutsideSchedule, 0}, notation)});
        }
    }
    return warnings;
}

std::size_t ChosenOption(const Fit& fit, const std::vector<std::size_t>& chosen, std::size_t index) {
    const EyeFit& eye = fit.eyes[index];
    return index < chosen.size() && chosen[index] < eye.options.size() ? chosen[index] : eye.best;
}

Lens OrderedLens(const Fit& fit, const FitOption& option) {
    return fit.form == CylinderForm::Plus ? Transposed(option.lens) : option.lens;
}

}  // namespace vertexcalc
