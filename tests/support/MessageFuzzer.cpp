/*
 * Fills protobuf messages by reflection with values that a handler may not expect, and damages
 * encoded bodies. `fill` walks a message's fields and hands each to `put`, which asks `number` or
 * `text` for a value in the given style and calls `fill` again for a nested record. Error codes
 * stay unset and success flags are set to 1, so that a handler goes on to read the rest. `refuse`
 * does the reverse and sets just the error codes.
 */
#include "support/MessageFuzzer.h"

#include <google/protobuf/message.h>

#include <limits>

#include "base/Containers.h"
#include "base/Text.h"
#include "tables/itemVO.h"
#include "tables/mapClientVO.h"
#include "tables/monsterVO.h"

namespace {

namespace pb = google::protobuf;
using Field = pb::FieldDescriptor;

// Records are filled at depths 0 to 4, and a record field met at depth 4 stays empty. Without this
// end, a message type that contains itself would recurse for ever.
constexpr int MAX_DEPTH = 4;
// Serves twice: as the length of a top-level list in the `Highest` style, and as the limit in
// bytes for texts in lists and in nested records.
constexpr int LONG_LIST = 120;
constexpr std::size_t LONG_TEXT = 3000;

// Mostly edges of integer widths. Above 1 << 53 a double no longer holds every integer, and
// `putNumber` turns INT64_MIN into NaN for floating-point fields.
constexpr std::int64_t ODD_NUMBERS[] = {0,
                                        -1,
                                        255,
                                        256,
                                        9999,
                                        65536,
                                        987654321,
                                        INT32_MAX,
                                        INT32_MIN,
                                        INT64_MAX,
                                        INT64_MIN,
                                        1LL << 53,
                                        -9'000'000'000'000'000'000};

// Inputs for parsers: format placeholders, separators with nothing between them, unclosed tags,
// and numbers such as 2147483648, one past INT32_MAX.
constexpr const char* ODD_TEXTS[] = {"",
                                     "0",
                                     "-1",
                                     "霜原烬歌😀",
                                     "%s%n%d%99999d{}{0}",
                                     "|,;#||,,",
                                     "1|2|3,4|5",
                                     "../../etc/passwd",
                                     "<font color='#ff0000' size='99999'><b>",
                                     "</font></a><<>&",
                                     "<a href='event:open|-1|x'>点</a>",
                                     "$β$$Ω$",
                                     "-9000000000000000000|-2147483648|2147483648",
                                     "nan|inf|-1e999",
                                     "\n\r\t "};

bool isErrorCode(const Field& field) {
    return isOneOf(field.name(), {"err_code", "error_code"});
}

bool isSuccessFlag(const Field& field) {
    return isOneOf(field.name(), {"succ", "is_succ"});
}

// `key` may be a pointer to a data member or to a method of the row, since `std::invoke` takes
// both.
template <class Table, class Key>
std::vector<std::int64_t> keysOf(const Table& table, Key key) {
    std::vector<std::int64_t> keys;
    for (const auto row : table) keys.push_back(std::invoke(key, row));
    return keys;
}

/// Sets a number or flag field, or appends to a list of them.
void putNumber(pb::Message& message, const Field& field, std::int64_t value) {
    const pb::Reflection& fields = *message.GetReflection();
    const auto store = [&](auto set, auto add, auto typed) {
        (fields.*(field.is_repeated() ? add : set))(&message, &field, typed);
    };
    using R = pb::Reflection;
    // Signed 32-bit and enum fields get the nearest value that fits: INT64_MAX becomes 2147483647.
    // Unsigned fields wrap instead, so -1 becomes 4294967295 in 32 bits.
    const auto narrow = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    const double real = value == INT64_MIN ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(value);
    switch (field.cpp_type()) {
        case Field::CPPTYPE_INT32: return store(&R::SetInt32, &R::AddInt32, narrow);
        case Field::CPPTYPE_INT64: return store(&R::SetInt64, &R::AddInt64, value);
        case Field::CPPTYPE_UINT32: return store(&R::SetUInt32, &R::AddUInt32, static_cast<std::uint32_t>(value));
        case Field::CPPTYPE_UINT64: return store(&R::SetUInt64, &R::AddUInt64, static_cast<std::uint64_t>(value));
        case Field::CPPTYPE_FLOAT: return store(&R::SetFloat, &R::AddFloat, static_cast<float>(real));
        case Field::CPPTYPE_DOUBLE: return store(&R::SetDouble, &R::AddDouble, real);
        case Field::CPPTYPE_ENUM: return store(&R::SetEnumValue, &R::AddEnumValue, narrow);
        // Only a bool may come this far, so callers must keep texts and records out with
        // `isNumber`. Comparing with 0 rather than 1 makes negative odd numbers true as well: -1 %
        // 2 is -1.
        default: return store(&R::SetBool, &R::AddBool, value % 2 != 0);
    }
}

bool isNumber(const Field& field) {
    return field.cpp_type() != Field::CPPTYPE_STRING && field.cpp_type() != Field::CPPTYPE_MESSAGE;
}

}  // namespace

MessageFuzzer::KnownIds MessageFuzzer::KnownIds::fromTables() {
    using namespace gameconfig;
    return {.maps = keysOf(mapClientVO(), &mapClientVORow::mapId),
            .monsters = keysOf(monsterVO(), &monsterVORow::typeid_),
            .items = keysOf(itemVO(), &itemVORow::typeid_)};
}

/// The ids that a field of this name may mean: they lead deeper into a handler.
const std::vector<std::int64_t>& MessageFuzzer::knownIds(const std::string& name) const {
    // Static because the method returns a reference.
    static const std::vector<std::int64_t> none;
    // The first match wins: a name with both "map" and "boss" in it gets map ids.
    if (text::contains(name, "map")) return known_.maps;
    if (text::contains(name, "boss") || text::contains(name, "monster")) return known_.monsters;
    if (isOneOf(name, {"typeid", "type_id", "item_id"})) return known_.items;
    return none;
}

void MessageFuzzer::fill(pb::Message& message, Style style, int depth) {
    const pb::Descriptor& type = *message.GetDescriptor();
    for (int i = 0; i < type.field_count(); ++i) {
        const Field& field = *type.field(i);
        if (isErrorCode(field)) continue;
        if (isSuccessFlag(field) && isNumber(field)) {
            putNumber(message, field, 1);
        } else if (field.is_repeated()) {
            // In the random styles the length may be 0, which leaves the list empty.
            for (int left = listLength(style, depth); left > 0; --left) put(message, field, style, depth);
        } else if (style != Style::Mixed || below(8) != 0) {
            // `Mixed` leaves out about one single field in eight, so handlers also meet absent
            // fields.
            put(message, field, style, depth);
        }
    }
}

// Looks at the reply's own fields, not into nested records. False means that it has no numeric
// error code and was left unchanged.
bool MessageFuzzer::refuse(pb::Message& reply, int code) {
    bool refused = false;
    const pb::Descriptor& type = *reply.GetDescriptor();
    for (int i = 0; i < type.field_count(); ++i) {
        const Field& field = *type.field(i);
        if (!isErrorCode(field) || !isNumber(field)) continue;
        putNumber(reply, field, code);
        refused = true;
    }
    return refused;
}

std::string MessageFuzzer::cut(const std::string& body) {
    // The result is always shorter than the body: of 10 bytes, 0 to 9 remain.
    return body.substr(0, below(body.size()));
}

std::string MessageFuzzer::corrupt(std::string body) {
    // Comes before the loop so that even an empty body has a byte to overwrite.
    body += static_cast<char>(random_());
    for (int i = 0; i < 3; ++i) body[below(body.size())] = static_cast<char>(random_());
    return body;
}

void MessageFuzzer::put(pb::Message& message, const Field& field, Style style, int depth) {
    const pb::Reflection& fields = *message.GetReflection();
    if (isNumber(field)) {
        putNumber(message, field, number(field, style));
    } else if (field.cpp_type() == Field::CPPTYPE_STRING) {
        // Long texts in long lists would make a frame larger than the client accepts.
        std::string value = text(style).substr(0, depth == 0 && !field.is_repeated() ? LONG_TEXT : LONG_LIST);
        field.is_repeated() ? fields.AddString(&message, &field, value) : fields.SetString(&message, &field, value);
    } else if (depth < MAX_DEPTH) {
        auto* record =
            field.is_repeated() ? fields.AddMessage(&message, &field) : fields.MutableMessage(&message, &field);
        fill(*record, style, depth + 1);
    }
}

int MessageFuzzer::listLength(Style style, int depth) {
    // Lengths multiply with depth: 120 entries with lists of 2 on three levels below already make
    // 960 records.
    if (style == Style::Highest) return depth == 0 ? LONG_LIST : 2;
    if (style == Style::Lowest || style == Style::Ones || style == Style::OneExtreme) return 1;
    return static_cast<int>(below(depth == 0 ? 9 : 4));
}

std::int64_t MessageFuzzer::number(const Field& field, Style style) {
    if (style == Style::Lowest) return INT64_MIN;
    if (style == Style::Highest) return INT64_MAX;
    if (style == Style::Ones) return 1;
    const auto& known = knownIds(field.name());
    if (style == Style::OneExtreme) {
        // Counts the numbers in the order they are filled, through lists and nested records;
        // success flags do not count. With `aim_` at 2 the third number gets `extreme_`, and the
        // others keep a plausible value, so that a failure points to one field.
        if (numbers_++ != aim_) return known.empty() ? 1 : known.front();
        // True for each type but the two 64-bit integers, so also for bool, enum and
        // floating-point fields.
        aimedAtNarrow_ = field.cpp_type() != Field::CPPTYPE_INT64 && field.cpp_type() != Field::CPPTYPE_UINT64;
        return extreme_;
    }
    // Two times in three a known id is taken. Otherwise 0 to 5 is twice as likely as an odd
    // number, which leaves the odd ones one in nine here, and one in three for fields without
    // known ids.
    if (!known.empty() && below(3) != 0) return known[below(known.size())];
    return below(3) != 0 ? static_cast<std::int64_t>(below(6)) : ODD_NUMBERS[below(std::size(ODD_NUMBERS))];
}

std::string MessageFuzzer::text(Style style) {
    switch (style) {
        case Style::Lowest: return "";
        case Style::Highest: return std::string(LONG_TEXT, '9');
        case Style::Ones:
        case Style::OneExtreme: return "1";
        // Ends in a three-byte UTF-8 character that lacks its last byte, then 0xFF, which never
        // occurs in UTF-8.
        case Style::BrokenText: return "霜\xE9\x9C\xFF";
        default: return ODD_TEXTS[below(std::size(ODD_TEXTS))];
    }
}
