// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calc/optics/schedule.h"
#include "calc/requests/field_values.h"

namespace vertexcalc {

// What a front end was asked to round to: a step, or else a schedule by its
// name, or neither.
struct ScheduleChoice {
    // A step S, as clpower --step takes it.
    std::optional<FieldText> step;
    // A built-in schedule's name or, failing that, a schedule file's.
    std::optional<std::string_view> name;
    // `name` is a file's even where a built-in schedule has that name: a
    // file the user opened called "soft" is that file.
    bool alwaysFile = false;
    // The file's text, asked for only when the file is to be read. More than
    // kMaxScheduleBytes + 1 bytes are not needed: ReadSchedule refuses a
    // longer text for its length.
    std::function<std::string()> fileText;
};

// The schedule `choice` asks for; nullopt without a step or a name. A step
// is read with `separator` (ReadFieldStep) and gives StepSchedule of it,
// named by its shortest text (DecimalText). A name gives the built-in schedule of that
// name (BuiltinSchedule), or else the file's text read by ReadSchedule with
// the name as its source.
//   {{"0.1", "--step"}} -> multiples of 0.1 named "0.1"
//   {nullopt, "soft"} -> the built-in soft; {nullopt, "soft", true, text} -> text's schedule
// Throws EFieldError naming the step ("--step must be above 0, not '0'"),
// EScheduleError for a file ReadSchedule refuses ("x.json:3:25: the step must
// be above 0"), and whatever fileText throws.
std::optional<Schedule> ChosenSchedule(const ScheduleChoice& choice, char32_t separator);

// The schedule a fit rounds its spherical soft lens to when none is chosen
// for it, beside `toric`, its toric lens's. Stock soft torics come beside
// stock soft spheres: for the built-in "soft-toric" that is the built-in
// "soft", so that the spherical lens is labelled with its own range. Any
// other schedule (a step, quarter, a file) serves both lenses.
//   soft-toric -> soft; quarter -> quarter
Schedule SphericalLensSchedule(const Schedule& toric);

}  // namespace vertexcalc
