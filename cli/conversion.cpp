// SPDX-License-Identifier: MIT
#include "cli/conversion.h"

#include <optional>

#include "calc/correction.h"
#include "calc/float_to_text.h"
#include "calc/step_rounding.h"
#include "calc/stored_value.h"
#include "calc/toric.h"
#include "cli/option_values.h"

namespace vertexcalc::cli {

namespace {

std::string PrescriptionText(const Prescription& prescription, char32_t separator) {
    return FloatToText(prescription.sphere, separator) + " " + FloatToText(prescription.cylinder, separator) +
           " x " + std::to_string(prescription.axis);
}

std::string RoundedNote(double step, const std::string& rounded, char32_t separator) {
    return " (rounded to " + FloatToText(step, separator) + ": " + rounded + ")";
}

std::string ToricLine(const Options& options, std::optional<double> step, char32_t separator) {
    const double cylinder = ReadOptionNumber("--cyl", *options.cylinder, separator);
    const int axis = ReadAxis(*options.axis, separator);
    const Prescription input{ReadStored(options.operands[0], separator), cylinder, axis};
    const double distance = ReadStored(options.operands[1], separator);

    const Prescription exact =
        ConvertPrescription(input, distance, options.direction, options.form.value_or(FormOf(input)));
    std::string line = PrescriptionText(exact, separator);
    if (step) {
        const Prescription rounded{RoundToStep(exact.sphere, *step), RoundToStep(exact.cylinder, *step),
                                   exact.axis};
        line += RoundedNote(*step, PrescriptionText(rounded, separator), separator);
    }
    return line;
}

}  // namespace

std::string ConversionLine(const Options& options, char32_t separator) {
    std::optional<double> step;
    if (options.step) {
        step = ReadPositiveOption("--step", *options.step, separator);
    }
    if (options.cylinder) {
        return ToricLine(options, step, separator);
    }
    const double power = ReadStored(options.operands[0], separator);
    const double distance = ReadStored(options.operands[1], separator);
    const double exact = ConvertPower(power, distance, options.direction);
    std::string line = FloatToText(exact, separator);
    if (step) {
        line += RoundedNote(*step, FloatToText(RoundToStep(exact, *step), separator), separator);
    }
    return line;
}

}  // namespace vertexcalc::cli
