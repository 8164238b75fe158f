/*
 * Keeps a drawn copy of a pending command list and animates it. Follow compares the given list
 * with what was last drawn, then either rebuilds the rows or starts a move to a higher row. A move
 * only records start times; Update works out heights and scales from the game time that has passed
 * and clears each start time once its animation is over. Row 0 is the fixed start row and rows
 * from 1 live in the vector, with RowAt hiding the difference.
 */
#include "screens/classroom/shared/CRCollabPendingCommandListController.h"

#include <algorithm>
#include <string>

#include "editor/ClassroomCommandUIManager.h"
#include "editor/CommandBlockTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using engine::GameObject;
using engine::Ref;
using Actions = commands::CommandDetails::CommandActions;
namespace theme = ui::theme;

namespace {

constexpr float kRowWidth = 220;

// Linear, with the share of time held between 0 and 1, so a late frame ends at the target and does
// not overshoot. From 0.7 to 1.0 at 0.1 of 0.2 seconds this gives 0.85.
float Blend(float from, float to, double elapsed) {
    const double t = std::clamp(elapsed / CRCollabPendingCommandListController::kAnimationSeconds, 0.0, 1.0);
    return from + (to - from) * static_cast<float>(t);
}

// An action without a picture gives an empty path. MakeRow asks only for actions that ShowsPicture
// accepts.
std::string BlockPicture(Actions action) {
    switch (action) {
        case Actions::RotateLeft:
            return editor::CommandBlockTemplates::Picture("palette_turn_left");
        case Actions::RotateRight:
            return editor::CommandBlockTemplates::Picture("palette_turn_right");
        case Actions::Forward:
            return editor::CommandBlockTemplates::Picture("palette_forward");
        case Actions::Jump:
            return editor::CommandBlockTemplates::Picture("palette_jump");
        case Actions::Stop:
            return editor::CommandBlockTemplates::Picture("palette_stop");
        default:
            return {};
    }
}

void SetScale(GameObject* object, float scale) {
    if (object != nullptr) object->GetTransform().SetLocalScale({scale, scale, 1});
}

}  // namespace

float CRCollabPendingCommandListController::ListHeightAt(int step, double elapsed) {
    // One row step is 120 + 14 = 134, so step 1 moves from 72 to 206 and step 2 from 206 to 340.
    // Row k hangs 134 * k below the column's origin, so after step k it stands at 72, where the
    // start row was at the beginning.
    const float from = PENDING_CMD_LIST_HEAD_OFFSET + static_cast<float>(step - 1) * kRowStep;
    return Blend(from, from + kRowStep, elapsed);
}

CRCollabPendingCommandListController::RowScale CRCollabPendingCommandListController::RowScaleAt(
    bool isEnlarging, double elapsed) {
    if (isEnlarging) {
        return {Blend(TEXT_SCALE_NORMAL, TEXT_SCALE_ENLARGED, elapsed),
                Blend(OBJECT_SCALE_NORMAL, OBJECT_SCALE_ENLARGED, elapsed)};
    }
    return {Blend(TEXT_SCALE_ENLARGED, TEXT_SCALE_NORMAL, elapsed),
            Blend(OBJECT_SCALE_ENLARGED, OBJECT_SCALE_NORMAL, elapsed)};
}

double CRCollabPendingCommandListController::Now() const {
    // Every start time in this class comes from this clock, so elapsed times can be compared
    // directly.
    return engine::Engine::Current().GetTime().GameTime();
}

void CRCollabPendingCommandListController::Follow(const editor::CRCollabPendingCommandList& list) {
    // A new list (or one that went back) is drawn afresh; a higher row moves the list on.
    if (list.GetRows().empty() || list.GetRows() != shownActions || list.GetMoveCount() != shownMoveCount ||
        list.GetEnlargedRow() < enlargedRow) {
        // The reset sets enlargedRow to 0, so the check below also moves a rebuilt list on when
        // its running row is already above 0. An empty list is only cleared.
        ResetPendingCommandList();
        if (!list.GetRows().empty()) SetPendingCommandList(list.GetRows(), list.GetMoveCount());
    }
    if (list.GetEnlargedRow() > enlargedRow) LerpAndEnlargePendingCommandByIndex(list.GetEnlargedRow());
}

void CRCollabPendingCommandListController::ResetPendingCommandList() {
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (GameObject* object = row->object.Get()) object->Destroy();
    }
    // The destroyed objects' entries go as well, and the remembered actions and count are emptied
    // so that the next non-empty list differs from them and is built.
    rows.clear();
    shownActions.clear();
    shownMoveCount = 0;
    enlargedRow = 0;
    movingToStep = 0;
    // Stops a move in progress; otherwise the next Update would overwrite the head position set
    // below.
    moveStart = -1;
    if (engine::RectTransform* rect = listRect.Get())
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, PENDING_CMD_LIST_HEAD_OFFSET});
    // The start row takes its label from the scene's reference here, so until the first reset
    // ApplyScale has nothing to scale for it. It has no block.
    startRow.number = startRowText;
    startRow.isEnlarging = true;
    startRow.animStart = -1;
    // With no command running the start row is the enlarged one; the move to row 1 shrinks it.
    startRow.scale = {TEXT_SCALE_ENLARGED, OBJECT_SCALE_ENLARGED};
    ApplyScale(startRow);
}

void CRCollabPendingCommandListController::SetPendingCommandList(const std::vector<CommandActions>& actions,
                                                                 int moveCount) {
    if (ui::TextLabel* count = moveCountText.Get()) count->SetText(std::to_string(moveCount));
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (GameObject* object = row->object.Get()) object->Destroy();
    }
    rows.clear();
    for (std::size_t i = 0; i < actions.size(); ++i)
        rows.push_back(MakeRow(static_cast<int>(i) + 1, actions[i]));
    // Follow compares the next list with these copies to tell a new list from one that has only
    // moved on.
    shownActions = actions;
    shownMoveCount = moveCount;
}

CRCollabPendingCommandListController::Row CRCollabPendingCommandListController::MakeRow(
    int number, CommandActions action) {
    Row row;
    engine::RectTransform* list = listRect.Get();
    // The blank row is still added to the vector, so row numbers and indexes keep matching even
    // without a column to draw in.
    if (list == nullptr) return row;
    // Rows hang below the start row, one row step apart; the column moves up as the run goes.
    engine::RectTransform& rect =
        ui::AnchoredRect("Row" + std::to_string(number), list->Owner(), {0.5f, 1}, {0.5f, 1},
                         {kRowWidth, PENDING_CMD_OBJ_HEIGHT}, {0, -static_cast<float>(number) * kRowStep});
    rect.Owner().AddComponent<engine::Image>("Images/ClassroomGame/PendingRow").raycastTarget = false;
    ui::TextLabel& label =
        ui::Label("Number", rect.Owner(), {90, PENDING_CMD_OBJ_HEIGHT}, {-60, 0}, 56, theme::EditorInk);
    label.SetText(std::to_string(number));
    row.object = Ref(&rect.Owner());
    row.number = Ref(&label);
    // Other rows keep an empty block reference, which SetScale skips and RowHasBlock reports as
    // false.
    if (editor::CRCollabPendingCommandList::ShowsPicture(action)) {
        engine::Image& block =
            ui::PictureBox("Block", rect.Owner(), BlockPicture(action), {200, 200}, {30, 0});
        block.raycastTarget = false;
        row.block = Ref(&block.Owner());
    }
    row.scale = {TEXT_SCALE_NORMAL, OBJECT_SCALE_NORMAL};
    ApplyScale(row);
    return row;
}

void CRCollabPendingCommandListController::LerpAndEnlargePendingCommandByIndex(int cmdIndex) {
    // An index past the last row changes nothing, not even enlargedRow, so the list stays where it
    // stopped.
    if (cmdIndex > static_cast<int>(rows.size()) || cmdIndex < 1) return;
    const double now = Now();
    movingToStep = cmdIndex;
    // The column, the shrinking row and the growing row share one start time and so finish
    // together.
    moveStart = now;
    // For command 1 this is row 0, the start row.
    if (Row* previous = RowAt(cmdIndex - 1)) {
        previous->isEnlarging = false;
        previous->animStart = now;
    }
    if (Row* next = RowAt(cmdIndex)) {
        next->isEnlarging = true;
        next->animStart = now;
    }
    enlargedRow = cmdIndex;
    // Applies the first values at once instead of waiting for the next frame.
    Update();
}

void CRCollabPendingCommandListController::Update() {
    const double now = Now();
    if (moveStart >= 0) {
        const double elapsed = now - moveStart;
        if (engine::RectTransform* rect = listRect.Get())
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, ListHeightAt(movingToStep, elapsed)});
        // Cleared only after the position was set, so the final height is written even when the
        // frame comes late, say at 0.35 seconds.
        if (elapsed >= kAnimationSeconds) moveStart = -1;
    }
    // Begins at 0 and includes the last index, so the start row is animated along with the
    // commands.
    for (int i = 0; i <= static_cast<int>(rows.size()); ++i) {
        Row* row = RowAt(i);
        if (row == nullptr || row->animStart < 0) continue;
        const double elapsed = now - row->animStart;
        row->scale = RowScaleAt(row->isEnlarging, elapsed);
        ApplyScale(*row);
        if (elapsed >= kAnimationSeconds) row->animStart = -1;
    }
}

void CRCollabPendingCommandListController::ApplyScale(Row& row) const {
    // The number and the block are scaled separately because they grow by different amounts; the
    // row object itself keeps its scale.
    if (ui::TextLabel* number = row.number.Get()) SetScale(&number->Owner(), row.scale.text);
    SetScale(row.block.Get(), row.scale.block);
}

const CRCollabPendingCommandListController::Row* CRCollabPendingCommandListController::RowAt(int row) const {
    // Row 1 is rows[0], and an index outside the list gives null. The pointer into the vector
    // holds only until the rows are rebuilt.
    if (row == 0) return &startRow;
    if (row < 0 || row > static_cast<int>(rows.size())) return nullptr;
    return &rows[static_cast<std::size_t>(row - 1)];
}

CRCollabPendingCommandListController::Row* CRCollabPendingCommandListController::RowAt(int row) {
    // Casting const away is allowed here because this overload runs on a non-const object.
    return const_cast<Row*>(static_cast<const CRCollabPendingCommandListController*>(this)->RowAt(row));
}

float CRCollabPendingCommandListController::GetListHeight() const {
    const engine::RectTransform* rect = listRect.Get();
    return rect != nullptr ? rect->AnchoredPosition().y : 0.0f;
}

float CRCollabPendingCommandListController::GetRowTextScale(int row) const {
    const Row* found = RowAt(row);
    // Reads the recorded scale, not the label's transform; a row that does not exist gives 0.
    return found != nullptr ? found->scale.text : 0.0f;
}

bool CRCollabPendingCommandListController::RowHasBlock(int row) const {
    const Row* found = RowAt(row);
    return found != nullptr && found->block.Get() != nullptr;
}

}  // namespace tw::screens
