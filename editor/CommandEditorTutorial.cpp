/*
 * Compares the stage chosen at the time of the call and the current step.
 */
#include "editor/CommandEditorTutorial.h"

#include "account/AccountStore.h"

namespace tw::editor {

bool CommandEditorTutorial::IsLockedBlockLesson() const {
    const int stage = account::AccountStore::ChosenStageId();
    return (stage == 6 || stage == 418) && tutorialState == 1;
}

}  // namespace tw::editor
