// SPDX-License-Identifier: MIT
#pragma once

// Fits made by hand for the contact lens VisionPrescriptions written in the
// tests, and the requests that write them.

#include <string>
#include <utility>
#include <vector>

#include "calc/requests/eye_fit.h"
#include "calc/requests/vision_prescription.h"

namespace vertexcalc {

inline FitOption ExampleOption(FitLensType type, std::string schedule, Lens lens) {
    FitOption option;
    option.type = type;
    option.schedule = std::move(schedule);
    option.lens = lens;
    return option;
}

// -5.00 -1.00 x 180 at 12 mm: -4.717 -0.880 x 180 at the cornea, ordered
// as -4.75 -0.75 x 180 toric or -5.25 at the rounded spherical equivalent.
inline EyeFit ExampleToricEye(Eye eye) {
    EyeFit fit;
    fit.eye = eye;
    fit.spectacle = {{-5'000'000}, {-1'000'000}, 180};
    fit.options = {ExampleOption(FitLensType::Spherical, "soft", {{-5'250'000}, {0}, 0}),
                   ExampleOption(FitLensType::Toric, "soft-toric", {{-4'750'000}, {-750'000}, 180})};
    fit.best = 1;
    fit.advice = {AdviceRule::Cylinder, 0.88, 4.717, 0, 0, std::nullopt};
    return fit;
}

// A sphere: -3.25 DS at 13.5 mm, ordered as -3.00.
inline EyeFit ExampleSphericalEye(Eye eye) {
    EyeFit fit;
    fit.eye = eye;
    fit.spectacle = {{-3'250'000}, {0}, 0};
    fit.options = {ExampleOption(FitLensType::Spherical, "soft", {{-3'000'000}, {0}, 0})};
    return fit;
}

// A GP lens on 7.85 mm, its power in eighth steps.
inline EyeFit ExampleGpEye(Eye eye) {
    EyeFit fit = ExampleSphericalEye(eye);
    FitOption gp = ExampleOption(FitLensType::Gp, "gp", {{-3'125'000}, {0}, 0});
    gp.gp = GpDetail{};
    gp.gp->baseCurve = 7.85;
    fit.options.push_back(gp);
    fit.best = 1;
    fit.advice = {AdviceRule::SphericalGp, 0, 3.25, 0.5, 0.25, std::nullopt};
    return fit;
}

inline Fit ExampleFit(double vertexDistance, std::vector<EyeFit> eyes) {
    Fit fit;
    fit.vertexDistance = vertexDistance;
    fit.eyes = std::move(eyes);
    return fit;
}

inline ContactDocumentRequest ExampleRequest(const Fit& fit) {
    ContactDocumentRequest request;
    request.fit = &fit;
    request.patient = R"({"reference":"Patient/example-1"})";
    request.prescriber = R"({"reference":"Practitioner/example-2","display":"Dr Ana Lima"})";
    request.date = "2026-12-17";
    return request;
}

}  // namespace vertexcalc
