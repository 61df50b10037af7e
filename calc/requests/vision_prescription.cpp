// SPDX-License-Identifier: MIT
#include "calc/requests/vision_prescription.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/numbers/float_to_text.h"
#include "calc/requests/fit_order.h"
#include "calc/requests/keratometry_text.h"

namespace vertexcalc {

namespace {

constexpr std::string_view kProductSystem =
    "http://terminology.hl7.org/CodeSystem/ex-visionprescriptionproduct";

// The keys R4 defines for the resource, a lensSpecification entry and a prism.
// Only these are taken: a misspelt "cylindre" would otherwise drop a cylinder unseen.
constexpr std::array kResourceKeys = {
    "resourceType", "id",           "meta",       "implicitRules",    "_implicitRules",    "language",
    "_language",    "text",         "contained",  "extension",        "modifierExtension", "identifier",
    "status",       "_status",      "created",    "_created",         "patient",           "encounter",
    "dateWritten",  "_dateWritten", "prescriber", "lensSpecification"};
constexpr std::array kLensEntryKeys = {"id",         "extension", "modifierExtension",
                                       "product",    "eye",       "_eye",
                                       "sphere",     "_sphere",   "cylinder",
                                       "_cylinder",  "axis",      "_axis",
                                       "prism",      "add",       "_add",
                                       "power",      "_power",    "backCurve",
                                       "_backCurve", "diameter",  "_diameter",
                                       "duration",   "color",     "_color",
                                       "brand",      "_brand",    "note"};
constexpr std::array kPrismKeys = {"id",   "extension", "modifierExtension", "amount", "_amount",
                                   "base", "_base"};

struct Member;

// A JSON value as read. Numbers keep their text, to be read as exact decimals.
struct Node {
    enum class Kind { Object, Array, String, Integer, Fraction, True, False, Null };
    Kind kind = Kind::Null;
    std::string text;  // a string's contents or a number's text
    std::vector<Member> members;
    std::vector<Node> items;
};

struct Member {
    std::string key;
    Node value;
};

// A fault and the JSON pointer of the value at fault ("" for the document).
struct PlacedFault {
    std::string path;
    std::string message;
};

// The start of a text of the document for a message, which should stay
// short whatever the document holds: at most `limit` bytes, cut between
// UTF-8 characters, and "..." when cut.
std::string Excerpt(std::string_view text, std::size_t limit = 40) {
    if (text.size() <= limit) {
        return std::string(text);
    }
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(text.substr(0, end)) + "...";
}

// One segment of a JSON pointer: "~" and "/" escaped as "~0" and "~1".
std::string Segment(std::string_view key) {
    std::string segment = "/";
    for (const char c : Excerpt(key)) {
        segment += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    return segment;
}

// A text of the document as a JSON string, cut short.
std::string Quoted(std::string_view text) {
    return nlohmann::ordered_json(Excerpt(text))
        .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Builds the Node tree from nlohmann's SAX events, refusing nesting deeper
// than kMaxFhirDepth as it reads and a key given twice in one object as the
// object ends.
class TreeReader final : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    Node TakeRoot() { return std::move(root_); }
    const std::optional<PlacedFault>& Fault() const { return fault_; }

    bool null() override { return Place({Node::Kind::Null, {}, {}, {}}); }
    bool boolean(bool value) override {
        return Place({value ? Node::Kind::True : Node::Kind::False, {}, {}, {}});
    }
    bool number_integer(number_integer_t value) override {
        return Place({Node::Kind::Integer, std::to_string(value), {}, {}});
    }
    bool number_unsigned(number_unsigned_t value) override {
        return Place({Node::Kind::Integer, std::to_string(value), {}, {}});
    }
    bool number_float(number_float_t, const string_t& text) override {
        return Place({Node::Kind::Fraction, text, {}, {}});
    }
    bool string(string_t& value) override { return Place({Node::Kind::String, std::move(value), {}, {}}); }
    bool binary(binary_t&) override { return false; }  // JSON text has no binary values
    bool start_object(std::size_t) override { return Open(Node::Kind::Object); }
    bool key(string_t& name) override {
        pendingKey_ = std::move(name);
        keyPending_ = true;
        return true;
    }
    bool end_object() override {
        if (const Member* repeated = FirstRepeatedKey(*open_.back())) {
            fault_ =
                PlacedFault{OpenPath() + Segment(repeated->key),
                            "expected each key once in an object, not " + Quoted(repeated->key) + " again"};
            return false;
        }
        return Close();
    }
    bool start_array(std::size_t) override { return Open(Node::Kind::Array); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        fault_ = PlacedFault{keyPending_ ? OpenPath() + Segment(pendingKey_) : OpenPath(),
                             ParseMessage(error.what())};
        return false;
    }

private:
    // The member of `object` that first repeats a key before it, or null.
    // Sorted rather than hashed, so that no choice of keys costs more than
    // n log n comparisons.
    static const Member* FirstRepeatedKey(const Node& object) {
        std::vector<const Member*> sorted;
        sorted.reserve(object.members.size());
        for (const Member& member : object.members) {
            sorted.push_back(&member);
        }
        // Members of one key stay in the document's order.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Member* a, const Member* b) { return a->key < b->key; });
        const Member* first = nullptr;
        for (std::size_t i = 1; i < sorted.size(); ++i) {
            if (sorted[i]->key == sorted[i - 1]->key && (first == nullptr || sorted[i] < first)) {
                first = sorted[i];
            }
        }
        return first;
    }

    // "[json.exception.parse_error.101] parse error at line 1, column 11: syntax error while parsing
    // object - invalid literal; last read: '-4.7x'; expected '}'" without its tag and the text last
    // read, which may be any bytes.
    static std::string ParseMessage(std::string message) {
        constexpr std::size_t kLongestMessage = 200;  // a number that overflows is quoted whole
        message.erase(0, message.find("] ") + 2);
        const std::size_t lastRead = message.find("; last read: ");
        if (lastRead != std::string::npos) {
            const std::size_t expected = message.rfind("; expected ");
            message = message.substr(0, lastRead) +
                      (expected != std::string::npos && expected > lastRead ? message.substr(expected) : "");
        }
        const std::string_view prefix = "parse error at ";
        return message.starts_with(prefix)
                   ? "not valid JSON at " + Excerpt(message.substr(prefix.size()), kLongestMessage)
                   : "not valid JSON: " + Excerpt(message, kLongestMessage);
    }

    // The pointer of the innermost open object or array.
    std::string OpenPath() const {
        std::string path;
        for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
            const Node& parent = *open_[i];
            path += parent.kind == Node::Kind::Object ? Segment(parent.members.back().key)
                                                      : "/" + std::to_string(parent.items.size() - 1);
        }
        return path;
    }

    // Puts a value in the innermost open object or array, or makes it the root.
    Node* Add(Node value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Node& parent = *open_.back();
        keyPending_ = false;
        if (parent.kind == Node::Kind::Object) {
            return &parent.members.emplace_back(Member{std::move(pendingKey_), std::move(value)}).value;
        }
        return &parent.items.emplace_back(std::move(value));
    }

    bool Place(Node value) {
        Add(std::move(value));
        return true;
    }

    bool Open(Node::Kind kind) {
        if (open_.size() == static_cast<std::size_t>(kMaxFhirDepth)) {
            const Node& parent = *open_.back();
            const std::string child = parent.kind == Node::Kind::Object
                                          ? Segment(pendingKey_)
                                          : "/" + std::to_string(parent.items.size());
            fault_ = PlacedFault{OpenPath() + child, "expected objects and lists nested at most " +
                                                         std::to_string(kMaxFhirDepth) + " deep, not deeper"};
            return false;
        }
        open_.push_back(Add({kind, {}, {}, {}}));
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    Node root_;
    std::vector<Node*> open_;  // pointers stay valid: only the innermost open value grows
    std::string pendingKey_;
    bool keyPending_ = false;
    std::optional<PlacedFault> fault_;
};

[[noreturn]] void Fail(std::string path, std::string message) {
    throw PlacedFault{std::move(path), std::move(message)};
}

// What a value is, for "expected ..., not <found>".
std::string Found(const Node& node) {
    switch (node.kind) {
        case Node::Kind::Object:
            return "an object";
        case Node::Kind::Array:
            return "a list";
        case Node::Kind::String:
            return Quoted(node.text);
        case Node::Kind::Integer:
        case Node::Kind::Fraction:
            return Excerpt(node.text);
        case Node::Kind::True:
            return "true";
        case Node::Kind::False:
            return "false";
        case Node::Kind::Null:
            return "null";
    }
    return {};
}

void Expect(bool holds, const Node& node, const std::string& path, std::string_view expected) {
    if (!holds) {
        Fail(path, std::string(expected) + ", not " + Found(node));
    }
}

const std::string& StringOf(const Node& node, const std::string& path, std::string_view expected) {
    Expect(node.kind == Node::Kind::String, node, path, expected);
    return node.text;
}

Decimal DecimalOf(const Node& node, const std::string& path, std::string_view expected) {
    Expect(node.kind == Node::Kind::Integer || node.kind == Node::Kind::Fraction, node, path, expected);
    try {
        return ReadDecimal(node.text, U'.');
    } catch (const CalcError&) {
        Fail(path, std::string(expected) + " with at most 6 decimals, from -1000000 to 1000000, not " +
                       Found(node));
    }
}

// Calls `take(key, value, path)` for each member of the object `node`,
// refusing keys outside `known` and a modifierExtension, which would change
// the meaning in a way this reader cannot follow.
template <std::size_t N, typename Take>
void ForEachMember(const Node& node, const std::string& path, std::string_view what,
                   const std::array<const char*, N>& known, Take take) {
    Expect(node.kind == Node::Kind::Object, node, path, "expected " + std::string(what) + " as an object");
    for (const auto& [key, value] : node.members) {
        const std::string at = path + Segment(key);
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Fail(at, "expected a key of " + std::string(what) + ", not " + Quoted(key));
        }
        if (key == "modifierExtension") {
            Fail(at,
                 "expected no modifierExtension: it changes the prescription in a way this reader does not "
                 "know");
        }
        take(key, value, at);
    }
}

// What makes a text unfit for a reference, FHIR's strings having content
// and no controls: "an empty text", "a text with a control character", or
// none.
std::optional<std::string_view> ReferenceTextFault(std::string_view text) {
    if (text.find_first_not_of(' ') == std::string_view::npos) {
        return "an empty text";
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // C0, DEL, and C1 (U+0080 to U+009F, 0xC2 0x80 to 0xC2 0x9F in UTF-8).
        const bool c1 =
            byte == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80;
        if (byte < 0x20 || byte == 0x7F || c1) {
            return "a text with a control character";
        }
    }
    return std::nullopt;
}

// The elements of the data types a Reference is made of, in FHIR R4, each
// its own alone: an id or an extension could carry anything, which could
// not be written back as checked. A Reference's "identifier" is an
// Identifier, whose "assigner" is a Reference again (nesting stays within
// kMaxFhirDepth). DataType is in the order of RulesOf's table.
enum class DataType { Reference, Identifier, CodeableConcept, Coding, Period };
enum class ElementKind { Text, Boolean, Object, ObjectList };

struct ElementRule {
    std::string_view key;
    ElementKind kind;
    DataType type = DataType::Reference;  // of an Object or ObjectList
};

struct DataTypeRules {
    std::string_view article;
    std::string_view name;
    std::span<const ElementRule> elements;
};

const DataTypeRules& RulesOf(DataType type) {
    using enum ElementKind;
    static constexpr ElementRule kReference[] = {
        {"reference", Text}, {"type", Text}, {"identifier", Object, DataType::Identifier}, {"display", Text}};
    static constexpr ElementRule kIdentifier[] = {{"use", Text},
                                                  {"type", Object, DataType::CodeableConcept},
                                                  {"system", Text},
                                                  {"value", Text},
                                                  {"period", Object, DataType::Period},
                                                  {"assigner", Object, DataType::Reference}};
    static constexpr ElementRule kCodeableConcept[] = {{"coding", ObjectList, DataType::Coding},
                                                       {"text", Text}};
    static constexpr ElementRule kCoding[] = {
        {"system", Text}, {"version", Text}, {"code", Text}, {"display", Text}, {"userSelected", Boolean}};
    static constexpr ElementRule kPeriod[] = {{"start", Text}, {"end", Text}};
    static constexpr DataTypeRules kRules[] = {{"a", "Reference", kReference},
                                               {"an", "Identifier", kIdentifier},
                                               {"a", "CodeableConcept", kCodeableConcept},
                                               {"a", "Coding", kCoding},
                                               {"a", "Period", kPeriod}};
    return kRules[static_cast<std::size_t>(type)];
}

// "a, b or c"
std::string KeyList(const DataTypeRules& rules) {
    std::string list;
    for (std::size_t i = 0; i < rules.elements.size(); ++i) {
        list += i == 0 ? "" : i + 1 == rules.elements.size() ? " or " : ", ";
        list += rules.elements[i].key;
    }
    return list;
}

// The value of a checked element, as the JSON it is written back as. Only
// texts, booleans, objects and lists: nothing passes through a double.
nlohmann::ordered_json CarriedValue(const Node& node, const ElementRule& rule, const std::string& path);

nlohmann::ordered_json CarriedObject(const Node& node, DataType type, const std::string& path) {
    const DataTypeRules& rules = RulesOf(type);
    Expect(node.kind == Node::Kind::Object, node, path,
           "expected " + std::string(rules.article) + " " + std::string(rules.name) + " object");
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const Member& member : node.members) {
        const std::string at = path + Segment(member.key);
        const auto rule = std::find_if(rules.elements.begin(), rules.elements.end(),
                                       [&](const ElementRule& element) { return element.key == member.key; });
        if (rule == rules.elements.end()) {
            Fail(at, "expected an element of " + std::string(rules.article) + " " + std::string(rules.name) +
                         " (" + KeyList(rules) + "), not " + Quoted(member.key));
        }
        // Each key is known and given once, so that the object stays this small.
        object.emplace(member.key, CarriedValue(member.value, *rule, at));
    }
    // The rule "ref-2" of R4's Reference.
    if (type == DataType::Reference && !object.contains("reference") && !object.contains("identifier") &&
        !object.contains("display")) {
        Fail(path, "expected a Reference with a reference, identifier or display, not one without");
    }
    return object;
}

nlohmann::ordered_json CarriedValue(const Node& node, const ElementRule& rule, const std::string& path) {
    switch (rule.kind) {
        case ElementKind::Text: {
            const std::string& text = StringOf(node, path, "expected a text");
            if (const std::optional<std::string_view> fault = ReferenceTextFault(text)) {
                Fail(path, "expected a text, not " + std::string(*fault));
            }
            return text;
        }
        case ElementKind::Boolean:
            Expect(node.kind == Node::Kind::True || node.kind == Node::Kind::False, node, path,
                   "expected true or false");
            return node.kind == Node::Kind::True;
        case ElementKind::Object:
            return CarriedObject(node, rule.type, path);
        case ElementKind::ObjectList:
            break;
    }
    Expect(node.kind == Node::Kind::Array && !node.items.empty(), node, path,
           "expected a list of " + std::string(RulesOf(rule.type).name) + " objects");
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < node.items.size(); ++i) {
        list.push_back(CarriedObject(node.items[i], rule.type, path + "/" + std::to_string(i)));
    }
    return list;
}

// A Reference of the document, checked element by element, as JSON text to
// be written back as it was read.
std::string ReferenceOf(const Node& node, const std::string& path) {
    return CarriedObject(node, DataType::Reference, path).dump();
}

// The product must be coded "lens" or "contact" in the vision product
// system (or in a coding without a system).
VisionProduct ReadProduct(const Node& product, const std::string& path) {
    Expect(product.kind == Node::Kind::Object, product, path, "expected a CodeableConcept object");
    const auto coding = std::find_if(product.members.begin(), product.members.end(),
                                     [](const Member& member) { return member.key == "coding"; });
    const std::string codingPath = path + "/coding";
    const std::string expected =
        "expected a coding with code \"lens\" or \"contact\" of \"" + std::string(kProductSystem) + "\"";
    if (coding == product.members.end()) {
        Fail(codingPath, expected + ", not none");
    }
    Expect(coding->value.kind == Node::Kind::Array, coding->value, codingPath, expected + " in a list");
    if (coding->value.items.empty()) {
        Fail(codingPath, expected + ", not an empty list");
    }
    for (std::size_t i = 0; i < coding->value.items.size(); ++i) {
        const Node& code = coding->value.items[i];
        const std::string at = codingPath + "/" + std::to_string(i);
        Expect(code.kind == Node::Kind::Object, code, at, "expected a Coding object");
        const Node* system = nullptr;
        const Node* value = nullptr;
        for (const auto& [key, member] : code.members) {
            if (key == "system") {
                system = &member;
            } else if (key == "code") {
                value = &member;
            }
        }
        if (system != nullptr &&
            StringOf(*system, at + "/system", "expected a system URI") != kProductSystem) {
            continue;
        }
        const std::string expectedCode = "expected the code \"lens\" or \"contact\"";
        if (value == nullptr) {
            Fail(at + "/code", expectedCode + ", not none");
        }
        const std::string& text = StringOf(*value, at + "/code", expectedCode);
        Expect(text == "lens" || text == "contact", *value, at + "/code", expectedCode);
        return text == "lens" ? VisionProduct::Spectacle : VisionProduct::Contact;
    }
    Fail(codingPath, expected + ", not codings of other systems alone");
}

void ReadPrism(const Node& prism, const std::string& path) {
    bool amount = false;
    bool base = false;
    ForEachMember(prism, path, "a prism", kPrismKeys,
                  [&](const std::string& key, const Node& value, const std::string& at) {
                      if (key == "amount") {
                          amount = true;
                          Expect(DecimalOf(value, at, "expected the prism in prism dioptres").millionths >= 0,
                                 value, at, "expected a prism of 0 or more");
                      } else if (key == "base") {
                          base = true;
                          const std::string& text =
                              StringOf(value, at, "expected \"up\", \"down\", \"in\" or \"out\"");
                          Expect(text == "up" || text == "down" || text == "in" || text == "out", value, at,
                                 "expected \"up\", \"down\", \"in\" or \"out\"");
                      }
                  });
    if (!amount) {
        Fail(path + "/amount", "expected the prism in prism dioptres, not none");
    }
    if (!base) {
        Fail(path + "/base", "expected \"up\", \"down\", \"in\" or \"out\", not none");
    }
}

// An Annotation's text: {"text": "..."}, its other elements allowed.
std::string ReadNote(const Node& note, const std::string& path) {
    const std::string expected = "expected an Annotation with a text";
    Expect(note.kind == Node::Kind::Object, note, path, expected);
    for (const auto& [key, value] : note.members) {
        if (key == "text") {
            return StringOf(value, path + "/text", "expected the note's text");
        }
    }
    Fail(path + "/text", expected + ", not none");
}

struct LensEntry {
    VisionProduct product = VisionProduct::Spectacle;
    PrescribedEye eye;
};

LensEntry ReadLensEntry(const Node& lens, const std::string& path) {
    PrescribedEye eye;
    std::optional<VisionProduct> product;
    bool eyeGiven = false;
    std::optional<Decimal> sphere;
    std::optional<Decimal> power;
    std::optional<int> axis;
    ForEachMember(lens, path, "a lens specification", kLensEntryKeys,
                  [&](const std::string& key, const Node& value, const std::string& at) {
                      if (key == "product") {
                          product = ReadProduct(value, at);
                      } else if (key == "eye") {
                          const std::string& text = StringOf(value, at, "expected \"right\" or \"left\"");
                          Expect(text == "right" || text == "left", value, at,
                                 "expected \"right\" or \"left\"");
                          eye.eye = text == "right" ? Eye::Right : Eye::Left;
                          eyeGiven = true;
                      } else if (key == "sphere") {
                          sphere = DecimalOf(value, at, "expected the sphere in dioptres");
                      } else if (key == "power") {
                          power = DecimalOf(value, at, "expected the power in dioptres");
                      } else if (key == "backCurve") {
                          eye.backCurve = DecimalOf(value, at, "expected the back curve in mm");
                          Expect(eye.backCurve->millionths > 0, value, at, "expected a back curve above 0");
                      } else if (key == "note") {
                          Expect(value.kind == Node::Kind::Array, value, at, "expected a list of notes");
                          for (std::size_t i = 0; i < value.items.size(); ++i) {
                              eye.notes.push_back(ReadNote(value.items[i], at + "/" + std::to_string(i)));
                          }
                      } else if (key == "cylinder") {
                          eye.lens.cylinder = DecimalOf(value, at, "expected the cylinder in dioptres");
                      } else if (key == "axis") {
                          const std::string expected = "expected a whole number from 0 to 180";
                          Expect(value.kind == Node::Kind::Integer, value, at, expected);
                          const Decimal degrees = DecimalOf(value, at, expected);
                          Expect(degrees.millionths >= 0 && degrees.millionths <= 180 * Decimal::kScale,
                                 value, at, expected);
                          axis = static_cast<int>(degrees.millionths / Decimal::kScale);
                      } else if (key == "add") {
                          eye.add = DecimalOf(value, at, "expected the add in dioptres");
                          Expect(eye.add->millionths >= 0, value, at, "expected an add of 0 or more");
                      } else if (key == "prism") {
                          Expect(value.kind == Node::Kind::Array, value, at, "expected a list of prisms");
                          for (std::size_t i = 0; i < value.items.size(); ++i) {
                              ReadPrism(value.items[i], at + "/" + std::to_string(i));
                          }
                          eye.prism = !value.items.empty();
                      }
                  });
    if (!product) {
        Fail(path + "/product", "expected the product, \"lens\" or \"contact\", not none");
    }
    if (!eyeGiven) {
        Fail(path + "/eye", "expected \"right\" or \"left\", not none");
    }
    // A spectacle lens's power is its sphere, a contact lens's its power; a
    // plano lens may leave it out, as FHIR's examples do.
    if (sphere && power) {
        Fail(path + "/power", "expected the sphere or the power, not both");
    }
    eye.lens.sphere = sphere.value_or(power.value_or(Decimal{0}));
    if (!eye.lens.IsSpherical()) {
        if (!axis) {
            Fail(path + "/axis", "expected the axis of the cylinder, a whole number from 0 to 180, not none");
        }
        eye.lens.axis = *axis == 0 ? 180 : *axis;
    }
    return {*product, std::move(eye)};
}

VisionDocument ReadDocument(const Node& root) {
    VisionDocument document;
    bool resourceType = false;
    const Node* lenses = nullptr;
    std::string lensesPath;
    ForEachMember(root, "", "a VisionPrescription", kResourceKeys,
                  [&](const std::string& key, const Node& value, const std::string& at) {
                      if (key == "resourceType") {
                          Expect(value.kind == Node::Kind::String && value.text == "VisionPrescription",
                                 value, at, "expected \"VisionPrescription\"");
                          resourceType = true;
                      } else if (key == "status") {
                          const std::string expected = "expected the status \"active\" or \"draft\"";
                          const std::string& status = StringOf(value, at, expected);
                          Expect(status == "active" || status == "draft", value, at, expected);
                      } else if (key == "patient") {
                          document.patient = ReferenceOf(value, at);
                      } else if (key == "prescriber") {
                          document.prescriber = ReferenceOf(value, at);
                      } else if (key == "lensSpecification") {
                          lenses = &value;
                          lensesPath = at;
                      }
                  });
    if (!resourceType) {
        Fail("/resourceType", "expected \"VisionPrescription\", not none");
    }
    if (lenses == nullptr) {
        Fail("/lensSpecification", "expected a list of lens specifications, not none");
    }
    Expect(lenses->kind == Node::Kind::Array && !lenses->items.empty(), *lenses, lensesPath,
           "expected a list of one or two lens specifications");
    for (std::size_t i = 0; i < lenses->items.size(); ++i) {
        const std::string at = lensesPath + "/" + std::to_string(i);
        LensEntry entry = ReadLensEntry(lenses->items[i], at);
        PrescribedEye& eye = entry.eye;
        if (i == 0) {
            document.product = entry.product;
        } else if (entry.product != document.product) {
            Fail(at + "/product", "expected the product of the first lens specification, not another");
        }
        const bool repeated =
            std::any_of(document.eyes.begin(), document.eyes.end(),
                        [&](const PrescribedEye& earlier) { return earlier.eye == eye.eye; });
        if (repeated) {
            Fail(at + "/eye", std::string("expected each eye once, not ") +
                                  (eye.eye == Eye::Right ? "\"right\"" : "\"left\"") + " again");
        }
        document.eyes.push_back(std::move(eye));
    }
    std::stable_sort(document.eyes.begin(), document.eyes.end(),
                     [](const PrescribedEye& a, const PrescribedEye& b) { return a.eye < b.eye; });
    return document;
}

// Decimals are held as their text in a binary value, a kind JSON text never
// has, and written as that text: -4.75 is written "-4.75", whatever double
// lies nearest to it.
nlohmann::ordered_json ExactNumber(Decimal value) {
    const std::string text = DecimalText(value, U'.');
    return nlohmann::ordered_json::binary(std::vector<std::uint8_t>(text.begin(), text.end()));
}

// `value` as JSON text indented by two spaces a level, ExactNumbers as their text.
void Write(const nlohmann::ordered_json& value, std::size_t depth, std::string& out) {
    const auto newline = [&out](std::size_t level) {
        out += '\n';
        out.append(2 * level, ' ');
    };
    if (value.is_binary()) {
        out.append(value.get_binary().begin(), value.get_binary().end());
    } else if (value.is_structured() && !value.empty()) {
        out += value.is_object() ? '{' : '[';
        bool first = true;
        for (const auto& member : value.items()) {
            out += first ? "" : ",";
            first = false;
            newline(depth + 1);
            if (value.is_object()) {
                out += Quoted(member.key()) + ": ";
            }
            Write(member.value(), depth + 1, out);
        }
        newline(depth);
        out += value.is_object() ? '}' : ']';
    } else {
        out += value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
}

// YYYY-MM-DD, a date FHIR's dateTime takes alone.
bool IsDate(std::string_view date) {
    const auto digits = [date](std::size_t from, std::size_t count) {
        return std::all_of(date.begin() + static_cast<std::ptrdiff_t>(from),
                           date.begin() + static_cast<std::ptrdiff_t>(from + count),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !digits(0, 4) || !digits(5, 2) ||
        !digits(8, 2)) {
        return false;
    }
    const int month = (date[5] - '0') * 10 + (date[6] - '0');
    const int day = (date[8] - '0') * 10 + (date[9] - '0');
    return date.substr(0, 4) != "0000" && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

nlohmann::ordered_json ReferenceObject(const std::string& text, std::string_view role) {
    nlohmann::ordered_json reference = nlohmann::ordered_json::parse(text, nullptr, false);
    if (reference.is_discarded() || !reference.is_object()) {
        throw EFhirError("the " + std::string(role) + " must be a Reference object, not " + text);
    }
    return reference;
}

std::string Note(const Fit& fit, const FitOption& option) {
    return std::string(LensTypeName(option.type)) + ", schedule " + option.schedule + ", vertex distance " +
           FloatToText(fit.vertexDistance, U'.') + " mm";
}

nlohmann::ordered_json ContactLensEntry(const Fit& fit, const EyeFit& eye, std::size_t chosen) {
    const FitOption& option = eye.options[chosen];
    const Lens lens = OrderedLens(fit, option);
    nlohmann::ordered_json entry;
    // The resource's order of elements: product, eye, cylinder, axis, power, backCurve, note.
    entry["product"]["coding"] = {{{"system", kProductSystem}, {"code", "contact"}}};
    entry["eye"] = eye.eye == Eye::Right ? "right" : "left";
    if (!lens.IsSpherical()) {
        entry["cylinder"] = ExactNumber(lens.cylinder);
        entry["axis"] = lens.axis;
    }
    entry["power"] = ExactNumber(lens.sphere);
    if (option.gp) {
        // Base curves are ordered in hundredths of a millimetre.
        entry["backCurve"] = ExactNumber(ReadDecimal(Hundredths(option.gp->baseCurve, U'.'), U'.'));
    }
    // What the supplier and the next reader must know travels with the lens:
    // a single-vision lens carries no add, and a lens at its schedule's end
    // is not the lens the eye needs.
    entry["note"] = {{{"text", Note(fit, option)}}, {{"text", AdviceLine(eye, {})}}};
    for (const Warning& warning : OrderWarnings(eye, chosen, {})) {
        entry["note"].push_back({{"text", warning.message}});
    }
    return entry;
}

}  // namespace

VisionDocument ReadVisionPrescription(std::string_view json, std::string_view source) {
    const std::string name(source);
    if (json.size() > kMaxFhirBytes) {
        throw EFhirError(name + ": expected at most " + std::to_string(kMaxFhirBytes) + " bytes, not " +
                         std::to_string(json.size()));
    }
    try {
        TreeReader reader;
        nlohmann::ordered_json::sax_parse(json, &reader);
        if (reader.Fault()) {
            throw *reader.Fault();
        }
        return ReadDocument(reader.TakeRoot());
    } catch (const PlacedFault& fault) {
        throw EFhirError(name + ": " + (fault.path.empty() ? "" : fault.path + ": ") + fault.message);
    }
}

std::string ReferenceJson(std::string_view reference) {
    if (const std::optional<std::string_view> fault = ReferenceTextFault(reference)) {
        throw EFhirError("expected a reference such as Patient/123, not " + std::string(*fault));
    }
    try {
        return nlohmann::ordered_json{{"reference", reference}}.dump();
    } catch (const nlohmann::ordered_json::type_error&) {
        throw EFhirError("expected a reference in UTF-8 text, not other bytes");
    }
}

std::string WriteContactVisionPrescription(const ContactDocumentRequest& request) {
    assert(request.fit != nullptr);
    const Fit& fit = *request.fit;
    if (!request.patient || !request.prescriber) {
        throw EFhirError(std::string("the prescription needs ") + (!request.patient && !request.prescriber
                                                                       ? "a patient and a prescriber"
                                                                   : !request.patient ? "a patient"
                                                                                      : "a prescriber"));
    }
    if (!IsDate(request.date)) {
        throw EFhirError("the prescription needs its date as YYYY-MM-DD, not " + Quoted(request.date));
    }
    if (!request.acceptOutside) {
        const std::vector<Warning> outside = OutsideScheduleWarnings(fit, request.chosen, {});
        if (!outside.empty()) {
            throw EFhirError(outside.front().message);
        }
    }
    nlohmann::ordered_json document = {
        {"resourceType", "VisionPrescription"},
        {"status", "draft"},
        {"created", request.date},
        {"patient", ReferenceObject(*request.patient, "patient")},
        {"dateWritten", request.date},
        {"prescriber", ReferenceObject(*request.prescriber, "prescriber")},
        {"lensSpecification", nlohmann::ordered_json::array()},
    };
    for (std::size_t i = 0; i < fit.eyes.size(); ++i) {
        const EyeFit& eye = fit.eyes[i];
        const std::size_t chosen = i < request.chosen.size() ? request.chosen[i] : eye.best;
        if (chosen >= eye.options.size()) {
            throw EFhirError(std::string(EyeName(eye.eye)) + ": no lens option " + std::to_string(chosen));
        }
        document["lensSpecification"].push_back(ContactLensEntry(fit, eye, chosen));
    }
    std::string text;
    Write(document, 0, text);
    return text + "\n";
}

}  // namespace vertexcalc
