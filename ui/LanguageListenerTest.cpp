/*
 * Checks when a language subscription begins, is replaced and ends, by counting how often its
 * callback runs. A small component owns the listener as real screens do, and one test also uses
 * listeners with no component around them. Each test starts the language manager itself, because
 * one of them restarts the engine first and needs the manager of the new one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/GameSetting.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "ui/LanguageListener.h"
#include "ui/testing/LocalizationFixture.h"

namespace tw::ui {
namespace {

using LangType = LanguageManager::LangType;

class Relabeller : public engine::Component {
public:
    void OnLangChanged() { ++heard; }
    // A callback that holds no handle to the component: only unsubscribing silences it.
    void CountInto(int& count) {
        // The counter is captured by reference, so it must live at least as long as the
        // subscription.
        listener.Listen([&count] { ++count; });
    }

    LanguageListener listener;
    int heard = 0;
};

class LanguageListenerTest : public testing::LocalizationFixture {
protected:
    void SetUp() override {
        WriteMinimalTables();
        // Starts from English, so the first switch to Thai in a test is a real change.
        core::GameSetting::SetLanguage(LangType::English);
    }
    static Relabeller& MakeRelabeller(engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create("Relabeller", parent).AddComponent<Relabeller>();
    }
};

TEST_F(LanguageListenerTest, HearsEveryChangeOnceUntilStoppedAndASecondListenReplacesTheFirst) {
    LanguageManager& language = StartManager();
    Relabeller& relabeller = MakeRelabeller();
    relabeller.listener.Listen(relabeller, &Relabeller::OnLangChanged);
    language.SetLang(LangType::Thai);
    EXPECT_EQ(relabeller.heard, 1);
    relabeller.listener.Listen(relabeller, &Relabeller::OnLangChanged);
    language.SetLang(LangType::Korean);
    EXPECT_EQ(relabeller.heard, 2) << "listening again must not add a second subscription";
    relabeller.listener.Stop();
    EXPECT_FALSE(relabeller.listener.Listening());
    language.SetLang(LangType::Spanish);
    EXPECT_EQ(relabeller.heard, 2);
    relabeller.listener.Stop();  // stopping twice is harmless
}

TEST_F(LanguageListenerTest, TheOwnersDestructionEndsTheSubscriptionWhetherOrNotItWoke) {
    LanguageManager& language = StartManager();
    engine::GameObject& hiddenPanel = engine::GameObject::Create("Panel");
    hiddenPanel.SetActive(false);
    // Runs the same checks twice, for a component at the top of the scene and for one under an
    // inactive parent.
    for (engine::GameObject* parent : {static_cast<engine::GameObject*>(nullptr), &hiddenPanel}) {
        SCOPED_TRACE(parent ? "built hidden, never woke" : "woken");
        int count = 0;
        Relabeller& relabeller = MakeRelabeller(parent);
        relabeller.CountInto(count);
        language.SetLang(LangType::Thai);
        EXPECT_EQ(count, 1);
        relabeller.Owner().Destroy();
        Frames(1);
        // A live listener would hear this change, so a count still at 1 shows the subscription has
        // ended. It also returns to English, which makes Thai a change again in the second pass.
        language.SetLang(LangType::English);
        EXPECT_EQ(count, 1);
    }
}

TEST_F(LanguageListenerTest, OutlivingItsEngineItLeavesTheNextEnginesListenersAlone) {
    // Held on the heap so the test can choose when it is destroyed: after the new engine has a
    // listener of its own.
    auto outliving = std::make_unique<LanguageListener>();
    int stale = 0;
    outliving->Listen([&stale] { ++stale; });                 // the first id of this engine's list
    MakeRelabeller().listener.Listen([&stale] { ++stale; });  // ends as the engine destroys its objects
    RestartEngine();

    LanguageManager& language = StartManager();
    int fresh = 0;
    LanguageListener next;
    next.Listen([&fresh] { ++fresh; });  // the same first id, in the new engine's list
    // The destructor calls Stop with an id that now belongs to next; the differing epoch must keep
    // that subscription in place.
    outliving.reset();
    language.SetLang(LangType::Thai);
    // One call to fresh shows that next is still subscribed, and none to stale shows that neither
    // old callback carried over into the new engine.
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(stale, 0);
}

}  // namespace
}  // namespace tw::ui
