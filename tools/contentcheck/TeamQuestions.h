// The check of the questions a team plays together, on one shared device or in a room: each map
// reads and has one start and end per player, each player's model answer keeps the editor's
// palette and limits, and the answers played together by the shared-device game itself (its
// lock-step turns, count-ins and arrivals) bring every player to its end point and win. The
// answers handed round to other seats win nothing and bring no one home: each path needs its own
// program. Prints a summary line a question. Each play runs in an engine of its own; main thread only.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "tools/contentcheck/MissionPlayer.h"

namespace tw::tools {

struct TeamQuestion {
    int id = 0;        // the room question's id
    std::string uuid;  // the shared-device question's id
    std::string name;
    int players = 0;                   // 2 or 4
    std::string difficulty;            // "easy", "intermediate" or "hard"
    std::string file;                  // the map's file name
    std::filesystem::path map;         // the index's map folder and the file name
    std::vector<ModelAnswer> answers;  // one a player, in seat order
    std::string book;                  // a textbook's team mission: its book; else empty
};

// Reads {"mapFolder": folder from the index's own, "questions": [{id, uuid, name, players,
// difficulty, file, answers: [{main, fn1, fn2}], book}]}.
tw::Result<std::vector<TeamQuestion>> ReadTeamQuestions(const std::filesystem::path& index);

// How the answers played on the shared-device game.
struct TeamPlay {
    bool won = false;
    int arrived = 0;  // the most players at their end points at once
    int turns = 0;
    double seconds = 0;   // game time from the last Ready to the end of the run
    std::string problem;  // a program the editor refused, a run that never ended
};

// Plays `answers` (seat order) on the map through the shared-device game, at speed 1 on the fixed
// clock, in a fresh engine over `shipped` (the game's models and block pictures).
TeamPlay PlayTogether(const std::filesystem::path& shipped, const nlohmann::json& map,
                      const std::vector<ModelAnswer>& answers);

struct TeamReport {
    std::vector<std::string> problems;  // naming the question
    std::vector<std::string> summary;   // one line a question
    bool Passed() const { return problems.empty(); }
};

// Checks every question of the index.
TeamReport CheckTeamQuestions(const std::filesystem::path& index, const std::filesystem::path& shipped);

}  // namespace tw::tools
