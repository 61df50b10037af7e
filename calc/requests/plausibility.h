// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vertexcalc {

// A value that was calculated with but is unusual enough to check before a
// lens is ordered: the field it was typed in ("" for a result or an
// unnamed operand) and what is unusual about it, in words.
struct Warning {
    std::string field;
    std::string message;

    friend bool operator==(const Warning&, const Warning&) = default;
};

// The checks of the clinic calculations. A value no eye can have is
// refused with an EFieldError naming the field and quoting the text; one
// that is possible but unlikely is added to `warnings` and calculated with.
// `name` is how a message names the value ("VD", "--vd", "Vertex distance").
class PlausibilityChecks {
public:
    explicit PlausibilityChecks(char32_t separator) : separator_(separator) {}

    // Refuses a negative distance; warns about one above 0 and below 5 mm
    // or above 25 mm (0 means no correction and is not unusual).
    //   ("VD", "-12", -12) -> EFieldError "VD must not be negative, not '-12'"
    //   ("VD", "45", 45) -> "VD: 45 mm is outside the usual 5 to 25 mm"
    void VertexDistance(std::string_view field, std::string_view name, std::string_view text,
                        double millimetres);

    // Warns about a power beyond ±40 D; a result is named "the result".
    //   ("", "the result", 999900) -> "the result: 999900 D is beyond ±40 D"
    void Power(std::string_view field, std::string_view name, double dioptres);

    // Refuses a negative value.
    //   ("", "DIOPTRES", "-43", -43) -> EFieldError "DIOPTRES must not be negative, not '-43'"
    void NotNegative(std::string_view field, std::string_view name, std::string_view text, double value);

    // Refuses a negative corneal radius; warns about one outside 5 to 11 mm.
    //   ("", "R1", "-7.8", -7.8) -> EFieldError "R1 must not be negative, not '-7.8'"
    void Radius(std::string_view field, std::string_view name, std::string_view text, double millimetres);

    // Refuses a base curve outside 5 to 11 mm, the radii lenses are made in.
    //   ("BC", "BC", "0.000001", 0.000001) -> EFieldError "BC: 0.000001 mm is outside 5 to 11 mm"
    void BaseCurve(std::string_view field, std::string_view name, std::string_view text, double millimetres);

    // Warns when two keratometer meridians are not 90° ± 5° apart.
    //   (10, 55) -> "--meridians: 10 and 55 are 45° apart, not 90°"
    void Meridians(std::string_view field, int first, int second);

    const std::vector<Warning>& Warnings() const { return warnings_; }

private:
    void Warn(std::string_view field, std::string message);
    std::string Number(double value) const;

    char32_t separator_;
    std::vector<Warning> warnings_;
};

}  // namespace vertexcalc
