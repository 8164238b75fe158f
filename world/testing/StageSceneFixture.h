// Test support for the stage scene: a fresh engine on the generated shipped folder holding the whole
// single-player stage scene (LCStageScene with its real models), the test game session (TestCodingGame,
// TestStageResult), the stage fixture maps, a character spawned as the game manager spawns it, and a driver
// that runs a command list through the grid rules and the character the way the game manager will, noting the
// frame of each callback. Header-only; tests link tw_world and tw_engine_testing. Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameDataCtx.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/testing/EngineFixture.h"
#include "world/character/LCPlayerController.h"
#include "world/stage/LCStageMapManager.h"
#include "world/stage/LCStageScene.h"
#include "world/testing/TestSession.h"
#include "world/testing/TestStage.h"

namespace tw::world::testing {

// `Base` is the engine fixture underneath: the plain one, or the window's (the scene is built
// before the window opens on the same engine).
template <class Base = tw::testing::EngineFixture>
class StageSceneFixtureOf : public Base {
protected:
    using State = GameMapGeneralInfo::PlayerPositionAndDirection;
    using Actions = commands::CommandDetails::CommandActions;
    using Outcome = GameMapGeneralInfo::PlayerActionDetails;

    StageSceneFixtureOf() {
        this->shippedDir = TW_SHIPPED_DIR;  // the sound clips
        this->RestartEngine();
        game = &engine::GameObject::Create("CodingGame").AddComponent<TestCodingGame>();
        result = &engine::GameObject::Create("StageResult").AddComponent<TestStageResult>();
        scene = LCStageScene::Build();
        scene.LinkSession(game, result);
        Stage().SetRandomSeed(7);
    }

    LCStageMapManager& Stage() { return *scene.stage.Get(); }
    bool LoggedInfo(std::string_view fragment) const {
        return this->console.Contains(engine::Console::Severity::Info, fragment);
    }
    void SetChosenLevel(int levelKey) { this->GetEngine().Prefs().SetInt("USER_LEVEL", levelKey); }
    void SetGender(int gender) { this->GetEngine().Prefs().SetInt("USER_GENDER", gender); }
    engine::Preferences& Prefs() { return this->GetEngine().Prefs(); }
    // Builds a shipped stage map, e.g. "stages/stage_every_tile.json", and runs one frame so the
    // objects of earlier builds are gone.
    void LoadMap(const std::string& fixture) { LoadMap(LoadMapFixture(fixture)); }
    void LoadMap(const LCMapDataInfo& map) {
        scene.LoadMap(map);
        this->Frames(1);
    }

    // A character from the scene's template, set up as the single-player game does, but with its
    // trigger contacts on (the game switches them on when a run starts).
    LCPlayerController& SpawnCharacter(const State& start, int playerIndex = 0, bool isPlaySFX = true) {
        engine::GameObject& object = scene.characterTemplate();
        auto& character = *object.GetComponent<LCPlayerController>();
        character.StopPlayerAction();
        character.HidePlayer();
        character.stage = engine::Ref<GameMapManagerBase>(scene.stage.Get());
        character.stageResult = InterfaceRef<IStageResult>(result);
        character.InitPlayer(game, 0, start, isPlaySFX, playerIndex);
        character.InitAdditionalConfig({0, false, true});
        character.ShowPlayer();
        return character;
    }

    // Runs the commands one after another, each as soon as the last one called back, and notes the
    // frame (counted from the start) of each callback and the character's cell and facing then.
    struct Step {
        int frame = 0;
        State state;
        GameMapGeneralInfo::PlayerActionSituation situation{};
    };
    std::vector<Step> RunProgram(LCPlayerController& character, const std::vector<Actions>& commands,
                                 int maxFrames = 600) {
        std::vector<Step> steps;
        const auto startFrame = this->GetEngine().GetTime().FrameCount();
        std::function<void(std::size_t)> next = [&](std::size_t index) {
            if (index >= commands.size()) return;
            Stage().CheckCommand(
                commands[index], character.GetCurrentPos(), [&, index](const Outcome& outcome) {
                    character.PlayCommand(outcome, [&, index, outcome] {
                        const int frame =
                            static_cast<int>(this->GetEngine().GetTime().FrameCount() - startFrame);
                        steps.push_back({frame, character.GetCurrentPos(), outcome.GetSituation()});
                        next(index + 1);
                    });
                });
        };
        next(0);
        for (int frame = 0; frame < maxFrames && steps.size() < commands.size(); ++frame) this->Frames(1);
        return steps;
    }

    // The objects built under a stage parent, by the cell their local position names.
    engine::GameObject* ObjectAt(const engine::Ref<engine::GameObject>& parent, const Position& cell) {
        engine::GameObject* holder = parent.Get();
        if (holder == nullptr) return nullptr;
        for (engine::GameObject* child : holder->Children()) {
            if (!child->IsDestroying() &&
                Stage().ConvertToGridPosition(child->GetTransform().LocalPosition()) == cell)
                return child;
        }
        return nullptr;
    }
    int LiveChildren(const engine::Ref<engine::GameObject>& parent) {
        int count = 0;
        for (engine::GameObject* child : parent.Get()->Children()) count += child->IsDestroying() ? 0 : 1;
        return count;
    }

    TestCodingGame* game = nullptr;
    TestStageResult* result = nullptr;
    LCStageScene scene;
};

using StageSceneFixture = StageSceneFixtureOf<>;

}  // namespace tw::world::testing
