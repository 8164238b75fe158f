/*
 * Checks the textbooks' missions listed in missions.json: each record's texts, its map, and a
 * model answer that must keep the stage's rules and win cleanly. CheckTextbookMissions makes a
 * checker for one run, which goes from the listing to each book to each mission, stopping a
 * mission at the first fault that makes later steps pointless. Problems gather in one report, and
 * counts and answer lengths in a summary for each book. DescribeTextbooks turns those summaries
 * into text.
 */
#include "tools/contentcheck/TextbookCheck.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/json/JsonParse.h"
#include "tools/contentcheck/MissionPlayer.h"
#include "tools/contentcheck/MissionProgram.h"
#include "world/LCMapDataInfo.h"

namespace tw::tools {

namespace {

using Json = nlohmann::json;
using CollectableType = world::GameMapGeneralInfo::CollectableType;

// The problem text in CheckMission says "seven languages", so a change to this list must change
// that text too.
const char* const kLanguages[] = {"zh_HK", "zh_CN", "en_US", "es_MX", "th_TH", "ko_KR", "ar_EG"};

// A file that cannot be opened gives an empty text and no error; noticing that is left to whoever
// parses the text.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Anything but an object fails, so callers can pass a null value for a missing key. The contains
// test must come first, because reading an absent key of a const object is undefined.
bool InEveryLanguage(const Json& text) {
    return text.is_object() &&
           std::all_of(std::begin(kLanguages), std::end(kLanguages), [&](const char* code) {
               return text.contains(code) && text[code].is_string() && !text[code].get<std::string>().empty();
           });
}

// Serves one run only, since Run moves the report out. The answers and the player are held by
// reference and must outlive it.
class TextbookChecker {
public:
    TextbookChecker(const std::filesystem::path& folderValue, const AnswerBook& answersValue,
                    MissionPlayer& playerValue)
        : folder(folderValue), answers(answersValue), player(playerValue) {}

    TextbookReport Run() {
        const auto listing = tw::json::Parse(FileText(folder / "missions.json"));
        if (!listing.Ok() || !listing.Value().is_object() || listing.Value().empty()) {
            report.problems.push_back((folder / "missions.json").string() +
                                      ": is not a JSON object of the books' missions");
            return std::move(report);
        }
        for (const auto& [book, missions] : listing.Value().items()) {
            CheckBook(book, missions);
        }
        return std::move(report);
    }

private:
    // The summary is added even for a book without missions, so the book still shows in the totals
    // with zeros.
    void CheckBook(const std::string& book, const Json& missions) {
        TextbookSummary summary{book, 0, 0, 0, 0};
        if (!missions.is_array() || missions.empty()) {
            report.problems.push_back("textbook " + book + ": has no missions");
        } else {
            for (size_t index = 0; index < missions.size(); ++index) {
                CheckMission(book, missions[index], static_cast<int>(index) + 1, summary);
            }
        }
        report.books.push_back(summary);
    }

    // The mission is counted before any check and counted as won only at the very end. Missing
    // texts are reported but do not stop the mission from being played and won.
    void CheckMission(const std::string& book, const Json& record, int order, TextbookSummary& summary) {
        ++summary.missions;
        const std::string uuid = record.is_object() ? record.value("uuid", std::string()) : std::string();
        const std::string where =
            "textbook " + book + " mission " + (uuid.empty() ? std::to_string(order) : uuid);
        const auto problem = [&](const std::string& what) { report.problems.push_back(where + ": " + what); };
        // The empty uuid is tested first: a record that is not an object has none, so the value
        // calls, which would throw on it, are not reached.
        if (uuid.empty() || record.value("order", 0) != order || record.value("noOfPlayers", 0) != 1) {
            problem("needs a uuid, the order " + std::to_string(order) + " and one player");
            return;
        }
        const Json info = record.value("info", Json::object());
        const Json pictured = info.value("imagesAndText", Json::array());
        // The test for an empty list guards the read of its first entry, the only one whose
        // caption is checked.
        if (!InEveryLanguage(info.value("objective", Json())) || !pictured.is_array() || pictured.empty() ||
            !InEveryLanguage(pictured[0].value("text", Json()))) {
            problem("needs an objective and a caption in all seven languages");
        }
        auto map = world::LCMapDataInfo::FromJsonText(FileText(folder / "missions" / (uuid + ".json")));
        if (!map.Ok()) {
            problem("the map does not read: " + map.Message());
            return;
        }
        if (const tw::Status playable = map.Value().CheckPlayable(); !playable.Ok()) {
            problem("the map cannot be played: " + playable.Message());
            return;
        }
        if (map.Value().GetPlayerStartPosList().size() != 1 ||
            map.Value().GetCollectableCountByType(CollectableType::MagicBox) > 0) {
            // The whole class plays the same stage as the page shows it: no shuffled boxes.
            problem("a textbook mission's map has one player and no magic boxes");
            return;
        }
        // Answers are keyed by the map's path relative to the textbook folder, with forward
        // slashes.
        const auto found = answers.find("missions/" + uuid + ".json");
        const auto presets = ReadPresets(map.Value().GetPresetCommands());
        // When the presets do not read and the answer is missing as well, only the presets are
        // reported.
        if (found == answers.end() || !presets.Ok()) {
            problem(presets.Ok() ? "has no model answer" : presets.Message());
            return;
        }
        const auto answer = ReadAnswer(found->second);
        if (!answer.Ok()) {
            problem(answer.Message());
            return;
        }
        const std::vector<std::string> broken =
            CheckWithinPaletteAndLimits(map.Value(), presets.Value(), answer.Value());
        for (const std::string& rule : broken) {
            problem("the model answer " + rule);
        }
        // Played even when rules are broken, so that both kinds of fault show up in one run.
        const PlayOutcome outcome = player.Play(map.Value(), found->second, {});
        // Failed moves are not in the message, so "3 stars, 5 of 5 crystals" there can mean a path
        // with a failed move.
        if (!outcome.Won() || outcome.stars != 3 || outcome.crystals != map.Value().GetGoodCrystalCount() ||
            outcome.failedMoves > 0) {
            problem("the model answer does not win with three stars and every crystal on a clean path (" +
                    std::to_string(outcome.stars) + " stars, " + std::to_string(outcome.crystals) + " of " +
                    std::to_string(map.Value().GetGoodCrystalCount()) + " crystals)");
            return;
        }
        if (!broken.empty()) {
            return;
        }
        // Only the main panel is measured; a call in it counts as one block, however long the
        // function is.
        const int length = CountBlocks(answer.Value().main);
        // The shortest length starts at 0, which a plain minimum would never leave, so the first
        // win sets it. Answers of 6, 4 and 9 blocks give 4 and 9. The win must be counted after
        // this line.
        summary.shortestAnswer = summary.won == 0 ? length : std::min(summary.shortestAnswer, length);
        summary.longestAnswer = std::max(summary.longestAnswer, length);
        ++summary.won;
    }

    std::filesystem::path folder;
    const AnswerBook& answers;
    MissionPlayer& player;
    TextbookReport report;
};

}  // namespace

TextbookReport CheckTextbookMissions(const std::filesystem::path& folder, const AnswerBook& answers,
                                     MissionPlayer& player) {
    return TextbookChecker(folder, answers, player).Run();
}

std::string DescribeTextbooks(const TextbookReport& report) {
    std::ostringstream text;
    int missions = 0;
    int won = 0;
    for (const TextbookSummary& book : report.books) {
        missions += book.missions;
        won += book.won;
        text << "textbook " << book.book << ": " << book.missions << " missions, " << book.won
             << " won by their model answers";
        // Without a win the lengths are still 0 and would read as a real range.
        if (book.won > 0) {
            text << ", answers of " << book.shortestAnswer << " to " << book.longestAnswer << " blocks";
        }
        text << "\n";
    }
    text << "textbooks: " << report.books.size() << " books, " << won << " of " << missions
         << " missions won\n";
    return text.str();
}

}  // namespace tw::tools
