/*
 * Each setter hands its own list to one shared replace-or-append helper and returns the object, so
 * calls can be chained.
 */
#include "core/database/ColumnValues.h"

namespace Tamblewood::Database {
namespace {

template <class T>
void Put(std::vector<std::pair<std::string, T>>& values, std::string_view column, T value) {
    for (auto& entry : values) {
        if (entry.first == column) {
            entry.second = std::move(value);
            return;
        }
    }
    values.emplace_back(std::string(column), std::move(value));
}

}  // namespace

ColumnValues& ColumnValues::Text(std::string_view column, std::string value) {
    Put(texts, column, std::move(value));
    return *this;
}

ColumnValues& ColumnValues::Int(std::string_view column, int value) {
    // Only the int list is searched, so a column already set through Text stays there and is held
    // in both.
    Put(ints, column, value);
    return *this;
}

ColumnValues& ColumnValues::Long(std::string_view column, int64_t value) {
    Put(longs, column, value);
    return *this;
}

}  // namespace Tamblewood::Database
