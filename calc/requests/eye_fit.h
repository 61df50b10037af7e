// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/numbers/exact_decimal.h"
#include "calc/optics/keratometry.h"
#include "calc/optics/lens.h"
#include "calc/optics/lens_rotation.h"
#include "calc/optics/schedule.h"
#include "calc/optics/toric.h"
#include "calc/requests/eye.h"
#include "calc/requests/field_values.h"
#include "calc/requests/lens_report.h"
#include "calc/requests/plausibility.h"
#include "calc/requests/prescription_notation.h"

namespace vertexcalc {

// A contact lens fit of one or both eyes from their spectacle
// prescriptions at one vertex distance: for each eye every lens type that
// applies, each with the lens to order and what it leaves uncorrected.

enum class FitLensType {
    Spherical,  // a soft sphere at the rounded spherical equivalent
    Toric,      // a soft toric lens (RoundLens), with the rotation compensated
    Gp,         // a spherical rigid lens on the keratometry (SphericalGpPower)
};

// "spherical soft", "toric soft", "spherical GP".
std::string_view LensTypeName(FitLensType type);

// One eye as given.
struct EyeRequest {
    Eye eye = Eye::Right;
    Lens spectacle;  // in either cylinder form
    std::optional<KeratometerPair> keratometry;
    BaseCurveChoice baseCurve;             // for the GP lens; on flat K by default
    std::optional<LensRotation> rotation;  // of a trial toric lens; needs a cylinder
    // What a spectacle prescription holds that a single-vision contact lens
    // does not provide: each is said on every output of the fit.
    bool prism = false;
    std::optional<Decimal> add = std::nullopt;
};

struct FitRequest {
    std::vector<EyeRequest> eyes;  // one or two, the right one first
    double vertexDistance = 0;     // millimetres
    // The schedules each option is rounded to; a null one rounds to the
    // hundredth (HundredthsSchedule), as a value is shown.
    const Schedule* sphericalSchedule = nullptr;  // spheres of the spherical soft lens
    const Schedule* toricSchedule = nullptr;      // the toric soft lens
    const Schedule* gpSchedule = nullptr;         // spheres of the GP lens
    CylinderForm form = CylinderForm::Minus;      // of every lens and residual written
    bool keepSphericalEquivalent = false;         // for the toric rounding
    double keratometricIndex = kStandardKeratometricIndex;
    // How messages name the distance, and the decimal separator of their numbers.
    std::string distanceName = "Vertex distance";
    char32_t separator = U'.';
};

// The rigid lens's own figures, for its details and its order.
struct GpDetail {
    double baseCurve = 0;  // mm
    KeratometerReading flat;
    KeratometerReading steep;
    double flatK = 0;
    double steepK = 0;
    double tearLens = 0;
    double flatMeridianRefraction = 0;
    double exactPower = 0;
};

// What a fitter must check before ordering an option, with the value
// that crossed its threshold (kFittingThresholds).
enum class FitWarningKind {
    OutsideSchedule,      // rounded to its schedule's end: `lens` is not the exact lens
    ResidualAstigmatism,  // value: the residual cylinder, D
    CornealToricity,      // a spherical GP on a toric cornea; value: the toricity, D
    RotationBeyondLimit,  // a toric lens compensating a large rotation; value: degrees
};
struct FitWarning {
    FitWarningKind kind = FitWarningKind::OutsideSchedule;
    double value = 0;

    friend bool operator==(const FitWarning&, const FitWarning&) = default;
};

// Why the fit advises an eye's best option: the rule, and the values it compared.
enum class AdviceRule {
    LowCylinder,         // spherical soft: the cylinder at the cornea is below SoftToricCylinder
    SmallAgainstSphere,  // spherical soft: a cylinder up to the cap, below the share of the sphere
    Cylinder,            // toric soft: the cylinder at the cornea reaches SoftToricCylinder
    SphericalGp,         // spherical GP: toricity and residual within their thresholds, less blur
    Sphere,              // spherical soft: a spectacle lens without a cylinder
};
struct Advice {
    AdviceRule rule = AdviceRule::Sphere;
    double cylinder = 0;  // the eye's cylinder at the cornea, its magnitude
    double sphere = 0;    // the eye's sphere at the cornea, minus form, its magnitude
    double toricity = 0;  // SphericalGp: the corneal toricity
    double residual = 0;  // SphericalGp: the GP lens's residual cylinder, its magnitude
    // The option the rules advise when it lies outside its schedule and the
    // best one, inside, is chosen instead of it.
    std::optional<std::size_t> outsideSchedule;
};

// One lens a fitter may order for an eye.
struct FitOption {
    FitLensType type = FitLensType::Spherical;
    std::string schedule;  // the name of the schedule it was rounded to
    Lens lens;             // to order, in the request's form
    bool sphereOutside = false;
    bool cylinderOutside = false;
    // The expected over-refraction (the eye's refraction at the cornea minus
    // what the lens corrects, as power vectors, as a trial frame at the fit's
    // vertex distance measures it: MeasuredOverRefraction), in the request's
    // form, and the blur sqrt(M² + J0² + J45²) of that measured residual, in dioptres.
    Prescription residual;
    double blur = 0;
    // The exact lens, its meridians and rounding, as the clinic reports give
    // them, with `residual` as its residual: the spherical lens's exact value
    // is the spherical equivalent, the GP lens's the power L.
    LensReport report;
    std::optional<GpDetail> gp;
    std::vector<FitWarning> warnings;

    bool InSchedule() const { return !sphereOutside && !cylinderOutside; }
};

struct EyeFit {
    Eye eye = Eye::Right;
    Lens spectacle;
    Prescription atCornea;           // the spectacle lens carried to the cornea, in the request's form
    std::vector<FitOption> options;  // spherical, toric (with a cylinder), GP (with keratometry)
    std::size_t best = 0;            // the option advised (AdviseBest)
    Advice advice;
    bool prism = false;                         // as requested: left out of the contact lens
    std::optional<Decimal> add = std::nullopt;  // as requested: not provided by a single-vision lens
};

struct Fit {
    double vertexDistance = 0;
    CylinderForm form = CylinderForm::Minus;
    std::vector<EyeFit> eyes;
    std::vector<Warning> warnings;  // unusual distances and powers, each naming its eye
};

// The fit of every eye in `request`. Each eye's spectacle lens is carried
// to the cornea (ConvertPrescription); the options are
//  - spherical soft: its spherical equivalent, rounded with RoundSphere;
//  - toric soft, for an eye with a cylinder: ClinicConversion's lens
//    (CompensatedToricReport), its residual taken where the lens sits once
//    it has turned as the trial lens did;
//  - spherical GP, for an eye with keratometry: SphericalGpPower on the base
//    curve chosen (flat K, a given radius, or flat K minus or plus a
//    difference), L rounded with RoundSphere; the residual is the refraction
//    at the cornea minus the lens and the tear lens, as power vectors.
// Every residual is carried from the cornea to the trial frame at the
// vertex distance, where an over-refraction is measured.
//   right -4.75 -0.75 x 180 at 12 mm (-4.49 -0.67 x 180 at the cornea),
//   soft-toric for both soft lenses, gp, K 7.80/7.70@180 -> (residuals at 12 mm)
//     spherical soft -4.75 DS, residual +0.26 -0.67 x 180, blur 0.34;
//     toric soft -4.50 -0.75 x 180, residual +0.09 -0.08 x 090, blur 0.06 (the best);
//     spherical GP -4.50 DS on 7.80, residual +0.01 -0.10 x 180, blur 0.07
// Warns (naming the eye) about powers beyond ±40 D, radii outside 5 to 11
// mm and keratometer meridians not across each other, and about an unusual
// distance (PlausibilityChecks).
// Throws EFieldError for a negative distance or radius and, naming the eye,
// for a rotation without a cylinder ("Left eye rotation: a sphere has no
// axis to turn"), and CalcError as the calculation does.
Fit FitEyes(const FitRequest& request);

// The fields of a fit as a front end has them: one-line prescriptions and
// readings, read with the notation readers, the distance with `separator`.
// Field names are "Right eye", "Right eye K", "Right eye base curve",
// "Right eye rotation" and the same for the left eye, and the distance's.
struct EyeFields {
    FieldText prescription;
    std::optional<FieldText> keratometry;
    std::optional<FieldText> baseCurve;
    std::optional<FieldText> rotation;
    // From a spectacle document: what the contact lens leaves out.
    bool prism = false;
    std::optional<Decimal> add = std::nullopt;
};
struct FitFields {
    std::optional<EyeFields> right;
    std::optional<EyeFields> left;
    FieldText vertexDistance;
};

// Reads the right eye's fields, the left eye's, then the distance, into
// `request` (whose schedules, form and options are kept), and fits.
// Throws EFieldError for the first bad field, or when neither eye is given.
Fit FitFromFields(const FitFields& fields, FitRequest request, char32_t separator);

}  // namespace vertexcalc
