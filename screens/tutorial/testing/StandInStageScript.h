// Test support for the in-game tutorial: a scripted stand-in stage script that uses the engine's
// mechanics the way the real stage scripts do (a text with the main hand and a tip at the start,
// a counter moved on by the panel's close, the flow completed by a block count, palette kinds and
// the run button refused until then) and counts every moment it is handed; and the game scene
// fixture with the tutorial installed and the stand-in registered on the first shipped question.
// Header-only; main thread only, inside one engine.
#pragma once

#include <initializer_list>
#include <memory>

#include "screens/game/testing/GameSceneFixture.h"
#include "screens/tutorial/InGameTutorialScreen.h"
#include "tutorial/LCInGameTutorial.h"
#include "tutorial/StageScript.h"
#include "tutorial/StageScripts.h"
#include "tutorial/TutorialManager.h"

namespace tw::screens::testing {

class StandInStageScript final : public tutorial::StageScript {
public:
    static constexpr const char* kFirstText = "TUTORIAL_1_01_04_1";
    static constexpr const char* kHandState = "Tutorial_MainHand_L1S1";
    static constexpr int kFirstTip = 68;
    static constexpr int kBlocksToComplete = 2;
    static constexpr double kGoodHandDelay = 1.25;

    struct Calls {
        int starts = 0, closes = 0, counts = 0, runStops = 0, speeds = 0, resets = 0;
        int lastCount = -1;
    };

    void Start(tutorial::LCInGameTutorial& tutorial) override {
        ++calls.starts;
        tutorial.ShowText(kFirstText);
        tutorial.PlayHand(tutorial.levelOneHandAnimator, kHandState);
        tutorial.LogTip(kFirstTip);
    }
    void OnPanelClosed(tutorial::LCInGameTutorial& tutorial) override {
        ++calls.closes;
        ++tutorial.levelOneStageOneTutorialState;
        tutorial.RunAfterDelay(kGoodHandDelay, [](tutorial::LCInGameTutorial& later) {
            later.SetShown(later.goodHandObject, true);
        });
    }
    void OnCountChanged(tutorial::LCInGameTutorial& tutorial, int count) override {
        ++calls.counts;
        calls.lastCount = count;
        if (count >= kBlocksToComplete) tutorial.SetTutorialFlowCompleted();
    }
    bool CheckIsBlockedActionBlockDragging(tutorial::LCInGameTutorial&, CommandActions action) override {
        return action != CommandActions::Up;
    }
    bool CheckIsBlockedRunButton(tutorial::LCInGameTutorial& tutorial) override {
        return !tutorial.GetIsTutorialFlowCompleted();
    }
    void ActionBeforeRunStopCommand(tutorial::LCInGameTutorial& tutorial) override {
        ++calls.runStops;
        tutorial.SetShown(tutorial.levelOneStartHand, true);
        tutorial.SetRunButtonEnabled(false);
    }
    void ActionAfterChangeSpeed(tutorial::LCInGameTutorial&) override { ++calls.speeds; }
    void ActionBeforeResetCommand(tutorial::LCInGameTutorial&) override { ++calls.resets; }

    Calls calls;
};

class InGameTutorialFixture : public GameSceneFixture {
protected:
    InGameTutorialFixture() {
        InGameTutorialScreen::Install();
        RegisterStandIn({kQuestion});
    }

    void RegisterStandIn(std::initializer_list<int> stages,
                         GameConfigEnum::GameMode edition = GameConfigEnum::GameMode::LearningCenter) {
        tutorial::StageScripts::Register(edition, stages, standIn);
    }

    static tutorial::LCInGameTutorial& Tutorial() { return *tutorial::LCInGameTutorial::Instance(); }
    static tutorial::TutorialManager& SpeechPanel() { return *tutorial::TutorialManager::Instance(); }
    StandInStageScript::Calls& Calls() { return standIn->calls; }

    std::shared_ptr<StandInStageScript> standIn = std::make_shared<StandInStageScript>();
};

}  // namespace tw::screens::testing
