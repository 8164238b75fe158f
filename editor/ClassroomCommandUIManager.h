// The command panel view of one player in the classroom's shared-device game: the single-player
// view (its panels and block geometry) on a shared screen, with one run button labelled Ready, the
// stand-by card shown while the team joins, and, while every program runs, the player's list of
// pending moves in place of highlighting the running block. Its editor (ClassroomCommandManager)
// and the classroom game drive it. A scene component; main thread only.
#pragma once

#include <functional>
#include <vector>

#include "commands/CommandDetails.h"
#include "editor/LCCommandUIManager.h"

namespace tw::ui {
class TextLabel;
}

namespace tw::editor {

// The rows a player's program will walk through in a run, one a turn: every row numbered, and the
// kind of the main panel's top-level block that row stands for (Collect for rows past its blocks,
// which show their number only). The row of the current turn is enlarged.
class CRCollabPendingCommandList {
public:
    using CommandActions = commands::CommandDetails::CommandActions;

    // maxCmdCount rows; nothing for 0 or less.
    void SetPendingCommandList(int maxCmdCount, const std::vector<CommandActions>& kinds);
    // Row cmdIndex (from 1) enlarged; beyond the rows: ignored.
    void LerpAndEnlargePendingCommandByIndex(int cmdIndex);
    // No rows; the start row enlarged.
    void ResetPendingCommandList();

    const std::vector<CommandActions>& GetRows() const { return rows; }
    // The moves the program holds, as the list's count shows them.
    int GetMoveCount() const { return moveCount; }
    // 0 for the start row.
    int GetEnlargedRow() const { return enlargedRow; }
    // Whether a row draws its block's picture (moves and turns) or its number alone.
    static bool ShowsPicture(CommandActions kind);

private:
    std::vector<CommandActions> rows;
    int moveCount = 0;
    int enlargedRow = 0;
};

class ClassroomCommandUIManager : public LCCommandUIManager {
public:
    using CommandActions = commands::CommandDetails::CommandActions;

    // The classroom's own widgets; any may be none.
    struct ClassroomParts {
        engine::Ref<engine::GameObject> standByObj;                // the stand-by picture
        engine::Ref<engine::GameObject> pendingCmdDisplayAreaObj;  // the pending list's area
        engine::Ref<ui::TextLabel> readyBtnText;
        engine::Ref<ui::TextLabel> standByText;
        engine::Ref<ui::TextLabel> waitingForOthersText;
        engine::Ref<ui::TextLabel> pendingMoveLabelText;  // "MOVE" over the pending list
        engine::Ref<ui::TextLabel> pendingRowText;        // the turn's row and the rows: "2 / 5"
        // The scene's drawn list, told after every change of the pending list (may be empty).
        std::function<void(const CRCollabPendingCommandList&)> onPendingListChanged;
    };

    void SetClassroomParts(ClassroomParts widgets) { classroomParts = std::move(widgets); }
    const ClassroomParts& GetClassroomParts() const { return classroomParts; }

    // --- Buttons: Ready is the run button; limits never grey it ---------------------------------
    void ShowRunButton(bool isEnableButton, bool isInteractable) override;
    void HideRunStopButton() override;
    void ShowRunningCommandsBtn() override;
    // The pending area and the stand-by picture hidden, every planning object shown.
    void CollaborationTryAgainButton() override;
    void OnLangChanged() override;

    // --- The shared-device game ------------------------------------------------------------------
    void ShowStandByUI();
    void SetStandByObjectActive(bool isActive);
    // Every planning object hidden, the pending area shown: the run begins.
    void ShowRunningCommandsUI();
    void SetPendingCommandList(int maxCommandCount, const std::vector<CommandActions>& kinds);
    void ResetPendingCommandList();
    const CRCollabPendingCommandList& GetPendingCommandList() const { return pendingCmdListCtrl; }
    // Each step moves the pending list on a row; no block is highlighted, nothing scrolls.
    void SetPanelRunningCommandDisplay(const OperationStepDetails& step) override;

private:
    void ShowPendingRow();

    ClassroomParts classroomParts;
    CRCollabPendingCommandList pendingCmdListCtrl;
};

}  // namespace tw::editor
