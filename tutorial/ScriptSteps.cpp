/*
 * Answers the small questions stage scripts ask and works the hands they show, by asking the
 * tutorial passed in, its editor, the dropped block or the account store. Nothing is kept between
 * calls. An absent editor reads as an empty main panel or a failed position check, and an absent
 * animator is skipped.
 */
#include "tutorial/ScriptSteps.h"

#include "account/AccountStore.h"
#include "editor/CommandManagerBase.h"
#include "editor/LCActionBlocksAnswer.h"
#include "platform/engine/anim/Animator.h"
#include "tutorial/LCInGameTutorial.h"

namespace tw::tutorial {

// Leaves the choice between the two ids to the tutorial's own helper for that kind; the second id
// of an Any tip is ignored.
void Tip::LogTo(LCInGameTutorial& tutorial) const {
    switch (kind) {
        case Kind::Any:
            tutorial.LogTip(first);
            break;
        case Kind::FullOrKit:
            tutorial.LogTipByProgram(first, second);
            break;
        case Kind::ExplorerOrHour:
            tutorial.LogTipByExplorerProgram(first, second);
            break;
    }
}

int StageId() { return account::AccountStore::ChosenStageId(); }

bool IsProgram(core::LCEnum::ProgramType program) {
    return account::AccountStore::LCSelectedProgramType() == program;
}

// With no editor the answer is 0, the same as for an empty panel, so a caller can't tell the two
// apart.
int MainPanelCount(const LCInGameTutorial& tutorial) {
    const editor::CommandManagerBase* editor = tutorial.commandManager.Get();
    return editor != nullptr ? editor->GetCurrentMainPanelCommandCount() : 0;
}

// Judged by the collider the editor hit last, so the answer belongs to the drop in progress.
bool LandsSecond(const LCInGameTutorial& tutorial) {
    const editor::CommandManagerBase* editor = tutorial.commandManager.Get();
    return editor != nullptr &&
           editor->CheckIsCommandObjectPlacedAtCorrectPos(editor->GetLastHitCollider(), -1, 1);
}

bool DropsInto(const editor::LCActionBlocksAnswer& block,
               commands::CommandDetails::CommandActions container) {
    return block.CheckIsStickIntoTargetContainer(container);
}

// The drop is refused even with no editor; only the clearing of the lines depends on one.
bool RefuseDrop(LCInGameTutorial& tutorial) {
    if (editor::CommandManagerBase* editor = tutorial.commandManager.Get()) editor->HideAllLineIndicator();
    return false;
}

void SetAnimatorEnabled(const engine::Ref<engine::Animator>& animator, bool enabled) {
    if (engine::Animator* present = animator.Get()) present->SetEnabled(enabled);
}

void HideMainHand(LCInGameTutorial& tutorial) {
    LCInGameTutorial::SetShown(tutorial.levelOneTutorialHand, false);
}

void PlaySecondHand(LCInGameTutorial& tutorial, const char* state) {
    tutorial.PlayHand(tutorial.levelTwentyOneAnimator, state);
}

void HideSecondHand(LCInGameTutorial& tutorial) {
    LCInGameTutorial::SetShown(tutorial.levelTwentyOneObject, false);
}

}  // namespace tw::tutorial
