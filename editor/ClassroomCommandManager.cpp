/*
 * Runs one player's part in a shared classroom game: joining, then declaring the program ready or
 * taking that back. Joining sets hasStartedJoining at once and isClassroomModeJoined after a
 * delay, and readiness is accepted only after the second. At each step the game is asked whether
 * it can go on for the whole team, while the view and tag bar show this player's state. The drop
 * overrides keep a dragged block away from other players' blocks and panels before the base class
 * handles it.
 */
#include "editor/ClassroomCommandManager.h"

#include "commands/CommandBlockStructure.h"
#include "commands/CommandPanelStructure.h"
#include "editor/CRCollabJoinButtonBehaviour.h"
#include "editor/ClassroomCommandUIManager.h"
#include "editor/ClassroomEditorGame.h"
#include "editor/CommandEditorGame.h"
#include "editor/LCActionBlocksAnswer.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "ui/AudioManager.h"

namespace tw::editor {

using engine::Console;

namespace {

void PlayConfirmSound() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

// The placed block a collider belongs to: the block on its object, or the loop or if whose bottom
// strip it is (the strip's parent object); none for a panel's colliders and anything else.
const LCActionBlocksAnswer* PlacedBlockOf(const engine::Collider& collider) {
    // The collider's own object comes first, then its direct parent and no higher, so a collider
    // nested deeper in a block is not recognised.
    if (const auto* block = collider.Owner().GetComponent<LCActionBlocksAnswer>()) return block;
    const engine::GameObject* holder = collider.Owner().Parent();
    return holder != nullptr ? holder->GetComponent<LCActionBlocksAnswer>() : nullptr;
}

// The panels whose colliders IsOwnPanelCollider accepts; a panel not listed here would count as
// foreign, and blocks dropped on it would be removed.
constexpr commands::CommandManagerDetails::PanelType kPanels[] = {
    commands::CommandManagerDetails::PanelType::MainPanel,
    commands::CommandManagerDetails::PanelType::FunctionOne,
    commands::CommandManagerDetails::PanelType::FunctionTwo};

}  // namespace

ClassroomCommandUIManager* ClassroomCommandManager::GetClassroomView() const {
    // Null when there is no view or it is of another kind; callers check for it.
    return dynamic_cast<ClassroomCommandUIManager*>(GetUIManager());
}

void ClassroomCommandManager::SetJoinButton(CRCollabJoinButtonBehaviour* button) {
    joinBtn = engine::Ref<CRCollabJoinButtonBehaviour>(button);
}

void ClassroomCommandManager::SetTagBar(ClassroomTagBar* bar) {
    tagManager = engine::Ref<ClassroomTagBar>(bar);
}

ClassroomEditorGame* ClassroomCommandManager::Game() const {
    auto* game = dynamic_cast<ClassroomEditorGame*>(GetGame());
    // Logged on every call without a classroom game; callers then skip the game step and carry on
    // with the rest.
    if (game == nullptr) Console::Error("ClassroomCommandManager : the scene handed over no classroom game.");
    return game;
}

// --- The team's start protocol ------------------------------------------------------------------------

void ClassroomCommandManager::JoinClassroomCollaborationGame() {
    if (hasStartedJoining) {
        Console::Log("ClassroomCommandManager.JoinClassroomCollaborationGame : player " +
                     std::to_string(GetPlayerId()) + " has joined already.");
        return;
    }
    // Set before the button is hidden and the delay starts, so a second call in between returns
    // above and the button's own handlers see the join as under way.
    hasStartedJoining = true;
    if (CRCollabJoinButtonBehaviour* button = joinBtn.Get()) button->HideButton();
    if (ClassroomCommandUIManager* view = GetClassroomView()) view->ShowStandByUI();
    if (ClassroomEditorGame* game = Game()) game->ShowJoiningPlayer(GetPlayerId());
    StartRoutine(JoinAfterDelay());
}

engine::Routine ClassroomCommandManager::JoinAfterDelay() {
    co_await engine::WaitSeconds{kJoinDelaySeconds};
    // Until this is set, OnClassroomModeReadyBtnClick turns the player away, although the join
    // button is already gone.
    isClassroomModeJoined = true;
    if (ClassroomEditorGame* game = Game()) game->TryShowCommandPanels();
}

void ClassroomCommandManager::OnClassroomModeStopBtnClick() {
    isClassroomModeReady = false;
    if (ClassroomTagBar* bar = tagManager.Get()) bar->PopUpPlanningCommandTag();
    if (CommandUIManagerBase* view = GetUIManager()) view->ShowNotRunningCommandsBtn();
    // False means not forced: the run button returns only if the main panel holds a command,
    // otherwise it stays hidden.
    SetStartButton(false);
    PlayConfirmSound();
}

void ClassroomCommandManager::OnClassroomModeReadyBtnClick() {
    // Both conditions matter: a player still in the join delay has not joined, and a running
    // program must not be started again.
    if (!isClassroomModeJoined || IsGameRunningPrograms()) {
        Console::Log("ClassroomCommandManager.OnClassroomModeReadyBtnClick : not planning now; ignored.");
        return;
    }
    // Set before the game is asked to start, so that this player already counts as ready when the
    // team is checked.
    isClassroomModeReady = true;
    if (CommandUIManagerBase* view = GetUIManager()) view->ShowRunningCommandsBtn();
    if (ClassroomTagBar* bar = tagManager.Get()) bar->PopUpPlayerIsReadyTag(GetPlayerId());
    if (ClassroomEditorGame* game = Game()) game->TryStartRunningCommandSimulation();
    PlayConfirmSound();
}

void ClassroomCommandManager::SetPendingCommandList(int maxCommandCount) {
    ClassroomCommandUIManager* view = GetClassroomView();
    if (view == nullptr) return;
    // The old list is cleared even if the panel has no structure; the view then receives an empty
    // list with the maximum count.
    view->ResetPendingCommandList();
    std::vector<CommandActions> kinds;
    if (const commands::CommandPanelStructure* root =
            GetCommandPanelStructureFromPanelType(PanelType::MainPanel)) {
        // Only direct children of the main panel are listed. A loop with two commands inside adds
        // one entry, its own, and nodes that are not command blocks are skipped.
        for (const commands::CommandStructureBase* node : root->GetCommandStructureChildList()) {
            if (const auto* block = dynamic_cast<const commands::CommandBlockStructure*>(node)) {
                kinds.push_back(block->GetCommandAction());
            }
        }
    }
    view->SetPendingCommandList(maxCommandCount, kinds);
}

// --- Overrides ----------------------------------------------------------------------------------------

void ClassroomCommandManager::SetStartButton(bool isForceHideButton) {
    CommandUIManagerBase* view = GetUIManager();
    if (view == nullptr) return;
    // An empty program cannot be run, so no commands has the same effect as forced hiding.
    if (isForceHideButton || GetCurrentMainPanelCommandCount() == 0) {
        view->HideRunStopButton();
        return;
    }
    view->ShowRunButton(true, true);
}

void ClassroomCommandManager::ResetAndReadyToRunCommands() {
    // The base class prepares the run first; the view's collaboration state is applied on top of
    // it.
    LCCommandManager::ResetAndReadyToRunCommands();
    if (CommandUIManagerBase* view = GetUIManager()) view->CollaborationReadyToStartSimulation();
}

void ClassroomCommandManager::OnTempLoopIfContainerBtnClick() {
    LCCommandManager::OnTempLoopIfContainerBtnClick();
    PlayConfirmSound();
}

// --- Drop targets ------------------------------------------------------------------------------------

bool ClassroomCommandManager::IsOtherPlayersBlock(const engine::Collider& collider) const {
    const LCActionBlocksAnswer* block = PlacedBlockOf(collider);
    // A block with no containing manager also counts as another player's. Panel colliders yield no
    // block and therefore pass, which leaves foreign panels to StickToContainer.
    return block != nullptr && block->GetContainingCommandManager() != this;
}

bool ClassroomCommandManager::IsOwnPanelCollider(const engine::Collider& collider) const {
    for (const PanelType panel : kPanels) {
        // Compares addresses, so a panel without a collider simply never matches.
        if (GetPanelTopCollider(panel) == &collider || GetPanelBaseCollider(panel) == &collider) return true;
    }
    return false;
}

void ClassroomCommandManager::AddLastHitCollider(engine::Collider& lastHitCollider,
                                                 engine::Vec3 justHitLastHitObjectPos) {
    // A foreign block is never recorded as a hit, so it cannot become the drop target while
    // dragging over it.
    if (IsOtherPlayersBlock(lastHitCollider)) return;
    LCCommandManager::AddLastHitCollider(lastHitCollider, justHitLastHitObjectPos);
}

void ClassroomCommandManager::RemoveHitCollider(engine::Collider& hitCollider) {
    // The same test as when adding: what was never recorded is not removed either.
    if (IsOtherPlayersBlock(hitCollider)) return;
    LCCommandManager::RemoveHitCollider(hitCollider);
}

void ClassroomCommandManager::StickToContainer(LCActionBlocksAnswer& draggingBlock) {
    TakePlaceFromReleaseHeight(draggingBlock);
    const engine::Collider* last = GetLastHitCollider();
    // With no hit at all the base class decides. A hit on an own panel or on a placed block goes
    // on to the drop; what remains, such as another player's panel, takes the block out of the
    // program.
    if (last != nullptr && !IsOwnPanelCollider(*last) && PlacedBlockOf(*last) == nullptr) {
        Console::Log("ClassroomCommandManager.StickToContainer : '" + last->Owner().Name() +
                     "' holds no block of this player; the block is removed.");
        ConfirmRemoveCommand(draggingBlock);
        // The removed block must not reach the drop below.
        return;
    }
    DropOnLastHitCollider(draggingBlock);
}

}  // namespace tw::editor
