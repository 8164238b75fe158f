// Beside each player's panel during a run of the shared-device game: the player's commands as a
// column of rows under a fixed start row, which scrolls one row a turn and enlarges the running
// row while the one before it shrinks, each over kAnimationSeconds. Rows beyond the player's own
// commands (up to the longest program of the team) show only their number, so every list moves in
// step; past the last row the list stands still. The list follows the editor view's pending list
// (editor::CRCollabPendingCommandList). A scene component; main thread only.
#pragma once

#include <vector>

#include "commands/CommandDetails.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
class RectTransform;
}  // namespace tw::engine
namespace tw::editor {
class CRCollabPendingCommandList;
}
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class CRCollabPendingCommandListController : public engine::Component {
public:
    using CommandActions = commands::CommandDetails::CommandActions;

    static constexpr float PENDING_CMD_LIST_HEAD_OFFSET = 72.0f;
    static constexpr float PENDING_CMD_OBJ_HEIGHT = 120.0f;
    static constexpr float PENDING_CMD_LIST_SPACING = 14.0f;
    static constexpr float kRowStep = PENDING_CMD_OBJ_HEIGHT + PENDING_CMD_LIST_SPACING;
    static constexpr double kAnimationSeconds = 0.2;
    static constexpr float TEXT_SCALE_NORMAL = 0.7f;
    static constexpr float TEXT_SCALE_ENLARGED = 1.0f;
    static constexpr float OBJECT_SCALE_NORMAL = 0.5f;
    static constexpr float OBJECT_SCALE_ENLARGED = 0.6f;

    // The list's height while it moves to step k (from 1), `elapsed` seconds after the move began.
    static float ListHeightAt(int step, double elapsed);
    // A row's scale `elapsed` seconds into its enlarge (or shrink): the number and the block.
    struct RowScale {
        float text = TEXT_SCALE_NORMAL;
        float block = OBJECT_SCALE_NORMAL;
    };
    static RowScale RowScaleAt(bool isEnlarging, double elapsed);

    // Rebuilds or moves the list after the editor view changed its pending list.
    void Follow(const editor::CRCollabPendingCommandList& list);

    // --- Queries for tests and the view ------------------------------------------------------
    int GetRowCount() const { return static_cast<int>(rows.size()); }
    float GetListHeight() const;
    int GetEnlargedRow() const { return enlargedRow; }
    // Row 0 is the start row; rows from 1 are the commands.
    float GetRowTextScale(int row) const;
    bool RowHasBlock(int row) const;

    // Set by the scene: the moving column (its children are the rows), the start row's number and
    // the move count.
    engine::Ref<engine::RectTransform> listRect;
    engine::Ref<ui::TextLabel> startRowText;
    engine::Ref<ui::TextLabel> moveCountText;

protected:
    void Update() override;

private:
    struct Row {
        engine::Ref<engine::GameObject> object;
        engine::Ref<ui::TextLabel> number;
        engine::Ref<engine::GameObject> block;
        bool isEnlarging = false;
        double animStart = -1;  // -1: still
        RowScale scale;
    };

    void ResetPendingCommandList();
    void SetPendingCommandList(const std::vector<CommandActions>& actions, int moveCount);
    void LerpAndEnlargePendingCommandByIndex(int cmdIndex);
    Row MakeRow(int number, CommandActions action);
    void ApplyScale(Row& row) const;
    const Row* RowAt(int row) const;
    Row* RowAt(int row);
    double Now() const;

    Row startRow;
    std::vector<Row> rows;
    std::vector<CommandActions> shownActions;
    int shownMoveCount = 0;
    int enlargedRow = 0;
    int movingToStep = 0;
    double moveStart = -1;
};

}  // namespace tw::screens
