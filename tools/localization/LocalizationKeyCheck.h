// The string-table key check: gathers the keys the C++ sources ask for (string literals given to
// GetWord, and label-key pairs handed to SetWord and the label binders) plus a list of keys that
// are built at run time, and reports every one that a table lacks. Used by the command-line tool
// and its test; stateless.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tw::tools {

struct KeyUse {
    std::string key;
    std::string where;  // "ui/Foo.cpp:12" or the key list's file name
};

// Keys named by lookup calls in one source text; `where` prefixes each line number.
std::vector<KeyUse> KeysInSource(const std::string& text, const std::string& where);
// Every .cpp and .h below `roots`, test sources (names ending in "Test.cpp" or holding
// "TestSupport") and the folders "testing" and "node_modules" left out.
std::vector<KeyUse> KeysInSourceTree(const std::vector<std::filesystem::path>& roots,
                                     const std::filesystem::path& base);
// One key per line; blank lines and '#' comments ignored.
std::vector<KeyUse> KeysInList(const std::filesystem::path& file);

struct Missing {
    std::string table;  // file name, e.g. "LangString_th.xml"
    KeyUse use;
};

struct CheckReport {
    std::vector<std::string> unreadableTables;  // with the reason
    std::vector<Missing> missing;
    std::size_t keysChecked = 0;
    bool Passed() const { return unreadableTables.empty() && missing.empty(); }
};

// Checks the seven tables LangString_{en,tc,sc,es,th,kr,ar}.xml in `tableFolder`.
CheckReport CheckTables(const std::filesystem::path& tableFolder, const std::vector<KeyUse>& uses);

}  // namespace tw::tools
