// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

namespace vertexcalc {

// The thresholds by which a fit advises a lens type and warns about a
// lens, each with the published source it rests on. One table, so that a
// reviewer checks every number against its source in one place, and the
// manual page and README cite the same sources.

enum class FittingThreshold {
    SoftToricCylinder,          // D of cylinder at the cornea from which a soft toric corrects it
    SphericalCylinderShare,     // below this share of the sphere, a cylinder is fitted spherical...
    SphericalShareCylinderCap,  // ...when it is at most this many dioptres
    SphericalGpToricity,        // D of corneal toricity below which a spherical GP fits
    ResidualAstigmatism,        // D of residual cylinder a lens may leave
    StableRotation,             // degrees of rotation a stable toric fit compensates
};

struct FittingThresholdEntry {
    FittingThreshold id;
    double value;
    std::string_view unit;  // "D", "" for a share, "°"
    std::string_view source;
};

inline constexpr std::array<FittingThresholdEntry, 6> kFittingThresholds{{
    {FittingThreshold::SoftToricCylinder, 0.75, "D",
     "Contact Lens Spectrum, \"Prescribing for Astigmatism: Rigid or Soft Toric Lenses?\" (Contact Lens "
     "Primer), April 2001: refractive cylinder of 0.75 D to 3.00 D suits soft torics"},
    {FittingThreshold::SphericalCylinderShare, 0.25, "",
     "Contact Lens Spectrum, \"To Correct or Not to Correct Astigmatism\": -1.00 -0.75 x 90 toric, "
     "-9.00 -0.75 x 90 spherical; a spherical lens when the cylinder is under 25% of the sphere"},
    {FittingThreshold::SphericalShareCylinderCap, 1.00, "D",
     "Contact Lens Spectrum, \"Prescribing for Astigmatism\" (Toric Thoughts), April 2004: "
     "-9.00 -1.00 x 90 need not be fitted toric"},
    {FittingThreshold::SphericalGpToricity, 2.50, "D",
     "Contact Lens Spectrum, \"Toric RGP Indications\", November 2001: spherical lenses for less than "
     "2.50 D of corneal toricity; above it, a bitoric or back-surface toric design"},
    {FittingThreshold::ResidualAstigmatism, 0.75, "D",
     "Contact Lens Spectrum, \"Toric RGP Indications\", November 2001: spherical lenses work well with "
     "0.75 D or less of residual astigmatism"},
    {FittingThreshold::StableRotation, 30, "\u00B0",
     "Contact Lens Spectrum, \"Prescribing for Astigmatism\" (Toric Thoughts), April 2004: a 30-degree "
     "misalignment leaves the full cylinder in the over-refraction"},
}};

// The value of `id` in kFittingThresholds.
constexpr double ThresholdOf(FittingThreshold id) {
    for (const FittingThresholdEntry& entry : kFittingThresholds) {
        if (entry.id == id) {
            return entry.value;
        }
    }
    return 0;
}

}  // namespace vertexcalc
