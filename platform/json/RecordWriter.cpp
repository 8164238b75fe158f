/*
 * Builds a JSON object in an ordered_json tree kept behind a pointer, so the header needs only
 * forward declarations. The Add functions end in Put, which writes one member, and return the
 * writer so that calls can be chained. Nested records and node trees are copied in, and Text or
 * ToNode then reads the result without changing it. Copying and moving are written by hand to keep
 * the pointer non-null, as the other methods use it unchecked.
 */
#include "platform/json/RecordWriter.h"

#include <nlohmann/json.hpp>

namespace tw::json {

// The tree starts as an object because a default node is null, which would be written as "null"
// and not "{}".
struct RecordWriter::Members {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
};

RecordWriter::RecordWriter() : members(std::make_unique<Members>()) {}
RecordWriter::RecordWriter(const RecordWriter& other) : members(std::make_unique<Members>(*other.members)) {}
RecordWriter& RecordWriter::operator=(const RecordWriter& other) {
    if (this != &other) {
        *members = *other.members;
    }
    return *this;
}
// A moved-from writer stays usable and empty.
RecordWriter::RecordWriter(RecordWriter&& other) noexcept : members(std::make_unique<Members>()) {
    // The new writer takes the filled members and leaves its fresh, empty ones to `other`.
    members.swap(other.members);
}
RecordWriter& RecordWriter::operator=(RecordWriter&& other) noexcept {
    members.swap(other.members);
    // After the swap `other` holds this writer's former members; they are cleared so that it ends
    // up empty.
    other.members->object = nlohmann::ordered_json::object();
    return *this;
}
// Defined here, where Members is complete, because unique_ptr needs the full type to delete it.
RecordWriter::~RecordWriter() = default;

namespace {

template <typename Value>
void Put(nlohmann::ordered_json& object, std::string_view key, Value&& value) {
    // operator[] appends a new key at the end but finds an existing one where it stands, so a
    // repeated key keeps its first position.
    object[std::string(key)] = std::forward<Value>(value);
}

}  // namespace

RecordWriter& RecordWriter::Add(std::string_view key, std::string_view value) {
    Put(members->object, key, std::string(value));
    return *this;
}
// Without this overload a string literal would choose the bool one, since pointer to bool is a
// built-in conversion and string_view needs a user-defined one. A null pointer is written as "".
RecordWriter& RecordWriter::Add(std::string_view key, const char* value) {
    return Add(key, std::string_view(value ? value : ""));
}
RecordWriter& RecordWriter::Add(std::string_view key, const std::string& value) {
    return Add(key, std::string_view(value));
}
RecordWriter& RecordWriter::Add(std::string_view key, bool value) {
    Put(members->object, key, value);
    return *this;
}
RecordWriter& RecordWriter::Add(std::string_view key, int value) {
    Put(members->object, key, value);
    return *this;
}
RecordWriter& RecordWriter::Add(std::string_view key, int64_t value) {
    Put(members->object, key, value);
    return *this;
}
RecordWriter& RecordWriter::Add(std::string_view key, double value) {
    Put(members->object, key, value);
    return *this;
}
RecordWriter& RecordWriter::AddNumberAsString(std::string_view key, int64_t value) {
    return Add(key, std::to_string(value));
}
RecordWriter& RecordWriter::AddNull(std::string_view key) {
    Put(members->object, key, nullptr);
    return *this;
}
RecordWriter& RecordWriter::AddRecord(std::string_view key, const RecordWriter& record) {
    // Stores a copy, so later changes to `record` do not show here.
    Put(members->object, key, record.members->object);
    return *this;
}
RecordWriter& RecordWriter::AddRecords(std::string_view key, const std::vector<RecordWriter>& records) {
    auto array = nlohmann::ordered_json::array();
    for (const RecordWriter& record : records) {
        array.push_back(record.members->object);
    }
    Put(members->object, key, std::move(array));
    return *this;
}
RecordWriter& RecordWriter::AddStrings(std::string_view key, const std::vector<std::string>& values) {
    Put(members->object, key, nlohmann::ordered_json(values));
    return *this;
}
RecordWriter& RecordWriter::AddNode(std::string_view key, const nlohmann::json& node) {
    Put(members->object, key, nlohmann::ordered_json(node));
    return *this;
}

bool RecordWriter::Empty() const { return members->object.empty(); }

std::string RecordWriter::Text() const {
    // The -1 asks for compact output, and the replace handler writes U+FFFD for invalid UTF-8
    // where the default would throw.
    return members->object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::json RecordWriter::ToNode() const { return nlohmann::json(members->object); }

}  // namespace tw::json
