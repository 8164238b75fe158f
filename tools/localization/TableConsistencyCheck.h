// The string tables checked against the English one: every table holds exactly its keys; each text
// has the same placeholders and the same rich-text tags as the English text, and its tags nest; no
// text is left in English where a translation is due (names kept as written, and texts that read
// the same in a language, are listed in a file); and texts much wider than their English are listed
// as warnings, since buttons and picker options are sized for the English. Used by the command-line
// tool and its test; stateless.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tw::tools {

// What may stay as written: names (brands, "QR") inside any text, and whole texts of a table that
// rightly read as the English does ("es NORMAL").
struct KeptAsWritten {
    std::vector<std::string> names;
    std::set<std::pair<std::string, std::string>> sameAsEnglish;  // (table suffix, key)

    // Lines "name <text>" and "same <suffix> <key>"; blank lines and '#' comments ignored.
    static KeptAsWritten Read(const std::filesystem::path& file);
};

struct TableFinding {
    std::string table;  // file name, e.g. "LangString_ar.xml"
    std::string key;
    std::string detail;
};

struct ConsistencyReport {
    std::vector<std::string> unreadableTables;  // with the reason
    std::vector<TableFinding> problems;         // each fails the check
    std::vector<TableFinding> lengthWarnings;   // listed, not failing
    bool Passed() const { return unreadableTables.empty() && problems.empty(); }
};

// Checks LangString_{tc,sc,es,th,kr,ar}.xml in `tableFolder` against LangString_en.xml there.
ConsistencyReport CheckConsistency(const std::filesystem::path& tableFolder, const KeptAsWritten& kept);

// How wide a text is drawn, in widths of a Latin letter: tags and placeholders take none, marks
// that sit on a letter none, Chinese, Japanese and Korean characters two.
int DisplayWidth(const std::string& value);

}  // namespace tw::tools
