// SPDX-License-Identifier: MIT
#include "cli/conversion.h"

#include <optional>

#include "calc/correction.h"
#include "calc/lens_report.h"
#include "calc/stored_value.h"
#include "calc/toric.h"
#include "calc/vertex_distance_change.h"
#include "cli/option_values.h"
#include "cli/report_output.h"
#include "cli/schedule_option.h"

namespace vertexcalc::cli {

std::string ConversionOutput(const Options& options, char32_t separator) {
    // Every option value is read before the operands, so that a bad one is
    // reported as a usage error even when an operand is bad too.
    const std::optional<Schedule> schedule = ChosenSchedule(options, separator);
    const Schedule* rounding = schedule ? &*schedule : nullptr;
    std::optional<double> newDistance;
    if (options.toVd) {
        newDistance = ReadOptionNumber("--to-vd", *options.toVd, separator);
    }
    std::optional<Prescription> input;
    if (options.cylinder) {
        input = Prescription{0, ReadOptionNumber("--cyl", *options.cylinder, separator),
                             ReadAxis("--axis", *options.axis, separator)};
    }
    const double power = ReadStored(options.operands[0], separator);
    const double distance = ReadStored(options.operands[1], separator);

    if (!input) {
        const double exact = newDistance
                                 ? ChangeVertexDistance({power, 0, 180}, distance, *newDistance).sphere
                                 : ConvertPower(power, distance, options.direction);
        return ReportOutput(SphereReport(exact, rounding), options, CylinderForm::Minus, separator);
    }
    input->sphere = power;
    const CylinderForm form = options.form.value_or(FormOf(*input));
    Prescription minus;
    Prescription plus;
    if (newDistance) {
        // The new distance keeps the input's form; the other is its transposition.
        const Prescription moved = ChangeVertexDistance(*input, distance, *newDistance);
        const bool movedIsMinus = FormOf(*input) == CylinderForm::Minus;
        minus = movedIsMinus ? moved : Transposed(moved);
        plus = movedIsMinus ? Transposed(moved) : moved;
    } else {
        minus = ConvertPrescription(*input, distance, options.direction, CylinderForm::Minus);
        plus = ConvertPrescription(*input, distance, options.direction, CylinderForm::Plus);
    }
    return ReportOutput(ToricReport(minus, plus, form, rounding, options.keepSphericalEquivalent), options,
                        form, separator);
}

}  // namespace vertexcalc::cli
