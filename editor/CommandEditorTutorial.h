// The in-game tutorial as the command editor and its blocks see it: questions asked before a
// drag, a drop, a run or a loop or if change, and notices after every edit. Every question's body
// here refuses nothing and every notice does nothing, so a scene without a tutorial (or a
// tutorial that overrides only some hooks) edits freely; the tutorial subsystem derives its scene
// component from this class. The hooks are asked only while the game shows a tutorial
// (GameDataCtx::Current().isShowTutorial). One per game scene at most; main thread only.
#pragma once

#include "analytics/usage/MicroBehaviourEnum.h"
#include "commands/CommandDetails.h"
#include "commands/CommandManagerDetails.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneInstance.h"

namespace tw::engine {
class GameObject;
}

namespace tw::commands {

class LCActionBlocksAnswer;

class CommandEditorTutorial : public engine::Component {
public:
    using CommandActions = CommandDetails::CommandActions;
    using PanelType = CommandManagerDetails::PanelType;
    using Tutorial = analytics::MicroBehaviourEnum::Tutorial;

    // The scene's tutorial, or none.
    static CommandEditorTutorial* Instance() { return instance.Get(); }
    // The scene's tutorial while the game shows one; none otherwise, which refuses nothing.
    static CommandEditorTutorial* Active();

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

protected:
    // Publish and withdraw the scene's instance; overrides call these first.
    void Awake() override;
    void OnDestroy() override;

private:
    static constexpr engine::SceneInstance<CommandEditorTutorial> instance{};
    int tutorialState = 0;  // the current step of the stage's script
};

}  // namespace tw::commands
