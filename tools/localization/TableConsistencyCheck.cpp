/*
 * Compares each translated string table with the English one and gathers what disagrees.
 * CheckConsistency loads English first, since nothing can be compared without it, then takes the
 * translations in turn: a key held by both tables goes to CheckText, and a key held by one alone
 * is reported directly. CheckText appends to the one report passed through, putting faults in
 * problems and over-wide texts in lengthWarnings, which do not fail the check. The same
 * placeholder and tag patterns serve for comparing texts and for measuring them.
 */
#include "tools/localization/TableConsistencyCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "platform/text/Utf8.h"
#include "ui/StringTableReader.h"

namespace tw::tools {
namespace {

struct Translation {
    // Completes the table's file name and is also the first half of a sameAsEnglish entry, so the
    // kept list must spell it exactly like this.
    const char* suffix;
    bool latinScript;  // Latin letters in its texts are not by themselves English
};

constexpr Translation kTranslations[] = {{"tc", false}, {"sc", false}, {"es", true},
                                         {"th", false}, {"kr", false}, {"ar", false}};

// A text wider than this many Latin letters in English is a sentence that wraps, not a button.
constexpr int kShortTextWidth = 20;
// A short text is listed when it is this much wider than its English, and by at least kMinExtra.
constexpr double kWidthRatio = 1.5;
// Both limits must be met. For English 4 wide the extra decides: 9 is needed, though 7 meets the
// ratio. For English 16 wide the ratio decides: 21 meets the extra, but 25 is needed.
constexpr int kMinExtra = 5;

const std::regex kPlaceholder(R"(\{[0-9]+\})");
// The rich-text tags the renderer draws; a value may hold a placeholder ("<color=#{1}>").
const std::regex kTag(R"(<(/?)(color|b|i)(=[^>]*)?>)");
// Takes two letters or more, so the lone x in "3 x" is not a word. Accented letters do not match
// and end the run.
const std::regex kLatinWord(R"([A-Za-z]{2,})");

std::string TableName(const std::string& suffix) { return "LangString_" + suffix + ".xml"; }

// The iterator refers to text and pattern without copying them, so both must outlive the loop. The
// matches are copied out, so a caller may pass a temporary text.
std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        found.push_back(it->str());
    return found;
}

// A set drops order and repeats, so a translation may move a placeholder or use it twice. The raw
// text is searched, so the {1} inside "<color=#{1}>" counts too.
std::set<std::string> Placeholders(const std::string& text) {
    const std::vector<std::string> found = Matches(text, kPlaceholder);
    return {found.begin(), found.end()};
}

std::string Joined(const std::set<std::string>& items) {
    std::string all;
    for (const std::string& item : items) all += (all.empty() ? "" : " ") + item;
    return all.empty() ? "none" : all;
}

// The opening tags by name, with their counts.
std::map<std::string, int> OpeningTags(const std::string& text) {
    std::map<std::string, int> tags;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kTag); it != std::sregex_iterator(); ++it) {
        // Group 1 holds the slash and is empty for an opening tag. Only the name is counted, not
        // its value; closing tags are left to NestingProblem.
        if ((*it)[1].str().empty()) ++tags[(*it)[2].str()];
    }
    return tags;
}

// Empty when every tag closes the innermost open one and none is left open; else what is wrong.
std::string NestingProblem(const std::string& text) {
    // Names of the tags open so far, innermost last. "<b><i></b></i>" stops at </b> while i is on
    // top and gives "</b> closes <i>"; only the first fault of a text is returned.
    std::vector<std::string> open;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kTag); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[2].str();
        if ((*it)[1].str().empty()) {
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            return "</" + name + "> closes " + (open.empty() ? "nothing" : "<" + open.back() + ">");
        } else {
            open.pop_back();
        }
    }
    return open.empty() ? "" : "<" + open.back() + "> is never closed";
}

// The text without placeholders, tags and the names kept as written.
std::string WithoutKept(std::string text, const KeptAsWritten& kept) {
    // Each removed part leaves a blank, so that its neighbours do not join into a false word:
    // "a{1}b" becomes "a b", not "ab".
    text = std::regex_replace(text, kPlaceholder, " ");
    text = std::regex_replace(text, kTag, " ");
    for (const std::string& name : kept.names) {
        // The search resumes at the blank just written. A name must not be empty, or it would
        // match there without end; Read drops empty ones.
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
            text.replace(at, name.size(), " ");
    }
    return text;
}

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Combining marks of Latin, Arabic and Thai, and the zero-width and direction characters from 200B
// to 200F. They add no width of their own.
bool IsMark(char32_t c) {
    return InRange(c, 0x0300, 0x036F) || InRange(c, 0x0610, 0x061A) || InRange(c, 0x064B, 0x065F) ||
           c == 0x0670 || InRange(c, 0x06D6, 0x06ED) || c == 0x0E31 || InRange(c, 0x0E34, 0x0E3A) ||
           InRange(c, 0x0E47, 0x0E4E) || InRange(c, 0x200B, 0x200F);
}

// Blocks of Chinese, Japanese and Korean characters and the full-width forms. Half-width forms,
// from FF61, are outside the ranges and count one.
bool IsWide(char32_t c) {
    return InRange(c, 0x1100, 0x11FF) || InRange(c, 0x2E80, 0xA4CF) || InRange(c, 0xAC00, 0xD7AF) ||
           InRange(c, 0xF900, 0xFAFF) || InRange(c, 0xFF00, 0xFF60) || InRange(c, 0xFFE0, 0xFFE6);
}

void CheckText(const std::string& table, const std::string& suffix, bool latinScript, const std::string& key,
               const std::string& english, const std::string& text, const KeptAsWritten& kept,
               ConsistencyReport& report) {
    // The checks below are independent, so one text can add several problems under the same key.
    auto problem = [&](std::string detail) { report.problems.push_back({table, key, std::move(detail)}); };
    if (Placeholders(text) != Placeholders(english)) {
        problem("placeholders " + Joined(Placeholders(text)) + ", English has " +
                Joined(Placeholders(english)));
    }
    if (OpeningTags(text) != OpeningTags(english)) problem("rich-text tags differ from the English text");
    if (const std::string nesting = NestingProblem(text); !nesting.empty()) problem("tags: " + nesting);

    // Kept names are taken out first, so a text made only of names, placeholders or digits has no
    // words and may equal the English without a "same" entry.
    const std::vector<std::string> words = Matches(WithoutKept(text, kept), kLatinWord);
    const bool keptSame = kept.sameAsEnglish.contains({suffix, key});
    // At most one of these two is reported. A Latin-script table is faulted only when the whole
    // text equals the English; in the others one leftover word is enough, and the first is quoted.
    if (text == english && !words.empty() && !keptSame) {
        problem("left in English: \"" + text + "\"");
    } else if (!latinScript && !words.empty() && !keptSame) {
        problem("English word \"" + words.front() + "\" in \"" + text + "\"");
    }

    const int englishWidth = DisplayWidth(english), width = DisplayWidth(text);
    if (englishWidth <= kShortTextWidth && width >= englishWidth + kMinExtra &&
        width > static_cast<int>(englishWidth * kWidthRatio)) {
        report.lengthWarnings.push_back({table, key,
                                         std::to_string(width) + " wide against " +
                                             std::to_string(englishWidth) + " in English: \"" + text + "\""});
    }
}

}  // namespace

// A file that cannot be opened gives empty lists, so nothing is excused. Lines of an unknown kind
// are skipped.
KeptAsWritten KeptAsWritten::Read(const std::filesystem::path& file) {
    KeptAsWritten kept;
    std::ifstream stream(file, std::ios::binary);
    std::string line;
    while (std::getline(stream, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "name") {
            std::string name;
            // Takes the rest of the line, since a name may hold blanks; a '#' after it would
            // become part of the name.
            std::getline(words >> std::ws, name);
            if (!name.empty()) kept.names.push_back(name);
        } else if (kind == "same") {
            std::string suffix, key;
            words >> suffix >> key;
            // A line with no key leaves it empty and adds nothing.
            if (!key.empty()) kept.sameAsEnglish.insert({suffix, key});
        }
    }
    // Longer names first, so "Google Play" goes before "Google" takes part of it.
    std::sort(kept.names.begin(), kept.names.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return kept;
}

int DisplayWidth(const std::string& value) {
    // Removed parts leave nothing here, unlike in WithoutKept, but the blanks around them still
    // count: "Used {1} {2}" is 6 wide.
    const std::string shown = std::regex_replace(std::regex_replace(value, kPlaceholder, ""), kTag, "");
    int width = 0;
    for (char32_t c : text::DecodeUtf8(shown)) width += IsMark(c) ? 0 : IsWide(c) ? 2 : 1;
    return width;
}

ConsistencyReport CheckConsistency(const std::filesystem::path& tableFolder, const KeptAsWritten& kept) {
    ConsistencyReport report;
    const ui::StringTableFile english = ui::StringTableReader::Read(tableFolder / TableName("en"));
    if (!english.Loaded()) {
        report.unreadableTables.push_back(TableName("en") + ": " + english.detail);
        return report;
    }
    for (const Translation& translation : kTranslations) {
        const std::string table = TableName(translation.suffix);
        const ui::StringTableFile file = ui::StringTableReader::Read(tableFolder / table);
        if (!file.Loaded()) {
            report.unreadableTables.push_back(table + ": " + file.detail);
            // One unreadable table fails the check but does not stop the remaining ones from being
            // compared.
            continue;
        }
        // This pass finds missing keys and checks the texts of shared ones; the pass after it
        // finds keys that English lacks. Neither alone would show that the key sets are equal.
        for (const auto& [key, englishText] : english.table) {
            const auto entry = file.table.find(key);
            if (entry == file.table.end()) {
                report.problems.push_back({table, std::string(key), "missing"});
                continue;
            }
            CheckText(table, translation.suffix, translation.latinScript, std::string(key),
                      std::string(englishText), std::string(entry->second), kept, report);
        }
        for (const auto& [key, text] : file.table) {
            if (!english.table.contains(key))
                report.problems.push_back({table, std::string(key), "not in the English table"});
        }
    }
    return report;
}

}  // namespace tw::tools
