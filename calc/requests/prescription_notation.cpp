// SPDX-License-Identifier: MIT
#include "calc/requests/prescription_notation.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "calc/numbers/checked_result.h"
#include "calc/numbers/utf8.h"
#include "calc/optics/keratometry.h"

namespace vertexcalc {

namespace {

// What a byte that does not start a well-formed character reads as: it is
// never part of the notation, so it ends up quoted in an error.
constexpr char32_t kNotUtf8 = U'\uFFFD';
constexpr char32_t kMinusSign = U'\u2212';
constexpr char32_t kNoBreakSpace = U'\u00A0';
constexpr char32_t kMultiplicationSign = U'\u00D7';
constexpr char32_t kDegreeSign = U'\u00B0';

// How much of a bad text an error quotes: enough to find it, never the
// whole of a pasted page.
constexpr std::size_t kQuotedCharacters = 24;

struct CodePoint {
    char32_t value = 0;
    std::size_t length = 1;
};

CodePoint DecodeAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    const std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || length > text.size() - pos) {
        return {kNotUtf8, 1};
    }
    if (const auto value = DecodeSingleUtf8(text.substr(pos, length))) {
        return {*value, length};
    }
    return {kNotUtf8, 1};
}

// `text` as far as kQuotedCharacters characters, then "...", with bytes
// that are not UTF-8 written as U+FFFD so that the message is text.
std::string CutShort(std::string_view text) {
    std::string shown;
    std::size_t pos = 0;
    for (std::size_t count = 0; pos < text.size() && count < kQuotedCharacters; ++count) {
        const CodePoint c = DecodeAt(text, pos);
        shown += c.value == kNotUtf8 ? Utf8Char(kNotUtf8).View() : text.substr(pos, c.length);
        pos += c.length;
    }
    return pos < text.size() ? shown + "..." : shown;
}

std::string Quoted(std::string_view text) {
    return "'" + CutShort(text) + "'";
}

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == kNoBreakSpace;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool IsSign(char32_t c) {
    return c == U'+' || c == U'-' || c == kMinusSign;
}

bool IsAxisSign(char32_t c) {
    return c == U'x' || c == U'X' || c == kMultiplicationSign || c == U'*';
}

// A letter that continues a word; "x" does not, so that "1.75DCx180" and
// "-1.75x180" read the axis sign after the word or number.
bool IsWordLetter(char32_t c) {
    return ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) && !IsAxisSign(c);
}

// What may directly follow a number or a word: what starts the next part.
bool EndsAPart(char32_t c) {
    return IsBlank(c) || IsSign(c) || IsAxisSign(c) || c == U'/' || c == U'@';
}

char AsciiLower(char32_t c) {
    return static_cast<char>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
}

// How a part of the notation is named in messages.
struct Part {
    std::string_view name;     // "sphere"
    std::string_view kind;     // "a power", for "is not a power such as -4.75"
    std::string_view example;  // "-4.75"
};

constexpr Part kSphere{"sphere", "a power", "-4.75"};
constexpr Part kCylinder{"cylinder", "a power", "-1.75 x 180"};
constexpr Part kKeratometerReading{"reading", "a radius in millimetres or a power in dioptres",
                                   "7.80 or 43.25"};
constexpr Part kBaseCurve{"base curve", "a radius in millimetres", "7.70, 0.05 steeper or on K"};

// A number as the notation writes it, read where it starts, with its
// text, whether it had a sign and the unit word written after it.
struct Number {
    Decimal value;
    std::string_view text;
    bool hasSign = false;
    std::optional<std::string_view> unit;
};

// One field's text, read from the front: each Read or Accept either takes
// its part and moves on, or leaves the position where it was. Every
// character is looked at a bounded number of times.
class NotationScanner {
public:
    explicit NotationScanner(const FieldText& field) : text_(field.text), name_(field.name) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    char32_t Peek() const { return AtEnd() ? 0 : DecodeAt(text_, pos_).value; }
    void Advance() { pos_ += DecodeAt(text_, pos_).length; }

    void SkipBlanks() {
        while (!AtEnd() && IsBlank(Peek())) {
            Advance();
        }
    }

    bool Accept(char32_t c) {
        if (AtEnd() || Peek() != c) {
            return false;
        }
        Advance();
        return true;
    }

    bool AcceptAxisSign() {
        if (AtEnd() || !IsAxisSign(Peek())) {
            return false;
        }
        Advance();
        return true;
    }

    // One of `words` (lower case, longest first where one starts another),
    // its ASCII letters in any case, not followed by a letter; the word of
    // `words` that was read, or none.
    std::optional<std::string_view> AcceptWord(std::span<const std::string_view> words) {
        for (const std::string_view word : words) {
            const std::size_t end = pos_ + word.size();
            if (end > text_.size()) {
                continue;
            }
            const bool same =
                std::equal(word.begin(), word.end(), text_.begin() + static_cast<std::ptrdiff_t>(pos_),
                           [](char w, char t) { return w == AsciiLower(static_cast<unsigned char>(t)); });
            if (same && (end == text_.size() || !IsWordLetter(DecodeAt(text_, end).value))) {
                pos_ = end;
                return word;
            }
        }
        return std::nullopt;
    }

    std::optional<std::string_view> AcceptWord(std::initializer_list<std::string_view> words) {
        return AcceptWord(std::span(words.begin(), words.size()));
    }

    // One of `words` as AcceptWord reads it, then an optional ":", as words
    // before a value are written ("OD:", "Sph:").
    std::optional<std::string_view> AcceptLeadingWord(std::span<const std::string_view> words) {
        const auto word = AcceptWord(words);
        if (word) {
            Accept(U':');
            SkipBlanks();
        }
        return word;
    }

    // Whether `words` (as AcceptWord reads them) come next, without reading them.
    bool AtWord(std::span<const std::string_view> words) {
        const std::size_t start = pos_;
        const bool found = AcceptWord(words).has_value();
        pos_ = start;
        return found;
    }

    std::size_t Position() const { return pos_; }
    // The text read since `start`.
    std::string_view Since(std::size_t start) const { return text_.substr(start, pos_ - start); }
    void SetName(std::string_view name) { name_ = name; }

    // A number of `part`, "-4.75", "−4,75", "+.25", then one of `units`
    // written after it, with or without a blank between. The number must end
    // where the next part starts; "4.7.5" and "1e9" are not numbers.
    Number ReadNumber(const Part& part, std::span<const std::string_view> units) {
        SkipBlanks();
        if (AtEnd()) {
            Fail(std::string(part.name) + " is missing; write it as " + std::string(part.example));
        }
        const std::size_t start = pos_;
        const bool hasSign = IsSign(Peek());
        const bool negative = hasSign && Peek() != U'+';
        if (hasSign) {
            Advance();
        }
        std::string_view whole = Digits();
        std::string_view fraction;
        if ((Peek() == U'.' || Peek() == U',') && pos_ + 1 < text_.size() &&
            IsDigit(DecodeAt(text_, pos_ + 1).value)) {
            Advance();
            fraction = Digits();
        }
        const std::string_view written = text_.substr(start, pos_ - start);
        std::optional<std::string_view> unit = AcceptWord(units);
        if ((whole.empty() && fraction.empty()) || !(AtEnd() || EndsAPart(Peek()))) {
            Fail(std::string(part.name) + " " + Quoted(WordAt(start)) + " is not " + std::string(part.kind) +
                 " such as " + std::string(part.example));
        }
        if (!unit) {
            const std::size_t beforeBlanks = pos_;
            SkipBlanks();
            unit = AcceptWord(units);
            if (!unit) {
                pos_ = beforeBlanks;
            }
        }
        // Zeros that add nothing are dropped first: the exact reading
        // accumulates every digit and would overflow on a long run of them.
        whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
        fraction.remove_suffix(fraction.size() -
                               std::min(fraction.find_last_not_of('0') + 1, fraction.size()));
        const std::string shown = std::string(part.name) + " " + Quoted(written);
        if (fraction.size() > Decimal::kDecimals) {
            Fail(shown + " has more than 6 decimals");
        }
        if (whole.size() > Decimal::kDecimals + 1) {
            Fail(shown + " is beyond 1000000");
        }
        const std::string plain = (negative ? "-" : "") + std::string(whole) + "." + std::string(fraction);
        try {
            return {ReadDecimal(plain, U'.'), written, hasSign, unit};
        } catch (const CalcError& error) {
            // The reader's own words after its quote, "is beyond 1000000",
            // said of the text as written.
            Fail(shown + error.Message().substr(std::min(error.Message().size(), plain.size() + 2)));
        }
    }

    // A number of `part` above 0.
    Number ReadPositive(const Part& part, std::span<const std::string_view> units) {
        const Number number = ReadNumber(part, units);
        if (number.value.millionths <= 0) {
            Fail(std::string(part.name) + " " + Quoted(number.text) + " must be above 0");
        }
        return number;
    }

    // Whole degrees from 0 to 180 and an optional "°", 0 given back as 180,
    // for an axis or a meridian.
    int ReadDegrees(std::string_view part, std::string_view example) {
        SkipBlanks();
        if (AtEnd()) {
            Fail("the " + std::string(part) + " is missing; write it as " + std::string(example));
        }
        const std::size_t start = pos_;
        int degrees = 0;
        while (!AtEnd() && IsDigit(Peek())) {
            // Past 180 the value only has to stay past it.
            degrees = std::min(degrees * 10 + static_cast<int>(Peek() - U'0'), 1000);
            Advance();
        }
        const std::string_view digits = text_.substr(start, pos_ - start);
        Accept(kDegreeSign);
        if (digits.empty() || !(AtEnd() || IsBlank(Peek()))) {
            Fail(std::string(part) + " " + Quoted(TokenAt(start)) + " is not whole degrees from 0 to 180");
        }
        if (degrees > 180) {
            Fail(std::string(part) + " " + CutShort(digits) + " is beyond 180");
        }
        return degrees == 0 ? 180 : degrees;
    }

    // Refuses anything but blanks from here to the end.
    void ExpectEnd(std::string_view after) {
        SkipBlanks();
        if (!AtEnd()) {
            Fail(Quoted(text_.substr(pos_)) + " after the " + std::string(after) + " is not understood");
        }
    }

    [[noreturn]] void Fail(const std::string& message) const {
        const std::string name(name_);
        throw EFieldError(name, name.empty() ? message : name + ": " + message);
    }

private:
    std::string_view Digits() {
        const std::size_t start = pos_;
        while (!AtEnd() && IsDigit(Peek())) {
            Advance();
        }
        return text_.substr(start, pos_ - start);
    }

    // The text from `start` to where the next part could start, for a
    // message: the bad word, not the rest of the line.
    std::string_view WordAt(std::size_t start) const {
        std::size_t end = start;
        // The first character belongs to the word even when it could start a part ("x" alone).
        if (end < text_.size()) {
            end += DecodeAt(text_, end).length;
        }
        while (end < text_.size() && !EndsAPart(DecodeAt(text_, end).value)) {
            end += DecodeAt(text_, end).length;
        }
        return text_.substr(start, end - start);
    }

    // The text from `start` to the next blank: a token written as one,
    // "180-90" or "0x5A", quoted whole.
    std::string_view TokenAt(std::size_t start) const {
        std::size_t end = start;
        while (end < text_.size() && !IsBlank(DecodeAt(text_, end).value)) {
            end += DecodeAt(text_, end).length;
        }
        return text_.substr(start, end - start);
    }

    std::string_view text_;
    std::string_view name_;
    std::size_t pos_ = 0;
};

double DoubleOf(Decimal value) {
    return Stored(ToExtended(value));
}

// The words of each part, lower case, longest first where one starts
// another. Eye labels are the Latin and English ones and those of the
// page's languages (German R/Re and L/Li, French OD/OG, Spanish OD/OI).
constexpr std::string_view kRightEyeLabels[]{"od", "re", "r"};
constexpr std::string_view kLeftEyeLabels[]{"os", "og", "oi", "le", "li", "l"};
constexpr std::string_view kSphereWords[]{"sph", "esf"};
constexpr std::string_view kSphereUnits[]{"ds", "d", "sph", "esf"};
constexpr std::string_view kCylinderWords[]{"cyl", "zyl", "cil"};
constexpr std::string_view kCylinderUnits[]{"dc", "cyl", "zyl", "cil"};
constexpr std::string_view kKeratometerUnits[]{"mm", "dpt", "d"};
constexpr std::string_view kMillimetres[]{"mm"};
constexpr std::string_view kAxisWords[]{"achse", "axis", "axe", "ach", "eje", "ax", "a"};

struct EyeLabel {
    Eye eye = Eye::Right;
    std::string_view written;
};

std::optional<EyeLabel> AcceptEyeLabel(NotationScanner& scanner) {
    const std::size_t start = scanner.Position();
    EyeLabel label;
    if (scanner.AcceptWord(kLeftEyeLabels)) {
        label.eye = Eye::Left;
    } else if (!scanner.AcceptWord(kRightEyeLabels)) {
        return std::nullopt;
    }
    label.written = scanner.Since(start);
    scanner.Accept(U':');
    scanner.SkipBlanks();
    return label;
}

bool AtEyeLabel(NotationScanner& scanner) {
    return scanner.AtWord(kRightEyeLabels) || scanner.AtWord(kLeftEyeLabels);
}

std::string LowerEyeName(Eye eye) {
    return eye == Eye::Right ? "the right eye" : "the left eye";
}

// A power that is not zero must say which way it corrects.
void CheckSign(const NotationScanner& scanner, const Part& part, const Number& number) {
    if (!number.hasSign && number.value.millionths != 0) {
        scanner.Fail(std::string(part.name) + " " + Quoted(number.text) + " needs a sign, + or -");
    }
}

// The marker before an axis: a sign such as "x", or a word such as "axis".
bool AcceptAxisMarker(NotationScanner& scanner) {
    return scanner.AcceptAxisSign() || scanner.AcceptLeadingWord(kAxisWords);
}

// A lens and the part it ends with, "sphere" or "axis", for messages
// about what follows it.
struct WrittenLens {
    Lens lens;
    std::string_view last = "sphere";
};

// One eye's lens, from where the scanner stands to the end of its axis, or
// of its sphere when an eye label or the end follows the sphere.
WrittenLens ReadLens(NotationScanner& scanner) {
    scanner.SkipBlanks();
    if (scanner.AtEnd()) {
        scanner.Fail("nothing is written; write a prescription such as -4.75 -1.75 x 180");
    }
    Lens lens;
    scanner.AcceptLeadingWord(kSphereWords);
    if (scanner.AcceptWord({"plano", "pl"})) {
        scanner.SkipBlanks();
        scanner.AcceptWord(kSphereUnits);
    } else {
        const Number sphere = scanner.ReadNumber(kSphere, kSphereUnits);
        CheckSign(scanner, kSphere, sphere);
        lens.sphere = sphere.value;
    }
    scanner.SkipBlanks();
    if (scanner.AtEnd() || AtEyeLabel(scanner)) {
        return {lens};
    }
    const bool slash = scanner.Accept(U'/');
    scanner.SkipBlanks();
    if (!slash && AcceptAxisMarker(scanner)) {
        scanner.Fail("an axis needs a cylinder before it, as -4.75 -1.75 x 180");
    }
    scanner.AcceptLeadingWord(kCylinderWords);
    const Number cylinder = scanner.ReadNumber(kCylinder, kCylinderUnits);
    CheckSign(scanner, kCylinder, cylinder);
    scanner.SkipBlanks();
    // A third number is the axis, marked or not ("-4.75 -1.75 180",
    // "-4.75/-1.75/180"); without one the cylinder has no axis.
    if (!scanner.Accept(U'/') && !AcceptAxisMarker(scanner) && !IsDigit(scanner.Peek())) {
        const std::string written = CutShort(cylinder.text);
        scanner.Fail("the cylinder " + written + " needs an axis, as " + written + " x 180");
    }
    const int axis = scanner.ReadDegrees("axis", "x 180");
    if (cylinder.value.millionths != 0) {
        lens.cylinder = cylinder.value;
        lens.axis = axis;
    }
    return {lens, "axis"};
}

// One keratometer reading, a radius or a power by its value (and by its
// unit, which must agree), as a radius on `meridian`.
KeratometerReading ReadKeratometerReading(NotationScanner& scanner, double index, int meridian,
                                          const Number& number) {
    const std::int64_t value = number.value.millionths;
    const bool radius = value >= 4 * Decimal::kScale && value <= 12 * Decimal::kScale;
    const bool power = value >= 20 * Decimal::kScale && value <= 100 * Decimal::kScale;
    const std::string quoted = Quoted(number.text);
    if (number.unit == "mm" && !radius) {
        scanner.Fail("radius " + quoted + " mm is not from 4 to 12 mm");
    }
    if (number.unit && number.unit != "mm" && !power) {
        scanner.Fail("power " + quoted + " D is not from 20 to 100 D");
    }
    if (!radius && !power) {
        scanner.Fail("reading " + quoted +
                     " is neither a radius from 4 to 12 mm nor a power from 20 to 100 D");
    }
    if (radius) {
        return {DoubleOf(number.value), meridian, std::nullopt};
    }
    return {CornealRadius(DoubleOf(number.value), index), meridian, number.value};
}

// The side a rotation turned to, in the page's languages.
std::optional<RotationSide> AcceptRotationSide(NotationScanner& scanner) {
    if (scanner.AcceptWord({"l", "g", "i"})) {
        return RotationSide::Left;
    }
    if (scanner.AcceptWord({"r", "d"})) {
        return RotationSide::Right;
    }
    return std::nullopt;
}

}  // namespace

Lens ReadPrescriptionNotation(const FieldText& field, Eye eye) {
    NotationScanner scanner(field);
    scanner.SkipBlanks();
    const std::optional<EyeLabel> label = AcceptEyeLabel(scanner);
    if (label && label->eye != eye) {
        scanner.Fail(Quoted(label->written) + " names " + LowerEyeName(label->eye) + ", not this field's");
    }
    const WrittenLens written = ReadLens(scanner);
    scanner.ExpectEnd(written.last);
    return written.lens;
}

EyeLenses ReadEyesNotation(const FieldText& field) {
    NotationScanner scanner(field);
    EyeLenses lenses;
    scanner.SkipBlanks();
    if (scanner.AtEnd()) {
        scanner.Fail("nothing is written; write each eye after its label, as OD -4.75 -1.75 x 180 OS -5.25");
    }
    while (!scanner.AtEnd()) {
        const std::size_t start = scanner.Position();
        const std::optional<EyeLabel> label = AcceptEyeLabel(scanner);
        if (!label) {
            scanner.Fail(Quoted(field.text.substr(start)) +
                         " is not an eye's label; write each eye after its label, as OD -4.75 -1.75 x 180 "
                         "OS -5.25");
        }
        std::optional<Lens>& lens = label->eye == Eye::Right ? lenses.right : lenses.left;
        if (lens) {
            scanner.Fail(LowerEyeName(label->eye) + " is written twice");
        }
        // A lens's own errors name its eye, as its field would.
        scanner.SetName(EyeName(label->eye));
        const WrittenLens written = ReadLens(scanner);
        scanner.SkipBlanks();
        if (!scanner.AtEnd() && !AtEyeLabel(scanner)) {
            scanner.ExpectEnd(written.last);
        }
        scanner.SetName(field.name);
        lens = written.lens;
    }
    return lenses;
}

KeratometerPair ReadKeratometryNotation(const FieldText& field, double index) {
    NotationScanner scanner(field);
    const Number first = scanner.ReadNumber(kKeratometerReading, kKeratometerUnits);
    // Checked before the rest is read, so that the first bad part is the one reported.
    ReadKeratometerReading(scanner, index, 180, first);
    scanner.SkipBlanks();
    if (!scanner.Accept(U'/')) {
        scanner.Fail("the second reading must follow a '/', as 7.80/7.65@180");
    }
    const Number second = scanner.ReadNumber(kKeratometerReading, kKeratometerUnits);
    ReadKeratometerReading(scanner, index, 90, second);
    scanner.SkipBlanks();
    if (!scanner.Accept(U'@')) {
        scanner.Fail("the first reading's meridian must follow an '@', as 7.80/7.65@180");
    }
    const int meridian = scanner.ReadDegrees("meridian", "7.80/7.65@180");
    scanner.ExpectEnd("meridian");
    const int across = meridian > 90 ? meridian - 90 : meridian + 90;
    return {ReadKeratometerReading(scanner, index, meridian, first),
            ReadKeratometerReading(scanner, index, across, second)};
}

KeratometerReading ReadKeratometerNotation(const FieldText& field, double index) {
    NotationScanner scanner(field);
    const Number number = scanner.ReadNumber(kKeratometerReading, kKeratometerUnits);
    const KeratometerReading reading = ReadKeratometerReading(scanner, index, 180, number);
    scanner.ExpectEnd("reading");
    return reading;
}

BaseCurveChoice ReadBaseCurveNotation(const FieldText& field) {
    NotationScanner scanner(field);
    scanner.SkipBlanks();
    if (scanner.AcceptWord({"on"})) {
        scanner.SkipBlanks();
        if (!scanner.AcceptWord({"k"})) {
            scanner.Fail("write the base curve as on K, a radius such as 7.70 or 0.05 steeper");
        }
        scanner.ExpectEnd("base curve");
        return {};
    }
    const Decimal radius = scanner.ReadPositive(kBaseCurve, kMillimetres).value;
    scanner.SkipBlanks();
    BaseCurveChoice choice{BaseCurveChoice::Kind::Given, DoubleOf(radius)};
    const std::size_t beforeWords = scanner.Position();
    // French and Spanish write "more closed" and "more flat" as two words.
    const bool more = scanner.AcceptWord({"plus", "m\u00e1s", "mas"}).has_value();
    scanner.SkipBlanks();
    if (more ? scanner.AcceptWord({"serr\u00e9", "serre", "cerrado", "cerrada"})
             : scanner.AcceptWord({"steeper", "steiler"})) {
        choice.kind = BaseCurveChoice::Kind::Steeper;
    } else if (more ? scanner.AcceptWord({"plat", "plano", "plana"})
                    : scanner.AcceptWord({"flatter", "flacher"})) {
        choice.kind = BaseCurveChoice::Kind::Flatter;
    } else if (more) {
        scanner.Fail(Quoted(field.text.substr(beforeWords)) + " after the base curve is not understood");
    }
    scanner.ExpectEnd("base curve");
    return choice;
}

LensRotation ReadRotation(std::string_view field, std::string_view text) {
    NotationScanner scanner({text, field});
    const auto fail = [&] {
        const std::string name(field);
        throw EFieldError(name, name +
                                    " must be whole degrees from 0 to 90 and L or R, as 15L, 15 L or L15 (R "
                                    "alike), not " +
                                    Quoted(text));
    };
    scanner.SkipBlanks();
    std::optional<RotationSide> side = AcceptRotationSide(scanner);
    scanner.SkipBlanks();
    int degrees = 0;
    std::size_t digits = 0;
    for (; IsDigit(scanner.Peek()); ++digits) {
        // Past 90 the value only has to stay past it.
        degrees = std::min(degrees * 10 + static_cast<int>(scanner.Peek() - U'0'), 1000);
        scanner.Advance();
    }
    scanner.Accept(kDegreeSign);
    scanner.SkipBlanks();
    if (!side) {
        side = AcceptRotationSide(scanner);
        scanner.SkipBlanks();
    }
    if (!side || digits == 0 || degrees > 90 || !scanner.AtEnd()) {
        fail();
    }
    return {degrees, *side};
}

}  // namespace vertexcalc
