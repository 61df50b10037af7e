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
// fields after the page's labels. A call that gives more than one text
// (the fit: its table, its JSON and its order) gives the others as named
// parts, also read one by one.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/numbers/calc_error.h"
#include "calc/numbers/checked_result.h"
#include "calc/numbers/decimal_separator.h"
#include "calc/numbers/exact_decimal.h"
#include "calc/numbers/float_to_text.h"
#include "calc/optics/clinical_notation.h"
#include "calc/optics/keratometry.h"
#include "calc/requests/calc_cl_power.h"
#include "calc/requests/chart_rows.h"
#include "calc/requests/chosen_schedule.h"
#include "calc/requests/clinic_requests.h"
#include "calc/requests/contact_order.h"
#include "calc/requests/eye_fit.h"
#include "calc/requests/field_values.h"
#include "calc/requests/fit_order.h"
#include "calc/requests/fit_report.h"
#include "calc/requests/keratometry_text.h"
#include "calc/requests/lens_report_text.h"
#include "calc/requests/plausibility.h"
#include "calc/requests/prescription_notation.h"
#include "calc/requests/vision_prescription.h"

namespace {

// A text given besides the main one, by its name.
struct Part {
    std::string name;
    std::string text;
};

// What a calculation gave: its text and what was unusual about it.
struct Calculated {
    std::string text;
    std::vector<vertexcalc::Warning> warnings;
    std::vector<Part> parts;
};

struct Outcome {
    std::string text;
    std::string kind;   // empty when the call produced its text
    std::string field;  // the field a failure came from, if one
    std::vector<vertexcalc::Warning> warnings;
    std::vector<Part> parts;
};

Outcome lastOutcome;

// Runs `calculation` (returning Calculated) and keeps what it gave or why
// it failed, as the window's error reporter words it.
template <typename Calculation>
int Keep(Calculation calculation) {
    try {
        Calculated calculated = calculation();
        lastOutcome = {std::move(calculated.text), "", "", std::move(calculated.warnings),
                       std::move(calculated.parts)};
        return 0;
    } catch (const vertexcalc::EFieldError& error) {
        lastOutcome = {vertexcalc::WithFullStop(error.Message()), error.Kind(), error.Field(), {}, {}};
    } catch (const vertexcalc::CalcError& error) {
        lastOutcome = {vertexcalc::WithFullStop(error.Message()), error.Kind(), "", {}, {}};
    } catch (const std::exception& error) {
        lastOutcome = {vertexcalc::WithFullStop(error.what()), "Error", "", {}, {}};
    } catch (...) {
        lastOutcome = {"The calculation failed.", "Error", "", {}, {}};
    }
    return 1;
}

// A clinic result as LensReportText writes it, with its warnings.
Calculated Report(const vertexcalc::ClinicResult& result, char32_t separator) {
    return {vertexcalc::LensReportText(result.report, result.form, {false, separator}), result.warnings, {}};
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

// The page's choice of cylinder form: 2 plus, else minus.
vertexcalc::CylinderForm FormChoice(int form) {
    return form == 2 ? vertexcalc::CylinderForm::Plus : vertexcalc::CylinderForm::Minus;
}

// The fit as the page last asked for it, for the order and the FHIR
// document of the option the fitter picks.
std::optional<vertexcalc::Fit> lastFit;

// One eye's fields, or none when all four are empty; the field names are
// FitFromFields's.
// `add` and `prism` are a spectacle document's for the eye, which the fit
// reports as left out: the add as DecimalText wrote it, "" for none.
std::optional<vertexcalc::EyeFields> PageEye(vertexcalc::Eye eye, std::string_view prescription,
                                             std::string_view keratometry, std::string_view baseCurve,
                                             std::string_view rotation, std::string_view add, bool prism,
                                             std::vector<std::string>& names) {
    if (prescription.empty() && keratometry.empty() && baseCurve.empty() && rotation.empty()) {
        return std::nullopt;
    }
    const std::string eyeName(vertexcalc::EyeName(eye));
    names = {eyeName, eyeName + " K", eyeName + " base curve", eyeName + " rotation"};
    return vertexcalc::EyeFields{
        {prescription, names[0]},
        Optional(keratometry, names[1]),
        Optional(baseCurve, names[2]),
        Optional(rotation, names[3]),
        prism,
        add.empty() ? std::nullopt : std::optional<vertexcalc::Decimal>(vertexcalc::ReadDecimal(add, U'.'))};
}

// The option ordered for each eye of `fit`: `right` and `left` as the page
// chose them, an eye's best one for a negative or unknown index.
std::vector<std::size_t> Chosen(const vertexcalc::Fit& fit, int right, int left) {
    std::vector<std::size_t> chosen;
    for (const vertexcalc::EyeFit& eye : fit.eyes) {
        const int index = eye.eye == vertexcalc::Eye::Right ? right : left;
        const bool known = index >= 0 && static_cast<std::size_t>(index) < eye.options.size();
        chosen.push_back(known ? static_cast<std::size_t>(index) : eye.best);
    }
    return chosen;
}

// What the page's lens cards show of every option of `fit`, one line each,
// eyes and options in order: the lens, its residual and its blur to
// hundredths, tab-separated, with the typographic signs and `separator`.
//   "−4.50 −0.75 × 180\t+0.09 −0.08 × 090\t0.06\n..."
std::string CardTexts(const vertexcalc::Fit& fit, char32_t separator) {
    const vertexcalc::Notation notation{true, separator};
    std::string text;
    for (const vertexcalc::EyeFit& eye : fit.eyes) {
        for (const vertexcalc::FitOption& option : eye.options) {
            text += vertexcalc::ClinicalLens(option.lens, notation) + "\t" +
                    vertexcalc::ResidualText(option.residual, notation) + "\t" +
                    vertexcalc::Hundredths(option.blur, separator) + "\n";
        }
    }
    return text;
}

// "sphere −4.75, cylinder −1.75, axis 180": a prescription's parts as read.
std::string PartsText(const vertexcalc::Lens& lens, char32_t separator) {
    const vertexcalc::Notation notation{true, separator};
    std::string text = "sphere " + vertexcalc::ClinicalPower(lens.sphere, notation);
    if (lens.cylinder.millionths != 0) {
        text += ", cylinder " + vertexcalc::ClinicalPower(lens.cylinder, notation) + ", axis " +
                vertexcalc::AxisText(lens.axis);
    }
    return text;
}

}  // namespace

extern "C" {

// CalcClPower on the two texts, read and written with `separator`.
//   ("-3", "14", '.') -> 0, "-2.87907869481766"
//   ("x", "14", '.') -> 1, "EConvertError", "'x' is not a valid floating point value."
EMSCRIPTEN_KEEPALIVE int vertexcalc_cl_power(const char* power, std::size_t powerSize, const char* vd,
                                             std::size_t vdSize, char32_t separator) {
    return Keep([&] {
        return Calculated{
            vertexcalc::CalcClPower(Text(power, powerSize), Text(vd, vdSize), separator), {}, {}};
    });
}

// A keratometer reading converted as clpower keratometry converts it: with
// `mode` 0 a radius in mm to its corneal power, 1 a power in dioptres to
// its radius, 2 both readings with their meridians ("7.80/7.65@180") to
// their powers and the corneal astigmatism, standard keratometric index.
// Each reading is read as the fit reads keratometry (ReadKeratometerNotation):
// from 4 to 12 a radius in mm, from 20 to 100 a power in dioptres, anything
// else refused as the field "Reading", as is a power where a radius is asked
// for and the other way round. A radius outside 5 to 11 mm is warned about,
// the typed one as "Reading", a calculated one as the result ("").
//   ("7.80", 0, '.') -> 0, "43.2692307692308 D (43.27 D)"
//   ("12", 0, '.') -> 0, "28.125 D (28.13 D)",
//   warning "Reading", "Radius: 12 mm is outside the usual 5 to 11 mm"
//   ("43.25", 0, '.') -> 1, "EFieldError", field "Reading", "Reading: 43.25 is a power in dioptres, not a
//   radius"
//   ("0", 0, '.') -> 1, "EFieldError", field "Reading", "Reading: reading '0' is neither a radius from 4 to
//   12 mm nor a power from 20 to 100 D"
//   ("7.80/7.50@180", 2, '.') -> 0, "43.2692307692308 D (43.27 D) at 180\n45 D (45.00 D) at 90\n"
//   "Corneal astigmatism: -1.73076923076923 x 180 (-1.73 x 180)\n"
EMSCRIPTEN_KEEPALIVE int vertexcalc_keratometry(const char* reading, std::size_t readingSize, int mode,
                                                char32_t separator) {
    return Keep([&] {
        const std::string_view text = Text(reading, readingSize);
        constexpr double index = vertexcalc::kStandardKeratometricIndex;
        vertexcalc::PlausibilityChecks checks(separator);
        if (mode == 2) {
            const vertexcalc::KeratometerPair pair =
                vertexcalc::ReadKeratometryNotation({text, "Reading"}, index);
            for (const vertexcalc::KeratometerReading& each : {pair.first, pair.second}) {
                checks.Radius("Reading", "Radius", "", each.radiusMillimetres);
            }
            return Calculated{vertexcalc::KeratometryPairText(pair.first, pair.second, index, separator),
                              checks.Warnings(),
                              {}};
        }
        const vertexcalc::KeratometerReading read =
            vertexcalc::ReadKeratometerNotation({text, "Reading"}, index);
        const std::string radius = vertexcalc::FloatToText(read.radiusMillimetres, separator);
        if (mode == 1) {
            if (!read.dioptres) {
                throw vertexcalc::EFieldError("Reading",
                                              "Reading: " + radius + " is a radius in mm, not a power");
            }
            checks.Radius("", "the radius", "", read.radiusMillimetres);
            return Calculated{
                vertexcalc::WithHundredths(read.radiusMillimetres, "mm", separator), checks.Warnings(), {}};
        }
        if (read.dioptres) {
            throw vertexcalc::EFieldError("Reading",
                                          "Reading: " + vertexcalc::DecimalText(*read.dioptres, separator) +
                                              " is a power in dioptres, not a radius");
        }
        checks.Radius("Reading", "Radius", radius, read.radiusMillimetres);
        return Calculated{vertexcalc::WithHundredths(vertexcalc::CornealPower(read.radiusMillimetres, index),
                                                     "D", separator),
                          checks.Warnings(),
                          {}};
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
            .form = FormChoice(form),
            .schedule = Pointer(schedule),
            .keepSphericalEquivalent = keepSphericalEquivalent != 0,
        };
        return Report(vertexcalc::OverRefractionConversion(request, separator), separator);
    });
}

// The vertex conversion chart (ChartRows) from FROM to TO by STEP at vertex
// distance vd, as the CSV clpower --table FROM TO STEP VD --csv writes, or
// with `semicolons` 1 as --csv-semicolon writes it after its byte-order mark
// (the page puts the mark first in its file, before lines of its own);
// `direction` 1 for contact lens to spectacle.
//   ("-1", "0", "0.5", "12", "", "", 0, 0, 0, '.') -> 0, "Spectacle,Contact lens\n-1,-0.988142292490119\n..."
//   ("-1", "0", "0,5", "12", "", "", 0, 0, 1, ',') -> 0, "Spectacle;Contact lens\n-1;-0,988142292490119\n..."
EMSCRIPTEN_KEEPALIVE int vertexcalc_chart(const char* from, std::size_t fromSize, const char* to,
                                          std::size_t toSize, const char* step, std::size_t stepSize,
                                          const char* vd, std::size_t vdSize, const char* scheduleName,
                                          std::size_t scheduleNameSize, const char* scheduleText,
                                          std::size_t scheduleTextSize, int scheduleIsFile, int direction,
                                          int semicolons, char32_t separator) {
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
        const vertexcalc::Chart chart =
            vertexcalc::ChartRows(range,
                                  direction == 1 ? vertexcalc::VertexDirection::ToSpectacle
                                                 : vertexcalc::VertexDirection::ToContactLens,
                                  Pointer(schedule), {false, separator}, {"The chart"});
        return Calculated{vertexcalc::ChartCsv(chart, semicolons == 1 ? vertexcalc::CsvDelimiter::Semicolon
                                                                      : vertexcalc::CsvDelimiter::Comma),
                          range.warnings,
                          {}};
    });
}

// The fit of both eyes (FitFromFields) from the page's one-line fields:
// for each eye its prescription, keratometry ("7.80/7.65@180"), base curve
// and rotation (all four empty for an eye not fitted), the add and prism
// of a spectacle document opened (PageEye), the vertex distance read with
// `separator`, and the schedules of the spherical soft, toric soft
// and GP lenses by their built-in names ("" for none; for the spherical
// lens, SphericalLensSchedule of the toric one's, as clpower fit does
// without --spherical-schedule). The text is FitText;
// the parts "json" (FitJson), "cards" (CardTexts) and "order" (OrderText
// dated `date`, with the options `chosenRight` and `chosenLeft`, -1 for an
// eye's best). The warnings are FitWarnings of the options chosen. The
// texts but the cards are written with `separator` and ASCII signs, as
// clpower fit writes them.
//   ("-4.75 -1.75 x 180", "", "", "", "", "", "", "", "", "", "12", "", "soft-toric", "gp",
//    "2026-12-17", -1, -1, 1, 0, 0, 0, '.') -> 0, the same text as clpower fit --right "-4.75 -1.75 x 180"
//    --vd 12
//    ...
//   ("-4.75 -1.75 x 190", ...) -> 1, "EFieldError", field "Right eye", "Right eye: axis 190 is beyond 180."
EMSCRIPTEN_KEEPALIVE int vertexcalc_fit(
    const char* rightRx, std::size_t rightRxSize, const char* rightK, std::size_t rightKSize,
    const char* rightBaseCurve, std::size_t rightBaseCurveSize, const char* rightRotation,
    std::size_t rightRotationSize, const char* leftRx, std::size_t leftRxSize, const char* leftK,
    std::size_t leftKSize, const char* leftBaseCurve, std::size_t leftBaseCurveSize, const char* leftRotation,
    std::size_t leftRotationSize, const char* addRight, std::size_t addRightSize, const char* addLeft,
    std::size_t addLeftSize, const char* vd, std::size_t vdSize, const char* sphericalSchedule,
    std::size_t sphericalScheduleSize, const char* toricSchedule, std::size_t toricScheduleSize,
    const char* gpSchedule, std::size_t gpScheduleSize, const char* date, std::size_t dateSize,
    int chosenRight, int chosenLeft, int form, int keepSphericalEquivalent, int prismRight, int prismLeft,
    char32_t separator) {
    lastFit.reset();
    return Keep([&] {
        const auto schedule = [&](const char* name, std::size_t size) {
            return PageSchedule(Text(name, size), "", 0, separator);
        };
        const std::optional<vertexcalc::Schedule> toric = schedule(toricSchedule, toricScheduleSize);
        std::optional<vertexcalc::Schedule> spherical = schedule(sphericalSchedule, sphericalScheduleSize);
        if (!spherical && toric) {
            spherical = vertexcalc::SphericalLensSchedule(*toric);
        }
        const std::optional<vertexcalc::Schedule> gp = schedule(gpSchedule, gpScheduleSize);
        std::vector<std::string> rightNames;
        std::vector<std::string> leftNames;
        const vertexcalc::FitFields fields{
            PageEye(vertexcalc::Eye::Right, Text(rightRx, rightRxSize), Text(rightK, rightKSize),
                    Text(rightBaseCurve, rightBaseCurveSize), Text(rightRotation, rightRotationSize),
                    Text(addRight, addRightSize), prismRight != 0, rightNames),
            PageEye(vertexcalc::Eye::Left, Text(leftRx, leftRxSize), Text(leftK, leftKSize),
                    Text(leftBaseCurve, leftBaseCurveSize), Text(leftRotation, leftRotationSize),
                    Text(addLeft, addLeftSize), prismLeft != 0, leftNames),
            {Text(vd, vdSize), "Vertex distance"},
        };
        vertexcalc::FitRequest request;
        request.sphericalSchedule = Pointer(spherical);
        request.toricSchedule = Pointer(toric);
        request.gpSchedule = Pointer(gp);
        request.form = FormChoice(form);
        request.keepSphericalEquivalent = keepSphericalEquivalent != 0;
        request.separator = separator;
        vertexcalc::Fit fit = vertexcalc::FitFromFields(fields, request, separator);
        const vertexcalc::Notation notation{false, separator};
        const std::vector<std::size_t> chosen = Chosen(fit, chosenRight, chosenLeft);
        Calculated calculated{
            vertexcalc::FitText(fit, notation),
            vertexcalc::FitWarnings(fit, chosen, notation),
            {{"json", vertexcalc::FitJson(fit, notation)},
             {"cards", CardTexts(fit, separator)},
             {"order", vertexcalc::OrderText(fit, chosen, Text(date, dateSize), notation)}}};
        lastFit = std::move(fit);
        return calculated;
    });
}

// The contact lens VisionPrescription (WriteContactVisionPrescription) of
// the last fit vertexcalc_fit gave, the options chosen as there, dated
// `date`; a lens outside its schedule only with `acceptOutside`, once the
// fitter has confirmed it. `patient` and `prescriber` are
// References as JSON texts when `referencesAreJson` is set (as read from a
// document), else references the user typed ("Patient/123"); "" for none.
//   ("Patient/1", "Practitioner/2", "", "", "2026-12-17", -1, -1, 0) -> 0,
//   {"resourceType":"VisionPrescription",...}
//   ("", "Practitioner/2", ...) -> 1, "EFhirError", "the prescription needs a patient."
EMSCRIPTEN_KEEPALIVE int vertexcalc_fit_fhir(const char* patient, std::size_t patientSize,
                                             const char* prescriber, std::size_t prescriberSize,
                                             const char* date, std::size_t dateSize, int chosenRight,
                                             int chosenLeft, int referencesAreJson, int acceptOutside) {
    return Keep([&] {
        if (!lastFit) {
            throw std::logic_error("There is no fit to write");
        }
        const auto reference = [&](std::string_view text) -> std::optional<std::string> {
            if (text.empty()) {
                return std::nullopt;
            }
            return referencesAreJson != 0 ? std::string(text) : vertexcalc::ReferenceJson(text);
        };
        vertexcalc::ContactDocumentRequest request;
        request.fit = &*lastFit;
        request.chosen = Chosen(*lastFit, chosenRight, chosenLeft);
        request.patient = reference(Text(patient, patientSize));
        request.prescriber = reference(Text(prescriber, prescriberSize));
        request.date = std::string(Text(date, dateSize));
        request.acceptOutside = acceptOutside != 0;
        return Calculated{vertexcalc::WriteContactVisionPrescription(request), {}, {}};
    });
}

// A VisionPrescription (ReadVisionPrescription) `json` from the file
// `source`. Its part "product" is "lens" or "contact".
// A spectacle one comes as the page's fields: the parts "right" and
// "left", each eye's lens in clinical notation with `separator` ("" for an
// eye not in the document), "add right" and "add left" (DecimalText, "" for
// none), "prism right" and "prism left" ("1" when the document prescribes
// one, which a contact lens leaves out, "" otherwise), and "patient" and
// "prescriber" as JSON texts ("" for none); the text is empty.
// A contact lens one, as the page writes it, comes as its order: the text
// is ContactOrderText at the vertex distance `vd` (the field "Vertex
// distance", read with `separator`), the part "json" ContactOrderJson.
//   ({"resourceType":"VisionPrescription",...}, "rx.json", "12", '.') -> 0, right "-4.75 -1.75 x 180", ...
//   ("[]", "rx.json", "12", '.') -> 1, "EFhirError", "rx.json: ...".
EMSCRIPTEN_KEEPALIVE int vertexcalc_read_fhir(const char* json, std::size_t jsonSize, const char* source,
                                              std::size_t sourceSize, const char* vd, std::size_t vdSize,
                                              char32_t separator) {
    return Keep([&] {
        const vertexcalc::VisionDocument document =
            vertexcalc::ReadVisionPrescription(Text(json, jsonSize), Text(source, sourceSize));
        if (document.product == vertexcalc::VisionProduct::Contact) {
            const double distance =
                vertexcalc::ReadFieldText({Text(vd, vdSize), "Vertex distance"}, separator);
            vertexcalc::PlausibilityChecks checks(separator);
            checks.VertexDistance("Vertex distance", "Vertex distance", Text(vd, vdSize), distance);
            const vertexcalc::Notation notation{false, separator};
            return Calculated{vertexcalc::ContactOrderText(document, distance, notation),
                              checks.Warnings(),
                              {{"product", "contact"},
                               {"json", vertexcalc::ContactOrderJson(document, distance, notation)}}};
        }
        std::vector<Part> parts{{"product", "lens"},
                                {"right", ""},
                                {"left", ""},
                                {"add right", ""},
                                {"add left", ""},
                                {"prism right", ""},
                                {"prism left", ""},
                                {"patient", document.patient.value_or("")},
                                {"prescriber", document.prescriber.value_or("")}};
        for (const vertexcalc::PrescribedEye& eye : document.eyes) {
            const std::size_t side = eye.eye == vertexcalc::Eye::Right ? 1 : 2;
            parts[side].text = vertexcalc::ClinicalLens(eye.lens, {false, separator});
            parts[2 + side].text = eye.add ? vertexcalc::DecimalText(*eye.add, U'.') : "";
            parts[4 + side].text = eye.prism ? "1" : "";
        }
        return Calculated{"", {}, std::move(parts)};
    });
}

// A line holding both eyes' prescriptions (ReadEyesNotation), as pasted
// from a record card, as the parts "right" and "left", each in clinical
// notation with `separator`, "" for an eye the line does not write.
//   ("OD -4.75 -1.75 x 180 OS -5.25 -0.50 x 10", '.') -> 0, right "-4.75 -1.75 x 180", left "-5.25 -0.50 x
//   010"
//   ("-4.75 -1.75 x 180", '.') -> 1, "EFieldError", field "Prescriptions", ...
EMSCRIPTEN_KEEPALIVE int vertexcalc_eyes_notation(const char* text, std::size_t textSize,
                                                  char32_t separator) {
    return Keep([&] {
        const vertexcalc::EyeLenses lenses =
            vertexcalc::ReadEyesNotation({Text(text, textSize), "Prescriptions"});
        const auto written = [&](const std::optional<vertexcalc::Lens>& lens) {
            return lens ? vertexcalc::ClinicalLens(*lens, {false, separator}) : std::string();
        };
        return Calculated{"", {}, {{"right", written(lenses.right)}, {"left", written(lenses.left)}}};
    });
}

// A one-line prescription (ReadPrescriptionNotation) of the field `name`
// as its parts, with the typographic minus and `separator`.
//   ("-4.75 -1.75 x 180", "Right eye", '.') -> 0, "sphere −4.75, cylinder −1.75, axis 180"
//   ("+2 DS", "Left eye", ',') -> 0, "sphere +2,00"
//   ("-4.75 -1.75 x 190", "Left eye", '.') -> 1, "EFieldError", field "Left eye", "Left eye: axis 190 is
//   beyond 180."
EMSCRIPTEN_KEEPALIVE int vertexcalc_prescription_parts(const char* text, std::size_t textSize,
                                                       const char* name, std::size_t nameSize,
                                                       char32_t separator) {
    return Keep([&] {
        const std::string_view field = Text(name, nameSize);
        // The field's eye, for a label typed in it.
        const vertexcalc::Eye eye = field == vertexcalc::EyeName(vertexcalc::Eye::Left)
                                        ? vertexcalc::Eye::Left
                                        : vertexcalc::Eye::Right;
        const vertexcalc::Lens lens =
            vertexcalc::ReadPrescriptionNotation({Text(text, textSize), field}, eye);
        return Calculated{PartsText(lens, separator), {}, {}};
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

// The last result's parts: how many, and the name, text and its size in
// bytes of the one at `index`, "" and 0 past the last.
EMSCRIPTEN_KEEPALIVE std::size_t vertexcalc_outcome_part_count() {
    return lastOutcome.parts.size();
}
EMSCRIPTEN_KEEPALIVE const char* vertexcalc_outcome_part_name(std::size_t index) {
    return index < lastOutcome.parts.size() ? lastOutcome.parts[index].name.c_str() : "";
}
EMSCRIPTEN_KEEPALIVE const char* vertexcalc_outcome_part_text(std::size_t index) {
    return index < lastOutcome.parts.size() ? lastOutcome.parts[index].text.data() : "";
}
EMSCRIPTEN_KEEPALIVE std::size_t vertexcalc_outcome_part_size(std::size_t index) {
    return index < lastOutcome.parts.size() ? lastOutcome.parts[index].text.size() : 0;
}

}  // extern "C"
