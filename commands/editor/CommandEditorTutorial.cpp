/*
 * Registers the tutorial while its component lives and hands it out only while tutorials are
 * switched on.
 */
#include "commands/editor/CommandEditorTutorial.h"

#include "account/AccountStore.h"
#include "core/GameDataCtx.h"

namespace tw::commands {

CommandEditorTutorial* CommandEditorTutorial::Active() {
    return GameDataCtx::Current().isShowTutorial ? instance.Get() : nullptr;
}

bool CommandEditorTutorial::IsLockedBlockLesson() const {
    const int stage = AccountStore::ChosenStageId();
    // Stage and state must both match: stage 6 in state 2 gives false.
    return (stage == 6 || stage == 418) && tutorialState == 1;
}

void CommandEditorTutorial::Awake() { instance.Set(*this); }

void CommandEditorTutorial::OnDestroy() { instance.Clear(*this); }

}  // namespace tw::commands
