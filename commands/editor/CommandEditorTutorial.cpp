#include "commands/editor/CommandEditorTutorial.h"

#include "core/GameDataCtx.h"

namespace tw::commands {

CommandEditorTutorial* CommandEditorTutorial::Active() {
    return GameDataCtx::Current().isShowTutorial ? instance.Get() : nullptr;
}

void CommandEditorTutorial::Awake() { instance.Set(*this); }

void CommandEditorTutorial::OnDestroy() { instance.Clear(*this); }

}  // namespace tw::commands
