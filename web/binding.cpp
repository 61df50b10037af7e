// SPDX-License-Identifier: MIT
// The calculation as the web page calls it (site/calculation.js is the other
// side). JavaScript passes each text as UTF-8 bytes it placed in memory from
// malloc, with their count; a call returns 0 when it produced a text and 1
// when it failed. Either way the outcome stays readable until the next call:
// the text (a result, or the message the window would show, full stop
// included); for a failure, the error's kind and the field to blame (empty
// when no one field is); for a result, its warnings, each a field and a
// message read one by one, so no separator can be mistaken inside a text.
// No C++ exception crosses into JavaScript. The clinic calls name their
// fields after the page's labels.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/numbers/calc_error.h"
#include "calc/numbers/checked_result.h"
#include "calc/numbers/decimal_separator.h"
#include "calc/optics/keratometry.h"
#include "calc/requests/calc_cl_power.h"
#include "calc/requests/chart_rows.h"
#include "calc/requests/chosen_schedule.h"
#include "calc/requests/clinic_requests.h"
#include "calc/requests/field_values.h"
#include "calc/requests/keratometry_text.h"
#include "calc/requests/lens_report_text.h"
#include "calc/requests/plausibility.h"

namespace {

// What a calculation gave: its text and what was unusual about it.
struct Calculated {
    std::string text;
    std::vector<vertexcalc::Warning> warnings;
};

struct Outcome {
    std::string text;
    std::string kind;   // empty when the call produced its text
    std::string field;  // the field a failure came from, if one
    std::vector<vertexcalc::Warning> warnings;
};

Outcome lastOutcome;

// Runs `calculation` (returning Calculated) and keeps what it gave or why
// it failed, as the window's error reporter words it.
template <typename Calculation>
int Keep(Calculation calculation) {
    try {
        Calculated calculated = calculation();
        lastOutcome = {std::move(calculated.text), "", "", std::move(calculated.warnings)};
        return 0;
    } catch (const vertexcalc::EFieldError& error) {
        lastOutcome = {vertexcalc::WithFullStop(error.Message()), error.Kind(), error.Field(), {}};
    } catch (const vertexcalc::CalcError& error) {
        lastOutcome = {vertexcalc::WithFullStop(error.Message()), error.Kind(), "", {}};
    } catch (const std::exception& error) {
        lastOutcome = {vertexcalc::WithFullStop(error.what()), "Error", "", {}};
    } catch (...) {
        lastOutcome = {"The calculation failed.", "Error", "", {}};
    }
    return 1;
}

// A clinic result as LensReportText writes it, with its warnings.
Calculated Report(const vertexcalc::ClinicResult& result, char32_t separator) {
    return {vertexcalc::LensReportText(result.report, result.form, {false, separator}), result.warnings};
}

std::string_view Text(const char* bytes, std::size_t size) {
    return {bytes, size};
}

// The schedule the page's "Schedule" field chose, as ChosenSchedule gives
// it: none for an empty name, a built-in one by its name, or else the file
// of that name whose bytes are `fileText`, read as clpower --schedule reads
// it. With `isFile` set it is always the file: one the user opened called
// "soft" is that file. The file's errors are the field's.
std::optional<vertexcalc::Schedule> PageSchedule(std::string_view name, std::string_view fileText, int isFile,
                                                 char32_t separator) {
    const bool none = isFile == 0 && name.empty();
    const vertexcalc::ScheduleChoice choice{
        std::nullopt,
        none ? std::nullopt : std::optional<std::string_view>(name),
        isFile != 0,
        [&] { return std::string(fileText); },
    };
    try {
        return vertexcalc::ChosenSchedule(choice, separator);
    } catch (const vertexcalc::EScheduleError& error) {
        throw vertexcalc::EFieldError("Schedule", error.Message());
    }
}

const vertexcalc::Schedule* Pointer(const std::optional<vertexcalc::Schedule>& schedule) {
    return schedule ? &*schedule : nullptr;
}

std::optional<vertexcalc::FieldText> Optional(std::string_view text, std::string_view name) {
    return text.empty() ? std::nullopt : std::optional<vertexcalc::FieldText>({text, name});
}

// The page's choice of cylinder form: 0 as the input, 1 minus, 2 plus.
std::optional<vertexcalc::CylinderForm> FormChoice(int form) {
    if (form == 0) {
        return std::nullopt;
    }
    return form == 2 ? vertexcalc::CylinderForm::Plus : vertexcalc::CylinderForm::Minus;
}

}  // namespace

extern "C" {

// CalcClPower on the two texts, read and written with `separator`.
//   ("-3", "14", '.') -> 0, "-2.87907869481766"
//   ("x", "14", '.') -> 1, "EConvertError", "'x' is not a valid floating point value."
EMSCRIPTEN_KEEPALIVE int vertexcalc_cl_power(const char* power, std::size_t powerSize, const char* vd,
                                             std::size_t vdSize, char32_t separator) {
    return Keep([&] {
        return Calculated{vertexcalc::CalcClPower(Text(power, powerSize), Text(vd, vdSize), separator), {}};
    });
}

// A keratometer reading as clpower keratometry converts it: a radius in mm
// to its corneal power, or with `toRadius` set a power in dioptres to its
// radius, standard keratometric index. A negative reading is refused as
// the field "Reading"; a radius outside 5 to 11 mm is warned about, the
// typed one as "Reading", a calculated one as the result ("").
//   ("7.80", 0, '.') -> 0, "43.2692307692308 D (43.27 D)"
//   ("12", 0, '.') -> 0, "28.125 D (28.13 D)",
//   warning "Reading", "Radius: 12 mm is outside the usual 5 to 11 mm"
//   ("-7.8", 0, '.') -> 1, "EFieldError", field "Reading", "Radius must not be negative, not '-7.8'"
//   ("0", 0, '.') -> 1, "EZeroDivide", "Floating point division by zero."
EMSCRIPTEN_KEEPALIVE int vertexcalc_keratometry(const char* reading, std::size_t readingSize, int toRadius,
                                                char32_t separator) {
    return Keep([&] {
        const std::string_view text = Text(reading, readingSize);
        const double value = vertexcalc::ReadStored(text, separator);
        vertexcalc::PlausibilityChecks checks(separator);
        if (toRadius != 0) {
            checks.NotNegative("Reading", "Power", text, value);
            const double millimetres = vertexcalc::CornealRadius(value);
            checks.Radius("", "the radius", "", millimetres);
            return Calculated{vertexcalc::WithHundredths(millimetres, "mm", separator), checks.Warnings()};
        }
        checks.Radius("Reading", "Radius", text, value);
        return Calculated{vertexcalc::WithHundredths(vertexcalc::CornealPower(value), "D", separator),
                          checks.Warnings()};
    });
}

// The clinic conversion (ClinicConversion) of sphere, cylinder and axis (an
// empty cylinder for a sphere alone), turned by a trial lens's rotation such
// as "10L" (empty for none), at vertex distance vd, written as
// LensReportText. `direction` is 0 to the contact lens, 1 to the spectacle
// lens, 2 to a spectacle lens at newVd; `form` as FormChoice; a schedule as
// PageSchedule.
//   ("-3", "", "", "", "14", "", "", "", 0, 0, 0, 0, '.') -> 0, "-2.87907869481766\n"
//   ("-5", "x", "180", "", "12", ...) -> 1, "EFieldError", field "Cylinder",
//   "Cylinder: 'x' is not a valid floating point value."
EMSCRIPTEN_KEEPALIVE int vertexcalc_clinic(const char* sphere, std::size_t sphereSize, const char* cylinder,
                                           std::size_t cylinderSize, const char* axis, std::size_t axisSize,
                                           const char* rotation, std::size_t rotationSize, const char* vd,
                                           std::size_t vdSize, const char* newVd, std::size_t newVdSize,
                                           const char* scheduleName, std::size_t scheduleNameSize,
                                           const char* scheduleText, std::size_t scheduleTextSize,
                                           int scheduleIsFile, int direction, int form,
                                           int keepSphericalEquivalent, char32_t separator) {
    return Keep([&] {
        const std::optional<vertexcalc::Schedule> schedule =
            PageSchedule(Text(scheduleName, scheduleNameSize), Text(scheduleText, scheduleTextSize),
                         scheduleIsFile, separator);
        const std::optional<vertexcalc::FieldText> cylinderField =
            Optional(Text(cylinder, cylinderSize), "Cylinder");
        const vertexcalc::ClinicRequest request{
            .sphere = {Text(sphere, sphereSize), "Sphere"},
            .distance = {Text(vd, vdSize), "Vertex distance"},
            .cylinder = cylinderField,
            .axis = vertexcalc::FieldText{Text(axis, axisSize), "Axis"},
            .newDistance = direction == 2 ? std::optional<vertexcalc::FieldText>(
                                                {Text(newVd, newVdSize), "New vertex distance"})
                                          : std::nullopt,
            .direction = direction == 1 ? vertexcalc::VertexDirection::ToSpectacle
                                        : vertexcalc::VertexDirection::ToContactLens,
            .form = FormChoice(form),
            .schedule = Pointer(schedule),
            .keepSphericalEquivalent = keepSphericalEquivalent != 0,
            .rotation = Optional(Text(rotation, rotationSize), "Rotation"),
            .alwaysChecked = true,
        };
        return Report(vertexcalc::ClinicConversion(request, separator), separator);
    });
}

// The lens to order (OverRefractionConversion) for the trial lens lensS,
// lensC, lensA over-refracted with overS, overC, overA, an observed rotation
// such as "15L" (empty for none) and a vertex distance (empty for 0),
// written as LensReportText; `form` 2 for plus cylinders, else minus.
//   ("-3", "-1", "180", "-0.5", "-0.5", "90", "", "", ...) -> 0, "-3 -0.5 x 180\nSE: -3.25\n"
//   ("-1", "-2", "180", "0.5", "-1", "143", "15R", "", ...) -> 0,
//   "-0.995969071990144 -2.00806185601971 x 166\n"
//   "Rotation 15R as seen facing the patient: the trial lens sits at 015, order 166\nSE: -2\n"
EMSCRIPTEN_KEEPALIVE int vertexcalc_over_refraction(
    const char* lensS, std::size_t lensSSize, const char* lensC, std::size_t lensCSize, const char* lensA,
    std::size_t lensASize, const char* overS, std::size_t overSSize, const char* overC, std::size_t overCSize,
    const char* overA, std::size_t overASize, const char* rotation, std::size_t rotationSize, const char* vd,
    std::size_t vdSize, const char* scheduleName, std::size_t scheduleNameSize, const char* scheduleText,
    std::size_t scheduleTextSize, int scheduleIsFile, int form, int keepSphericalEquivalent,
    char32_t separator) {
    return Keep([&] {
        const std::optional<vertexcalc::Schedule> schedule =
            PageSchedule(Text(scheduleName, scheduleNameSize), Text(scheduleText, scheduleTextSize),
                         scheduleIsFile, separator);
        const vertexcalc::OverRefractionRequest request{
            .lens = {{Text(lensS, lensSSize), "Trial lens sphere"},
                     {Text(lensC, lensCSize), "Trial lens cylinder"},
                     {Text(lensA, lensASize), "Trial lens axis"}},
            .over = {{Text(overS, overSSize), "Over-refraction sphere"},
                     {Text(overC, overCSize), "Over-refraction cylinder"},
                     {Text(overA, overASize), "Over-refraction axis"}},
            .rotation = Optional(Text(rotation, rotationSize), "Rotation"),
            .distance = Optional(Text(vd, vdSize), "Vertex distance"),
            .form = FormChoice(form).value_or(vertexcalc::CylinderForm::Minus),
            .schedule = Pointer(schedule),
            .keepSphericalEquivalent = keepSphericalEquivalent != 0,
        };
        return Report(vertexcalc::OverRefractionConversion(request, separator), separator);
    });
}

// The vertex conversion chart (ChartRows) from FROM to TO by STEP at vertex
// distance vd, as the CSV clpower --table FROM TO STEP VD --csv writes;
// `direction` 1 for contact lens to spectacle.
//   ("-1", "0", "0.5", "12", "", "", 0, 0, '.') -> 0, "Spectacle,Contact lens\n-1,-0.988142292490119\n..."
EMSCRIPTEN_KEEPALIVE int vertexcalc_chart(const char* from, std::size_t fromSize, const char* to,
                                          std::size_t toSize, const char* step, std::size_t stepSize,
                                          const char* vd, std::size_t vdSize, const char* scheduleName,
                                          std::size_t scheduleNameSize, const char* scheduleText,
                                          std::size_t scheduleTextSize, int scheduleIsFile, int direction,
                                          char32_t separator) {
    return Keep([&] {
        const vertexcalc::ChartRange range =
            vertexcalc::ReadChartRange({{Text(from, fromSize), "FROM"},
                                        {Text(to, toSize), "TO"},
                                        {Text(step, stepSize), "STEP"},
                                        {Text(vd, vdSize), "Vertex distance"}},
                                       separator);
        const std::optional<vertexcalc::Schedule> schedule =
            PageSchedule(Text(scheduleName, scheduleNameSize), Text(scheduleText, scheduleTextSize),
                         scheduleIsFile, separator);
        const vertexcalc::Chart chart = vertexcalc::ChartRows(
            range,
            direction == 1 ? vertexcalc::VertexDirection::ToSpectacle
                           : vertexcalc::VertexDirection::ToContactLens,
            Pointer(schedule), {false, separator}, {"FROM must not be above TO", "The chart"});
        return Calculated{vertexcalc::ChartCsv(chart), range.warnings};
    });
}

// Whether numbers can be read and written with `separator` (see
// calc/numbers/decimal_separator.h): 1 for ',' and '.', 0 for '-' or a space.
EMSCRIPTEN_KEEPALIVE int vertexcalc_is_usable_separator(char32_t separator) {
    return vertexcalc::IsUsableDecimalSeparator(separator) ? 1 : 0;
}

// The last call's text, its size in bytes, and its error kind (empty after
// a success) and field (empty but for a field's error), valid until the
// next call.
EMSCRIPTEN_KEEPALIVE const char* vertexcalc_outcome_text() {
    return lastOutcome.text.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t vertexcalc_outcome_size() {
    return lastOutcome.text.size();
}
EMSCRIPTEN_KEEPALIVE const char* vertexcalc_outcome_kind() {
    return lastOutcome.kind.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* vertexcalc_outcome_field() {
    return lastOutcome.field.c_str();
}

// The last result's warnings: how many, and the field ("" for the result)
// and message of the one at `index`, both "" past the last.
EMSCRIPTEN_KEEPALIVE std::size_t vertexcalc_outcome_warning_count() {
    return lastOutcome.warnings.size();
}
EMSCRIPTEN_KEEPALIVE const char* vertexcalc_outcome_warning_field(std::size_t index) {
    return index < lastOutcome.warnings.size() ? lastOutcome.warnings[index].field.c_str() : "";
}
EMSCRIPTEN_KEEPALIVE const char* vertexcalc_outcome_warning_message(std::size_t index) {
    return index < lastOutcome.warnings.size() ? lastOutcome.warnings[index].message.c_str() : "";
}

}  // extern "C"
