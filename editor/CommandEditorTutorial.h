// The in-game tutorial as the command editor and its blocks see it: questions asked before a
// drag, a drop, a run or a loop or if change, and notices after every edit. Every question's body
// here refuses nothing and every notice does nothing, so a scene without a tutorial (or a
// tutorial that overrides only some hooks) edits freely; the tutorial subsystem derives its scene
// component from this class, and the scene hands it to its editors (CommandManagerBase::
// SetTutorial). The hooks are asked only while the game shows a tutorial
// (GameDataCtx::Current().isShowTutorial). One per game scene at most; main thread only.
#pragma once

#include "analytics/usage/MicroBehaviourEnum.h"
#include "commands/CommandDetails.h"
#include "commands/CommandManagerDetails.h"
#include "platform/engine/Component.h"

namespace tw::engine {
class GameObject;
}

namespace tw::editor {

class LCActionBlocksAnswer;

class CommandEditorTutorial : public engine::Component {
public:
    using CommandActions = commands::CommandDetails::CommandActions;
    using PanelType = commands::CommandManagerDetails::PanelType;
    using Tutorial = analytics::MicroBehaviourEnum::Tutorial;

    int GetTutorialState() const { return tutorialState; }
    void SetTutorialState(int state) { tutorialState = state; }
    void AddTutorialState() { ++tutorialState; }
    // The step of the stages 6 and 418 that teaches locked blocks.
    bool IsLockedBlockLesson() const;

    // Questions whose true answer refuses the action.
    virtual bool CheckIsBlockedActionBlockDragging(CommandActions /*action*/) { return false; }
    virtual bool CheckIsBlockedActionBlockAnswerDragging(const LCActionBlocksAnswer& /*block*/) {
        return false;
    }
    virtual bool CheckIsBlockedRunButton() { return false; }
    // Questions whose false answer refuses the action.
    virtual bool ActionBeforeActionBlockMovement(CommandActions /*action*/) { return true; }
    virtual bool ActionBeforeAddToContainer(const LCActionBlocksAnswer& /*block*/) { return true; }
    virtual bool ActionBeforeOpenFunctionPanel(PanelType /*panel*/) { return true; }
    virtual bool ActionBeforeOpenLoopContainer(engine::GameObject& /*loopBlock*/) { return true; }
    virtual bool CheckCanCloseLoopContainer() { return true; }
    virtual bool ActionBeforeSetLoopCount(int /*count*/) { return true; }
    virtual bool ActionBeforeOpenIfContainer() { return true; }
    // Notices.
    virtual void UpdateTutorialState() {}
    virtual void ActionBeforeReleaseActionBlock(engine::GameObject& /*newBlock*/) {}
    virtual void ActionAfterStickToContainer(engine::GameObject& /*droppedBlock*/) {}
    virtual void ActionAfterRemoveFromContainer(const LCActionBlocksAnswer& /*block*/,
                                                bool /*isDragFromPanel*/) {}
    virtual void ActionBeforeShowMainPanel() {}
    virtual void ActionBeforeCloseNonMainPanel(PanelType /*panel*/) {}
    virtual void CheckAndHideTutorialHandOnPointDownOverActionBlockAnswer(CommandActions /*action*/) {}
    // Shows the hint and hand of the step that teaches locked blocks.
    virtual void Tut_1_05_01() {}
    // The tip to record when a palette block or a placed block is taken; None for none.
    virtual Tutorial GetCurrentActionBlockMicroBehaviourTutorialFlag(CommandActions /*action*/) {
        return Tutorial::None;
    }
    virtual Tutorial GetActionBlockAnswerMicroBehaviourTutorialFlag(const LCActionBlocksAnswer& /*block*/) {
        return Tutorial::None;
    }

private:
    int tutorialState = 0;  // the current step of the stage's script
};

}  // namespace tw::editor
