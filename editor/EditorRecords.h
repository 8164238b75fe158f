// The records an editor action leaves: usage records of taken, dropped and refused blocks and of
// loop and if choices (each with the three panels' programs at that moment), and the tracker
// events of drags and function panels. The usage-record service drops them outside single-player
// games and while analytics is off; tracker events go out only while hosted tracking is on.
// Stateless; main thread only.
#pragma once

#include "analytics/usage/MicroBehaviourEnum.h"
#include "commands/CommandDetails.h"
#include "commands/CommandManagerDetails.h"

namespace tw::engine {
class GameObject;
}

namespace tw::editor {

class CommandManagerBase;

class EditorRecords {
public:
    using CommandActions = commands::CommandDetails::CommandActions;
    using PanelType = commands::CommandManagerDetails::PanelType;
    using UsagePanel = analytics::MicroBehaviourEnum::Panel;
    using SpecialTarget = analytics::MicroBehaviourEnum::SpecialTarget;
    using Tutorial = analytics::MicroBehaviourEnum::Tutorial;

    EditorRecords() = delete;

    // A block taken: from the palette (NotInPanel, position 0) or from a panel at a position.
    static void RecordTaken(CommandManagerBase& editor, CommandActions action, UsagePanel panel, int order);
    // A block thrown away outside every panel.
    static void RecordDroppedOutside(CommandManagerBase& editor, CommandActions action);
    // A drop the tutorial refused: rejected in the main panel after the drop target's block, or
    // outside every panel when there was no drop target.
    static void RecordDropRefusedByTutorial(CommandManagerBase& editor, CommandActions action);
    // The 1-based position of the block that owns the drop target (the collider's object or an
    // ancestor), 0 when no block owns it or there is no drop target.
    static int GetDropTargetOrder(CommandManagerBase& editor);
    // A picker opened or closed, a loop count or a condition chosen, for the block `blockObject`.
    static void RecordLoopIfSpecial(CommandManagerBase& editor, SpecialTarget target,
                                    const engine::GameObject& blockObject);
    static void RecordLoopCount(CommandManagerBase& editor, int count, const engine::GameObject& blockObject);
    static void RecordIfCondition(CommandManagerBase& editor, commands::CommandDetails::IfTypeEnum condition,
                                  const engine::GameObject& blockObject);
    // A block placed in a panel at its position.
    static void RecordDropped(CommandManagerBase& editor, CommandActions action, UsagePanel panel, int order);
    // A drop refused because it would nest loops and ifs too deep: rejected in the focus panel
    // after the drop target's block.
    static void RecordDropTooDeep(CommandManagerBase& editor, CommandActions action);
    // The panel that takes the focus.
    static void RecordSwitchPanel(UsagePanel panel);
    // A tip of the tutorial, with the level, chapter and question ids; nothing for None.
    static void RecordTutorialTip(Tutorial tip);
    // The locked-block lesson's tip of a block thrown away or dropped out of place, in the
    // programs that have that lesson.
    static void RecordLockedBlockThrowTip();

    // Tracker events: a palette block released with "cmd_type"; a function panel opened from its
    // palette block with "panel_type".
    static void TrackDraggedCommand(CommandActions action);
    static void TrackFunctionPanelOpened(PanelType panel);
    // A function panel closed, with "panel_type".
    static void TrackFunctionPanelClosed(PanelType panel);
};

}  // namespace tw::editor
