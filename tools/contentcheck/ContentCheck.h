// The check of the shipped learning content: every mission of every program reads, is won with
// three stars by its model answer within its palette and limits, needs the idea it teaches (no
// program within the third star's block limit wins with three stars without it), is not won by
// what its stage places, fits the tutorial script that runs on its id, and can be reached by the
// unlocking rules; every text is there in all seven languages. It also sums each program up
// (missions, concepts, answer lengths) and lays its course out chapter by chapter. Runs inside an
// engine whose data folder holds the installed content; main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/LCEnum.h"
#include "platform/base/Result.h"
#include "tools/contentcheck/IdeaSearch.h"
#include "tools/contentcheck/MissionPlayer.h"

class LCLevelManager;

namespace tw::tools {

// The model answers, by the question's map file name ("questions/111/fv_1_1_1.json").
using AnswerBook = std::map<std::string, ModelAnswer>;

// Reads {"<file name>": {"main": "..", "fn1": "..", "fn2": ".."}, ...}.
tw::Result<AnswerBook> ReadAnswerBook(const std::filesystem::path& file);

// One mission as the course overview shows it.
struct MissionOverview {
    enum class Need { NoIdea, Needed, NotNeeded, Unchecked };
    std::string name;  // the map's file name without folder and extension ("fv_1_1_1")
    int id = 0;
    bool tutorial = false;
    Idea idea = Idea::Sequence;
    Need need = Need::NoIdea;
    std::string without;  // NotNeeded: a program that wins without the idea
};

struct ChapterOverview {
    int stageId = 0;
    std::string name;                      // in English
    std::vector<std::string> newConcepts;  // concepts no earlier chapter of the program used
    std::vector<MissionOverview> missions;
};

struct LevelOverview {
    int id = 0;
    std::string name;
    std::vector<ChapterOverview> chapters;
};

struct ProgramSummary {
    LCEnum::ProgramType program = LCEnum::ProgramType::Undefined;
    int levels = 0;
    int stages = 0;
    int missions = 0;
    int tutorials = 0;
    std::map<std::string, int> concepts;  // what the missions teach or use, with how many missions
    int shortestAnswer = 0;               // main-panel blocks of the model answers
    int longestAnswer = 0;
    double meanAnswer = 0.0;
    std::vector<LevelOverview> course;
};

struct ContentReport {
    std::vector<std::string> problems;  // one line each, naming the program and the mission
    std::vector<ProgramSummary> programs;
    bool Passed() const { return problems.empty(); }
};

// Checks every program that the catalogue holds a list for (a program without one is a problem),
// with the maps under the installed level-details folder. Plays every layout of a map's magic boxes.
ContentReport CheckContent(LCLevelManager& catalogue, const AnswerBook& answers, MissionPlayer& player);

// The summary as the check prints it, one program per paragraph.
std::string DescribeSummary(const ContentReport& report);

// The course of every program, chapter by chapter: the ideas taught, what is new, and for each
// mission its idea and whether it needs it.
std::string DescribeCourse(const ContentReport& report);

}  // namespace tw::tools
