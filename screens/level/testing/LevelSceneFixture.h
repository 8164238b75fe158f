// Test support for the level scene against the local game server: the account flow fixture with
// the fixture catalogue installed and the real progress store, a guest session, the scene's
// builder registered with a stand-in for the single-player game scene that counts its loads, and
// tracker events recorded, and helpers that enter the scene for a program, find its cards and tiles and win a
// question as the result panel would (the progress store updated and the result sent). Test only.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "account/testing/AccountFlowFixture.h"
#include "analytics/hosted/HostedAnalyticsRecorder.h"
#include "analytics/hosted/TrackingServices.h"
#include "core/GameConfig.h"
#include "core/SceneMapping.h"
#include "learning/LCLevelManager.h"
#include "learning/testing/LearningFixture.h"
#include "screens/level/ChapterPanel.h"
#include "screens/level/ChapterPanelPaging.h"
#include "screens/level/LearningCenterLevelManager.h"
#include "screens/level/LearningCenterLevelScene.h"
#include "screens/level/SelectQuestionPanel.h"
#include "screens/level/StageDescriptionPanel.h"

namespace tw::screens::testing {

class LevelSceneFixture : public account::testing::AccountFlowFixture {
protected:
    using ProgramType = LCEnum::ProgramType;

    static constexpr const char* kScreen = "LearningCenterLevelCanvas/Screen";
    static constexpr const char* kCards = "LearningCenterLevelCanvas/Screen/ChapterDragArea/ChapterParent";

    void SetUp() override {
        // The shipped folder gives the scene its pictures and fonts.
        shippedDir = TW_SHIPPED_DIR;
        RestartEngine();
        AccountFlowFixture::SetUp();
        if (HasFatalFailure()) return;
        tw::learning::testing::InstallFixtureLevelDetails();
        Manager().SetLevelManager_LC(std::make_shared<LCLevelManager>());
        LearningCenterLevelScene::Register(GetEngine().Scenes());
        GetEngine().Scenes().Register(SceneMapping::GetSceneName(SceneMapping::Scene::ARGameMode_Single),
                                      [this](engine::Engine&) { ++gameSceneLoads; });
        LogInAGuest();
        // The child has seen the level screen's introduction: these tests are about its menus.
        AccountStore::SetLearningCenterTutorialState(1);
        // Tracker events go to the hosted service's stand-in, which writes them to the data folder.
        GameConfig::SetAnalyticsType(GameConfigEnum::AnalyticsType::HostedTracking);
        analytics::TrackingServices::StartServices();
    }

    static LCLevelManager& Catalogue() { return *LCLevelManager::OfAccountManager(); }
    static LearningCenterLevelManager* Scene() { return LearningCenterLevelManager::Find(); }
    static ChapterPanelPaging& Carousel() { return *Scene()->chapterPanelPaging.Get(); }
    static ChapterPanel* FocusedCard() { return Carousel().FocusedPanel(); }

    // The program chosen on the home scene, then the scene loaded and run until its cards show
    // (or a popup stands in their way).
    void EnterScene(ProgramType program) {
        AccountStore::SetLCSelectedProgramType(program);
        GetEngine().Scenes().Load(SceneMapping::GetSceneName(SceneMapping::Scene::LearningCenterLevel));
        Frames(2);
        RunUntil([] {
            return (Scene() && Scene()->IsCardBuildingDone()) || account::testing::PopupView::IsShown();
        });
        Frames(1);
    }
    // The path of a tile of the focused card, 1-based.
    static std::string TilePath(int tile) {
        return FocusedCard()->Owner().PathName() + "/MissionParent/MissionTile" + std::to_string(tile) +
               "/SelectButton";
    }
    static std::string MaskedTilePath(int tile) {
        return FocusedCard()->Owner().PathName() + "/MissionMask/MissionParent/MissionTile" +
               std::to_string(tile) + "/SelectButton";
    }
    static SelectQuestionPanelBase* Tile(int tile) {
        engine::GameObject* object =
            FocusedCard()->Owner().FindChild("MissionMask/MissionParent/MissionTile" + std::to_string(tile));
        return object ? object->GetComponent<SelectQuestionPanelBase>() : nullptr;
    }
    static bool IsShown(const std::string& rest) {
        engine::GameObject* object = engine::Engine::Current().Find(std::string(kScreen) + "/" + rest);
        return object && object->ActiveInHierarchy();
    }

    // What the result panel does on leaving a won game: the progress store takes the stars and the
    // result goes to the server.
    void WinChosenQuestion(int stars) {
        const int level = AccountStore::ChosenLevelId();
        const int stage = AccountStore::ChosenChapterId();
        const int question = AccountStore::ChosenStageId();
        Catalogue().UpdateQuestionStatusAfterCompletedQuestion(level, stage, question, stars,
                                                               AccountStore::LCSelectedProgramType());
        auto* converter = Queue::Instance()->GetConverter();
        ASSERT_NE(converter, nullptr);
        SendWonResult(*converter, question, stars);
    }

    // The tracker events of that name sent so far, each as its parameters' values joined by ",".
    std::vector<std::string> Tracked(const std::string& name) {
        Frames(2);  // the hosted service hands its held events over
        std::vector<std::string> found;
        for (const nlohmann::json& line : analytics::HostedAnalyticsRecorder::ReadRecorded()) {
            if (line.value("name", "") != name) continue;
            std::string values;
            for (const nlohmann::json& parameter : line.value("parameters", nlohmann::json::array())) {
                if (!values.empty()) values += ",";
                const nlohmann::json& value = parameter["value"];
                values += value.is_string() ? value.get<std::string>() : value.dump();
            }
            found.push_back(values);
        }
        return found;
    }

    int gameSceneLoads = 0;
};

}  // namespace tw::screens::testing
