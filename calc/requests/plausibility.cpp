// SPDX-License-Identifier: MIT
#include "calc/requests/plausibility.h"

#include <cstdlib>

#include "calc/numbers/float_to_text.h"
#include "calc/requests/field_values.h"

namespace vertexcalc {

namespace {

constexpr double kShortestDistance = 5;
constexpr double kLongestDistance = 25;
constexpr double kStrongestPower = 40;
constexpr double kFlattestRadius = 11;
constexpr double kSteepestRadius = 5;
constexpr int kMeridianTolerance = 5;

}  // namespace

void PlausibilityChecks::NotNegative(std::string_view field, std::string_view name, std::string_view text,
                                     double value) {
    if (value < 0) {
        throw EFieldError(std::string(field),
                          std::string(name) + " must not be negative, not '" + std::string(text) + "'");
    }
}

void PlausibilityChecks::BaseCurve(std::string_view field, std::string_view name, std::string_view text,
                                   double millimetres) {
    if (millimetres < kSteepestRadius || millimetres > kFlattestRadius) {
        throw EFieldError(std::string(field),
                          std::string(name) + ": " + std::string(text) + " mm is outside 5 to 11 mm");
    }
}

void PlausibilityChecks::VertexDistance(std::string_view field, std::string_view name, std::string_view text,
                                        double millimetres) {
    NotNegative(field, name, text, millimetres);
    if ((millimetres > 0 && millimetres < kShortestDistance) || millimetres > kLongestDistance) {
        Warn(field, std::string(name) + ": " + Number(millimetres) + " mm is outside the usual 5 to 25 mm");
    }
}

void PlausibilityChecks::Power(std::string_view field, std::string_view name, double dioptres) {
    if (dioptres > kStrongestPower || dioptres < -kStrongestPower) {
        Warn(field, std::string(name) + ": " + Number(dioptres) + " D is beyond \u00B140 D");
    }
}

void PlausibilityChecks::Radius(std::string_view field, std::string_view name, std::string_view text,
                                double millimetres) {
    NotNegative(field, name, text, millimetres);
    if (millimetres < kSteepestRadius || millimetres > kFlattestRadius) {
        Warn(field, std::string(name) + ": " + Number(millimetres) + " mm is outside the usual 5 to 11 mm");
    }
}

void PlausibilityChecks::Meridians(std::string_view field, int first, int second) {
    const int difference = std::abs(first % 180 - second % 180);
    const int apart = difference > 90 ? 180 - difference : difference;  // axes repeat every 180°
    if (std::abs(apart - 90) > kMeridianTolerance) {
        Warn(field, std::string(field) + ": " + std::to_string(first) + " and " + std::to_string(second) +
                        " are " + std::to_string(apart) + "\u00B0 apart, not 90\u00B0");
    }
}

void PlausibilityChecks::Warn(std::string_view field, std::string message) {
    warnings_.push_back({std::string(field), std::move(message)});
}

std::string PlausibilityChecks::Number(double value) const {
    return FloatToText(value, separator_);
}

}  // namespace vertexcalc
