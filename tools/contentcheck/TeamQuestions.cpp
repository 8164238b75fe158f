/*
 * Checks an index of team questions by playing each question's model answers in the classroom game
 * itself. CheckTeamQuestions reads the whole index first, then hands each question to
 * CheckQuestion, which tests the map and the answers on paper before it starts a play.
 * PlayTogether runs once with the answers in seat order and once more for each way of handing them
 * round, building a new engine and scratch folder every time. Faults and summary lines gather in
 * one TeamReport that is passed down by reference. Within a play the order matters: join, wait for
 * planning, place the programs, press Ready, then step until the run ends.
 */
#include "tools/contentcheck/TeamQuestions.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "classroom/game/ClassroomCodingGameManager.h"
#include "classroom/game/ClassroomGameScene.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "editor/ClassroomCommandManager.h"
#include "editor/ClassroomCommandUIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tools/contentcheck/MissionProgram.h"
#include "tools/playmap/PlayMap.h"
#include "world/LCMapDataInfo.h"

namespace tw::tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Game time a stage may take to let everyone join, and a run to end, before it counts as stuck.
constexpr double kJoinSeconds = 30;
// Printed through a cast to int when a run times out, so a fraction would be lost from the
// message.
constexpr double kRunSeconds = 300;

// Uses the same three panel keys as an answer in the index; AnswerToPresets takes the object from
// here.
json AnswerJson(const ModelAnswer& answer) {
    return {{"main", answer.main}, {"fn1", answer.functionOne}, {"fn2", answer.functionTwo}};
}

// A fresh data folder a play, removed with it.
struct ScratchFolder {
    // The process id keeps runs at the same time apart and the counter keeps the plays of one run
    // apart: the third play of process 812 gets "tw-teamcheck-812-3".
    ScratchFolder() {
        static int plays = 0;
        path = fs::temp_directory_path() /
               ("tw-teamcheck-" + std::to_string(::getpid()) + "-" + std::to_string(++plays));
        // Process ids are reused, so a folder left by an earlier run may have this name. It is
        // only cleared here, not created.
        fs::remove_all(path);
    }
    // The error_code overload is used because an exception leaving a destructor would end the
    // program.
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // A copy would remove the folder while the other object still names it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    fs::path path;
};

// Steps the engine until the condition holds or the game time is used up. The condition is tested
// before the clock, so one that already holds costs no step, and one that comes true in the very
// step that reaches the limit still counts.
template <class Condition>
bool RunUntil(engine::Engine& engine, double seconds, Condition condition) {
    const double end = engine.GetTime().GameTime() + seconds;
    while (!condition()) {
        if (engine.GetTime().GameTime() >= end) return false;
        engine.Step();
    }
    return true;
}

std::string Where(const TeamQuestion& question) {
    return "team question " + std::to_string(question.id) + " (" + question.file + ")";
}

// The answers moved on by `shift` seats: seat i plays the answer of seat i + shift.
std::vector<ModelAnswer> HandedRound(const std::vector<ModelAnswer>& answers, std::size_t shift) {
    // With answers A B C D, a shift of 1 gives B C D A. A shift of 0, or of the number of seats,
    // gives the original order back.
    std::vector<ModelAnswer> moved;
    for (std::size_t seat = 0; seat < answers.size(); ++seat)
        moved.push_back(answers[(seat + shift) % answers.size()]);
    return moved;
}

// Adds up all three panels. A text that does not read counts as 0, but CheckQuestion calls this
// only after every answer has read well.
int Blocks(const ModelAnswer& answer) {
    const auto panels = ReadAnswer(answer);
    if (!panels.Ok()) return 0;
    return CountBlocks(panels.Value().main) + CountBlocks(panels.Value().functionOne) +
           CountBlocks(panels.Value().functionTwo);
}

// Faults that leave nothing sensible to play (map, player count, unreadable answer, failed play)
// end the check at once and leave no summary line. A broken palette rule or a lost game is noted
// and the check goes on.
void CheckQuestion(const TeamQuestion& question, const fs::path& shipped, TeamReport& report) {
    const std::string where = Where(question);
    const auto problem = [&](const std::string& what) { report.problems.push_back(where + ": " + what); };
    json mapJson;
    {
        // With exceptions turned off, a missing file or bad JSON gives a discarded value, which
        // becomes an ordinary problem below.
        std::ifstream in(question.map);
        mapJson = json::parse(in, nullptr, false);
    }
    tw::Result<world::LCMapDataInfo> map =
        mapJson.is_discarded() ? tw::Status::Invalid("not JSON") : world::LCMapDataInfo::FromJson(mapJson);
    if (!map.Ok()) return problem("the map does not read: " + map.Message());
    const int starts = static_cast<int>(map.Value().GetPlayerStartPosList().size());
    if (starts != question.players || static_cast<int>(question.answers.size()) != question.players) {
        return problem(std::to_string(question.players) + " players, but " + std::to_string(starts) +
                       " starts and " + std::to_string(question.answers.size()) + " model answers");
    }
    for (std::size_t seat = 0; seat < question.answers.size(); ++seat) {
        const auto answer = ReadAnswer(question.answers[seat]);
        if (!answer.Ok()) return problem("player " + std::to_string(seat + 1) + ": " + answer.Message());
        // The empty StagePresets means no preset blocks and no function-panel limits are held
        // against the answer. Each seat is checked by itself, so a palette count of 3 allows every
        // player 3.
        for (const std::string& broken :
             CheckWithinPaletteAndLimits(map.Value(), StagePresets{}, answer.Value()))
            problem("player " + std::to_string(seat + 1) + "'s model answer " + broken);
    }

    const TeamPlay together = PlayTogether(shipped, mapJson, question.answers);
    if (!together.problem.empty()) return problem(together.problem);
    if (!together.won || together.arrived != question.players) {
        problem("the model answers played together do not win (" + std::to_string(together.arrived) + " of " +
                std::to_string(question.players) + " players arrived)");
    }
    // Shift 0 is the play just made, so two players need one more play and four need three. Only
    // these rotations are tried, not every possible exchange of seats.
    for (std::size_t shift = 1; shift < question.answers.size(); ++shift) {
        const TeamPlay swapped = PlayTogether(shipped, mapJson, HandedRound(question.answers, shift));
        // One arrival is enough to fail. If both seats have "Fwd Fwd" on two straight lanes,
        // handing round changes nothing and both players arrive again.
        if (swapped.won || swapped.arrived > 0) {
            problem("the answers handed round by " + std::to_string(shift) + " seat(s) bring " +
                    std::to_string(swapped.arrived) +
                    " player(s) home: a path does not need its own program");
        }
    }

    std::ostringstream line;
    line << question.id << " " << question.uuid << " \"" << question.name << "\": " << question.players
         << " players, " << question.difficulty << ", blocks";
    for (const ModelAnswer& answer : question.answers) line << " " << Blocks(answer);
    char seconds[32];
    // Formatted apart so that one decimal is shown without changing the stream's own number
    // format.
    std::snprintf(seconds, sizeof seconds, "%.1f", together.seconds);
    line << (together.won ? ", won together in " : ", not won in ") << together.turns << " turns (" << seconds
         << " s)";
    report.summary.push_back(line.str());
}

}  // namespace

// The first bad entry refuses the whole index, including the questions already read, so the caller
// reports one problem and plays nothing.
tw::Result<std::vector<TeamQuestion>> ReadTeamQuestions(const fs::path& index) {
    std::ifstream in(index);
    if (!in) return tw::Status::Invalid("cannot read " + index.string());
    const json all = json::parse(in, nullptr, false);
    if (all.is_discarded() || !all.contains("questions") || !all["questions"].is_array())
        return tw::Status::Invalid(index.string() + ": expected {\"questions\": [...]}");
    if (all.contains("mapFolder") && !all["mapFolder"].is_string())
        return tw::Status::Invalid(index.string() + ": \"mapFolder\" is a folder's name");
    const std::string mapFolder = all.value("mapFolder", std::string("."));
    std::vector<TeamQuestion> questions;
    for (const json& item : all["questions"]) {
        // A missing key and a value that is not text both become an empty string. The test below
        // refuses that for uuid and file; name, difficulty and book may stay empty.
        const auto text = [&](const char* key) {
            return item.contains(key) && item[key].is_string() ? item[key].get<std::string>() : std::string();
        };
        TeamQuestion question;
        question.id = item.value("id", 0);
        question.uuid = text("uuid");
        question.name = text("name");
        question.players = item.value("players", 0);
        question.difficulty = text("difficulty");
        question.file = text("file");
        question.book = text("book");
        // The defaults of 0 for id and players make a missing number fail here too.
        if (question.id <= 0 || question.uuid.empty() || question.file.empty() ||
            (question.players != 2 && question.players != 4) || !item.contains("answers") ||
            !item["answers"].is_array()) {
            return tw::Status::Invalid(index.string() + ": question " + item.dump() +
                                       " needs an id, a uuid, a file, 2 or 4 players and answers");
        }
        if (question.file.find('/') != std::string::npos || question.file.find('\\') != std::string::npos)
            return tw::Status::Invalid(index.string() + ": a map file is named without a folder");
        for (const json& answer : item["answers"]) {
            if (!answer.is_object()) return tw::Status::Invalid(index.string() + ": an answer is an object");
            const auto panel = [&](const char* key) {
                return answer.contains(key) && answer[key].is_string() ? answer[key].get<std::string>()
                                                                       : std::string();
            };
            question.answers.push_back({panel("main"), panel("fn1"), panel("fn2")});
        }
        // With "questions/index.json", a mapFolder of "maps" and the file "a.json" this is
        // "questions/maps/a.json". An absolute mapFolder would replace the index's folder, as the
        // path operator does.
        question.map = index.parent_path() / mapFolder / question.file;
        questions.push_back(std::move(question));
    }
    return questions;
}

// On any failure `problem` is filled and `won` stays false, so callers must look at `problem`
// before they judge the result.
TeamPlay PlayTogether(const fs::path& shipped, const json& mapJson, const std::vector<ModelAnswer>& answers) {
    TeamPlay play;
    tw::Result<world::LCMapDataInfo> map = world::LCMapDataInfo::FromJson(mapJson);
    if (!map.Ok()) {
        play.problem = "the map does not read: " + map.Message();
        return play;
    }
    // All texts are converted before an engine is started. The vector is complete before pointers
    // to its elements are handed to the editors, so they do not move during the play.
    std::vector<json> programs;
    for (const ModelAnswer& answer : answers) {
        tw::Result<json> presets = AnswerToPresets(AnswerJson(answer));
        if (!presets.Ok()) {
            play.problem = presets.Message();
            return play;
        }
        programs.push_back(std::move(presets.Value()));
    }

    // Declared before the engine so that it is destroyed after it: the folders go only once the
    // engine that was given them is gone.
    const ScratchFolder scratch;
    engine::Engine::Options options;
    options.folders.persistentData = scratch.path / "data";
    options.folders.temporary = scratch.path / "tmp";
    options.folders.shipped = shipped;
    engine::Engine engine(options);
    core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::Classroom);
    core::GameDataCtx::Current().CurrentInGameGameMode =
        core::GameDataCtx::InGameGameMode::ClassroomMultiplayer;
    classroom::ClassroomGameScene scene =
        classroom::ClassroomGameScene::Build(static_cast<int>(answers.size()));
    classroom::ClassroomCodingGameManager& game = *scene.game.Get();
    game.SetAnimSpeed(1);
    // The listener keeps a reference to `play`, which is declared before the engine and the scene
    // and so outlives both.
    game.turnEvent.AddListener(
        [&play](const classroom::ClassroomCodingGameManager::TurnReport&) { ++play.turns; });
    engine.Step();
    game.InitWithMap(map.Value());
    engine.RunFrames(2);

    const std::vector<editor::ClassroomCommandManager*> editors = game.GetClassroomEditors();
    // The loops below use the editor's index for `programs` as well, so the two counts must agree.
    if (editors.size() != answers.size()) {
        play.problem = "the game seats " + std::to_string(editors.size()) + " players";
        return play;
    }
    for (editor::ClassroomCommandManager* editor : editors) editor->JoinClassroomCollaborationGame();
    // Planning is open once every seat has joined and its stand-by object is hidden; a panel
    // without such an object counts as open.
    const bool planning = RunUntil(engine, kJoinSeconds, [&] {
        for (std::size_t seat = 0; seat < editors.size(); ++seat) {
            const engine::GameObject* standBy =
                scene.panels[seat].view.Get()->GetClassroomParts().standByObj.Get();
            if (!editors[seat]->GetIsClassroomModeJoined() ||
                (standBy != nullptr && standBy->ActiveInHierarchy()))
                return false;
        }
        return true;
    });
    if (!planning) {
        play.problem = "the players' panels never opened for planning";
        return play;
    }
    for (std::size_t seat = 0; seat < editors.size(); ++seat) {
        // Clears the panels first, so that the program placed next is all the editor holds.
        editors[seat]->RemoveAllCommandsFromAllPanel(true);
        engine.Step();
        if (const tw::Status placed = editors[seat]->AddPresetCommands(&programs[seat]); !placed.Ok()) {
            play.problem = "player " + std::to_string(seat + 1) +
                           "'s program does not fit the editor: " + placed.Message();
            return play;
        }
        editors[seat]->SetStartButton(false);
        engine.Step();
    }
    // No step runs between the clicks, so all seats press Ready at this same game time.
    const double ready = engine.GetTime().GameTime();
    for (editor::ClassroomCommandManager* editor : editors) editor->OnClassroomModeReadyBtnClick();
    const bool ended = RunUntil(engine, kRunSeconds, [&] {
        // Sampled before the first step and after each one, keeping the peak: counts of 1, 2, 0
        // leave 2.
        play.arrived = std::max(play.arrived, game.GetArrivedPlayerCount());
        return game.GetIsGameFinished() || game.GetIsTryAgainShowing();
    });
    // A run that ends in the try-again state, or runs out of time, leaves this false.
    play.won = game.GetIsGameFinished();
    play.seconds = engine.GetTime().GameTime() - ready;
    if (!ended)
        play.problem = "the run did not end within " + std::to_string(static_cast<int>(kRunSeconds)) + " s";
    return play;
}

TeamReport CheckTeamQuestions(const fs::path& index, const fs::path& shipped) {
    TeamReport report;
    const auto questions = ReadTeamQuestions(index);
    if (!questions.Ok()) {
        report.problems.push_back(questions.Message());
        return report;
    }
    for (const TeamQuestion& question : questions.Value()) CheckQuestion(question, shipped, report);
    // The shared-device game picks among the questions by player count and difficulty, so they
    // cover every kind; the textbooks' team missions, each in its book, need not.
    const bool books = std::all_of(questions.Value().begin(), questions.Value().end(),
                                   [](const TeamQuestion& q) { return !q.book.empty(); });
    // These are six kinds. One question without a book is enough to ask for all of them: an index
    // with just a two-player easy question gets five problems.
    for (int players : {2, 4}) {
        if (books) break;
        for (const char* difficulty : {"easy", "intermediate", "hard"}) {
            const bool found = std::any_of(
                questions.Value().begin(), questions.Value().end(),
                [&](const TeamQuestion& q) { return q.players == players && q.difficulty == difficulty; });
            if (!found)
                report.problems.push_back("no team question for " + std::to_string(players) + " players at " +
                                          difficulty);
        }
    }
    return report;
}

}  // namespace tw::tools
