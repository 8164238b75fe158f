/*
 * Keeps the current editor game in a static reference and answers, for callers without one at
 * hand, whether blocks may be dragged and whether programs run.
 */
#include "commands/editor/CommandEditorGame.h"

namespace tw::commands {

engine::Ref<CommandEditorGame> CommandEditorGame::instance;

bool CommandEditorGame::AllowsDragging() {
    CommandEditorGame* game = instance.Get();
    // Without a game nothing forbids dragging.
    return game == nullptr || game->CheckIsAbleToDragCommands();
}

bool CommandEditorGame::IsRunningPrograms() {
    const CommandEditorGame* game = instance.Get();
    return game != nullptr && game->IsRunningInControlPlayersCommands();
}

void CommandEditorGame::Awake() { instance = engine::Ref<CommandEditorGame>(this); }

void CommandEditorGame::OnDestroy() {
    // A newer instance that has already registered must stay registered.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

}  // namespace tw::commands
