// One stage family's tutorial script: what the in-game tutorial does on the stages it is
// registered for (StageScripts), step by step. Every operation gets the scene's tutorial, whose
// counters, hint objects and helpers the script drives, and answers neutrally unless the script
// says otherwise, so a script fills only the moments its lesson uses. Scripts keep no state of
// their own (the tutorial's counters are the state), so one instance serves every game. Main
// thread only.
#pragma once

#include "commands/CommandDetails.h"
#include "commands/CommandManagerDetails.h"

namespace tw::engine {
class GameObject;
}
namespace tw::commands {
class LCActionBlocksAnswer;
}

namespace tw::tutorial {

class LCInGameTutorial;

class StageScript {
public:
    using CommandActions = commands::CommandDetails::CommandActions;
    using PanelType = commands::CommandManagerDetails::PanelType;
    using LCActionBlocksAnswer = commands::LCActionBlocksAnswer;

    virtual ~StageScript() = default;

    // The first step, at game ready with the tutorial on.
    virtual void Start(LCInGameTutorial& /*tutorial*/) {}
    // The speech panel was closed in the game scene: most steps lead on from here.
    virtual void OnPanelClosed(LCInGameTutorial& /*tutorial*/) {}
    // The main panel's block count after a drag, a close or before a reset, while the flow runs.
    virtual void OnCountChanged(LCInGameTutorial& /*tutorial*/, int /*mainPanelCount*/) {}

    // The editor's questions: a true "blocked" or a false "before" refuses the action.
    virtual bool CheckIsBlockedActionBlockDragging(LCInGameTutorial&, CommandActions) { return false; }
    virtual bool CheckIsBlockedActionBlockAnswerDragging(LCInGameTutorial&, const LCActionBlocksAnswer&) {
        return false;
    }
    virtual bool CheckIsBlockedRunButton(LCInGameTutorial&) { return false; }
    virtual bool ActionBeforeActionBlockMovement(LCInGameTutorial&, CommandActions) { return true; }
    virtual bool ActionBeforeAddToContainer(LCInGameTutorial&, const LCActionBlocksAnswer&) { return true; }
    virtual bool ActionBeforeOpenFunctionPanel(LCInGameTutorial&, PanelType) { return true; }
    virtual bool ActionBeforeOpenLoopContainer(LCInGameTutorial&, engine::GameObject& /*loopBlock*/) {
        return true;
    }
    virtual bool CheckCanCloseLoopContainer(LCInGameTutorial&) { return true; }
    virtual bool ActionBeforeSetLoopCount(LCInGameTutorial&, int /*count*/) { return true; }
    virtual bool ActionBeforeOpenIfContainer(LCInGameTutorial&) { return true; }
    // A reset while the flow runs; once the flow is completed every reset is allowed anyway.
    virtual bool CheckCanResetCommand(LCInGameTutorial&) { return false; }

    // The editor's and the scene's notices.
    virtual void ActionBeforeReleaseActionBlock(LCInGameTutorial&, engine::GameObject& /*newBlock*/) {}
    virtual void ActionAfterStickToContainer(LCInGameTutorial&, engine::GameObject& /*droppedBlock*/) {}
    virtual void ActionAfterRemoveFromContainer(LCInGameTutorial&, const LCActionBlocksAnswer&,
                                                bool /*isDragFromPanel*/) {}
    virtual void ActionBeforeShowMainPanel(LCInGameTutorial&) {}
    virtual void ActionBeforeCloseNonMainPanel(LCInGameTutorial&, PanelType) {}
    virtual void CheckAndHideTutorialHandOnPointDownOverActionBlockAnswer(LCInGameTutorial&, CommandActions) {
    }
    virtual void Tut_1_05_01(LCInGameTutorial&) {}
    virtual void ActionBeforeRunStopCommand(LCInGameTutorial&) {}
    virtual void ActionBeforeResetCommand(LCInGameTutorial&) {}
    virtual void ActionAfterChangeSpeed(LCInGameTutorial&) {}
};

}  // namespace tw::tutorial
