/*
 * Finds the one registered game, set in Awake and cleared in OnDestroy; with none registered,
 * dragging is allowed and no programs count as running.
 */
#include "editor/CommandEditorGame.h"

namespace tw::commands {

bool CommandEditorGame::AllowsDragging() {
    CommandEditorGame* game = instance.Get();
    return game == nullptr || game->CheckIsAbleToDragCommands();
}

bool CommandEditorGame::IsRunningPrograms() {
    const CommandEditorGame* game = instance.Get();
    return game != nullptr && game->IsRunningInControlPlayersCommands();
}

void CommandEditorGame::Awake() { instance.Set(*this); }

void CommandEditorGame::OnDestroy() { instance.Clear(*this); }

}  // namespace tw::commands
