// Test support for the learning-kit hub against the local game server: the binding fixture with
// the fixture catalogue installed (the one the test server reports progress for), the real
// progress store, the learning-kit program chosen, the hub's builder registered with stand-ins for
// the single-player game, the home and the report scenes that count their loads, and helpers that
// enter the hub, find its cards and tiles, and send a won result as a game would. Test only.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "account/AccountStore.h"
#include "core/SceneMapping.h"
#include "learning/LCLevelManager.h"
#include "learning/testing/LearningFixture.h"
#include "screens/kit/LKChapterPageManager.h"
#include "screens/kit/LearningKitScene.h"
#include "screens/kit/LearningKitSceneManager.h"
#include "screens/kit/testing/BindingFixture.h"
#include "screens/level/ChapterPanel.h"
#include "screens/level/ChapterPanelPaging.h"
#include "screens/level/SelectQuestionPanel.h"

namespace tw::screens::testing {

class HubFixture : public BindingFixture {
protected:
    using Scene = core::SceneMapping::Scene;

    static constexpr const char* kScreen = "LearningKitCanvas/Screen";

    void SetUp() override {
        BindingFixture::SetUp();
        if (HasFatalFailure()) return;
        learning::testing::InstallFixtureLevelDetails();
        Manager().SetLevelManager_LC(std::make_shared<learning::LCLevelManager>());
        account::AccountStore::SetLCSelectedProgramType(core::LCEnum::ProgramType::LearningKit);
        LearningKitScene::Register(GetEngine().Scenes());
        for (Scene stand : {Scene::ARGameMode_Single, Scene::VerifyAppData, Scene::InAppReport}) {
            GetEngine().Scenes().Register(core::SceneMapping::GetSceneName(stand),
                                          [this, stand](engine::Engine&) { ++loads[stand]; });
        }
    }

    static LKChapterPageManager* Page() {
        engine::GameObject* screen = engine::Engine::Current().Find(kScreen);
        return screen ? screen->GetComponent<LKChapterPageManager>() : nullptr;
    }
    static LearningKitSceneManager* Hub() {
        engine::GameObject* screen = engine::Engine::Current().Find(kScreen);
        return screen ? screen->GetComponent<LearningKitSceneManager>() : nullptr;
    }
    static ChapterPanelPaging& Carousel() { return *Page()->chapterPanelPaging.Get(); }
    static ChapterPanel* FocusedCard() { return Carousel().FocusedPanel(); }

    // The hub loaded and run until its cards show (or a popup stands in their way).
    void EnterHub() {
        GetEngine().Scenes().Load(core::SceneMapping::GetSceneName(Scene::LearningKit));
        Frames(2);
        AwaitCards();
    }
    void AwaitCards() {
        RunUntil([] { return (Page() && Page()->IsCardBuildingDone()) || PopupView::IsShown(); });
        Frames(1);
    }
    // The path of a tile of the focused card, 1-based.
    static std::string TilePath(int tile) {
        return FocusedCard()->Owner().PathName() + "/MissionParent/KitTile" + std::to_string(tile) +
               "/SelectButton";
    }
    static SelectQuestionPanelBase* Tile(int tile) {
        engine::GameObject* object =
            FocusedCard()->Owner().FindChild("MissionParent/KitTile" + std::to_string(tile));
        return object ? object->GetComponent<SelectQuestionPanelBase>() : nullptr;
    }
    static std::string OnScreen(const std::string& rest) { return std::string(kScreen) + "/" + rest; }
    static bool IsShownOnScreen(const std::string& rest) {
        engine::GameObject* object = engine::Engine::Current().Find(OnScreen(rest));
        return object && object->ActiveInHierarchy();
    }

    // A won result of the question sent in the current session, as the game's result panel would.
    void SendWonResult(int questionId, int stars) {
        auto* converter = Queue::Instance()->GetConverter();
        ASSERT_NE(converter, nullptr);
        ConverterServerFixture::SendWonResult(*converter, questionId, stars);
    }

    std::map<Scene, int> loads;
};

}  // namespace tw::screens::testing
