/*
 * Turns a request into a finished play and its JSON report. ReadPlayRequest resolves the map and
 * answer, inline or from files; PlayMap then converts the answer to preset blocks, checks the map,
 * and only after that builds an engine and scene. The blocks go into the editor's panels, the run
 * button is pressed, and the engine is stepped frame by frame until an outcome is known. A
 * listener on the game's step event gathers the steps meanwhile. Refusals come back as a failed
 * Result at the stage that finds them.
 */
#include "tools/playmap/PlayMap.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "commands/testing/TestProgram.h"
#include "core/GameConfig.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SharedReads.h"
#include "session/HeadlessGameSceneManager.h"
#include "session/LCStageResult.h"
#include "session/SingleModeCodingGameManager.h"
#include "session/SingleModeGameScene.h"
#include "world/LCMapDataInfo.h"
#include "world/character/PlayerCtrlBase.h"
#include "world/stage/LCStageMapManager.h"

namespace tw::tools {

namespace {

using json = nlohmann::json;
using Actions = commands::CommandDetails::CommandActions;
using Situation = world::GameMapGeneralInfo::PlayerActionSituation;
using Game = session::SingleModeCodingGameManager;

// The enum value is the index, so the list must keep the enum's order. A value past the end gives
// "Unknown" instead of a read outside the array.
const char* SituationName(Situation situation) {
    static constexpr const char* names[] = {
        "Forward",           "FallToWater", "FallToGround", "HitWall",         "RotateLeft",
        "RotateRight",       "JumpUp",      "JumpDown",     "JumpToSameLevel", "CollectGoodCrystal",
        "CollectBadCrystal", "Idle"};
    const auto index = static_cast<std::size_t>(situation);
    return index < std::size(names) ? names[index] : "Unknown";
}

tw::Result<json> ReadJsonFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return tw::Status::Io("cannot read " + path.string());
    std::stringstream text;
    text << file.rdbuf();
    // With exceptions turned off, bad text gives a discarded value, which the next line turns into
    // an error.
    json value = json::parse(text.str(), nullptr, false);
    if (value.is_discarded()) return tw::Status::Invalid(path.string() + " is not JSON");
    return value;
}

// A string is taken as a file path and any other value as the content itself. A program's text
// therefore cannot stand as a bare string; it has to be inside an object, under its panel's name.
tw::Result<json> ReadMember(const json& line, const char* name, const std::filesystem::path& base) {
    if (!line.contains(name)) return tw::Status::Invalid(std::string("the request has no \"") + name + "\"");
    const json& value = line[name];
    if (value.is_string()) {
        const std::filesystem::path path(value.get<std::string>());
        return ReadJsonFile(path.is_absolute() ? path : base / path);
    }
    return value;
}

// Walks the block tree depth first and keeps the order of the children: each block becomes an
// object with its action number as "type", and a block that can hold others carries them under
// "commands", built by the same function.
json BlocksToPresets(const commands::CommandStructureBase& parent) {
    json items = json::array();
    const auto& children = parent.GetCommandStructureChildList();
    items.get_ref<json::array_t&>().reserve(children.size());
    for (const commands::CommandStructureBase* child : children) {
        const commands::CommandBlockStructure& block = *child->AsBlock();
        const Actions action = block.GetCommandAction();
        json item = json::object();
        item["type"] = static_cast<int>(action);
        // Marks a placed call, also when it stands inside a function's own panel. The entries with
        // false, which carry the function bodies, are added by AnswerToPresets.
        if (action == Actions::FunctionOne || action == Actions::FunctionTwo) item["inMain"] = true;
        if (action == Actions::Loop)
            item["count"] = block.GetIsCurrentlyLoopInfinitely() ? 999 : block.GetLoopCount();
        if (action == Actions::If) {
            // The first condition offered is the one chosen.
            json offered = json::array();
            // Writes one entry for each condition from 1 to 4, with "isShow" true just at the
            // block's own. A block whose type is 3 gives false, false, true, false.
            for (int condition = 1; condition <= 4; ++condition) {
                offered.push_back({{"isShow", condition == static_cast<int>(block.GetCurrentIfType())}});
            }
            item["condition"] = offered;
        }
        if (block.IsWithChildStructure()) item["commands"] = BlocksToPresets(block);
        items.push_back(std::move(item));
    }
    return items;
}

// An ordered object with room for its members: growing it copies each member (its key is const, so
// nothing is moved), the steps' whole list too.
nlohmann::ordered_json ObjectOfRoomFor(std::size_t members) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object.get_ref<nlohmann::ordered_json::object_t&>().reserve(members);
    return object;
}

}  // namespace

// An array is taken to be presets already and is passed on unchecked; the editor decides later
// whether it fits. For {"main": "Fn1 Fwd", "functionOne": "Fwd Fwd"} the result has three entries:
// the Fn1 call with inMain true, the Fwd, and a second Fn1 entry with inMain false that holds the
// two Fwd blocks.
tw::Result<json> AnswerToPresets(const json& answer) {
    if (answer.is_array()) return answer;
    if (!answer.is_object())
        return tw::Status::Invalid("the answer is neither panels' texts nor a preset array");
    // Each panel under its long or its short name (the model answers' "fn1").
    const auto text = [&](const char* panel, const char* shortName) {
        // The long name wins when both hold text. A panel that is missing, or is not a string,
        // reads as empty.
        for (const char* name : {panel, shortName}) {
            if (answer.contains(name) && answer[name].is_string()) return answer[name].get<std::string>();
        }
        return std::string();
    };
    // Exceptions thrown while the text is parsed or converted end here as a status, so callers
    // have one kind of failure to handle.
    try {
        commands::testing::TestProgram program(text("main", "main"), text("functionOne", "fn1"),
                                               text("functionTwo", "fn2"));
        json presets = BlocksToPresets(program.Root(commands::testing::Panel::MainPanel));
        // A function's blocks: the body of a call that is not placed in the main panel.
        const std::pair<Actions, commands::testing::Panel> functions[] = {
            {Actions::FunctionOne, commands::testing::Panel::FunctionOne},
            {Actions::FunctionTwo, commands::testing::Panel::FunctionTwo}};
        for (const auto& [call, panel] : functions) {
            json body = BlocksToPresets(program.Root(panel));
            // An empty function adds no entry, so a program that uses only the main panel yields
            // just its own blocks.
            if (!body.empty()) {
                presets.push_back(
                    {{"type", static_cast<int>(call)}, {"inMain", false}, {"commands", std::move(body)}});
            }
        }
        return presets;
    } catch (const std::exception& error) {
        return tw::Status::Invalid(std::string("the answer is not a program: ") + error.what());
    }
}

// The map and answer are required, and the map is resolved first, so its error is the one reported
// when both are bad. A speed, seed or maxSeconds of the wrong type is ignored and the default
// stays; a negative seed is one such case. A bad step is refused instead.
tw::Result<PlayRequest> ReadPlayRequest(const json& line, const std::filesystem::path& base) {
    if (!line.is_object()) return tw::Status::Invalid("a request is a JSON object");
    PlayRequest request;
    tw::Result<json> map = ReadMember(line, "map", base);
    if (!map.Ok()) return map.GetStatus();
    tw::Result<json> answer = ReadMember(line, "answer", base);
    if (!answer.Ok()) return answer.GetStatus();
    request.map = std::move(map.Value());
    request.answer = std::move(answer.Value());
    if (line.contains("speed") && line["speed"].is_number_integer()) request.speedLevel = line["speed"];
    if (line.contains("seed") && line["seed"].is_number_unsigned()) request.randomSeed = line["seed"];
    if (line.contains("maxSeconds") && line["maxSeconds"].is_number())
        request.maxSeconds = line["maxSeconds"];
    if (line.contains("step")) {
        // A step that is not a number becomes 0, which the range test below refuses.
        const double step = line["step"].is_number() ? line["step"].get<double>() : 0;
        // Written as a negated range so that NaN is refused too. Ten frames a second, a step of
        // 0.1, is the slowest clock accepted.
        if (!(step > 0 && step <= 0.1))
            return tw::Status::Invalid("\"step\" is seconds a frame, above 0 and at most 0.1");
        request.fixedStep = step;
    }
    return request;
}

tw::Result<nlohmann::ordered_json> PlayMap(const PlayRequest& request, const PlayEnvironment& environment) {
    tw::Result<json> presets = AnswerToPresets(request.answer);
    if (!presets.Ok()) return presets.GetStatus();
    if (!request.map.is_object()) return tw::Status::Invalid("the map is not a JSON object");
    // The map is copied only to leave its preset blocks out.
    std::optional<json> withoutPresets;
    if (request.map.contains("presetCommand")) {
        withoutPresets = request.map;
        withoutPresets->erase("presetCommand");
    }
    tw::Result<world::LCMapDataInfo> map =
        world::LCMapDataInfo::FromJson(withoutPresets ? *withoutPresets : request.map);
    if (!map.Ok()) return tw::Status::Invalid("the map does not read: " + map.Message());
    // Tested before the engine is made, so an unplayable map costs no scene.
    if (const tw::Status playable = map.Value().CheckPlayable(); !playable.Ok()) {
        return tw::Status::Invalid("no game can be played on this map: " + playable.Message());
    }

    engine::Engine::Options options;
    options.folders.shipped = environment.shipped;
    options.fixedStep = request.fixedStep;
    options.shared = environment.shared;
    // A local, so each play has its own engine. It is declared ahead of the scene and the
    // listeners' variables, and so is destroyed after them.
    engine::Engine engine(options);
    core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::LearningCenter);
    session::SingleModeGameScene scene = session::SingleModeGameScene::Build();
    auto& sceneManager =
        engine::GameObject::Create("SceneManager").AddComponent<session::HeadlessGameSceneManager>();
    // The scene manager shares the result object that the report is read from below.
    sceneManager.stageResult = scene.result;
    Game& game = *scene.game.Get();
    sceneManager.Attach(game);
    // Set before InitWithMap, so that random choices from the map's setup onwards follow the
    // request's seed.
    scene.stage.stage.Get()->SetRandomSeed(request.randomSeed);
    engine.Step();
    game.SetAnimSpeed(request.speedLevel);
    game.InitWithMap(map.Value());
    engine.RunFrames(2);
    editor::LCCommandManager& editor = *scene.editor.editor.Get();
    // The panels are emptied first, so that what runs is the answer's program alone.
    editor.RemoveAllCommandsFromAllPanel(true);
    engine.Step();
    if (const tw::Status placed = editor.AddPresetCommands(&presets.Value()); !placed.Ok()) {
        return tw::Status::Invalid("the program does not fit the editor: " + placed.Message());
    }
    engine.Step();

    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    // Added before the run button is pressed, so the first step is not missed. The listener writes
    // to a local by reference, so no step may be raised after this function returns.
    game.stepEvent.AddListener([&](const Game::StepReport& step) {
        nlohmann::ordered_json entry = ObjectOfRoomFor(4);
        entry["command"] = commands::testing::ActionName(step.command);
        // Left out for steps that have no situation, such as a loop or a function call.
        if (step.situation) entry["situation"] = SituationName(*step.situation);
        const world::Position& cell = step.state.position;
        entry["cell"] = {cell.x, cell.y, cell.z};
        entry["facing"] = world::GameMapGeneralInfo::DirectionName(step.state.direction);
        steps.push_back(std::move(entry));
    });
    bool finished = false;
    game.gameFinishedEvent.AddListener([&] { finished = true; });
    // The setup frames have already moved the clock; measuring from here makes maxSeconds cover
    // the run alone.
    const double start = engine.GetTime().GameTime();
    game.OnRunCommandBtnClick();
    std::string outcome;
    // The order of the tests matters. A win is looked for first; a run that has ended without one
    // is a reset; a run still on but out of blocks has run out. Once the game counts as finished,
    // both middle tests are skipped and stepping goes on until the finish event arrives. The time
    // limit ends a program that would loop forever: 600 seconds at 30 frames a second is about
    // 18,000 steps.
    while (outcome.empty()) {
        engine.Step();
        if (finished) {
            outcome = "won";
        } else if (!game.GetIsRunningInControlPlayersCommands() && !game.GetIsGameFinished()) {
            outcome = "reset";
        } else if (game.GetHasRunOutOfCommands() && !game.GetIsGameFinished()) {
            outcome = "ranOut";
        } else if (engine.GetTime().GameTime() - start > request.maxSeconds) {
            outcome = "stopped";
        }
    }
    // Read before the stop below, so the figures are those at the moment the outcome was decided,
    // whatever stopping changes.
    session::LCStageResult& result = *scene.result.Get();
    const int crystals = result.GetTotalStars();
    const int stars = result.GetResultStarCount();
    const double seconds = result.GetTimeSpentSeconds();
    // A program that ran out or ran too long is stopped as the stop button would, saving its attempt.
    if (outcome == "ranOut" || outcome == "stopped") game.OnStopCommandBtnClick();

    nlohmann::ordered_json report = ObjectOfRoomFor(7);
    report["outcome"] = outcome;
    report["steps"] = std::move(steps);
    report["crystals"] = crystals;
    report["totalCrystals"] = result.GetTotalStarsInMap();
    report["stars"] = stars;
    // Rounded to milliseconds: 1.23456 becomes 1234.56, then 1235, then 1.235.
    report["gameTime"] = std::round(seconds * 1000) / 1000;
    // Counted after the stop, so that the attempt it saves is included.
    report["attempts"] = editor.GetEntireGameResult().trialsList.size();
    return report;
}

}  // namespace tw::tools
