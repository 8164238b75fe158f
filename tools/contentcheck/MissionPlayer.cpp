/*
 * Plays one program on a stage without pictures and reports how the run went. The text is parsed
 * first; then a stage is built, and a loop asks the interpreter for a step and the grid rules what
 * that step does from the character's current state. That state is shared: the loop writes it, and
 * the interpreter reads it back through the character when an if must be decided. Stars are rated
 * only after a win, while the stage still exists. The stage is then destroyed and one engine frame
 * run, so calls to Play must follow one another and not overlap.
 */
#include "tools/contentcheck/MissionPlayer.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <unordered_set>

#include "commands/IIfConditionEvaluator.h"
#include "commands/ResultStarConditionJson.h"
#include "commands/WholeOperation.h"
#include "commands/testing/TestProgram.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "world/CollectableItem.h"
#include "world/GameMapManagerBase.h"
#include "world/LCStarConditionManager.h"

namespace tw::tools {

namespace {

using commands::CommandStructureBase;
using commands::testing::TestProgram;
using world::GameMapGeneralInfo;
using world::Position;
using Actions = commands::CommandDetails::CommandActions;
using Situation = GameMapGeneralInfo::PlayerActionSituation;
using CollectableType = GameMapGeneralInfo::CollectableType;
using Panel = commands::CommandManagerDetails::PanelType;
using State = GameMapGeneralInfo::PlayerPositionAndDirection;

// The stage as the single-player game builds it, without pictures: crystal objects, magic boxes
// holding the crystals the caller chose, shut doors, and broken tiles that give way once left.
class HeadlessStage : public world::GameMapManagerBase {
public:
    // Nothing here is drawn or placed by position, so a cell is its own scene position.
    engine::Vec3 ConvertToGameBaseCoor(const Position& cell) const override {
        return {static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.z)};
    }
    Position ConvertToGridPosition(engine::Vec3 position) const override {
        // Rounds instead of casting, because a cast drops the fraction: 1.9999 would land in cell
        // 1 where rounding gives 2.
        return {static_cast<int32_t>(std::lround(position.x)), static_cast<int32_t>(std::lround(position.y)),
                static_cast<int32_t>(std::lround(position.z))};
    }
    void CheckCollectableTypeByPlayer(const Position& cell, CollectableCallback callback) override {
        // The callback runs before this returns, so a caller may read what it captured straight
        // after the call.
        callback(CheckCollectableTypeImmediate(cell));
    }

    void Build(const world::LCMapDataInfo& map, const std::vector<bool>& goodBoxes) {
        InitMap(map);
        size_t box = 0;
        for (const auto& [cell, type] : map.GetCollectablePosTypeDict()) {
            if (type == CollectableType::GoodCrystal || type == CollectableType::BadCrystal) {
                Place(cell, type);
            } else if (type == CollectableType::MagicBox) {
                // Boxes are numbered in the order the table is walked, and a box past the end of
                // goodBoxes counts as bad. With goodBoxes = {true} and two boxes, the first holds
                // a good crystal and the second a bad one.
                const bool good = box < goodBoxes.size() && goodBoxes[box];
                Place(cell, good ? CollectableType::GoodCrystal : CollectableType::BadCrystal);
                ++box;
            } else if (type == CollectableType::Fire) {
                fireCells.insert(cell);
            }
        }
        for (const auto& [cell, type] : map.GetTileDict()) {
            if (type == TileTypeV2::Broken) {
                brokenCells.insert(cell);
            }
        }
        for (const Position& door : map.GetDoorsPosList()) {
            UpdateTileWalkable(door, false);
        }
    }

    // What acting out a move does to the stage: the tile left behind breaks, a switch entered
    // opens its door.
    void MoveActedOut(const Position& from, const Position& to) {
        PostLeavingActionFromTile(from);
        // The tile gives way on leaving, not on entering, so the character can stand on it and
        // turn there, and finds it gone only when coming back.
        if (brokenCells.contains(from)) {
            UpdateTileWalkable(from, false);
        }
        const world::LCMapDataInfo& map = *GetMapDataInfo();
        // Switch i opens door i, so the door list must be at least as long as the switch list. The
        // scan goes on after a hit, so a cell listed as two switches opens both doors. Nothing
        // here shuts a door again.
        for (size_t i = 0; i < map.GetSwitchesPosList().size(); ++i) {
            if (map.GetSwitchesPosList()[i] == to) {
                UpdateTileWalkable(map.GetDoorsPosList()[i], true);
            }
        }
    }

    bool IsFire(const Position& cell) const { return fireCells.contains(cell); }

private:
    void Place(const Position& cell, CollectableType type) {
        auto& item = engine::GameObject::Create("collectable" + cell.ToString(), &Owner())
                         .AddComponent<world::CollectableItem>(type);
        collectableDict.Set(cell, engine::Ref<world::CollectableItem>(&item));
    }

    std::unordered_set<Position> fireCells;    // fire has no object and no effect on the rules
    std::unordered_set<Position> brokenCells;  // cells whose tile breaks when the character leaves it
};

// The character as far as the if blocks see it: its logical cell and facing.
class HeadlessCharacter : public commands::IIfConditionEvaluator {
public:
    HeadlessCharacter(const HeadlessStage& stageValue, State start) : stage(stageValue), state(start) {}

    bool CheckCurrentIfCondition(commands::CommandDetails::IfTypeEnum ifType) override {
        // Answers from the state at the moment of asking, so an if inside a loop sees the cell and
        // facing that the earlier passes led to.
        return stage.CheckIfCondition(state.position, state.direction, ifType);
    }

    const HeadlessStage& stage;  // outlives the character: both live for one Play
    State state;
};

// What the star conditions ask about the main panel, counted as the editor counts it.
commands::CommandManagerDetails::ResultStarConditionJson StarCounts(const CommandStructureBase& mainPanel) {
    return commands::CommandManagerDetails::ResultStarConditionJson::OfMainPanel(
        mainPanel.GetAllLevelChildCount(), &mainPanel, nullptr);
}

// One run to its end, the way the game manager's step loop goes.
void RunProgram(HeadlessStage& stage, HeadlessCharacter& character, TestProgram& program,
                PlayOutcome& outcome) {
    // Takes the character by address and works on the program's panels, so both must outlive the
    // run.
    commands::CommandOperationModel::WholeOperation interpreter(&character, program.Panels());
    interpreter.ResetAndReadyOperation();
    const Position end = [&] {
        for (const auto& [cell, type] : stage.GetMapDataInfo()->GetTileDict()) {
            if (type == world::GameMapManagerBase::TileTypeV2::SingleModeEndPoint) {
                return cell;
            }
        }
        return Position{};
    }();
    // The budget is tested before the next step is asked for. A program that runs out after 1999
    // steps ends as ProgramEnded; one that has used all 2000 ends as TooManySteps, even if it had
    // nothing left to do.
    while (outcome.steps < GridRulesPlayer::stepBudget) {
        const auto step = interpreter.GetNextOperationStepDetails();
        if (!step) {
            outcome.ending = PlayOutcome::Ending::ProgramEnded;
            return;
        }
        ++outcome.steps;
        const Actions action = step->actionBlocksAnswer->GetCommandAction();
        // The interpreter has already acted on these blocks by choosing what comes next. They use
        // up a step of the budget but have nothing to do on the stage.
        if (action == Actions::Loop || action == Actions::If || action == Actions::FunctionOne ||
            action == Actions::FunctionTwo) {
            continue;
        }
        std::optional<GameMapGeneralInfo::PlayerActionDetails> result;
        // The callback writes to a local by reference, so it has to run before CheckCommand
        // returns. A result still empty afterwards means the stage gave no answer to this action.
        stage.CheckCommand(
            action, character.state,
            [&result](const GameMapGeneralInfo::PlayerActionDetails& details) { result = details; });
        if (!result) {
            outcome.ending = PlayOutcome::Ending::Unreadable;
            outcome.detail = "a block the stage cannot act out";
            return;
        }
        const State destination = result->GetDestPos();
        switch (result->GetSituation()) {
            case Situation::Forward:
            case Situation::JumpUp:
            case Situation::JumpDown:
                // Must come before the state is overwritten, since it needs the cell being left as
                // well as the one entered.
                stage.MoveActedOut(character.state.position, destination.position);
                character.state = destination;
                outcome.walkedThroughFire = outcome.walkedThroughFire || stage.IsFire(destination.position);
                // Tested only after a successful move, so standing on the end cell at the start
                // does not win. A win stops the run at once, and blocks after it, such as a
                // collect, are not played.
                if (destination.position == end) {
                    outcome.ending = PlayOutcome::Ending::Won;
                    return;
                }
                break;
            case Situation::RotateLeft:
            case Situation::RotateRight:
                character.state = destination;
                break;
            case Situation::CollectGoodCrystal:
                ++outcome.crystals;
                // Without this a second collect on the same cell would count the crystal again.
                stage.DestroyCollectable(character.state.position);
                break;
            case Situation::CollectBadCrystal:
                outcome.ending = PlayOutcome::Ending::BadCrystal;
                return;
            case Situation::FallToWater:
            case Situation::FallToGround:
            case Situation::HitWall:
            case Situation::JumpToSameLevel:
                ++outcome.failedMoves;
                break;
            // Other situations change neither the character nor the stage; they only cost the step
            // already counted.
            default:
                break;
        }
    }
    outcome.ending = PlayOutcome::Ending::TooManySteps;
}

}  // namespace

PlayOutcome GridRulesPlayer::Play(const world::LCMapDataInfo& map, const ModelAnswer& answer,
                                  const std::vector<bool>& goodBoxes) {
    PlayOutcome outcome;
    std::unique_ptr<TestProgram> program;
    // Parsing and the start check come before the stage is created, so their early returns have
    // nothing to destroy. They leave the ending at its initial Unreadable and give the reason in
    // detail.
    try {
        program = std::make_unique<TestProgram>(answer.main, answer.functionOne, answer.functionTwo);
    } catch (const std::invalid_argument& error) {
        outcome.detail = error.what();
        return outcome;
    }
    if (map.GetPlayerStartPosList().empty()) {
        outcome.detail = "the map has no player";
        return outcome;
    }
    engine::GameObject& root = engine::GameObject::Create("ContentCheckStage");
    HeadlessStage& stage = root.AddComponent<HeadlessStage>();
    stage.Build(map, goodBoxes);
    HeadlessCharacter character(stage, map.GetPlayerStartPosList().front());
    RunProgram(stage, character, *program, outcome);
    if (outcome.Won()) {
        auto& rating = root.AddComponent<world::LCStarConditionManager>();
        rating.SetStarCondition(map.GetConditionJson());
        outcome.stars =
            rating.CheckResultStarCondition(StarCounts(program->Root(Panel::MainPanel)), outcome.crystals);
    }
    // The stage and the rating belong to this root, so neither may be used from here on. The
    // outcome holds plain values and stays valid.
    root.Destroy();
    engine::Engine::Current().RunFrames(1);  // frees the stage before the next run builds one
    return outcome;
}

}  // namespace tw::tools
