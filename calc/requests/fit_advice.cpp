// SPDX-License-Identifier: MIT
#include "calc/requests/fit_advice.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "calc/arith/extended.h"
#include "calc/numbers/checked_result.h"
#include "calc/requests/fitting_thresholds.h"

namespace vertexcalc {

namespace {

double Magnitude(double value) {
    return value < 0 ? -value : value;
}

double Threshold(FittingThreshold id) {
    return ThresholdOf(id);
}

double ToricityOf(const GpDetail& gp) {
    return Magnitude(StoredResult(Subtract(FromDouble(gp.steepK), FromDouble(gp.flatK))));
}

std::vector<FitWarning> WarningsOf(const FitOption& option, const std::optional<LensRotation>& rotation) {
    std::vector<FitWarning> warnings;
    if (!option.InSchedule()) {
        warnings.push_back({FitWarningKind::OutsideSchedule, 0});
    }
    const double residual = Magnitude(option.residual.cylinder);
    if (residual > Threshold(FittingThreshold::ResidualAstigmatism)) {
        warnings.push_back({FitWarningKind::ResidualAstigmatism, residual});
    }
    if (option.gp) {
        const double toricity = ToricityOf(*option.gp);
        if (!(toricity < Threshold(FittingThreshold::SphericalGpToricity))) {
            warnings.push_back({FitWarningKind::CornealToricity, toricity});
        }
    }
    if (option.type == FitLensType::Toric && rotation &&
        rotation->degrees > Threshold(FittingThreshold::StableRotation)) {
        warnings.push_back({FitWarningKind::RotationBeyondLimit, static_cast<double>(rotation->degrees)});
    }
    return warnings;
}

std::size_t IndexOf(const EyeFit& fit, FitLensType type) {
    std::size_t index = 0;
    while (index + 1 < fit.options.size() && fit.options[index].type != type) {
        ++index;
    }
    return index;
}

// The soft lens the cylinder at the cornea calls for, and why.
Advice SoftAdvice(const Prescription& minusAtCornea) {
    Advice advice;
    advice.cylinder = Magnitude(minusAtCornea.cylinder);
    advice.sphere = Magnitude(minusAtCornea.sphere);
    if (minusAtCornea.cylinder == 0) {
        advice.rule = AdviceRule::Sphere;
    } else if (advice.cylinder < Threshold(FittingThreshold::SoftToricCylinder)) {
        advice.rule = AdviceRule::LowCylinder;
    } else if (advice.cylinder <= Threshold(FittingThreshold::SphericalShareCylinderCap) &&
               advice.cylinder <
                   StoredResult(Multiply(FromDouble(Threshold(FittingThreshold::SphericalCylinderShare)),
                                         FromDouble(advice.sphere)))) {
        advice.rule = AdviceRule::SmallAgainstSphere;
    } else {
        advice.rule = AdviceRule::Cylinder;
    }
    return advice;
}

}  // namespace

void AdviseBest(EyeFit& fit, const Prescription& minusAtCornea, const std::optional<LensRotation>& rotation) {
    for (FitOption& option : fit.options) {
        option.warnings = WarningsOf(option, rotation);
    }
    fit.advice = SoftAdvice(minusAtCornea);
    std::size_t advised =
        IndexOf(fit, fit.advice.rule == AdviceRule::Cylinder ? FitLensType::Toric : FitLensType::Spherical);
    const std::size_t gp = IndexOf(fit, FitLensType::Gp);
    if (fit.options[gp].gp) {
        const double toricity = ToricityOf(*fit.options[gp].gp);
        const double residual = Magnitude(fit.options[gp].residual.cylinder);
        if (toricity < Threshold(FittingThreshold::SphericalGpToricity) &&
            residual <= Threshold(FittingThreshold::ResidualAstigmatism) &&
            fit.options[gp].blur < fit.options[advised].blur) {
            fit.advice.rule = AdviceRule::SphericalGp;
            fit.advice.toricity = toricity;
            fit.advice.residual = residual;
            advised = gp;
        }
    }
    fit.best = advised;
    if (fit.options[advised].InSchedule()) {
        return;
    }
    // An ordered lens must be one the schedule has: the least blurred one
    // inside it, and of those a spherical GP on a cornea too toric for one
    // only when nothing else is inside.
    const auto rank = [&](const FitOption& option) {
        const bool contraindicated = std::any_of(
            option.warnings.begin(), option.warnings.end(),
            [](const FitWarning& warning) { return warning.kind == FitWarningKind::CornealToricity; });
        return std::pair(contraindicated, option.blur);
    };
    for (std::size_t i = 0; i < fit.options.size(); ++i) {
        const FitOption& option = fit.options[i];
        if (option.InSchedule() && (fit.best == advised || rank(option) < rank(fit.options[fit.best]))) {
            fit.best = i;
        }
    }
    if (fit.best != advised) {
        fit.advice.outsideSchedule = advised;
    }
}

}  // namespace vertexcalc
