// Column name to value maps for the simple statement builders: text, int and 64-bit int values,
// each kept in insertion order (setting a column again replaces its value in place). Statements
// take the texts first, then the ints, then the 64-bit values. Plain value; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tamblewood::Database {

class ColumnValues {
public:
    ColumnValues& Text(std::string_view column, std::string value);
    ColumnValues& Int(std::string_view column, int value);
    ColumnValues& Long(std::string_view column, int64_t value);

    bool Empty() const { return texts.empty() && ints.empty() && longs.empty(); }
    const std::vector<std::pair<std::string, std::string>>& Texts() const { return texts; }
    const std::vector<std::pair<std::string, int>>& Ints() const { return ints; }
    const std::vector<std::pair<std::string, int64_t>>& Longs() const { return longs; }

private:
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::pair<std::string, int>> ints;
    std::vector<std::pair<std::string, int64_t>> longs;
};

}  // namespace Tamblewood::Database
