// One SQL statement: its text with "?" placeholders and the values bound to them, in order.
// Values never enter the text, so quotes or SQL in a value cannot change the statement.
// Plain values; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Tamblewood::Database {

// NULL, a 64-bit integer, a real or a text.
using SqlValue = std::variant<std::monostate, int64_t, double, std::string>;

struct SqlStatement {
    std::string text;
    std::vector<SqlValue> values;  // one per "?", in order

    friend bool operator==(const SqlStatement&, const SqlStatement&) = default;
};

}  // namespace Tamblewood::Database
