// SPDX-License-Identifier: MIT
#include "cli/keratometry_command.h"

#include "calc/numbers/checked_result.h"
#include "calc/optics/keratometry.h"
#include "calc/requests/keratometry_text.h"
#include "calc/requests/plausibility.h"
#include "cli/cli_error.h"
#include "cli/option_values.h"

namespace vertexcalc::cli {

CommandOutput KeratometryOutput(const Options& options, char32_t separator) {
    double index = kStandardKeratometricIndex;
    if (options.index) {
        index = ReadOptionNumber("--index", *options.index, separator);
        if (!(index > 1)) {
            throw UsageError("--index must be above 1, not '" + std::string(*options.index) + "'");
        }
    }
    const bool twoReadings = options.operands.size() == 2;
    if (options.dioptres && twoReadings) {
        throw UsageError("--dioptres takes one reading: the corneal astigmatism needs two radii");
    }
    int meridians[2] = {180, 90};
    if (options.meridians) {
        meridians[0] = ReadAxis("--meridians M1", (*options.meridians)[0], separator);
        meridians[1] = ReadAxis("--meridians M2", (*options.meridians)[1], separator);
    }
    if (options.meridians && !twoReadings) {
        throw UsageError("--meridians needs two readings");
    }

    PlausibilityChecks checks(separator);
    const auto radius = [&](std::string_view name, std::string_view text) {
        const double value = ReadStored(text, separator);
        AsOption([&] { checks.Radius("", name, text, value); });
        return value;
    };
    if (options.dioptres) {
        const double dioptres = ReadStored(options.operands[0], separator);
        AsOption([&] { checks.NotNegative("", "DIOPTRES", options.operands[0], dioptres); });
        const double millimetres = CornealRadius(dioptres, index);
        checks.Radius("", "the radius", "", millimetres);
        return {WithHundredths(millimetres, "mm", separator) + "\n", checks.Warnings()};
    }
    const double first = radius(twoReadings ? "RADIUS1" : "RADIUS", options.operands[0]);
    if (!twoReadings) {
        return {WithHundredths(CornealPower(first, index), "D", separator) + "\n", checks.Warnings()};
    }
    const double second = radius("RADIUS2", options.operands[1]);
    if (options.meridians) {
        checks.Meridians("--meridians", meridians[0], meridians[1]);
    }
    return {KeratometryPairText({first, meridians[0]}, {second, meridians[1]}, index, separator),
            checks.Warnings()};
}

}  // namespace vertexcalc::cli
