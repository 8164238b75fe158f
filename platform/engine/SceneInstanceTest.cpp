/*
 * Checks that a class-level instance follows the newest component to wake and reads as none once
 * that component or its engine is gone. The manager sets and clears the instance from its own wake
 * and destroy callbacks, so the tests only load scenes, add components and destroy objects, then
 * read Instance(). Scene loads and destroys take effect at a frame's end, which is why a Frames(1)
 * follows each before the result is read.
 */
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneInstance.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::engine {
namespace {

// A scene manager with a class-level instance, declared the way the game's managers declare it.
class StageManager : public Component {
public:
    static constexpr SceneInstance<StageManager> instance{};
    static StageManager* Instance() { return instance.Get(); }

protected:
    void Awake() override { instance.Set(*this); }
    void OnDestroy() override { instance.Clear(*this); }
};

class SceneInstanceTest : public testing::EngineFixture {
protected:
    SceneInstanceTest() {
        GetEngine().Scenes().Register(
            "Stage", [](Engine&) { GameObject::Create("GameMapManager").AddComponent<StageManager>(); });
        GetEngine().Scenes().Register("Menu", [](Engine&) { GameObject::Create("MenuPanel"); });
    }
    // Load only records the request; the builder runs at the end of the frame, so the manager can
    // be found only after Frames(1).
    StageManager* LoadStage() {
        GetEngine().Scenes().Load("Stage");
        Frames(1);
        return GetEngine().FindObjectOfType<StageManager>();
    }
};

TEST_F(SceneInstanceTest, SetWhenTheManagerWakesAndNoneOnceItsSceneIsUnloaded) {
    EXPECT_EQ(StageManager::Instance(), nullptr);
    StageManager* manager = LoadStage();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(StageManager::Instance(), manager);

    GetEngine().Scenes().Load("Menu");
    Frames(1);
    EXPECT_EQ(StageManager::Instance(), nullptr);

    // The next load's manager is the instance, never the earlier one.
    StageManager* next = LoadStage();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(StageManager::Instance(), next);
}

TEST_F(SceneInstanceTest, AnotherCopyGoingLeavesTheInstance) {
    StageManager* sceneManager = LoadStage();
    GameObject& stray = GameObject::Create("Stray");
    StageManager& copy = stray.AddComponent<StageManager>();
    EXPECT_EQ(StageManager::Instance(), &copy) << "the newest to wake is the instance";
    // The scene's own manager clears itself on destroy, but the slot holds the copy by then, so
    // the comparison in Clear fails and the instance stays.
    sceneManager->Owner().Destroy();
    Frames(1);
    EXPECT_EQ(StageManager::Instance(), &copy);
    stray.Destroy();
    Frames(1);
    EXPECT_EQ(StageManager::Instance(), nullptr);
}

TEST_F(SceneInstanceTest, EachEngineHasItsOwnAndNoneOnceItsEngineIsGone) {
    StageManager* manager = LoadStage();
    {
        // While it lives, the second engine is the current one and has its own empty slot; leaving
        // the block makes the outer engine current again with its slot untouched.
        Engine second(Engine::Options{});
        EXPECT_EQ(StageManager::Instance(), nullptr);
        StageManager& own = GameObject::Create("GameMapManager").AddComponent<StageManager>();
        EXPECT_EQ(StageManager::Instance(), &own);
    }
    EXPECT_EQ(StageManager::Instance(), manager) << "the outer engine's manager is its instance again";

    RestartEngine();
    EXPECT_EQ(StageManager::Instance(), nullptr);
    // With no engine left there is no slot to read, so Instance() gives null and logs the warning
    // expected below.
    engine.reset();
    EXPECT_EQ(StageManager::Instance(), nullptr);
    EXPECT_TRUE(LoggedWarning("SceneInstance: no running engine"));
}

}  // namespace
}  // namespace tw::engine
