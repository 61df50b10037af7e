// SPDX-License-Identifier: MIT
#include "calc/lens_report.h"

#include <nlohmann/json.hpp>

#include "calc/float_to_text.h"
#include "calc/spherical_equivalent.h"
#include "calc/stored_value.h"

namespace vertexcalc {

namespace {

double RoundingError(Decimal rounded, double exact) {
    return Stored(Subtract(ToExtended(rounded), FromDouble(exact)).value);
}

MeridianReport Meridian(std::optional<int> angle, double exact, std::optional<Decimal> rounded) {
    MeridianReport meridian{angle, exact, rounded, std::nullopt};
    if (rounded) {
        meridian.error = RoundingError(*rounded, exact);
    }
    return meridian;
}

std::string JsonExact(double value) {
    return FloatToText(value, U'.');
}

std::string JsonDecimal(Decimal value) {
    std::string text = ClinicalPower(value, Notation{});
    return text.starts_with('+') ? text.substr(1) : text;
}

std::string JsonString(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonAxis(bool present, int axis) {
    return present ? std::to_string(axis) : "null";
}

template <typename T, typename Write>
std::string JsonOptional(const std::optional<T>& value, Write write) {
    return value ? write(*value) : "null";
}

}  // namespace

LensReport SphereReport(double exact, const Schedule* schedule) {
    LensReport report{false, {exact, 0, 180}, exact, {}, std::nullopt};
    std::optional<Decimal> rounded;
    if (schedule != nullptr) {
        const NearestLens nearest = RoundSphere(exact, *schedule);
        rounded = nearest.power;
        report.rounding = RoundingReport{schedule->name, {nearest.power, {0}, 0}, nearest.outside, false};
    }
    report.meridians.push_back(Meridian(std::nullopt, exact, rounded));
    return report;
}

LensReport ToricReport(const Prescription& minusForm, const Prescription& plusForm, CylinderForm form,
                       const Schedule* schedule, bool keepSphericalEquivalent) {
    LensReport report{true,
                      form == CylinderForm::Minus ? minusForm : plusForm,
                      SphericalEquivalent(minusForm),
                      {},
                      std::nullopt};
    std::optional<Decimal> roundedFirst;   // the minus form's sphere meridian
    std::optional<Decimal> roundedSecond;  // the one across it
    if (schedule != nullptr) {
        const RoundedLens rounded = RoundLens(minusForm, *schedule, keepSphericalEquivalent);
        roundedFirst = rounded.lens.sphere;
        roundedSecond = rounded.lens.sphere + rounded.lens.cylinder;
        report.rounding = RoundingReport{schedule->name, InForm(rounded.lens, form), rounded.sphereOutside,
                                         rounded.cylinderOutside};
    }
    MeridianReport first = Meridian(minusForm.axis, minusForm.sphere, roundedFirst);
    MeridianReport second = Meridian(plusForm.axis, plusForm.sphere, roundedSecond);
    if (form == CylinderForm::Plus) {
        std::swap(first, second);
    }
    report.meridians = {first, second};
    return report;
}

std::string LensReportJson(const LensReport& report, const Notation& notation) {
    const Prescription& exact = report.exact;
    std::string json = "{\"exact\":{\"sphere\":" + JsonExact(exact.sphere) +
                       ",\"cylinder\":" + JsonExact(exact.cylinder) +
                       ",\"axis\":" + JsonAxis(report.toric, exact.axis) + "},\"rounded\":";
    const auto& rounding = report.rounding;
    if (rounding) {
        const Lens& lens = rounding->lens;
        json += "{\"sphere\":" + JsonDecimal(lens.sphere) + ",\"cylinder\":" + JsonDecimal(lens.cylinder) +
                ",\"axis\":" + JsonAxis(!lens.IsSpherical(), lens.axis) +
                ",\"text\":" + JsonString(ClinicalLens(lens, notation)) + "}";
    } else {
        json += "null";
    }
    json += ",\"meridians\":[";
    for (const MeridianReport& meridian : report.meridians) {
        json += (&meridian == &report.meridians.front() ? "{\"angle\":" : ",{\"angle\":") +
                JsonOptional(meridian.angle, [](int angle) { return std::to_string(angle); }) +
                ",\"exact\":" + JsonExact(meridian.exact) +
                ",\"rounded\":" + JsonOptional(meridian.rounded, JsonDecimal) +
                ",\"error\":" + JsonOptional(meridian.error, JsonExact) + "}";
    }
    json += "],\"se\":" + JsonExact(report.sphericalEquivalent) + ",\"in_schedule\":";
    if (rounding) {
        const bool inSchedule = !rounding->sphereOutside && !rounding->cylinderOutside;
        json += inSchedule ? "true" : "false";
        json += ",\"outside\":[";
        json += rounding->sphereOutside ? "\"sphere\"" : "";
        json += rounding->sphereOutside && rounding->cylinderOutside ? "," : "";
        json += rounding->cylinderOutside ? "\"cylinder\"" : "";
        json += "],\"schedule\":" + JsonString(rounding->schedule) + "}";
    } else {
        json += "null,\"outside\":[],\"schedule\":null}";
    }
    return json;
}

std::string ErrorJson(const std::string& kind, const std::string& message) {
    return "{\"error\":{\"kind\":" + JsonString(kind) + ",\"message\":" + JsonString(message) + "}}";
}

}  // namespace vertexcalc
