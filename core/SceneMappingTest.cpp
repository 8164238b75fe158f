/*
 * Checks the scene tables by themselves, then the choices GameManager makes with scenes, which run
 * on the core fixture. The routing tests walk small case tables: first scene by game mode, game
 * scene by in-game mode, and two questions about the scene that is loaded. The case value is
 * streamed into the checks in the loops, so a failure names its row.
 */
#include <gtest/gtest.h>

#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/SceneMapping.h"
#include "core/testing/CoreFixture.h"

namespace tw::core {
namespace {

using Scene = SceneMapping::Scene;
using InGame = GameDataCtx::InGameGameMode;

TEST(SceneMappingTest, NamesAndLookUpByName) {
    // Values 1 to 18 have one row each and Undefined has none; adding a scene means raising this
    // count.
    EXPECT_EQ(SceneMapping::SceneNameDict().size(), 18u);
    EXPECT_EQ(SceneMapping::GetSceneName(Scene::Undefined), "Undefined");
    EXPECT_EQ(SceneMapping::GetSceneName(Scene::VerifyAppData), "VerifyAppData");
    EXPECT_EQ(SceneMapping::GetSceneName(Scene::ARGameMode_Collaboration_Classroom),
              "ARGameMode_ClassroomCollab");
    EXPECT_EQ(SceneMapping::GetSceneBySceneName("ARGameMode_ClassroomCollab"),
              Scene::ARGameMode_Collaboration_Classroom);
    // For value 17 the enumerator and the scene name differ, and only the scene name is accepted.
    EXPECT_EQ(SceneMapping::GetSceneBySceneName("ARGameMode_Collaboration_Classroom"), Scene::Undefined);
    EXPECT_EQ(SceneMapping::GetSceneBySceneName("login"), Scene::Undefined);
    // Every listed name maps back to its own value.
    for (const auto& [scene, name] : SceneMapping::SceneNameDict()) {
        // Two rows sharing a name would fail here, because the lookup returns the first of them.
        EXPECT_EQ(SceneMapping::GetSceneBySceneName(name), scene) << name;
    }
}

TEST(SceneMappingTest, GameScenesAndEmptyBundleLists) {
    for (int value = 0; value <= 18; ++value) {
        Scene scene = static_cast<Scene>(value);
        // The boundary lies between 13, expected false, and 14, expected true. Zero is included,
        // so Undefined is covered too.
        EXPECT_EQ(SceneMapping::CheckIsGameScene(scene), value >= 14) << value;
        EXPECT_FALSE(SceneMapping::GetIsFromAssetBundle(scene)) << value;
        EXPECT_FALSE(SceneMapping::GetAssetBundleName(scene)) << value;
    }
}

class SceneRoutingTest : public tw::testing::CoreFixture {};

TEST_F(SceneRoutingTest, FirstSceneByEdition) {
    using Mode = GameConfigEnum::GameMode;
    // The mode is kept as an int so that a bare number such as 42 can stand beside the named
    // modes.
    struct Case {
        int mode;
        Scene scene;
    };
    // Must come before the loop, which changes the game mode this answer depends on.
    EXPECT_EQ(GameManager::GetFirstScene(), Scene::VerifyAppData) << "a fresh store is the Brisklark edition";
    for (const Case& c :
         {Case{static_cast<int>(Mode::DUNRA), Scene::Login},
          Case{static_cast<int>(Mode::Classroom), Scene::Classroom},
          Case{static_cast<int>(Mode::Brisklark), Scene::VerifyAppData},
          Case{static_cast<int>(Mode::LearningCenter), Scene::VerifyAppData},
          Case{static_cast<int>(Mode::KVQ), Scene::VerifyAppData}, Case{42, Scene::VerifyAppData}}) {
        GameConfig::SetGameMode(static_cast<Mode>(c.mode));
        EXPECT_EQ(GameManager::GetFirstScene(), c.scene) << c.mode;
    }
}

TEST_F(SceneRoutingTest, GameSceneByInGameMode) {
    struct Case {
        InGame mode;
        Scene scene;
    };
    for (const Case& c : {Case{InGame::Single, Scene::ARGameMode_Single},
                          Case{InGame::Collaboration, Scene::ARGameMode_Collaboration},
                          Case{InGame::ClassroomMultiplayer, Scene::ARGameMode_Collaboration_Classroom},
                          Case{InGame::CreativeSpace, Scene::ARGameMode_CreativeSpace},
                          Case{InGame::ClassroomQuestion, Scene::ARGameMode_Single_InteractiveLesson}}) {
        EXPECT_EQ(GameManager::GetGameScene(c.mode), c.scene) << static_cast<int>(c.mode);
    }
    // None of the mapped modes above may have warned. The check has to precede the next loop,
    // which provokes this very warning.
    EXPECT_FALSE(LoggedWarning("In Game Game Mode not yet set game scene name"));
    for (InGame mode : {InGame::NotSet, InGame::ESportsSingle, InGame::ESportsMultiPlayer,
                        InGame::ESportsObserver, InGame::XPL, static_cast<InGame>(99)}) {
        // Emptied for each mode, so the warning found below belongs to this call and not to the
        // mode before it.
        console.Clear();
        // The value 99 is cast in to cover a mode outside the named ones; it must end in Undefined
        // like the rest.
        EXPECT_EQ(GameManager::GetGameScene(mode), Scene::Undefined) << static_cast<int>(mode);
        EXPECT_TRUE(LoggedWarning("In Game Game Mode not yet set game scene name"));
    }
}

TEST_F(SceneRoutingTest, QuestionsAboutTheActiveScene) {
    for (const char* name : {"GameConfig", "VerifyAppData", "ARGameMode_ClassroomCollab"}) {
        // The scenes are registered with empty builders, since only their names matter to the
        // questions below.
        GetEngine().Scenes().Register(name, [](engine::Engine&) {});
    }
    struct Case {
        const char* scene;
        bool isGameScene;
        bool explicitInit;
    };
    // VerifyAppData answers no to the first question and yes to the second, which shows that
    // explicit initialisation is not just another word for being a game scene.
    for (const Case& c : {Case{"GameConfig", false, false}, Case{"VerifyAppData", false, true},
                          Case{"ARGameMode_ClassroomCollab", true, true}}) {
        GetEngine().Scenes().Load(c.scene);
        // A frame is run after the load and before the questions are asked.
        Frames(1);
        EXPECT_EQ(GameManager::CheckIsCurrentSceneGameScene(), c.isGameScene) << c.scene;
        EXPECT_EQ(GameManager::GetIsExplicitInitLevelDetails(), c.explicitInit) << c.scene;
    }
}

}  // namespace

}  // namespace tw::core
