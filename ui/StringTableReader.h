// Reads one string table file: an XML document whose root element is "Data", with one element
// "D" per entry carrying the attributes "Key" and "String". Stateless; any thread.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tw::ui {

using StringTable = std::map<std::string, std::string, std::less<>>;

struct StringTableFile {
    enum class Status { Loaded, Missing, Unreadable };

    Status status = Status::Missing;
    std::string content;                     // the whole file text
    StringTable table;                       // key -> text in document order of first appearance
    std::string detail;                      // what went wrong, for the log
    std::vector<std::string> duplicateKeys;  // later entries of a key already seen, dropped

    bool Loaded() const { return status == Status::Loaded; }
};

class StringTableReader {
public:
    static StringTableFile Read(const std::filesystem::path& file);
    // Parses table text already in memory (the file content).
    static StringTableFile Parse(std::string content);
};

}  // namespace tw::ui
