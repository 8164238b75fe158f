// Writes one record as a JSON object whose members keep the order in which they were added,
// as the server and the stored files expect: `RecordWriter w; w.Add("a", 1).Add("b", "x");`.
// Adding a key again replaces its value in its first place. A plain value; main thread or any.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tw::json {

class RecordWriter {
public:
    RecordWriter();
    RecordWriter(const RecordWriter& other);
    RecordWriter& operator=(const RecordWriter& other);
    RecordWriter(RecordWriter&&) noexcept;
    RecordWriter& operator=(RecordWriter&&) noexcept;
    ~RecordWriter();

    RecordWriter& Add(std::string_view key, std::string_view value);
    RecordWriter& Add(std::string_view key, const char* value);
    RecordWriter& Add(std::string_view key, const std::string& value);
    RecordWriter& Add(std::string_view key, bool value);
    RecordWriter& Add(std::string_view key, int value);
    RecordWriter& Add(std::string_view key, int64_t value);
    RecordWriter& Add(std::string_view key, double value);
    // The records this program writes carry their numbers as strings: 3 is written "3".
    RecordWriter& AddNumberAsString(std::string_view key, int64_t value);
    RecordWriter& AddNull(std::string_view key);
    RecordWriter& AddRecord(std::string_view key, const RecordWriter& record);
    RecordWriter& AddRecords(std::string_view key, const std::vector<RecordWriter>& records);
    RecordWriter& AddStrings(std::string_view key, const std::vector<std::string>& values);
    // A node tree as is (its own objects keep the tree's sorted member order).
    RecordWriter& AddNode(std::string_view key, const nlohmann::json& node);

    bool Empty() const;
    // Compact JSON text, e.g. {"a":1,"b":"x"}; an empty writer gives {}.
    std::string Text() const;
    // The record as a node tree (member order is then the tree's sorted order).
    nlohmann::json ToNode() const;

private:
    struct Members;
    std::unique_ptr<Members> members;  // never null
};

}  // namespace tw::json
