// The command editor of one player in the classroom's shared-device game: two or four of them
// share one screen, each bound to its own character. Editing is the single-player editor's; the
// Ready button is the run button and limits never grey it out. On top of editing it carries its
// player's part of the team's start protocol: join (the join button held), stand by, plan, Ready,
// Stop to withdraw readiness, and plan again after a try again; and it fills the pending-command
// list its view shows while all programs run together. It asks the running game (a
// ClassroomEditorGame behind the game the scene handed over) to open the panels and to start the
// run; the game acts only once every player in use has joined, or is ready. A scene component
// that lives with its game scene; main thread only.
#pragma once

#include <vector>

#include "editor/LCCommandManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace tw::editor {

class ClassroomCommandUIManager;
class ClassroomEditorGame;
class CRCollabJoinButtonBehaviour;
class ClassroomTagBar;

class ClassroomCommandManager : public LCCommandManager {
public:
    // Seconds from a join to the joined flag: the character's entrance plays meanwhile.
    static constexpr double kJoinDelaySeconds = 2.0;

    // --- Scene wiring ---------------------------------------------------------------------------
    // The view must be a ClassroomCommandUIManager (LCCommandManager::SetUIManager).
    ClassroomCommandUIManager* GetClassroomView() const;
    // The player's hold-to-join button, hidden once the player joins; the scene's tag bar. Either
    // may be none.
    void SetJoinButton(CRCollabJoinButtonBehaviour* button);
    void SetTagBar(ClassroomTagBar* bar);

    // --- The team's start protocol ----------------------------------------------------------------
    // The player joins: join button hidden, stand-by shown, the character enters; kJoinDelaySeconds
    // later the player is joined and the game is asked to open the panels. A second join is ignored.
    void JoinClassroomCollaborationGame();
    // The Ready button: ready, Stop shown, the ready tag; the game is asked to start the run.
    void OnClassroomModeReadyBtnClick();
    // The Stop button (and the game, whenever planning opens): not ready, the planning tag, the
    // planning buttons back.
    void OnClassroomModeStopBtnClick();
    // Opens the panel for planning: pending list and stand-by hidden, Ready when a block is placed.
    void ClassroomMultiplayerTryAgainButton() { CollaborationTryAgainButton(); }
    // The pending list of a run: maxCommandCount rows, one for each of the main panel's top-level
    // blocks in order (a loop or an if once, under its own kind).
    void SetPendingCommandList(int maxCommandCount);
    bool GetIsClassroomModeJoined() const { return isClassroomModeJoined; }
    bool GetIsClassroomModeReady() const { return isClassroomModeReady; }
    // Whether the join was started (the joined flag follows kJoinDelaySeconds later).
    bool GetHasStartedJoining() const { return hasStartedJoining; }

    // --- Overrides of the single-player editor --------------------------------------------------
    // Hidden when forced or with an empty main panel; otherwise Ready shown, usable over a limit.
    void SetStartButton(bool isForceHideButton) override;
    // The single-player preparation, then the planning objects' second element hidden, always.
    void ResetAndReadyToRunCommands() override;
    // The picker layer's backdrop: the open picker closed, and the confirm sound in every case.
    void OnTempLoopIfContainerBtnClick() override;
    // Players share one screen, so a dragged block may pass over another player's blocks. Those
    // (a placed block, or a loop's or if's bottom strip) are no drop target here: their insertion
    // line stays as their own editor left it, and nothing is dropped into another's program.
    void AddLastHitCollider(engine::Collider& lastHitCollider, engine::Vec3 justHitLastHitObjectPos) override;
    void RemoveHitCollider(engine::Collider& hitCollider) override;
    // The single-player drop, except that a target that is none of this editor's panels and
    // carries no placed block, nor its parent (another player's panel, say), removes the block.
    void StickToContainer(LCActionBlocksAnswer& draggingBlock) override;

private:
    ClassroomEditorGame* Game() const;
    // A collider of another editor's placed block (or of its loop's or if's bottom strip).
    bool IsOtherPlayersBlock(const engine::Collider& collider) const;
    bool IsOwnPanelCollider(const engine::Collider& collider) const;
    engine::Routine JoinAfterDelay();

    engine::Ref<CRCollabJoinButtonBehaviour> joinBtn;
    engine::Ref<ClassroomTagBar> tagManager;
    bool hasStartedJoining = false;
    bool isClassroomModeJoined = false;  // never cleared while the scene lives
    bool isClassroomModeReady = false;
};

}  // namespace tw::editor
