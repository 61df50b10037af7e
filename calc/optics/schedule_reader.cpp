// SPDX-License-Identifier: MIT
#include "calc/optics/schedule_reader.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "calc/numbers/calc_error.h"

namespace vertexcalc {

namespace {

struct Member;

// A JSON value with where it starts in the text. Numbers keep their source
// text so that they can be read as exact decimals.
struct Value {
    enum class Type { Object, Array, Number, String, Literal };
    Type type = Type::Literal;
    std::size_t offset = 0;
    std::string text;  // a number's text or a string's contents
    std::vector<Member> members;
    std::vector<Value> items;
};

// A key of an object, where it starts, and its value.
struct Member {
    std::string key;
    std::size_t offset;
    Value value;
};

// Where a schedule is nested deepest: top object, a list of lenses, a band.
constexpr std::size_t kMaxDepth = 3;

// Walks over a text while remembering how far the parser has read it, so
// that each event can be placed at the token it stands for.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, const char** furthest) : at_(at), furthest_(furthest) {}
    const char& operator*() const { return *at_; }
    CountingIterator& operator++() {
        *furthest_ = ++at_;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const CountingIterator& a, const CountingIterator& b) { return a.at_ == b.at_; }

private:
    const char* at_;
    const char** furthest_;
};

// A failure at a place in the text, turned into line and column by the reader.
struct PlacedError {
    std::size_t offset;
    std::string message;
};

// Builds the tree of Values from nlohmann's SAX events. The parser reports
// a value once it has read it (a number one character further), so each
// token is found by skipping what separates tokens from where the last one ended.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    TreeBuilder(std::string_view text, const char* const* furthest)
        : text_(text), furthest_(furthest), scanFrom_(text.starts_with("\xEF\xBB\xBF") ? 3 : 0) {}

    Value TakeRoot() { return std::move(root_); }
    const std::optional<PlacedError>& Error() const { return error_; }

    bool null() override { return Leaf(Value::Type::Literal, ReadSoFar()); }
    bool boolean(bool) override { return Leaf(Value::Type::Literal, ReadSoFar()); }
    bool number_integer(number_integer_t) override { return Number(); }
    bool number_unsigned(number_unsigned_t) override { return Number(); }
    bool number_float(number_float_t, const string_t&) override { return Number(); }
    bool string(string_t& value) override {
        const std::size_t start = TokenStart();
        scanFrom_ = ReadSoFar();
        return Add(Value{Value::Type::String, start, std::move(value), {}, {}});
    }
    bool binary(binary_t&) override { return false; }  // JSON text has no binary values
    bool start_object(std::size_t) override { return Open(Value::Type::Object); }
    bool key(string_t& name) override {
        pendingKeyOffset_ = TokenStart();
        scanFrom_ = ReadSoFar();
        pendingKey_ = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Value::Type::Array); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error ...;
        // last read: '...'": the place is given as line and column, the text read may be any bytes.
        std::string message = error.what();
        const std::size_t detail = message.find(": ", message.find("column"));
        message = detail == std::string::npos ? "not valid JSON" : message.substr(detail + 2);
        message = message.substr(0, message.find("; last read:"));
        error_ = PlacedError{position == 0 ? 0 : position - 1, std::move(message)};
        return false;
    }

private:
    std::size_t ReadSoFar() const { return static_cast<std::size_t>(*furthest_ - text_.data()); }

    std::size_t TokenStart() {
        const std::size_t start = text_.find_first_not_of(" \t\r\n,:", scanFrom_);
        return start == std::string_view::npos ? text_.size() : start;
    }

    bool Number() {
        const std::size_t start = TokenStart();
        const std::size_t end = std::min(text_.find_first_not_of("0123456789+-.eE", start), text_.size());
        scanFrom_ = end;
        return Add(Value{Value::Type::Number, start, std::string(text_.substr(start, end - start)), {}, {}});
    }

    bool Leaf(Value::Type type, std::size_t end) {
        const std::size_t start = TokenStart();
        scanFrom_ = end;
        return Add(Value{type, start, {}, {}, {}});
    }

    bool Open(Value::Type type) {
        const std::size_t start = TokenStart();
        scanFrom_ = start + 1;
        if (open_.size() == kMaxDepth) {
            error_ = PlacedError{start, "nested deeper than a schedule goes"};
            return false;
        }
        Value* added = Place(Value{type, start, {}, {}, {}});
        open_.push_back(added);
        return true;
    }

    bool Close() {
        scanFrom_ = TokenStart() + 1;
        open_.pop_back();
        return true;
    }

    bool Add(Value value) {
        Place(std::move(value));
        return true;
    }

    // Puts a value in the innermost open object or array, or makes it the root.
    Value* Place(Value value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Value& parent = *open_.back();
        if (parent.type == Value::Type::Object) {
            return &parent.members
                        .emplace_back(Member{std::move(pendingKey_), pendingKeyOffset_, std::move(value)})
                        .value;
        }
        return &parent.items.emplace_back(std::move(value));
    }

    std::string_view text_;
    const char* const* furthest_;
    std::size_t scanFrom_;
    Value root_;
    std::vector<Value*> open_;  // pointers stay valid: only the innermost open value grows
    std::string pendingKey_;
    std::size_t pendingKeyOffset_ = 0;
    std::optional<PlacedError> error_;
};

// Reads the Value tree into a Schedule, checking each part where it stands.
class ScheduleBuilder {
public:
    Schedule Build(const Value& root, std::string_view source) {
        Require(root.type == Value::Type::Object, root, "a schedule is a JSON object");
        Schedule schedule;
        schedule.name = source;
        const Value* spheres = nullptr;
        std::vector<std::string_view> seen;
        for (const auto& [key, keyOffset, value] : root.members) {
            Require(std::find(seen.begin(), seen.end(), key) == seen.end(), keyOffset,
                    "'" + key + "' is given twice");
            seen.push_back(key);
            if (key == "name") {
                schedule.name = String(value);
            } else if (key == "description") {
                String(value);
            } else if (key == "spheres") {
                schedule.spheres = Powers(value, false);
                spheres = &value;
            } else if (key == "cylinders") {
                schedule.cylinders = Powers(value, true);
            } else if (key == "axis_step") {
                schedule.axisStep = AxisStep(value);
            } else {
                Fail(keyOffset, "unknown key '" + key +
                                    "': a schedule has name, description, spheres, cylinders and axis_step");
            }
        }
        Require(spheres != nullptr, root, "a schedule needs \"spheres\"");
        Require(!schedule.spheres.empty(), *spheres, "\"spheres\" lists no lens");
        if (!Contains(schedule.cylinders, Decimal{0})) {
            schedule.cylinders.insert(schedule.cylinders.begin(), Band{{0}, {0}, {1}});
            std::sort(schedule.cylinders.begin(), schedule.cylinders.end(),
                      [](const Band& a, const Band& b) { return a.from < b.from; });
        }
        return schedule;
    }

private:
    [[noreturn]] static void Fail(std::size_t offset, std::string message) {
        throw PlacedError{offset, std::move(message)};
    }
    [[noreturn]] static void Fail(const Value& value, std::string message) {
        Fail(value.offset, std::move(message));
    }

    static void Require(bool holds, std::size_t offset, std::string_view message) {
        if (!holds) {
            Fail(offset, std::string(message));
        }
    }
    static void Require(bool holds, const Value& value, std::string_view message) {
        Require(holds, value.offset, message);
    }

    static const std::string& String(const Value& value) {
        Require(value.type == Value::Type::String, value, "expected a string");
        return value.text;
    }

    static Decimal Number(const Value& value) {
        Require(value.type == Value::Type::Number, value, "expected a number");
        try {
            return ReadDecimal(value.text, U'.');
        } catch (const CalcError& error) {
            Fail(value, error.Message());
        }
    }

    // A band or a single lens, with the value it came from for messages.
    struct PlacedBand {
        Band band;
        const Value* value;
    };

    static PlacedBand ReadBand(const Value& value) {
        if (value.type == Value::Type::Number) {
            const Decimal power = Number(value);
            return {{power, power, {1}}, &value};
        }
        Require(value.type == Value::Type::Object, value,
                "expected a lens power or a band {\"from\", \"to\", \"step\"}");
        const Value* parts[3] = {nullptr, nullptr, nullptr};
        constexpr std::string_view kNames[3] = {"from", "to", "step"};
        for (const auto& [key, keyOffset, part] : value.members) {
            const auto* name = std::find(std::begin(kNames), std::end(kNames), key);
            Require(name != std::end(kNames), keyOffset,
                    "unknown key '" + key + "': a band has from, to and step");
            const Value*& slot = parts[name - std::begin(kNames)];
            Require(slot == nullptr, keyOffset, "'" + key + "' is given twice");
            slot = &part;
        }
        for (std::size_t i = 0; i < 3; ++i) {
            Require(parts[i] != nullptr, value, "the band has no \"" + std::string(kNames[i]) + "\"");
        }
        Decimal from = Number(*parts[0]);
        Decimal to = Number(*parts[1]);
        const Decimal step = Number(*parts[2]);
        Require(step.millionths > 0, *parts[2], "the step must be above 0");
        if (to < from) {
            std::swap(from, to);
        }
        Require((to - from).millionths % step.millionths == 0, *parts[1],
                "the band does not end on a step: " + DecimalText(to - from, U'.') +
                    " is not a multiple of " + DecimalText(step, U'.'));
        return {{from, to, step}, &value};
    }

    // Whether `later`, which does not start before `earlier`, lists a lens
    // `earlier` lists too. Two bands may share the one lens where the first
    // ends and the second starts, as lens tables write their ranges; a
    // single lens shares none.
    static bool Overlap(const Band& earlier, const Band& later) {
        const bool eitherSingle = earlier.from == earlier.to || later.from == later.to;
        return later.from < earlier.to || (later.from == earlier.to && eitherSingle);
    }

    static std::vector<Band> Powers(const Value& list, bool cylinders) {
        Require(list.type == Value::Type::Array, list, "expected a list of lens powers and bands");
        std::vector<PlacedBand> placed;
        placed.reserve(list.items.size());
        for (const Value& item : list.items) {
            placed.push_back(ReadBand(item));
            Require(!cylinders || placed.back().band.to.millionths <= 0, item,
                    "cylinders are written in minus form: 0 or below");
        }
        // Sorted by where they start and then end, neighbours are the only
        // items that can overlap while no earlier pair does, whatever the order written.
        std::sort(placed.begin(), placed.end(), [](const PlacedBand& a, const PlacedBand& b) {
            return std::tuple(a.band.from, a.band.to, a.value->offset) <
                   std::tuple(b.band.from, b.band.to, b.value->offset);
        });
        std::vector<Band> bands;
        bands.reserve(placed.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (i > 0 && Overlap(placed[i - 1].band, placed[i].band)) {
                // Name the one written later, where the reader most likely erred.
                const bool laterIsThis = placed[i].value->offset > placed[i - 1].value->offset;
                Fail(*placed[laterIsThis ? i : i - 1].value, "the lenses overlap those of another item");
            }
            bands.push_back(placed[i].band);
        }
        return bands;
    }

    static int AxisStep(const Value& value) {
        const Decimal step = Number(value);
        const std::int64_t degrees = step.millionths / Decimal::kScale;
        Require(step.millionths % Decimal::kScale == 0 && degrees >= 1 && 180 % degrees == 0, value,
                "the axis step must be a whole number of degrees dividing 180 (1, 5, 10, ...)");
        return static_cast<int>(degrees);
    }
};

std::string LineAndColumn(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t lastNewline = before.rfind('\n');
    const std::string_view lineText =
        lastNewline == std::string_view::npos ? before : before.substr(lastNewline + 1);
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    // Characters, not bytes: a UTF-8 continuation byte does not start one.
    const auto column = std::count_if(lineText.begin(), lineText.end(),
                                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return std::to_string(line) + ":" + std::to_string(column + 1);
}

}  // namespace

Schedule ReadSchedule(std::string_view text, std::string_view source) {
    const std::string name(source);
    if (text.size() > kMaxScheduleBytes) {
        throw EScheduleError(name + ": larger than 1 MB, more than any lens table needs");
    }
    const char* furthest = text.data();
    TreeBuilder builder(text, &furthest);
    try {
        nlohmann::ordered_json::sax_parse(CountingIterator(text.data(), &furthest),
                                          CountingIterator(text.data() + text.size(), &furthest), &builder);
        if (builder.Error()) {
            throw *builder.Error();
        }
        return ScheduleBuilder().Build(builder.TakeRoot(), source);
    } catch (const PlacedError& error) {
        throw EScheduleError(name + ":" + LineAndColumn(text, error.offset) + ": " + error.message);
    }
}

}  // namespace vertexcalc
