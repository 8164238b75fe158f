// The check of the classroom textbooks' missions (data/classroom/textbooks): every mission each
// book lists reads, has its map and model answer, keeps its palette and limits, and is won by its
// model answer with every crystal and three stars; each book is summed up in one line. The maps
// are read from the textbook folder, not from an installed content; runs inside an engine (the
// player's stage is a scene object); main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/contentcheck/ContentCheck.h"

namespace tw::tools {

class MissionPlayer;

struct TextbookSummary {
    std::string book;
    int missions = 0;
    int won = 0;
    int shortestAnswer = 0;  // main-panel blocks of the model answers
    int longestAnswer = 0;
};

struct TextbookReport {
    std::vector<std::string> problems;  // one line each, naming the book and the mission
    std::vector<TextbookSummary> books;
    bool Passed() const { return problems.empty(); }
};

// `folder` holds missions.json ({"<book>": [{uuid, order, noOfPlayers, info}, ...]}) and
// missions/<uuid>.json; the answers are found as "missions/<uuid>.json".
TextbookReport CheckTextbookMissions(const std::filesystem::path& folder, const AnswerBook& answers,
                                     MissionPlayer& player);

// One line a book, then the total.
std::string DescribeTextbooks(const TextbookReport& report);

}  // namespace tw::tools
