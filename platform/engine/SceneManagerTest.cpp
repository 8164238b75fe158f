/*
 * Runs scene loads through whole engine frames to check when the swap happens, what outlives it
 * and what a refused load leaves alone. Each test registers builders that create one named object,
 * so finding that object shows which scene was built.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::engine {
namespace {

class Service : public Component {};

using SceneManagerTest = testing::EngineFixture;

TEST_F(SceneManagerTest, LoadSwapsAtFrameEndAndKeepsSurvivors) {
    SceneManager& scenes = GetEngine().Scenes();
    scenes.Register("Home", [](Engine&) { GameObject::Create("HomePanel"); });
    scenes.Register("Game", [](Engine&) { GameObject::Create("Stage"); });
    std::vector<std::string> loaded;
    scenes.AddLoadedListener([&](const std::string& name) { loaded.push_back(name); });

    ASSERT_TRUE(scenes.Load("Home"));
    Frames(1);
    GameObject& manager = GameObject::Create("AccountManager");
    manager.AddComponent<Service>();
    // Parented before the manager is marked to survive, and never marked itself: it must outlive
    // the load through its parent, or the reference would dangle at the check below.
    GameObject& child = GameObject::Create("Child", &manager);
    manager.DontDestroyOnLoad();
    // A weak reference, so it can be tested after the panel is destroyed, when a plain pointer
    // would dangle.
    Ref<GameObject> panel(GetEngine().Find("HomePanel"));
    ASSERT_TRUE(panel);

    scenes.Load("Game");
    EXPECT_TRUE(panel) << "the old scene lives until the end of the frame";
    Frames(1);
    EXPECT_EQ(scenes.ActiveScene(), "Game");
    EXPECT_FALSE(panel);
    EXPECT_NE(GetEngine().Find("Stage"), nullptr);
    EXPECT_NE(GetEngine().FindObjectOfType<Service>(), nullptr);
    EXPECT_TRUE(child.SurvivesSceneLoad());
    EXPECT_EQ(loaded, (std::vector<std::string>{"Home", "Game"}));
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedAndCurrentStays) {
    GetEngine().Scenes().Register("Home", [](Engine&) { GameObject::Create("HomePanel"); });
    GetEngine().Scenes().Load("Home");
    Frames(1);
    // The refused name never becomes pending, so the next frame destroys and builds nothing.
    EXPECT_FALSE(GetEngine().Scenes().Load("Nowhere"));
    Frames(1);
    EXPECT_TRUE(LoggedError("no scene named 'Nowhere'"));
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(), "Home");
    EXPECT_NE(GetEngine().Find("HomePanel"), nullptr);
}

}  // namespace
}  // namespace tw::engine
