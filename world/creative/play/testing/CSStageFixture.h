// Test support for the created-map stage: a fresh engine on the shipped folder holding the whole
// created-map stage scene, a test game session that answers the links of every game and of the
// created-map game (speed 2.5, obstacle and reset reports, crystal count), the created-map
// fixture maps, and a character spawned and set up as the game does. Header-only; tests link
// tw_creative_play and tw_engine_testing. Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/testing/EngineFixture.h"
#include "world/creative/play/CSGameMapManager.h"
#include "world/creative/play/CSGameSessionLinks.h"
#include "world/creative/play/CSPlayerController.h"
#include "world/creative/play/CSStageScene.h"
#include "world/testing/TestStage.h"

namespace tw::world::testing {

class TestCSGame : public engine::Component,
                   public ICodingGameManager,
                   public ICSCodingGameManager,
                   public ICSGameResult {
public:
    float GetAnimSpeed() const override { return animSpeed; }
    bool IsRunningInControlPlayersCommands() const override { return true; }
    void EndPointReached(int /*playerId*/) override { ++endPointReports; }
    void ReachObstacle() override { ++obstacleReports; }
    void ResetPlayerBySteppingIntoTrap() override {
        ++trapResets;
        if (onTrapReset) onTrapReset();
    }
    void AddCollectedCrystal() override { ++collectedCrys; }

    float animSpeed = 2.5f;
    int endPointReports = 0;
    int obstacleReports = 0;
    int trapResets = 0;
    int collectedCrys = 0;
    std::function<void()> onTrapReset;
};

template <class Base = tw::testing::EngineFixture>
class CSStageFixtureOf : public Base {
protected:
    using State = GameMapGeneralInfo::PlayerPositionAndDirection;

    CSStageFixtureOf() {
        this->shippedDir = TW_SHIPPED_DIR;
        this->RestartEngine();
        game = &engine::GameObject::Create("CSGame").AddComponent<TestCSGame>();
        scene = CSStageScene::Build();
        Stage().codingGameManager = InterfaceRef<ICodingGameManager>(game);
    }

    CSGameMapManager& Stage() { return *scene.stage.Get(); }
    engine::Preferences& Prefs() { return this->GetEngine().Prefs(); }
    // Builds a created fixture map, e.g. "created/created_obstacle_maze.json", and runs a frame so
    // the objects of earlier builds are gone.
    void LoadMap(const std::string& fixture) { LoadMap(LoadMapFixture(fixture)); }
    void LoadMap(const LCMapDataInfo& map) {
        EXPECT_TRUE(scene.LoadMap(map).Ok());
        this->Frames(1);
    }
    // A character from the scene's template, set up as the created-map game does, with its
    // collider on as during a run.
    CSPlayerController& SpawnCharacter(const State& start) {
        engine::GameObject& object = scene.characterTemplate();
        auto& character = *object.GetComponent<CSPlayerController>();
        character.StopPlayerAction();
        character.stage = engine::Ref<GameMapManagerBase>(scene.stage.Get());
        character.createdMapResult = InterfaceRef<ICSGameResult>(game);
        character.InitPlayer(game, 0, start, true, 0);
        character.InitAdditionalConfig({0, false, true});
        character.ShowPlayer();
        return character;
    }

    TestCSGame* game = nullptr;
    CSStageScene scene;
};

using CSStageFixture = CSStageFixtureOf<>;

}  // namespace tw::world::testing
