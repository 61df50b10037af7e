// SPDX-License-Identifier: MIT
#include "calc/requests/fit_report.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "calc/numbers/float_to_text.h"
#include "calc/requests/fit_order.h"
#include "calc/requests/json_text.h"
#include "calc/requests/keratometry_text.h"
#include "calc/requests/lens_report_text.h"

namespace vertexcalc {

namespace {

std::string_view FormName(CylinderForm form) {
    return form == CylinderForm::Minus ? "minus" : "plus";
}

std::string_view TypeKey(FitLensType type) {
    switch (type) {
        case FitLensType::Spherical:
            return "spherical";
        case FitLensType::Toric:
            return "toric";
        case FitLensType::Gp:
            break;
    }
    return "gp";
}

std::string_view RuleKey(AdviceRule rule) {
    switch (rule) {
        case AdviceRule::Sphere:
            return "sphere";
        case AdviceRule::LowCylinder:
            return "low_cylinder";
        case AdviceRule::SmallAgainstSphere:
            return "small_against_sphere";
        case AdviceRule::Cylinder:
            return "cylinder";
        case AdviceRule::SphericalGp:
            break;
    }
    return "spherical_gp";
}

std::string_view WarningKey(FitWarningKind kind) {
    switch (kind) {
        case FitWarningKind::OutsideSchedule:
            return "outside_schedule";
        case FitWarningKind::ResidualAstigmatism:
            return "residual_astigmatism";
        case FitWarningKind::CornealToricity:
            return "corneal_toricity";
        case FitWarningKind::RotationBeyondLimit:
            break;
    }
    return "rotation_beyond_limit";
}

std::string Millimetres(double value, char32_t separator) {
    return FloatToText(value, separator) + " mm";
}

// A computed power with its sign, as the tear lens is written: "+0.279156327543419".
std::string SignedPower(double power, const Notation& notation) {
    return (power > 0 ? "+" : "") + ComputedPower(power, notation);
}

// What a fitter must know beside the lens: the best one, one beyond the schedule.
std::string Flags(const EyeFit& eye, std::size_t index) {
    const FitOption& option = eye.options[index];
    std::string flags = index == eye.best ? "best" : "";
    if (!option.InSchedule()) {
        flags += (flags.empty() ? "" : ", ") + std::string("outside the schedule");
    }
    return flags;
}

// The width of a text in characters: UTF-8 bytes that do not continue one.
std::size_t Width(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

using Row = std::array<std::string, 6>;

// Rows in columns two spaces apart, without trailing spaces.
std::string Table(const std::vector<Row>& rows) {
    std::array<std::size_t, 6> width{};
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            width[i] = std::max(width[i], Width(row[i]));
        }
    }
    std::string text;
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size()) {
                line += std::string(width[i] - Width(row[i]) + 2, ' ');
            }
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

// Every line of `text` indented by `indent`.
std::string Indented(const std::string& text, std::string_view indent) {
    std::string indented;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        indented += std::string(indent) + text.substr(start, end - start + 1);
        start = end + 1;
    }
    return indented;
}

// A reading as typed: a radius with its power, or a power with the radius it was read as.
std::string Reading(const KeratometerReading& reading, double power, const Notation& notation) {
    const std::string meridian = " at " + std::to_string(reading.meridian == 0 ? 180 : reading.meridian);
    if (reading.dioptres) {
        return DioptreReadingText(*reading.dioptres, reading.radiusMillimetres, notation.separator) +
               meridian;
    }
    return Millimetres(reading.radiusMillimetres, notation.separator) + " (" +
           ComputedPower(power, notation) + " D)" + meridian;
}

std::string GpDetailText(const GpDetail& gp, const Notation& notation) {
    return "Base curve " + Millimetres(gp.baseCurve, notation.separator) + " on flat K " +
           Reading(gp.flat, gp.flatK, notation) + "; steep K " + Reading(gp.steep, gp.steepK, notation) +
           "\nLens power, the flat meridian " + ComputedPower(gp.flatMeridianRefraction, notation) +
           " minus the tear lens " + SignedPower(gp.tearLens, notation) + ":\n";
}

std::string OptionDetail(const FitOption& option, CylinderForm form, const Notation& notation) {
    std::string text = std::string(LensTypeName(option.type));
    text += option.type == FitLensType::Spherical ? ", at the spherical equivalent:\n" : ":\n";
    std::string detail = option.gp ? GpDetailText(*option.gp, notation) : "";
    return text + Indented(detail + LensReportText(option.report, form, notation), "  ");
}

std::string JsonReading(const KeratometerReading& reading, double power) {
    return "{\"radius\":" + JsonNumber(reading.radiusMillimetres) +
           ",\"meridian\":" + std::to_string(reading.meridian == 0 ? 180 : reading.meridian) +
           ",\"k\":" + JsonNumber(power) + "}";
}

std::string JsonGp(const std::optional<GpDetail>& gp) {
    if (!gp) {
        return "null";
    }
    return "{\"base_curve\":" + JsonNumber(gp->baseCurve) +
           ",\"base_curve_text\":" + JsonString(Hundredths(gp->baseCurve, U'.')) +
           ",\"flat\":" + JsonReading(gp->flat, gp->flatK) +
           ",\"steep\":" + JsonReading(gp->steep, gp->steepK) + ",\"tear_lens\":" + JsonNumber(gp->tearLens) +
           ",\"flat_meridian\":" + JsonNumber(gp->flatMeridianRefraction) +
           ",\"exact_power\":" + JsonNumber(gp->exactPower) + "}";
}

std::string JsonOptionWarnings(const EyeFit& eye, const FitOption& option, const Notation& written) {
    std::string json = "[";
    for (const FitWarning& warning : option.warnings) {
        json += (json.size() > 1 ? "," : "") + std::string("{\"kind\":\"") +
                std::string(WarningKey(warning.kind)) + "\",\"value\":" + JsonNumber(warning.value) +
                ",\"message\":" + JsonString(OptionWarningMessage(eye, option, warning, written)) + "}";
    }
    return json + "]";
}

std::string JsonOption(const EyeFit& eye, std::size_t index, const Notation& written) {
    const FitOption& option = eye.options[index];
    std::string outside = option.sphereOutside ? "\"sphere\"" : "";
    if (option.cylinderOutside) {
        outside += (outside.empty() ? "" : ",") + std::string("\"cylinder\"");
    }
    return "{\"type\":" + JsonString(std::string(TypeKey(option.type))) +
           ",\"name\":" + JsonString(std::string(LensTypeName(option.type))) +
           ",\"lens\":" + JsonLens(option.lens, written) + ",\"schedule\":" + JsonString(option.schedule) +
           ",\"in_schedule\":" + (option.InSchedule() ? "true" : "false") + ",\"outside\":[" + outside +
           "],\"residual\":" + JsonResidual(option.residual, option.report.residualVertexDistance, written) +
           ",\"blur\":" + JsonNumber(option.blur) + ",\"best\":" + (index == eye.best ? "true" : "false") +
           ",\"gp\":" + JsonGp(option.gp) + ",\"warnings\":" + JsonOptionWarnings(eye, option, written) +
           ",\"report\":" + LensReportJson(option.report, written) + "}";
}

std::string JsonEye(const EyeFit& eye, const Notation& written) {
    std::string json = "{\"eye\":" + std::string(eye.eye == Eye::Right ? "\"right\"" : "\"left\"") +
                       ",\"spectacle\":" + JsonLens(eye.spectacle, written) +
                       ",\"at_cornea\":" + JsonPrescription(eye.atCornea) +
                       ",\"best\":" + std::to_string(eye.best) + ",\"advice\":{\"rule\":\"" +
                       std::string(RuleKey(eye.advice.rule)) +
                       "\",\"text\":" + JsonString(AdviceText(eye, written)) + "},\"options\":[";
    for (std::size_t i = 0; i < eye.options.size(); ++i) {
        if (i != 0) {
            json += ',';
        }
        json += JsonOption(eye, i, written);
    }
    return json + "]}";
}

}  // namespace

std::string FitText(const Fit& fit, const Notation& notation) {
    std::string text = "Fit at " + Millimetres(fit.vertexDistance, notation.separator) + ", " +
                       std::string(FormName(fit.form)) + " cylinders\n";
    std::vector<Row> rows{{"Eye", "Lens to order", "Type", "Residual", "Blur (D)", ""}};
    for (const EyeFit& eye : fit.eyes) {
        for (std::size_t i = 0; i < eye.options.size(); ++i) {
            const FitOption& option = eye.options[i];
            rows.push_back({std::string(EyeName(eye.eye)), ClinicalLens(option.lens, notation),
                            std::string(LensTypeName(option.type)), ResidualText(option.residual, notation),
                            Hundredths(option.blur, notation.separator), Flags(eye, i)});
        }
    }
    text += Table(rows);
    for (const EyeFit& eye : fit.eyes) {
        text += AdviceLine(eye, notation) + "\n";
    }
    for (const EyeFit& eye : fit.eyes) {
        text += "\n" + std::string(EyeName(eye.eye)) + ": spectacle lens " +
                ClinicalLens(eye.spectacle, notation) + ", at the cornea " +
                ExactPrescription(eye.atCornea, notation) + "\n";
        for (const FitOption& option : eye.options) {
            text += Indented(OptionDetail(option, fit.form, notation), "  ");
        }
    }
    const std::vector<Warning> warnings = FitWarnings(fit, {}, notation);
    if (!warnings.empty()) {
        text += "\n";
    }
    for (const Warning& warning : warnings) {
        text += "Warning: " + warning.message + "\n";
    }
    return text;
}

std::string FitJson(const Fit& fit, const Notation& notation) {
    const Notation written{notation.unicode, U'.'};
    std::string json = "{\"vertex_distance\":" + JsonNumber(fit.vertexDistance) + ",\"form\":\"" +
                       std::string(FormName(fit.form)) + "\",\"eyes\":[";
    for (const EyeFit& eye : fit.eyes) {
        if (&eye != &fit.eyes.front()) {
            json += ',';
        }
        json += JsonEye(eye, written);
    }
    return json + "],\"warnings\":" + JsonWarnings(FitWarnings(fit, {}, written)) + "}";
}

std::string OrderText(const Fit& fit, const std::vector<std::size_t>& chosen, std::string_view date,
                      const Notation& notation) {
    std::string text = "Contact lens order\nDate: " + std::string(date) +
                       "\nVertex distance: " + Millimetres(fit.vertexDistance, notation.separator) + "\n";
    std::vector<Warning> warnings;
    for (std::size_t i = 0; i < fit.eyes.size(); ++i) {
        const EyeFit& eye = fit.eyes[i];
        const std::size_t index = ChosenOption(fit, chosen, i);
        const FitOption& option = eye.options[index];
        text += std::string(EyeName(eye.eye)) + ": " + std::string(LensTypeName(option.type)) + " " +
                ClinicalLens(OrderedLens(fit, option), notation);
        if (option.gp) {
            text += ", base curve " + Hundredths(option.gp->baseCurve, notation.separator) + " mm";
        }
        text += " (" + option.schedule + ")\n" + AdviceLine(eye, notation) + "\n";
        for (Warning& warning : OrderWarnings(eye, index, notation)) {
            warnings.push_back(std::move(warning));
        }
    }
    for (const Warning& warning : warnings) {
        text += "Warning: " + warning.message + "\n";
    }
    return text;
}

}  // namespace vertexcalc
