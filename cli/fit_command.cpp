// SPDX-License-Identifier: MIT
#include "cli/fit_command.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/numbers/calc_error.h"
#include "calc/optics/clinical_notation.h"
#include "calc/requests/chosen_schedule.h"
#include "calc/requests/contact_order.h"
#include "calc/requests/eye_fit.h"
#include "calc/requests/fit_order.h"
#include "calc/requests/fit_report.h"
#include "calc/requests/vision_prescription.h"
#include "cli/batch.h"
#include "cli/cli_error.h"
#include "cli/option_file.h"
#include "cli/option_values.h"
#include "cli/schedule_option.h"
#include "cli/text_escapes.h"

namespace vertexcalc::cli {

namespace {

std::optional<FitLensType> ChosenType(const Options& options) {
    if (!options.choose) {
        return std::nullopt;
    }
    const std::string_view type = *options.choose;
    if (type == "spherical") {
        return FitLensType::Spherical;
    }
    if (type == "toric") {
        return FitLensType::Toric;
    }
    if (type == "gp") {
        return FitLensType::Gp;
    }
    throw UsageError("--choose takes spherical, toric or gp, not '" + std::string(type) + "'");
}

// What every eye is fitted with, read from the options before any eye.
class FitSettings {
public:
    FitSettings(const Options& options, char32_t separator)
        : toric_(NamedSchedule("--schedule", options.schedule.value_or("soft-toric"), separator)),
          spherical_(options.sphericalSchedule
                         ? NamedSchedule("--spherical-schedule", *options.sphericalSchedule, separator)
                         : SphericalLensSchedule(toric_)),
          gp_(NamedSchedule("--gp-schedule", options.gpSchedule.value_or("gp"), separator)),
          vertexDistance_{*options.vd, "--vd"},
          separator_(separator) {
        request_.toricSchedule = &toric_;
        request_.sphericalSchedule = &spherical_;
        request_.gpSchedule = &gp_;
        request_.form = options.form.value_or(CylinderForm::Minus);
        request_.keepSphericalEquivalent = options.keepSphericalEquivalent;
        request_.distanceName = "--vd";
        request_.separator = separator;
        if (options.index) {
            request_.keratometricIndex = ReadOptionNumber("--index", *options.index, separator);
            if (!(request_.keratometricIndex > 1)) {
                throw UsageError("--index must be above 1, not '" + std::string(*options.index) + "'");
            }
        }
    }
    FitSettings(const FitSettings&) = delete;
    FitSettings& operator=(const FitSettings&) = delete;

    // The distance of --vd, refused and warned about as a fit does.
    double VertexDistance(std::vector<Warning>& warnings) const {
        const double millimetres = ReadFieldText(vertexDistance_, separator_);
        PlausibilityChecks checks(separator_);
        checks.VertexDistance("--vd", "--vd", vertexDistance_.text, millimetres);
        warnings = checks.Warnings();
        return millimetres;
    }

    Fit FitOf(const std::optional<EyeFields>& right, const std::optional<EyeFields>& left) const {
        return FitFromFields({right, left, vertexDistance_}, request_, separator_);
    }

private:
    Schedule toric_;
    Schedule spherical_;
    Schedule gp_;
    FieldText vertexDistance_;
    char32_t separator_;
    FitRequest request_;
};

struct EyeFieldNames {
    std::string_view prescription;
    std::string_view keratometry;
    std::string_view baseCurve;
    std::string_view rotation;
};
constexpr EyeFieldNames kRightNames{"Right eye", "Right eye K", "Right eye base curve", "Right eye rotation"};
constexpr EyeFieldNames kLeftNames{"Left eye", "Left eye K", "Left eye base curve", "Left eye rotation"};

std::optional<FieldText> Named(const std::optional<std::string_view>& text, std::string_view name) {
    return text ? std::optional<FieldText>({*text, name}) : std::nullopt;
}

EyeFields FieldsOf(std::string_view prescription, const Options::EyeOptions& eye,
                   const EyeFieldNames& names) {
    return {{prescription, names.prescription},
            Named(eye.keratometry, names.keratometry),
            Named(eye.baseCurve, names.baseCurve),
            Named(eye.rotation, names.rotation),
            false,
            std::nullopt};
}

// The spectacle document of --from-fhir, each eye's lens also as the
// one-line prescription it stands for, so that it is fitted through the
// same fields as a typed one.
struct DocumentEyes {
    VisionDocument document;
    std::optional<std::string> right;
    std::optional<std::string> left;
};

DocumentEyes ReadDocument(std::string_view path) {
    DocumentEyes read{
        ReadVisionPrescription(ReadOptionFile("--from-fhir", path, kMaxFhirBytes + 1), path), {}, {}};
    for (const PrescribedEye& eye : read.document.eyes) {
        (eye.eye == Eye::Right ? read.right : read.left) = ClinicalLens(eye.lens, {});
    }
    return read;
}

// The document's prism and add for `eye`, which the fit reports as left out.
void TakeDocumentExtras(EyeFields& fields, const VisionDocument& document, Eye eye) {
    for (const PrescribedEye& given : document.eyes) {
        if (given.eye == eye) {
            fields.prism = given.prism;
            fields.add = given.add;
        }
    }
}

// A per-eye option for an eye the document does not prescribe for.
void CheckDocumentHasEye(const Options::EyeOptions& eye, const std::optional<std::string>& lens,
                         std::string_view side, std::string_view path) {
    const std::pair<const std::optional<std::string_view>*, std::string_view> extras[] = {
        {&eye.keratometry, "--k-"}, {&eye.baseCurve, "--base-curve-"}, {&eye.rotation, "--rotation-"}};
    for (const auto& [value, prefix] : extras) {
        if (value->has_value() && !lens) {
            throw UsageError(std::string(prefix) + std::string(side) + ": '" + std::string(path) +
                             "' has no " + std::string(side) + " eye");
        }
    }
}

// For each eye of `fit`, the index of its option of `type`.
std::vector<std::size_t> OptionsOfType(const Fit& fit, FitLensType type, std::string_view typeName) {
    std::vector<std::size_t> chosen;
    for (const EyeFit& eye : fit.eyes) {
        std::size_t index = 0;
        while (index < eye.options.size() && eye.options[index].type != type) {
            ++index;
        }
        if (index == eye.options.size()) {
            throw UsageError("--choose " + std::string(typeName) + ": " + std::string(EyeName(eye.eye)) +
                             " has no " + std::string(LensTypeName(type)) + " lens");
        }
        chosen.push_back(index);
    }
    return chosen;
}

// Today in local time, as FHIR writes a date: "2026-12-17".
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// A reference given with `option`, or else the document's.
std::optional<std::string> Reference(std::string_view option, const std::optional<std::string_view>& given,
                                     const std::optional<std::string>& documents) {
    if (!given) {
        return documents;
    }
    try {
        return ReferenceJson(*given);
    } catch (const EFhirError& error) {
        throw UsageError(std::string(option) + ": " + error.Message());
    }
}

// The patient and prescriber of the document written: never invented, so
// that without them nothing is written.
struct References {
    std::string patient;
    std::string prescriber;
};

References ReferencesOf(const Options& options, const VisionDocument& document) {
    const std::optional<std::string> patient = Reference("--patient", options.patient, document.patient);
    const std::optional<std::string> prescriber =
        Reference("--prescriber", options.prescriber, document.prescriber);
    const std::string source =
        options.fromFhir ? ": '" + std::string(*options.fromFhir) + "' names none" : std::string();
    if (!patient && !prescriber) {
        throw UsageError("--fhir needs --patient and --prescriber" + source);
    }
    if (!patient || !prescriber) {
        throw UsageError(std::string(patient ? "--fhir needs --prescriber" : "--fhir needs --patient") +
                         source);
    }
    return {*patient, *prescriber};
}

std::string FhirOutput(const Fit& fit, const Options& options, std::optional<FitLensType> chosenType,
                       const References& references) {
    ContactDocumentRequest request{.fit = &fit,
                                   .chosen = {},
                                   .patient = references.patient,
                                   .prescriber = references.prescriber,
                                   .date = Today(),
                                   .acceptOutside = options.acceptOutside};
    if (chosenType) {
        request.chosen = OptionsOfType(fit, *chosenType, *options.choose);
    }
    if (!options.acceptOutside) {
        const std::vector<Warning> outside = OutsideScheduleWarnings(fit, request.chosen, {});
        if (!outside.empty()) {
            // Bad input of an eye, not a bad command line: no synopsis.
            throw EFieldError(outside.front().field, "--fhir: " + outside.front().message +
                                                         "; --accept-outside writes it with a note");
        }
    }
    return WriteContactVisionPrescription(request);
}

// The fit as a person reads it, with the schedule names, which may be file
// names, escaped like every user text.
std::string FitTextOutput(Fit fit, const Notation& notation) {
    for (EyeFit& eye : fit.eyes) {
        for (FitOption& option : eye.options) {
            option.schedule = EscapeForTerminal(option.schedule);
            if (option.report.rounding) {
                option.report.rounding->schedule = EscapeForTerminal(option.report.rounding->schedule);
            }
        }
    }
    return FitText(fit, notation);
}

// A contact lens document, this program's own, opened again: the order it
// holds, with each lens at the spectacle plane of --vd, its notes escaped
// like every text from outside.
CommandOutput ContactOrderOutput(VisionDocument document, const Options& options, const FitSettings& settings,
                                 char32_t separator) {
    if (options.fhir || options.choose || options.acceptOutside) {
        throw UsageError(
            "'" + EscapeForTerminal(*options.fromFhir) +
            "' holds a contact lens prescription, already an order: it is shown, not written again");
    }
    const Notation notation{options.unicode, separator};
    std::vector<Warning> warnings;
    const double vertexDistance = settings.VertexDistance(warnings);
    if (options.json) {
        return {ContactOrderJson(document, vertexDistance, notation) + "\n", warnings};
    }
    for (PrescribedEye& eye : document.eyes) {
        for (std::string& note : eye.notes) {
            note = EscapeForTerminal(note);
        }
    }
    return {ContactOrderText(document, vertexDistance, notation), warnings};
}

// The fields of one batch line: "R<TAB>RX<TAB>K<TAB>BC<TAB>ROTATION" for
// each eye given, the three last left out or empty when not given.
class BatchLine {
public:
    explicit BatchLine(std::string_view line) {
        std::optional<EyeFields>* eye = nullptr;
        std::size_t fieldsOfEye = 0;
        while (true) {
            const std::size_t tab = line.find('\t');
            const std::string_view field = line.substr(0, tab);
            if (field == "R" || field == "L") {
                const bool right = field == "R";
                eye = right ? &right_ : &left_;
                if (eye->has_value()) {
                    throw UsageError(std::string(right ? "R" : "L") + " is given twice");
                }
                *eye =
                    EyeFields{{"", (right ? kRightNames : kLeftNames).prescription}, {}, {}, {}, false, {}};
                fieldsOfEye = 0;
            } else if (eye == nullptr) {
                throw UsageError("Line does not start with R or L and a TAB");
            } else {
                Take(**eye, ++fieldsOfEye, field, eye == &right_ ? kRightNames : kLeftNames);
            }
            if (tab == std::string_view::npos) {
                break;
            }
            line.remove_prefix(tab + 1);
        }
        // A base curve is chosen against the keratometry.
        for (const std::optional<EyeFields>* given : {&right_, &left_}) {
            if (given->has_value() && (*given)->baseCurve && !(*given)->keratometry) {
                throw UsageError(std::string((*given)->prescription.name) + " has a base curve but no K");
            }
        }
    }

    const std::optional<EyeFields>& Right() const { return right_; }
    const std::optional<EyeFields>& Left() const { return left_; }

private:
    static void Take(EyeFields& eye, std::size_t position, std::string_view field,
                     const EyeFieldNames& names) {
        const auto optional = [&](std::string_view name) {
            return field.empty() ? std::nullopt : std::optional<FieldText>({field, name});
        };
        switch (position) {
            case 1:
                eye.prescription.text = field;
                return;
            case 2:
                eye.keratometry = optional(names.keratometry);
                return;
            case 3:
                eye.baseCurve = optional(names.baseCurve);
                return;
            case 4:
                eye.rotation = optional(names.rotation);
                return;
            default:
                throw UsageError(std::string(names.prescription) + " has a field '" + std::string(field) +
                                 "' after RX, K, BC and ROTATION");
        }
    }

    std::optional<EyeFields> right_;
    std::optional<EyeFields> left_;
};

}  // namespace

CommandOutput FitOutput(const Options& options, char32_t separator) {
    // Every option is read before any eye, so that a bad one is reported as
    // a usage error even when an eye is bad too.
    const FitSettings settings(options, separator);
    const std::optional<FitLensType> chosenType = ChosenType(options);
    std::optional<DocumentEyes> read;
    std::optional<EyeFields> right;
    std::optional<EyeFields> left;
    if (options.fromFhir) {
        read = ReadDocument(*options.fromFhir);
        if (read->document.product == VisionProduct::Contact) {
            return ContactOrderOutput(read->document, options, settings, separator);
        }
        CheckDocumentHasEye(options.right, read->right, "right", *options.fromFhir);
        CheckDocumentHasEye(options.left, read->left, "left", *options.fromFhir);
        if (read->right) {
            right = FieldsOf(*read->right, options.right, kRightNames);
            TakeDocumentExtras(*right, read->document, Eye::Right);
        }
        if (read->left) {
            left = FieldsOf(*read->left, options.left, kLeftNames);
            TakeDocumentExtras(*left, read->document, Eye::Left);
        }
    } else {
        if (options.right.prescription) {
            right = FieldsOf(*options.right.prescription, options.right, kRightNames);
        }
        if (options.left.prescription) {
            left = FieldsOf(*options.left.prescription, options.left, kLeftNames);
        }
    }
    const VisionDocument document = read ? read->document : VisionDocument{};
    const std::optional<References> references =
        options.fhir ? std::optional(ReferencesOf(options, document)) : std::nullopt;
    const Fit fit = settings.FitOf(right, left);
    const Notation notation{options.unicode, separator};
    const std::vector<Warning> warnings = FitWarnings(
        fit, chosenType ? OptionsOfType(fit, *chosenType, *options.choose) : std::vector<std::size_t>{},
        notation);
    if (options.fhir) {
        return {FhirOutput(fit, options, chosenType, *references), warnings};
    }
    if (options.json) {
        return {FitJson(fit, notation) + "\n", warnings};
    }
    return {FitTextOutput(fit, notation), warnings};
}

bool RunFitBatch(const Options& options, char32_t separator, std::istream& in, std::ostream& out) {
    const FitSettings settings(options, separator);
    const Notation notation{options.unicode, separator};
    return AnswerLines(in, out, {options.json, options.json ? "" : kFitAnswerEnd},
                       [&](std::string_view text) {
                           const BatchLine line(text);
                           const Fit fit = settings.FitOf(line.Right(), line.Left());
                           if (options.json) {
                               return FitJson(fit, notation);
                           }
                           std::string block = FitTextOutput(fit, notation);
                           block.pop_back();  // AnswerLines ends the line
                           return block;
                       });
}

}  // namespace vertexcalc::cli
