// The field-based JSON codec and row binder over RecordFields. JSON: a record's fields map one to
// one onto the members of an object with the same names; a missing member (or one of the wrong
// kind) leaves its field at its default, members without a field are ignored, numbers are read
// leniently (a number or a numeric string); encoding writes every field in declaration order with
// numbers as JSON numbers. Rows: see BindRow. Stateless; any thread.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/RecordFields.h"
#include "platform/base/Result.h"
#include "platform/json/RecordWriter.h"

namespace Tamblewood::Core {

// One value of a database row (the database layer's SqlValue is this type); monostate is NULL.
using DataValue = std::variant<std::monostate, std::int64_t, double, std::string>;
// Column name and value, in the row's column order.
using DataRow = std::vector<std::pair<std::string, DataValue>>;

class RecordCodec {
public:
    RecordCodec() = delete;

    static void Read(const nlohmann::json& object, const RecordFields& fields);
    static tw::json::RecordWriter Write(const RecordFields& fields);
    // Fills the fields whose lower-cased name equals a column's lower-cased name, column by column:
    // NULL is skipped, a text for an int field is skipped, other values are converted to the field's
    // type (a 64-bit integer into an int when it fits, a number into text, ...); a value that cannot
    // be converted is skipped. Nested and list fields are not bound.
    template <class Row>
    static void BindRow(const Row& row, const RecordFields& fields) {
        for (const auto& [column, value] : row) BindColumn(column, value, fields);
    }
    static void BindColumn(std::string_view column, const DataValue& value, const RecordFields& fields);

    // Parses `text` and reads it into `fields`; Invalid with the parser's message for text that
    // is not JSON or not an object.
    static tw::Status ReadText(std::string_view text, const RecordFields& fields);

    // The record of `text`. An empty text is no record and no error (success holding none); text
    // that is not JSON or not an object fails as ReadText does.
    template <DescribedRecord T>
    static tw::Result<std::optional<T>> Decode(std::string_view text) {
        if (text.empty()) return std::optional<T>();
        T record{};
        if (tw::Status read = ReadText(text, RecordFields::Of(record)); !read.Ok()) return read;
        return std::optional<T>(std::move(record));
    }

    template <DescribedRecord T>
    static std::string Encode(const T& record) {
        // Encoding only reads through the bindings.
        return Write(RecordFields::Of(const_cast<T&>(record))).Text();
    }
};

}  // namespace Tamblewood::Core
