// SPDX-License-Identifier: MIT
#include "cli/over_refraction_command.h"

#include <optional>
#include <string>

#include "calc/requests/clinic_requests.h"
#include "cli/option_values.h"
#include "cli/report_output.h"
#include "cli/schedule_option.h"

namespace vertexcalc::cli {

CommandOutput OverRefractionOutput(const Options& options, char32_t separator) {
    const std::optional<Schedule> schedule = ScheduleOption(options, separator);
    const auto& lens = *options.lens;
    const auto& over = *options.over;
    OverRefractionRequest request{
        .lens = {{lens[0], "--lens S"}, {lens[1], "--lens C"}, {lens[2], "--lens A"}},
        .over = {{over[0], "--over S"}, {over[1], "--over C"}, {over[2], "--over A"}},
        .rotation = std::nullopt,
        .distance = std::nullopt,
        .form = options.form.value_or(CylinderForm::Minus),
        .schedule = schedule ? &*schedule : nullptr,
        .keepSphericalEquivalent = options.keepSphericalEquivalent,
    };
    if (options.rotation) {
        request.rotation = FieldText{*options.rotation, "--rotation"};
    }
    if (options.vd) {
        request.distance = FieldText{*options.vd, "--vd"};
    }
    return ReportOutput(AsOption([&] { return OverRefractionConversion(request, separator); }), options,
                        separator);
}

}  // namespace vertexcalc::cli
