// SPDX-License-Identifier: MIT
#include "cli/conversion.h"

#include <optional>

#include "calc/requests/clinic_requests.h"
#include "cli/option_values.h"
#include "cli/report_output.h"
#include "cli/schedule_option.h"

namespace vertexcalc::cli {

namespace {

std::optional<FieldText> Named(std::string_view name, const std::optional<std::string_view>& text) {
    return text ? std::optional<FieldText>({*text, name}) : std::nullopt;
}

}  // namespace

CommandOutput ConversionOutput(const Options& options, char32_t separator) {
    // Every option value is read before the operands, so that a bad one is
    // reported as a usage error even when an operand is bad too.
    const std::optional<Schedule> schedule = ScheduleOption(options, separator);
    const ClinicRequest request{
        .sphere = {options.operands[0], ""},
        .distance = {options.operands[1], ""},
        .cylinder = Named("--cyl", options.cylinder),
        .axis = Named("--axis", options.axis),
        .newDistance = Named("--to-vd", options.toVd),
        .direction = options.direction,
        .form = options.form,
        .schedule = schedule ? &*schedule : nullptr,
        .keepSphericalEquivalent = options.keepSphericalEquivalent,
        .rotation = Named("--rotation", options.rotation),
        .alwaysChecked = false,
        .sphereName = options.direction == VertexDirection::ToSpectacle ? "CONTACT" : "SPECTACLE",
    };
    return ReportOutput(AsOption([&] { return ClinicConversion(request, separator); }), options, separator);
}

}  // namespace vertexcalc::cli
