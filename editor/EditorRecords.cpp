/*
 * Turns editor actions into log entries along two separate paths. Usage records go to
 * MicroBehaviourManager, and those about blocks carry the panels' programs, read from the editor
 * while the record is being made. Tracker events go to TWLogManager with a single named parameter
 * and need no editor. The drop target and the focus panel are also read from the editor during the
 * call, so a caller must record before it changes them. When the receiving service has no
 * instance, the entry is silently dropped and the editing action carries on.
 */
#include "editor/EditorRecords.h"

#include "account/AccountStore.h"
#include "analytics/hosted/TWLogManager.h"
#include "analytics/hosted/TrackerHelper.h"
#include "analytics/hosted/TrackerInfo.h"
#include "analytics/usage/MicroBehaviourManager.h"
#include "core/GameConfig.h"
#include "editor/CommandManagerBase.h"
#include "editor/LCActionBlocksAnswer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"

namespace tw::editor {

using analytics::MicroBehaviourManager;
using analytics::TrackerHelper;
using Reason = analytics::MicroBehaviourEnum::RejectedReason;

namespace {

// Can be null, so each caller tests the result before it uses it.
MicroBehaviourManager* Usage() { return MicroBehaviourManager::instance(); }

// The analytics front checks the build's analytics switch itself.
void Track(TrackerHelper::Trackers tracker, std::string_view parameter, const std::string& value) {
    // Without an instance the event is dropped, not queued for later.
    if (analytics::TWLogManager* front = analytics::TWLogManager::Instance()) {
        front->LogEvent(tracker, analytics::TrackerParameter(std::string(parameter), value));
    }
}

// A loop or if record of one of its three kinds (picker target, count, condition).
template <class Target>
void AddLoopIfRecord(CommandManagerBase& editor, Target target, const engine::GameObject& blockObject) {
    // Tested before the editor is asked for anything, so no programs are gathered for a record
    // that nobody would take.
    MicroBehaviourManager* usage = Usage();
    if (usage == nullptr) {
        return;
    }
    const auto panel = editor.GetCurrentPanelInMicroBehaviorEquivalent();
    const int order = editor.GetCurrentPositionInPanel(blockObject);
    const CommandManagerBase::PanelPrograms programs = editor.GetPanelPrograms();
    // The type of `target` decides which kind of record is written. The program pointers lead into
    // the local `programs`, so they are good only until this function returns.
    usage->AddLoopIfSpecialLog(target, panel, order, &programs.main, &programs.functionOne,
                               &programs.functionTwo);
}

// A block taken (isGetCommand) or put down, with where it was or went.
void AddDragRecord(CommandManagerBase& editor, bool isGetCommand,
                   commands::CommandDetails::CommandActions action, EditorRecords::UsagePanel panel,
                   int order) {
    if (MicroBehaviourManager* usage = Usage()) {
        // Held in a named local because the log call takes the address of each of its three
        // programs.
        const CommandManagerBase::PanelPrograms programs = editor.GetPanelPrograms();
        usage->AddDragCommandLog(isGetCommand, action, panel, order, &programs.main, &programs.functionOne,
                                 &programs.functionTwo);
    }
}

void TrackPanel(TrackerHelper::Trackers tracker, commands::CommandManagerDetails::PanelType panel) {
    const auto& names = TrackerHelper::PanelTypeNameDict();
    const auto name = names.find(panel);
    // A panel without an entry in the dictionary still sends its event, with an empty value.
    Track(tracker, TrackerHelper::PANEL_TYPE, name == names.end() ? std::string() : name->second);
}

}  // namespace

void EditorRecords::RecordTaken(CommandManagerBase& editor, CommandActions action, UsagePanel panel,
                                int order) {
    AddDragRecord(editor, true, action, panel, order);
}

void EditorRecords::RecordDropped(CommandManagerBase& editor, CommandActions action, UsagePanel panel,
                                  int order) {
    AddDragRecord(editor, false, action, panel, order);
}

void EditorRecords::RecordDropTooDeep(CommandManagerBase& editor, CommandActions action) {
    if (MicroBehaviourManager* usage = Usage()) {
        // The block stays outside every panel, so the record gives NotInPanel and 0 as its place;
        // this order and the focus panel tell where it was refused.
        const int rejectedOrder = GetDropTargetOrder(editor);
        const CommandManagerBase::PanelPrograms programs = editor.GetPanelPrograms();
        usage->AddDragCommandLog(false, action, Reason::TooMuchLayers, UsagePanel::NotInPanel, 0,
                                 editor.GetCurrentPanelInMicroBehaviorEquivalent(), rejectedOrder,
                                 &programs.main, &programs.functionOne, &programs.functionTwo);
    }
}

void EditorRecords::RecordSwitchPanel(UsagePanel panel) {
    if (MicroBehaviourManager* usage = Usage()) {
        usage->AddSwitchPanelLog(panel);
    }
}

void EditorRecords::RecordDroppedOutside(CommandManagerBase& editor, CommandActions action) {
    AddDragRecord(editor, false, action, UsagePanel::NotInPanel, 0);
}

void EditorRecords::RecordDropRefusedByTutorial(CommandManagerBase& editor, CommandActions action) {
    MicroBehaviourManager* usage = Usage();
    if (usage == nullptr) {
        return;
    }
    const bool hasTarget = editor.GetLastHitCollider() != nullptr;
    // With a drop target the refusal is put down to the main panel, whichever panel has the focus;
    // RecordDropTooDeep asks the editor for the focus panel instead.
    const UsagePanel rejectedPanel = hasTarget ? UsagePanel::Main : UsagePanel::NotInPanel;
    // Can still be 0 with a target, when neither the collider's object nor an ancestor of it is a
    // block.
    const int rejectedOrder = hasTarget ? GetDropTargetOrder(editor) : 0;
    const CommandManagerBase::PanelPrograms programs = editor.GetPanelPrograms();
    usage->AddDragCommandLog(false, action, Reason::Tutorial_Put, UsagePanel::NotInPanel, 0, rejectedPanel,
                             rejectedOrder, &programs.main, &programs.functionOne, &programs.functionTwo);
}

int EditorRecords::GetDropTargetOrder(CommandManagerBase& editor) {
    const engine::Collider* target = editor.GetLastHitCollider();
    // Climbs from the collider's own object towards the root and stops at the first block, so the
    // innermost one counts: a collider belonging to an if inside a loop gives the if's position,
    // not the loop's.
    for (const engine::GameObject* object = target ? &target->Owner() : nullptr; object != nullptr;
         object = object->Parent()) {
        if (object->GetComponent<LCActionBlocksAnswer>() != nullptr) {
            // The added one turns the editor's position into the order after that block: position
            // 2 gives 3. The 0 below is left to mean that no block was found.
            return editor.GetCurrentPositionInPanel(*object) + 1;
        }
    }
    return 0;
}

void EditorRecords::RecordLoopIfSpecial(CommandManagerBase& editor, SpecialTarget target,
                                        const engine::GameObject& blockObject) {
    AddLoopIfRecord(editor, target, blockObject);
}

void EditorRecords::RecordLoopCount(CommandManagerBase& editor, int count,
                                    const engine::GameObject& blockObject) {
    using LoopType = commands::CommandDetails::LoopTypeEnum;
    // Only 1 to 5 and the infinity value may be cast straight to the enum. So 3 is recorded as
    // three, while 0 or 7 is recorded as LoopCountOne.
    const bool known = (count >= 1 && count <= 5) || count == static_cast<int>(LoopType::LoopCountInfinity);
    AddLoopIfRecord(editor, known ? static_cast<LoopType>(count) : LoopType::LoopCountOne, blockObject);
}

void EditorRecords::RecordIfCondition(CommandManagerBase& editor,
                                      commands::CommandDetails::IfTypeEnum condition,
                                      const engine::GameObject& blockObject) {
    AddLoopIfRecord(editor, condition, blockObject);
}

void EditorRecords::RecordTutorialTip(Tutorial tip) {
    // None stands for no tip, so callers may pass it without a check of their own.
    if (tip == Tutorial::None) {
        return;
    }
    if (MicroBehaviourManager* usage = Usage()) {
        usage->AddTutorialLog(tip, true);
    }
}

void EditorRecords::RecordLockedBlockThrowTip() {
    // Each program type has its own tip id for the same lesson; under any other type nothing is
    // recorded.
    switch (account::AccountStore::LCSelectedProgramType()) {
        case core::LCEnum::ProgramType::FullVersion:
            RecordTutorialTip(Tutorial::InGame_10501_Tip01_C_Throw);
            break;
        case core::LCEnum::ProgramType::LearningKit:
            RecordTutorialTip(Tutorial::InGame_LK0501_Tip01_C_Throw);
            break;
        default:
            break;
    }
}

void EditorRecords::TrackDraggedCommand(CommandActions action) {
    const auto& names = TrackerHelper::CmdTypeNameDict();
    const auto name = names.find(action);
    // As with panels, an action missing from the dictionary is sent with an empty value, so the
    // drag itself is still reported.
    Track(TrackerHelper::Trackers::tap_game_dragged_cmd, TrackerHelper::CMD_TYPE,
          name == names.end() ? std::string() : name->second);
}

void EditorRecords::TrackFunctionPanelOpened(PanelType panel) {
    TrackPanel(TrackerHelper::Trackers::tap_game_function_open, panel);
}

void EditorRecords::TrackFunctionPanelClosed(PanelType panel) {
    TrackPanel(TrackerHelper::Trackers::tap_game_function_close, panel);
}

}  // namespace tw::editor
