#include "commands/editor/CommandEditorTutorial.h"

#include "core/GameDataCtx.h"

namespace tw::commands {

engine::Ref<CommandEditorTutorial> CommandEditorTutorial::instance;

CommandEditorTutorial* CommandEditorTutorial::Active() {
    return GameDataCtx::isShowTutorial ? instance.Get() : nullptr;
}

void CommandEditorTutorial::Awake() { instance = engine::Ref<CommandEditorTutorial>(this); }

void CommandEditorTutorial::OnDestroy() {
    if (instance.Get() == this) {
        instance.Reset();
    }
}

}  // namespace tw::commands
