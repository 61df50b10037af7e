// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to CalcClPower and CalcSpectaclePower, to the
// schedule and vision prescription readers, to the reading and rounding of a
// prescription and to the notation readers, and checks what comes back. Every
// text but a document also goes to both number readers, which share one
// scanner and must agree.
//
// Input layout: byte 0 picks the decimal separator from kSeparators (low
// three bits), the conversion (bit 3: back to the spectacle plane) and what
// is fed (bits 4-5: 0 a conversion, 1 a JSON document, 2 a prescription, 3 a
// conversion whose texts also go to the notation readers), bytes 1-2
// (little-endian, modulo what remains + 1) give the length of the first
// text, the rest is the second text. A document is both texts run together,
// read as a schedule and as a FHIR vision prescription;
// a prescription is a sphere and a cylinder.

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calc/arith/extended.h"
#include "calc/numbers/calc_error.h"
#include "calc/numbers/decimal_separator.h"
#include "calc/numbers/exact_decimal.h"
#include "calc/numbers/float_to_text.h"
#include "calc/numbers/number_scanner.h"
#include "calc/numbers/text_to_float.h"
#include "calc/numbers/utf8.h"
#include "calc/optics/builtin_schedules.h"
#include "calc/optics/clinical_notation.h"
#include "calc/optics/lens_rounding.h"
#include "calc/optics/schedule_reader.h"
#include "calc/requests/calc_cl_power.h"
#include "calc/requests/lens_report.h"
#include "calc/requests/prescription_notation.h"
#include "calc/requests/vision_prescription.h"

namespace {

using namespace vertexcalc;

// Ordinary separators, and ones that collide with the number grammar (a
// space, the exponent letter, a digit) or take several UTF-8 bytes.
constexpr std::array<char32_t, 8> kSeparators{
    U'.', U',', U'\u066B', U' ', U'e', U'7', U'\u2396', U'\U0001D7D8',
};

[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "invariant broken: %s [%.*s]\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

void Require(bool holds, const char* what, std::string_view detail) {
    if (!holds) {
        Fail(what, detail);
    }
}

int SignificantDigits(std::string_view text) {
    const std::string_view mantissa = text.substr(0, text.find('E'));
    int digits = 0;
    bool leading = true;
    for (const char c : mantissa) {
        if (c >= '1' && c <= '9') {
            leading = false;
        }
        if (c >= '0' && c <= '9' && !leading) {
            ++digits;
        }
    }
    return digits;
}

bool IsPlainNumber(std::string_view text) {
    // -?digits(.digits)?(E-?digits)?
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        return i > start;
    };
    if (!digits()) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) {
            return false;
        }
    }
    if (i < text.size() && text[i] == 'E') {
        ++i;
        if (i < text.size() && text[i] == '-') {
            ++i;
        }
        if (!digits()) {
            return false;
        }
    }
    return i == text.size();
}

// `canonical` is the expected result written with ".".
void CheckResult(const std::string& result, const std::string& canonical, char32_t separator) {
    // The result must be the "." form with only the separator swapped, and
    // well formed.
    std::string expected = canonical;
    if (const auto dot = expected.find('.'); dot != std::string::npos) {
        expected.replace(dot, 1, EncodeUtf8(separator).View());
    }
    Require(result == expected, "result differs from the '.' form but for the separator",
            result + " vs " + canonical);
    Require(IsPlainNumber(canonical), "result is not a plain number", canonical);
    Require(SignificantDigits(canonical) <= 15, "more than 15 significant digits", canonical);

    // The programs refuse a separator the grammar could also read as a
    // space, a digit or the exponent: a text written with it is ambiguous.
    const bool sameSeparator = IsUsableDecimalSeparator(separator);
    const auto reread = sameSeparator ? TextToExtended(result, separator) : TextToExtended(canonical, U'.');
    Require(reread && reread->IsFinite(), "result does not read back", result);

    // Fifteen digits identify a double, so writing what was read gives the
    // same text; only the largest doubles round up past the double range.
    if (const FloatResult<double> stored = ToDouble(*reread)) {
        Require(FloatToText(stored.value, U'.') == canonical, "result does not survive a round trip",
                canonical);
    }
}

void CheckError(const CalcError& error, std::string_view powerText, std::string_view vdText,
                char32_t separator) {
    const std::string_view kind = error.Kind();
    const std::string& message = error.Message();
    if (kind == "EConvertError") {
        const std::string_view offending = TextToExtended(powerText, separator) ? vdText : powerText;
        Require(message == "'" + std::string(offending) + "' is not a valid floating point value",
                "conversion message does not quote the offending text", message);
    } else if (kind == "EOverflow") {
        Require(message == "Floating point overflow", "wrong overflow message", message);
    } else if (kind == "EZeroDivide") {
        Require(message == "Floating point division by zero", "wrong division message", message);
    } else {
        Fail("unknown error kind", kind);
    }
}

std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// The module-level values, bit for bit.
std::array<std::uint64_t, 3> StoredValues() {
    return {Bits(spectaclepower), Bits(vd), Bits(clpower)};
}

// A text CalcSpectaclePower accepted, as the double it stored it as.
double StoredInput(std::string_view text, char32_t separator) {
    const auto value = TextToExtended(text, separator);
    Require(value.has_value(), "an accepted text does not read", text);
    const FloatResult<double> stored = ToDouble(*value);
    Require(static_cast<bool>(stored), "an accepted text does not fit in a double", text);
    return stored.value;
}

void ToContactLens(std::string_view powerText, std::string_view vdText, char32_t separator) {
    const std::uint64_t clpowerBefore = Bits(clpower);
    try {
        const std::string result = CalcClPower(powerText, vdText, separator);
        CheckResult(result, FloatToText(clpower, U'.'), separator);
    } catch (const CalcError& error) {
        CheckError(error, powerText, vdText, separator);
        // A failed calculation never stores a result.
        Require(Bits(clpower) == clpowerBefore, "clpower changed by a failure", error.Message());
    }
}

void ToSpectacle(std::string_view clPowerText, std::string_view vdText, char32_t separator) {
    const auto storedBefore = StoredValues();
    std::optional<std::string> result;
    try {
        result = CalcSpectaclePower(clPowerText, vdText, separator);
    } catch (const CalcError& error) {
        CheckError(error, clPowerText, vdText, separator);
    }
    Require(StoredValues() == storedBefore, "the spectacle conversion changed a stored value", "");
    if (!result) {
        return;
    }
    // The same steps done one by one must give the same number.
    const double power = ConvertPower(StoredInput(clPowerText, separator), StoredInput(vdText, separator),
                                      VertexDirection::ToSpectacle);
    CheckResult(*result, FloatToText(power, U'.'), separator);
}

// Bands sorted, not overlapping, each ending on a step: what rounding relies on.
void CheckBands(const std::vector<Band>& bands, std::string_view what) {
    Require(!bands.empty(), "a schedule without lenses", what);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const Band& band = bands[i];
        Require(band.from <= band.to && band.step.millionths > 0 &&
                    (band.to - band.from).millionths % band.step.millionths == 0,
                "a band that does not end on a step", what);
        Require(i == 0 || bands[i - 1].to <= band.from, "overlapping bands", what);
    }
}

// The nearest lens of a few powers is a lens, or flagged.
void CheckRounding(const Schedule& schedule, double power) {
    const NearestLens nearest = RoundSphere(power, schedule);
    Require(nearest.outside || Contains(schedule.spheres, nearest.power),
            "a rounded sphere the schedule lacks", schedule.name);
}

void ReadScheduleText(std::string_view text) {
    try {
        const Schedule schedule = ReadSchedule(text, "fuzz.json");
        CheckBands(schedule.spheres, "spheres");
        CheckBands(schedule.cylinders, "cylinders");
        Require(schedule.cylinders.back().to.millionths <= 0 && Contains(schedule.cylinders, Decimal{0}),
                "cylinders above 0 or without 0", schedule.name);
        Require(schedule.axisStep >= 1 && 180 % schedule.axisStep == 0, "an axis step not dividing 180",
                schedule.name);
        for (const double power : {-1e300, -7.125, 0.0, 0.1, 3.3, 1e300}) {
            CheckRounding(schedule, power);
        }
    } catch (const EScheduleError& error) {
        Require(error.Message().starts_with("fuzz.json"), "a schedule error without its source",
                error.Message());
    }
}

// A vision prescription read has one or two distinct eyes, each a lens with
// its axis in range and no negative add; a refusal names its source.
void ReadVisionPrescriptionText(std::string_view text) {
    try {
        const VisionDocument document = ReadVisionPrescription(text, "fuzz.json");
        Require(!document.eyes.empty() && document.eyes.size() <= 2,
                "a prescription without eyes or with more", text);
        Require(document.eyes.size() == 1 || document.eyes[0].eye != document.eyes[1].eye,
                "an eye given twice", text);
        for (const PrescribedEye& eye : document.eyes) {
            const Lens& lens = eye.lens;
            Require(lens.IsSpherical() ? lens.axis == 0 : lens.axis >= 1 && lens.axis <= 180,
                    "an axis out of range", text);
            Require(!eye.add || eye.add->millionths >= 0, "a negative add", text);
        }
    } catch (const EFhirError& error) {
        Require(error.Message().starts_with("fuzz.json"), "a FHIR error without its source", error.Message());
    }
}

// A text read as an exact decimal, checked against the extended reading of
// the same text: the same verdict, and the same value but for the extended
// reading's roundings, far below 1e-14 of it. A digit read in the wrong
// place would be off by a millionth in a million at least.
void ReadDecimalText(std::string_view text, char32_t separator) {
    const auto number = TextToExtended(text, separator);
    const double read = number ? ToDouble(*number).value : 0;
    try {
        const Decimal value = ReadDecimal(text, separator);
        Require(number.has_value(), "a decimal that is not a number", text);
        Require(value.millionths >= -Decimal::kReadLimit && value.millionths <= Decimal::kReadLimit,
                "a decimal beyond the read limit", text);
        const double exact = static_cast<double>(value.millionths) / static_cast<double>(Decimal::kScale);
        Require(std::abs(read - exact) <= 1e-14 * std::abs(exact), "the two readers differ on a value", text);
        if (IsUsableDecimalSeparator(separator)) {
            Require(ReadDecimal(DecimalText(value, separator), separator) == value,
                    "a decimal that does not survive its text", text);
        }
    } catch (const EConvertError& error) {
        const std::string& message = error.Message();
        Require(number.has_value() != message.ends_with("is not a valid floating point value"),
                "a decimal refused for the wrong reason", message);
        Require(!message.ends_with("is beyond 1000000") || std::abs(read) > 1e6,
                "a decimal refused as too large that the other reader finds small", message);
    }
}

// The scanned parts are all a reader sees: written again with a "." and
// enough leading zeros for the digit by digit reading, they must read to
// the same value, bit for bit, as the text itself, which usually takes the
// quick reading.
void CheckScannedParts(std::string_view text, char32_t separator) {
    const ScannedNumber number = ScanNumber(text, separator);
    if (!number) {
        return;
    }
    const std::string padded = std::string(number.negative ? "-" : "") +
                               std::string(ScannedNumber::kExactDigits + 1, '0') +
                               std::string(number.integerDigits) + "." + std::string(number.fractionDigits) +
                               "e" + std::to_string(number.exponent);
    Require(TextToExtended(padded, U'.') == TextToExtended(text, separator),
            "the scanned parts read differently written again", text);
}

void CheckNumberReaders(std::string_view text, char32_t separator) {
    ReadDecimalText(text, separator);
    CheckScannedParts(text, separator);
}

// A prescription rounded to every built-in schedule: one lens whatever the form.
void RoundPrescription(std::string_view sphereText, std::string_view cylinderText, char32_t separator) {
    const auto sphere = TextToExtended(sphereText, separator);
    const auto cylinder = TextToExtended(cylinderText, separator);
    if (!sphere || !cylinder) {
        return;
    }
    const FloatResult<double> s = ToDouble(*sphere);
    const FloatResult<double> c = ToDouble(*cylinder);
    if (!s || !c) {
        return;
    }
    const int axis = 1 + static_cast<int>(sphereText.size() % 180);
    try {
        Prescription minus{s.value, c.value, axis};
        if (c.value > 0) {
            minus = Transposed(minus);
        }
        const Prescription plus = Transposed(minus);
        for (const BuiltinScheduleText& builtin : kBuiltinSchedules) {
            const Schedule schedule = *BuiltinSchedule(builtin.name);
            const LensReport inMinus =
                ToricReport(ExactLensOf(minus), plus, CylinderForm::Minus, &schedule, false);
            const LensReport inPlus =
                ToricReport(ExactLensOf(minus), plus, CylinderForm::Plus, &schedule, false);
            const Lens lens = inMinus.rounding->lens;
            Require(inPlus.rounding->lens == Transposed(lens),
                    "the plus form is not the minus form transposed", builtin.name);
            Require(inMinus.rounding->sphereOutside || Contains(schedule.spheres, lens.sphere),
                    "a rounded sphere the schedule lacks", builtin.name);
            Require(inMinus.rounding->cylinderOutside || Contains(schedule.cylinders, lens.cylinder),
                    "a rounded cylinder the schedule lacks", builtin.name);
        }
    } catch (const EOverflow&) {
        // A transposition or spherical equivalent beyond the double range.
    }
}

// Whether `text` is well-formed UTF-8: what a front end can show.
bool IsUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (pos + length > text.size() || !DecodeSingleUtf8(text.substr(pos, length))) {
            return false;
        }
        pos += length;
    }
    return true;
}

// A notation reader's error names the field first, quotes a long text cut
// short and is text a front end can show, whatever bytes it was given.
void CheckNotationError(const EFieldError& error, std::string_view field) {
    const std::string& message = error.Message();
    Require(error.Field() == field, "a notation error naming another field", message);
    Require(message.starts_with(std::string(field) + ": "), "a notation error not starting with its field",
            message);
    Require(message.size() < 400, "a notation error quoting too much", message.substr(0, 400));
    Require(IsUtf8(message), "a notation error that is not UTF-8", message);
}

// The text in the plainest spelling the notation readers take: ASCII
// lower case, "." for ",", "-" for U+2212, "x" for U+00D7 and a space for a
// no-break space. Every reader must read it as it reads the text itself.
std::string PlainNotation(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("\u2212")) {
            plain += '-';
            i += 2;
        } else if (rest.starts_with("\u00D7")) {
            plain += 'x';
            i += 1;
        } else if (rest.starts_with("\u00A0")) {
            plain += ' ';
            i += 1;
        } else {
            const char c = text[i];
            plain += c == ',' ? '.' : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return plain;
}

// Reads `text` with `read` as field `field`: what it gives, or nullopt for
// a text refused with a well-formed error. Any other exception escapes.
template <typename Read>
auto ReadNotation(const Read& read, std::string_view text, std::string_view field)
    -> std::optional<decltype(read(FieldText{}))> {
    try {
        return read(FieldText{text, field});
    } catch (const EFieldError& error) {
        CheckNotationError(error, field);
        return std::nullopt;
    }
}

void CheckPrescriptionNotation(std::string_view text) {
    const auto read = [](const FieldText& field) { return ReadPrescriptionNotation(field, Eye::Right); };
    const std::optional<Lens> lens = ReadNotation(read, text, "Right eye");
    Require(lens == ReadNotation(read, PlainNotation(text), "Right eye"),
            "a prescription read otherwise in its plain spelling", text);
    if (!lens) {
        return;
    }
    for (const Decimal power : {lens->sphere, lens->cylinder}) {
        Require(power.millionths >= -Decimal::kReadLimit && power.millionths <= Decimal::kReadLimit,
                "a prescription power beyond the read limit", text);
    }
    Require(lens->IsSpherical() ? lens->axis == 0 : lens->axis >= 1 && lens->axis <= 180,
            "an axis outside 1 .. 180, or one without a cylinder", text);
    // What the program writes, it reads back to the same lens.
    for (const Notation& notation : {Notation{false, U'.'}, Notation{true, U','}}) {
        const std::string written = ClinicalLens(*lens, notation);
        Require(ReadNotation(read, written, "Right eye") == lens, "a written lens reads back otherwise",
                written);
    }
}

void CheckKeratometryNotation(std::string_view text) {
    const auto read = [](const FieldText& field) {
        const KeratometerPair pair = ReadKeratometryNotation(field, kStandardKeratometricIndex);
        // A reading typed in dioptres is written back as typed, 0 for one in millimetres.
        const auto typed = [](const KeratometerReading& reading) {
            return reading.dioptres ? static_cast<double>(reading.dioptres->millionths) : 0.0;
        };
        return std::array<double, 6>{pair.first.radiusMillimetres,
                                     pair.second.radiusMillimetres,
                                     static_cast<double>(pair.first.meridian),
                                     static_cast<double>(pair.second.meridian),
                                     typed(pair.first),
                                     typed(pair.second)};
    };
    const auto pair = ReadNotation(read, text, "Left eye K");
    Require(pair == ReadNotation(read, PlainNotation(text), "Left eye K"),
            "a reading read otherwise in its plain spelling", text);
    if (!pair) {
        return;
    }
    const auto [first, second, meridian, across, firstTyped, secondTyped] = *pair;
    Require(first > 0 && second > 0, "a radius not above 0", text);
    Require(
        meridian >= 1 && meridian <= 180 && across >= 1 && across <= 180 && std::abs(meridian - across) == 90,
        "meridians not across each other within 1 .. 180", text);
    // A radius read is a whole number of millionths, the double nearest to it.
    const auto readingText = [](double radius, double typed) {
        return typed != 0 ? DecimalText({std::llround(typed)}, U'.')
                          : DecimalText({std::llround(radius * 1e6)}, U'.');
    };
    const std::string written = readingText(first, firstTyped) + "/" + readingText(second, secondTyped) +
                                "@" + std::to_string(static_cast<int>(meridian));
    Require(ReadNotation(read, written, "Left eye K") == pair, "a written reading reads back otherwise",
            written);
}

void CheckBaseCurveNotation(std::string_view text) {
    const auto read = [](const FieldText& field) {
        const BaseCurveChoice choice = ReadBaseCurveNotation(field);
        return std::pair{choice.kind, choice.millimetres};
    };
    const auto choice = ReadNotation(read, text, "Left eye base curve");
    Require(choice == ReadNotation(read, PlainNotation(text), "Left eye base curve"),
            "a base curve read otherwise in its plain spelling", text);
    if (choice) {
        Require(choice->first == BaseCurveChoice::Kind::OnFlatK ? choice->second == 0 : choice->second > 0,
                "a base curve or difference not above 0", text);
    }
}

void CheckNotationReaders(std::string_view text) {
    CheckPrescriptionNotation(text);
    CheckKeratometryNotation(text);
    CheckBaseCurveNotation(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const char32_t separator = kSeparators[data[0] % kSeparators.size()];
    const std::string_view texts(reinterpret_cast<const char*>(data + 3), size - 3);
    const std::size_t split = (data[1] | std::size_t{data[2]} << 8) % (texts.size() + 1);
    const std::string_view powerText = texts.substr(0, split);
    const std::string_view vdText = texts.substr(split);

    try {
        const int mode = (data[0] >> 4) & 3;
        if (mode == 1) {
            ReadScheduleText(texts);
            ReadVisionPrescriptionText(texts);
            return 0;
        }
        CheckNumberReaders(powerText, separator);
        CheckNumberReaders(vdText, separator);
        if (mode == 3) {
            CheckNotationReaders(powerText);
            CheckNotationReaders(vdText);
        }
        if (mode == 2) {
            RoundPrescription(powerText, vdText, separator);
        } else if ((data[0] & 8) != 0) {
            ToSpectacle(powerText, vdText, separator);
        } else {
            ToContactLens(powerText, vdText, separator);
        }
    } catch (...) {
        Fail("an unexpected exception escaped", "");
    }
    return 0;
}
