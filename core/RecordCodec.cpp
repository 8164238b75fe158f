/*
 * Moves values between records and JSON or table columns by way of field bindings, each a nested
 * record, a list or a scalar. Reading walks the bindings rather than the JSON, so unknown members
 * are ignored, and a missing or unsuitable one leaves its field as it was. Read and ReadValue call
 * each other to descend through nested records and lists, and Write and ValueNode do the same on
 * the way out. BindColumn instead fills a single scalar field per call.
 */
#include "core/RecordCodec.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/json/JsonParse.h"
#include "platform/json/JsonRead.h"

namespace Tamblewood::Core {
namespace {

void ReadValue(const nlohmann::json& node, const FieldBinding& binding);

void ReadScalar(const nlohmann::json& node, const FieldBinding::Scalar& scalar) {
    // The branches are chosen at compile time because the body is built once per field type, and a
    // text assigned to a number field would not compile. An empty result from a reader keeps the
    // field's present value.
    std::visit(
        [&node](auto* field) {
            using Field = std::remove_pointer_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, bool>) {
                if (auto value = tw::json::AsBool(node)) *field = *value;
            } else if constexpr (std::is_same_v<Field, int>) {
                if (auto value = tw::json::AsInt(node)) *field = *value;
            } else if constexpr (std::is_same_v<Field, std::int64_t>) {
                if (auto value = tw::json::AsInt64(node)) *field = *value;
            } else if constexpr (std::is_same_v<Field, float>) {
                if (auto value = tw::json::AsDouble(node)) *field = static_cast<float>(*value);
            } else if constexpr (std::is_same_v<Field, double>) {
                if (auto value = tw::json::AsDouble(node)) *field = *value;
            } else {
                // Takes what is left, the text fields; a new scalar kind needs its own branch
                // above this one.
                if (auto value = tw::json::AsString(node)) *field = *value;
            }
        },
        scalar);
}

void ReadValue(const nlohmann::json& node, const FieldBinding& binding) {
    if (binding.nested) {
        if (node.is_object()) RecordCodec::Read(node, binding.nested());
    } else if (binding.list) {
        // Anything but an array leaves the list untouched, whereas an empty array empties it.
        if (!node.is_array()) return;
        FieldBinding::List list = binding.list();
        // The list must have the array's length before its elements are bound by index; an array
        // of 3 gives a list of 3.
        list.resize(node.size());
        for (std::size_t i = 0; i < node.size(); ++i) ReadValue(node[i], list.element(i));
    } else {
        ReadScalar(node, binding.scalar);
    }
}

nlohmann::json ValueNode(const FieldBinding& binding) {
    // Write handles nested records and lists of them itself, so this path serves records that sit
    // deeper, in a list of lists.
    if (binding.nested) return RecordCodec::Write(binding.nested()).ToNode();
    if (binding.list) {
        FieldBinding::List list = binding.list();
        nlohmann::json array = nlohmann::json::array();
        for (std::size_t i = 0; i < list.size(); ++i) array.push_back(ValueNode(list.element(i)));
        return array;
    }
    return std::visit([](auto* field) { return nlohmann::json(*field); }, binding.scalar);
}

std::string Lower(std::string_view text) {
    std::string lowered(text);
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// "Whole" refers to the text, not to whole numbers: as a double, "1.5" is accepted.
// std::from_chars stops at the first character it cannot use, so the end is compared too: "12"
// gives 12, but "12abc" gives nothing. Empty and out-of-range texts also give nothing.
template <class Number>
std::optional<Number> ParseWhole(const std::string& text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The JSON writer gives a short text that reads back as the same double and keeps the fraction
// mark: 2.0 becomes "2.0".
std::string NumberText(double value) {
    nlohmann::json node(value);
    return node.dump();
}

// Converts one column value into the field; leaves the field alone when it cannot.
void BindValue(const DataValue& value, const FieldBinding::Scalar& scalar) {
    std::visit(
        [&value](auto* field) {
            using Field = std::remove_pointer_t<decltype(field)>;
            // An integer column suits each field kind: text gets its digits, bool is true for
            // non-zero, and the remaining number types take a cast.
            if (const auto* integer = std::get_if<std::int64_t>(&value)) {
                if constexpr (std::is_same_v<Field, std::string>) {
                    *field = std::to_string(*integer);
                } else if constexpr (std::is_same_v<Field, int>) {
                    // A value beyond int, such as 3000000000, is skipped rather than wrapped.
                    if (*integer >= std::numeric_limits<int>::min() &&
                        *integer <= std::numeric_limits<int>::max()) {
                        *field = static_cast<int>(*integer);
                    }
                } else if constexpr (std::is_same_v<Field, bool>) {
                    *field = *integer != 0;
                } else {
                    *field = static_cast<Field>(*integer);
                }
            } else if (const auto* real = std::get_if<double>(&value)) {
                // A real fills text, float and double fields; int, 64-bit and bool fields keep
                // their value, so no fraction is cut off silently.
                if constexpr (std::is_same_v<Field, std::string>) {
                    *field = NumberText(*real);
                } else if constexpr (std::is_same_v<Field, float> || std::is_same_v<Field, double>) {
                    *field = static_cast<Field>(*real);
                }
            } else if (const auto* text = std::get_if<std::string>(&value)) {
                if constexpr (std::is_same_v<Field, std::string>) {
                    *field = *text;
                } else if constexpr (std::is_same_v<Field, std::int64_t>) {
                    if (auto parsed = ParseWhole<std::int64_t>(*text)) *field = *parsed;
                } else if constexpr (std::is_same_v<Field, float> || std::is_same_v<Field, double>) {
                    if (auto parsed = ParseWhole<double>(*text)) *field = static_cast<Field>(*parsed);
                } else if constexpr (std::is_same_v<Field, bool>) {
                    // Just these four spellings count; "1" or "TRUE" leaves the field alone.
                    if (*text == "true" || *text == "True") *field = true;
                    if (*text == "false" || *text == "False") *field = false;
                }
                // A text for an int field is skipped.
            }
        },
        scalar);
}

}  // namespace

void RecordCodec::Read(const nlohmann::json& object, const RecordFields& fields) {
    for (const FieldBinding& binding : fields.Bindings()) {
        if (const nlohmann::json* member = tw::json::FindMember(object, binding.name))
            ReadValue(*member, binding);
    }
}

tw::json::RecordWriter RecordCodec::Write(const RecordFields& fields) {
    tw::json::RecordWriter writer;
    for (const FieldBinding& binding : fields.Bindings()) {
        // Nested records go through the writer so that their members keep declaration order too.
        if (binding.nested) {
            writer.AddRecord(binding.name, Write(binding.nested()));
            continue;
        }
        if (binding.list) {
            FieldBinding::List list = binding.list();
            // The first element decides for the whole list. An empty list has none to ask, so it
            // goes through ValueNode and is written as an empty array.
            if (list.size() > 0 && list.element(0).nested) {
                std::vector<tw::json::RecordWriter> records;
                for (std::size_t i = 0; i < list.size(); ++i)
                    records.push_back(Write(list.element(i).nested()));
                writer.AddRecords(binding.name, records);
                continue;
            }
        }
        writer.AddNode(binding.name, ValueNode(binding));
    }
    return writer;
}

void RecordCodec::BindColumn(std::string_view column, const DataValue& value, const RecordFields& fields) {
    // A column without a value keeps the field's default instead of clearing it.
    if (std::holds_alternative<std::monostate>(value)) return;
    const std::string wanted = Lower(column);
    for (const FieldBinding& binding : fields.Bindings()) {
        // Both names are lowered, so column "USERID" finds field "userId". Nested records and
        // lists are passed over, and the first match ends the search.
        if (binding.IsScalar() && Lower(binding.name) == wanted) {
            BindValue(value, binding.scalar);
            return;
        }
    }
}

// Both failures return before a field is touched. Success means the text was a JSON object, not
// that any member matched a field.
tw::Status RecordCodec::ReadText(std::string_view text, const RecordFields& fields) {
    tw::Result<nlohmann::json> parsed = tw::json::Parse(text);
    if (!parsed.Ok()) return parsed.GetStatus();
    if (!parsed.Value().is_object()) return tw::Status::Invalid("the JSON text is not an object");
    Read(parsed.Value(), fields);
    return tw::Status::Success();
}

}  // namespace Tamblewood::Core
