// Test support for the partner edition's guided missions against the local game server: the
// partner scenes' fixture with the game scene as the application builds it (its handles kept for
// the finger's aim), the in-game tutorial and the edition's stage scripts installed, a signed-in
// pilot, and a guided mission opened as the stage map opens it, its map fetched from the server.
// Header-only; main thread only.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "core/testing/StorageFixture.h"
#include "editor/LCCommandManager.h"
#include "screens/game/SingleModeGameSceneManager.h"
#include "screens/game/SingleModeGameSceneScreen.h"
#include "screens/partner/login/testing/PartnerServerFixture.h"
#include "screens/tutorial/InGameTutorialScreen.h"
#include "session/SingleModeCodingGameManager.h"
#include "tutorial/LCInGameTutorial.h"
#include "tutorial/PartnerStageScripts.h"
#include "tutorial/TutorialManager.h"

namespace tw::screens::testing {

class PartnerGuidedFixture : public PartnerServerFixture {
public:
    // Real seconds for what takes a few seconds of game time: frames are slow on a loaded machine.
    static constexpr double kPatience = 300;

    void SetUp() override {
        PartnerServerFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(tw::testing::InitDatabases(GetEngine()), Tamblewood::Database::DBEnum::DBStatus::Ready);
        GetEngine().Scenes().Register("ARGameMode_Single", [this](engine::Engine&) {
            screen = std::make_unique<SingleModeGameSceneScreen>(SingleModeGameSceneScreen::Build());
        });
        RegisterStandIns();
        InGameTutorialScreen::Install();
        tutorial::RegisterPartnerStageScripts();
        MakeAccount("pilot", "secret-pw", "female");
        SignIn("pilot", "secret-pw");
    }

    // The guided mission of level `levelKey` as the stage map opens it.
    void OpenGuided(int levelKey, int questionId) {
        core::GameDataCtx& context = core::GameDataCtx::Current();
        context.stageIds = std::to_string(questionId) + ",";
        context.stageNums = "1,";
        context.isSinglePlayer = true;
        context.isShowTutorial = true;
        context.chosenChecksum = "guided-" + std::to_string(questionId);
        account::AccountStore::SetChosenLevelKey(levelKey);
        account::AccountStore::SetChosenChapterId(levelKey * 10 + 1);
        account::AccountStore::SetChosenStageId(questionId);
        account::AccountStore::SetChosenStageNum(1);
        GetEngine().Scenes().Load("ARGameMode_Single");
        // The last mission's scene, until it goes, is a finished game.
        ASSERT_TRUE(WaitFor(
            [] {
                return Manager() != nullptr && !Game().GetIsGameFinished() &&
                       Game().GetCurrentInUseCommandManager() != nullptr;
            },
            kPatience));
        ASSERT_TRUE(WaitFor([] { return !Manager()->GetIsOpeningAnimPlaying(); }, kPatience));
        Frames(3);  // the editor's two-frame set-up
    }

    static SingleModeGameSceneManager* Manager() {
        return dynamic_cast<SingleModeGameSceneManager*>(session::CodingGameSceneManagerBase::Instance());
    }
    static session::SingleModeCodingGameManager& Game() { return *Manager()->codingGameManager.Get(); }
    static editor::LCCommandManager& Editor() { return *Game().GetCurrentInUseCommandManager(); }
    static tutorial::LCInGameTutorial& Tutorial() { return *tutorial::LCInGameTutorial::Instance(); }
    static tutorial::TutorialManager& SpeechPanel() { return *tutorial::TutorialManager::Instance(); }

    std::unique_ptr<SingleModeGameSceneScreen> screen;
};

}  // namespace tw::screens::testing
