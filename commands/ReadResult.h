// The outcome of reading one record from JSON: the record, or the message saying why it was
// refused. A plain value; any thread.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tw::commands {

template <typename Record>
class ReadResult {
public:
    static ReadResult Success(Record record) { return ReadResult(std::move(record), {}); }
    static ReadResult Failure(std::string message) { return ReadResult(std::nullopt, std::move(message)); }

    bool Ok() const { return record.has_value(); }
    // Empty when Ok().
    const std::string& Error() const { return error; }
    // Only when Ok().
    const Record& Value() const { return *record; }
    Record& Value() { return *record; }

private:
    ReadResult(std::optional<Record> value, std::string message)
        : record(std::move(value)), error(std::move(message)) {}

    std::optional<Record> record;
    std::string error;
};

}  // namespace tw::commands
