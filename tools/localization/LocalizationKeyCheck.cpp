/*
 * Collects the localization keys that sources and key lists ask for, and finds those the language
 * tables lack. Source text first has its comments blanked, then two patterns pick out the keys,
 * each noted with its file and line. KeysInSourceTree feeds every accepted file of a folder tree
 * through KeysInSource, while KeysInList reads a plain list. CheckTables takes the uses gathered
 * by either and compares them with each table in turn.
 */
#include "tools/localization/LocalizationKeyCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "ui/StringTableReader.h"

namespace tw::tools {
namespace {

// Each suffix names one table, LangString_<suffix>.xml, and a table whose suffix isn't listed here
// goes unchecked.
constexpr const char* kTableSuffixes[] = {"en", "tc", "sc", "es", "th", "kr", "ar"};

// GetWord("KEY" ...) and GetWord(lang, "KEY" ...): the first literal of the call.
const std::regex kGetWordCall(R"re(GetWord\s*\(\s*(?:[A-Za-z_][\w:.\->]*\s*,\s*)?"([^"\\]+)")re");
// {&label, "KEY"} / {label, "KEY"}: a label-key pair for SetWord or a binder.
const std::regex kLabelKeyPair(R"re(\{\s*&?[A-Za-z_][\w.\->]*\s*,\s*"([A-Za-z][A-Za-z0-9_]*)"\s*\})re");

bool IsTestSource(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.ends_with("Test.cpp") || name.find("TestSupport") != std::string::npos;
}

// Applied to folders met during the walk, not to the roots, so a root that itself has such a name
// is still searched.
bool IsSkippedFolder(const std::filesystem::path& folder) {
    const std::string name = folder.filename().string();
    return name == "testing" || name == "node_modules" || name.starts_with(".");
}

// Reads the bytes unchanged, so carriage returns survive and callers that split lines must strip
// them. A file that can't be opened gives empty text.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return std::move(text).str();
}

// Blanks out comments (keeping line breaks, so line numbers hold) but not string literals.
std::string WithoutComments(const std::string& text) {
    // Characters are replaced, not removed, so every offset in the result is also the offset in
    // the source. Literals are followed as states of their own so that a // inside a string
    // doesn't start a comment.
    std::string out = text;
    enum class State { Code, Line, Block, String, Char } state = State::Code;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        const char next = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (state) {
            case State::Code:
                if (c == 'R' && next == '"') {
                    // A raw string runs to ")delimiter\"", whatever it holds.
                    const std::size_t open = out.find('(', i + 2);
                    if (open == std::string::npos) return out;
                    // For R"re(...)re" the delimiter is re and the text to look for is )re" with
                    // its closing quote. Backslashes and quotes before it have no meaning in a raw
                    // string.
                    const std::string close = ")" + out.substr(i + 2, open - i - 2) + "\"";
                    const std::size_t end = out.find(close, open);
                    if (end == std::string::npos) return out;
                    // Stops on the closing quote; the loop's own step then moves past it, still in
                    // the Code state.
                    i = end + close.size() - 1;
                } else if (c == '/' && next == '/')
                    state = State::Line, out[i] = ' ';
                else if (c == '/' && next == '*')
                    state = State::Block, out[i] = ' ';
                else if (c == '"')
                    state = State::String;
                else if (c == '\'')
                    state = State::Char;
                break;
            case State::Line:
                if (c == '\n')
                    state = State::Code;
                else
                    out[i] = ' ';
                break;
            case State::Block:
                if (c == '*' && next == '/')
                    state = State::Code, out[i] = ' ', out[i + 1] = ' ', ++i;
                else if (c != '\n')
                    out[i] = ' ';
                break;
            case State::String:
            case State::Char:
                // Skips the character after a backslash, so an escaped quote doesn't end the
                // literal.
                if (c == '\\')
                    ++i;
                else if ((state == State::String && c == '"') || (state == State::Char && c == '\''))
                    state = State::Code;
                break;
        }
    }
    return out;
}

int LineOf(const std::string& text, std::size_t offset) {
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The first group of the pattern is the key. The line is taken from the key's own position, so a
// call broken over several lines is reported where its literal stands.
void Collect(const std::string& text, const std::regex& pattern, const std::string& where,
             std::vector<KeyUse>& uses) {
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern);
         match != std::sregex_iterator(); ++match) {
        uses.push_back({(*match)[1].str(), where + ":" + std::to_string(LineOf(text, match->position(1)))});
    }
}

}  // namespace

std::vector<KeyUse> KeysInSource(const std::string& source, const std::string& where) {
    // Comments go first, so a commented-out call adds no key and a mention of SetWord in a comment
    // doesn't switch on the pair search below.
    const std::string text = WithoutComments(source);
    std::vector<KeyUse> uses;
    Collect(text, kGetWordCall, where, uses);
    // Pairs only count in code that relabels through the localization service.
    if (text.find("SetWord") != std::string::npos || text.find("TextLocalization") != std::string::npos) {
        // The pattern fits any braced name and string, which is why the file must mention one of
        // the two words before its pairs are taken for keys.
        Collect(text, kLabelKeyPair, where, uses);
    }
    return uses;
}

std::vector<KeyUse> KeysInSourceTree(const std::vector<std::filesystem::path>& roots,
                                     const std::filesystem::path& base) {
    std::vector<KeyUse> uses;
    for (const std::filesystem::path& root : roots) {
        std::error_code error;
        // A root that is missing or isn't a folder is passed over without a report. An error
        // during the walk likewise ends that root alone, and the keys found so far are kept.
        if (!std::filesystem::is_directory(root, error)) continue;
        auto entry = std::filesystem::recursive_directory_iterator(
            root, std::filesystem::directory_options::follow_directory_symlink, error);
        for (; entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
            if (error) break;
            if (entry->is_directory() && IsSkippedFolder(entry->path())) {
                // Without this call, continue would skip the folder's own entry but still descend
                // into it.
                entry.disable_recursion_pending();
                continue;
            }
            const std::filesystem::path& file = entry->path();
            const std::string extension = file.extension().string();
            if (!entry->is_regular_file() || (extension != ".cpp" && extension != ".h") ||
                IsTestSource(file)) {
                continue;
            }
            // Works on the path text alone, so the roots and the base must both be absolute or
            // both relative; otherwise the result is empty.
            const std::string where = file.lexically_relative(base).generic_string();
            for (KeyUse& use : KeysInSource(ReadText(file), where)) uses.push_back(std::move(use));
        }
    }
    return uses;
}

std::vector<KeyUse> KeysInList(const std::filesystem::path& file) {
    std::vector<KeyUse> uses;
    std::istringstream lines(ReadText(file));
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank lines and # lines are skipped, so the number matches the line in
        // the file.
        ++number;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        uses.push_back({line, file.filename().string() + ":" + std::to_string(number)});
    }
    return uses;
}

CheckReport CheckTables(const std::filesystem::path& tableFolder, const std::vector<KeyUse>& uses) {
    CheckReport report;
    std::set<std::string> seen;
    for (const KeyUse& use : uses) seen.insert(use.key);
    // Counts distinct keys: three uses of two keys make 2.
    report.keysChecked = seen.size();
    for (const char* suffix : kTableSuffixes) {
        const std::string name = std::string("LangString_") + suffix + ".xml";
        const ui::StringTableFile file = ui::StringTableReader::Read(tableFolder / name);
        if (!file.Loaded()) {
            // An unreadable table is noted once and left, instead of listing every key as missing
            // from it.
            report.unreadableTables.push_back(name + ": " + file.detail);
            continue;
        }
        // Starts afresh for each table. A key used five times and absent from two tables gives two
        // entries, each showing its first use.
        std::set<std::string> reported;
        for (const KeyUse& use : uses) {
            if (!file.table.contains(use.key) && reported.insert(use.key).second)
                report.missing.push_back({name, use});
        }
    }
    return report;
}

}  // namespace tw::tools
