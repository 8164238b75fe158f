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

namespace tw::engine {
class RectTransform;
}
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

    // --- Row numbers beside the main panel -------------------------------------------------------
    static constexpr float CMD_INDEX_TEXT_OBJ_HEIGHT = 40.0f;        // one number
    static constexpr int CMD_INDEX_TEXT_COUNT_MIN = 9;               // the column never holds fewer
    static constexpr float CMD_INDEX_TEXT_AREA_HEIGHT_MIN = 425.0f;  // nor is shorter
    // Makes one number's label inside the column (the scene's template); the view sets its text.
    using CommandIndexTextMaker = std::function<ui::TextLabel*(engine::RectTransform& column)>;
    // The column and its template; without either the panel has no numbers.
    void SetCommandIndexColumn(engine::RectTransform* column, CommandIndexTextMaker makeText);
    // One number a top-level block of the main panel and one for the row after the last, never
    // fewer than CMD_INDEX_TEXT_COUNT_MIN; runs after every layout of the main panel.
    void UpdateDisplayCommandIndexTextByInPanelCommandCount(int inPanelCmdCnt);
    // Appends number orderIndex (the next one for 0 or less) and heightens the column for it.
    void GenerateCommandIndexText(int orderIndex);
    void RemoveLastCommandIndexFromArea();
    // The column's height: at least CMD_INDEX_TEXT_AREA_HEIGHT_MIN; its width is kept.
    void SetCommandIndexTextAreaHeight(float heightToSet);
    int GetLargestDisplayedCommandIndex() const { return static_cast<int>(cmdIndexTexts.size()); }
    // The main panel's numbers, in order.
    std::vector<ui::TextLabel*> GetCommandIndexTexts() const;
    // The base sizing, then, for the main panel, the numbers follow its blocks.
    void SetCommandPanelScrollRectSize(float commandsTotalHeight, PanelType panelType) override;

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
    engine::Ref<engine::RectTransform> mainPanelCmdIndexTextAreaRectTrans;
    CommandIndexTextMaker cmdIndexTextTemplate;
    std::vector<engine::Ref<ui::TextLabel>> cmdIndexTexts;
};

}  // namespace tw::editor
