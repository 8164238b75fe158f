// Reads one string table file: an XML document whose root element is "Data", with one element
// "D" per entry carrying the attributes "Key" and "String". Stateless; any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw::ui {

// Key -> text, in key order, each key once. The keys and texts are views into the parsed file the
// table keeps (shared by its copies, never changed), so reading a table makes one buffer and one
// array rather than a tree node and two strings an entry.
class StringTable {
public:
    using Entry = std::pair<std::string_view, std::string_view>;
    using const_iterator = std::vector<Entry>::const_iterator;

    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    const_iterator find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != end(); }
    // Throws std::out_of_range for a key the table lacks.
    std::string_view at(std::string_view key) const;

private:
    friend class StringTableReader;

    std::shared_ptr<const std::string> text;  // what the views point into
    std::vector<Entry> entries;               // sorted by key
};

struct StringTableFile {
    enum class Status { Loaded, Missing, Unreadable };

    Status status = Status::Missing;
    // The whole file text, shared with the kept reading it matched: a table file read again is
    // handed on without a copy of its text.
    std::shared_ptr<const std::string> content;
    StringTable table;                       // the first entry of each key in document order
    std::string detail;                      // what went wrong, for the log
    std::vector<std::string> duplicateKeys;  // later entries of a key already seen, dropped

    bool Loaded() const { return status == Status::Loaded; }
    // The file text; empty when none was read.
    const std::string& Content() const;
};

class StringTableReader {
public:
    static StringTableFile Read(const std::filesystem::path& file);
    // As Read, with `kept` (when given) holding the file's last reading: a file that still holds the
    // very text `kept` was parsed from gives a copy of that parse and leaves `kept` as it is; any
    // other reading replaces `kept`.
    static StringTableFile Read(const std::filesystem::path& file, StringTableFile* kept);
    // Parses table text already in memory (the file content).
    static StringTableFile Parse(std::string content);
};

}  // namespace tw::ui
