// SPDX-License-Identifier: MIT
#include "cli/over_refraction_command.h"

#include <optional>

#include "calc/lens_report.h"
#include "calc/toric.h"
#include "cli/cli_error.h"
#include "cli/option_values.h"
#include "cli/report_output.h"
#include "cli/schedule_option.h"

namespace vertexcalc::cli {

namespace {

Prescription ReadLens(std::string_view option, const std::array<std::string_view, 3>& values,
                      char32_t separator) {
    const std::string name(option);
    return {ReadOptionNumber(name + " S", values[0], separator),
            ReadOptionNumber(name + " C", values[1], separator), ReadAxis(name + " A", values[2], separator)};
}

}  // namespace

LensRotation ReadRotation(std::string_view text) {
    const auto fail = [&] {
        return UsageError("--rotation must be whole degrees and L or R, as 15L or 15R, not '" +
                          std::string(text) + "'");
    };
    if (text.size() < 2 || text.size() > 3) {
        throw fail();
    }
    int degrees = 0;
    for (const char c : text.substr(0, text.size() - 1)) {
        if (c < '0' || c > '9') {
            throw fail();
        }
        degrees = degrees * 10 + (c - '0');
    }
    const char side = text.back();
    if (degrees > 90 || (side != 'L' && side != 'l' && side != 'R' && side != 'r')) {
        throw fail();
    }
    return {degrees, side == 'L' || side == 'l' ? RotationSide::Left : RotationSide::Right};
}

std::string OverRefractionOutput(const Options& options, char32_t separator) {
    const std::optional<Schedule> schedule = ChosenSchedule(options, separator);
    const Prescription lens = ReadLens("--lens", *options.lens, separator);
    const Prescription over = ReadLens("--over", *options.over, separator);
    const LensRotation rotation = options.rotation ? ReadRotation(*options.rotation) : LensRotation{};
    const double distance = options.vd ? ReadOptionNumber("--vd", *options.vd, separator) : 0;

    const Prescription minus = OverRefractedLens(lens, over, rotation, distance);
    const CylinderForm form = options.form.value_or(CylinderForm::Minus);
    const LensReport report = ToricReport(minus, Transposed(minus), form, schedule ? &*schedule : nullptr,
                                          options.keepSphericalEquivalent);
    return ReportOutput(report, options, form, separator);
}

}  // namespace vertexcalc::cli
