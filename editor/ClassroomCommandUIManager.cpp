/*
 * Turns the calls of a player's editor into widget changes: which buttons and cards show, which
 * row of the pending list is current, and how many row numbers stand beside the main panel. The
 * pending list is plain data; after each change the view writes the row text and passes the list
 * to the scene's callback. Row numbers follow the main panel's layout, so they appear only once
 * the column and its label maker are set. Widgets are held by Ref and looked up at each use, so
 * one that is none is passed over.
 */
#include "editor/ClassroomCommandUIManager.h"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::editor {

using engine::GameObject;
using engine::Ref;
using Actions = commands::CommandDetails::CommandActions;

namespace {

// Switches the whole object that carries the widget, not just the component. For a Ref to a
// GameObject the plain overload below is chosen, because a non-template function wins over an
// equally good template.
template <class T>
void SetShown(const Ref<T>& object, bool shown) {
    if (T* live = object.Get()) live->Owner().SetActive(shown);
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* live = object.Get()) live->SetActive(shown);
}

}  // namespace

// --- Pending-command list -----------------------------------------------------------------------------

bool CRCollabPendingCommandList::ShowsPicture(CommandActions kind) {
    return kind == Actions::RotateLeft || kind == Actions::RotateRight || kind == Actions::Forward ||
           kind == Actions::Jump || kind == Actions::Stop;
}

// Rows past the program are padded with Collect and blocks past maxCmdCount get no row, while
// moveCount still tells the program's full length: 3 kinds in 5 rows leave two Collect rows, and 7
// kinds in 5 rows fill all five and give a count of 7.
void CRCollabPendingCommandList::SetPendingCommandList(int maxCmdCount,
                                                       const std::vector<CommandActions>& kinds) {
    moveCount = static_cast<int>(kinds.size());
    if (maxCmdCount <= 0) return;
    rows.clear();
    for (int i = 0; i < maxCmdCount; ++i) {
        rows.push_back(static_cast<std::size_t>(i) < kinds.size() ? kinds[static_cast<std::size_t>(i)]
                                                                  : Actions::Collect);
    }
}

void CRCollabPendingCommandList::LerpAndEnlargePendingCommandByIndex(int cmdIndex) {
    // Equal is allowed because rows count from 1: with 5 rows, 5 enlarges the last one and 6
    // leaves the earlier row enlarged.
    if (cmdIndex > static_cast<int>(rows.size())) return;
    enlargedRow = cmdIndex;
}

void CRCollabPendingCommandList::ResetPendingCommandList() {
    rows.clear();
    enlargedRow = 0;
}

// --- View ---------------------------------------------------------------------------------------------

void ClassroomCommandUIManager::ShowRunButton(bool isEnableButton, bool isInteractable) {
    if (engine::Button* ready = parts.runButtonCollaboration.Get()) {
        ready->Owner().SetActive(true);
        ready->SetEnabled(isEnableButton);
        ready->SetInteractable(isInteractable);
    }
    SetShown(parts.stopButton, false);
}

void ClassroomCommandUIManager::HideRunStopButton() {
    SetShown(parts.runButtonCollaboration, false);
    SetShown(parts.stopButton, false);
}

// Stop takes Ready's place and the buttons container goes. ShowRunButton brings Ready back but not
// the container, so a return to planning has to show that by another call.
void ClassroomCommandUIManager::ShowRunningCommandsBtn() {
    SetShown(parts.stopButton, true);
    SetShown(parts.runButtonCollaboration, false);
    SetShown(parts.buttonsContainer, false);
}

void ClassroomCommandUIManager::CollaborationTryAgainButton() {
    SetShown(classroomParts.pendingCmdDisplayAreaObj, false);
    SetShown(classroomParts.standByObj, false);
    SetCollaborationObjectsActive(true, true);
}

void ClassroomCommandUIManager::OnLangChanged() {
    // The base runs first, whether or not there is a LanguageManager. The classroom labels that
    // exist are then gathered and handed over in one SetWord call.
    LCCommandUIManager::OnLangChanged();
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (language == nullptr) return;
    ui::LanguageManager::LabelKeyList labels;
    if (ui::TextLabel* ready = classroomParts.readyBtnText.Get()) labels.emplace_back(ready, "CR_READY_BTN");
    if (ui::TextLabel* standBy = classroomParts.standByText.Get())
        labels.emplace_back(standBy, "CR_STAND_BY");
    if (ui::TextLabel* waiting = classroomParts.waitingForOthersText.Get())
        labels.emplace_back(waiting, "WAITING_FOR_TEAMMATES");
    if (ui::TextLabel* move = classroomParts.pendingMoveLabelText.Get()) labels.emplace_back(move, "MOVE");
    if (!labels.empty()) language->SetWord(labels, nullptr);
}

void ClassroomCommandUIManager::ShowStandByUI() { SetStandByObjectActive(true); }

void ClassroomCommandUIManager::SetStandByObjectActive(bool isActive) {
    SetShown(classroomParts.standByObj, isActive);
}

void ClassroomCommandUIManager::ShowRunningCommandsUI() {
    SetCollaborationObjectsActive(false, true);
    SetShown(classroomParts.pendingCmdDisplayAreaObj, true);
}

void ClassroomCommandUIManager::SetPendingCommandList(int maxCommandCount,
                                                      const std::vector<CommandActions>& kinds) {
    pendingCmdListCtrl.SetPendingCommandList(maxCommandCount, kinds);
    ShowPendingRow();
}

void ClassroomCommandUIManager::ResetPendingCommandList() {
    pendingCmdListCtrl.ResetPendingCommandList();
    ShowPendingRow();
}

void ClassroomCommandUIManager::ShowPendingRow() {
    // Reads "0 / 0" after a reset and "0 / 5" once five rows are set. The callback below runs even
    // when the scene has no row text.
    if (ui::TextLabel* row = classroomParts.pendingRowText.Get()) {
        row->SetText(std::to_string(pendingCmdListCtrl.GetEnlargedRow()) + " / " +
                     std::to_string(pendingCmdListCtrl.GetRows().size()));
    }
    if (classroomParts.onPendingListChanged) classroomParts.onPendingListChanged(pendingCmdListCtrl);
}

void ClassroomCommandUIManager::SetPanelRunningCommandDisplay(const OperationStepDetails& step) {
    // Row 0 is the start row, so the step with stepOrder 0 enlarges row 1. A step past the last
    // row leaves the list as it was, though the text and the callback are still refreshed.
    pendingCmdListCtrl.LerpAndEnlargePendingCommandByIndex(step.stepOrder + 1);
    ShowPendingRow();
}

// --- Row numbers --------------------------------------------------------------------------------------

void ClassroomCommandUIManager::SetCommandIndexColumn(engine::RectTransform* column,
                                                      CommandIndexTextMaker makeText) {
    mainPanelCmdIndexTextAreaRectTrans = Ref<engine::RectTransform>(column);
    cmdIndexTextTemplate = std::move(makeText);
}

std::vector<ui::TextLabel*> ClassroomCommandUIManager::GetCommandIndexTexts() const {
    std::vector<ui::TextLabel*> texts;
    for (const Ref<ui::TextLabel>& text : cmdIndexTexts) {
        // A label that no longer lives is left out, so the result can be shorter than
        // GetLargestDisplayedCommandIndex, which counts entries whether or not they live.
        if (ui::TextLabel* live = text.Get()) texts.push_back(live);
    }
    return texts;
}

void ClassroomCommandUIManager::SetCommandPanelScrollRectSize(float commandsTotalHeight,
                                                              PanelType panelType) {
    LCCommandUIManager::SetCommandPanelScrollRectSize(commandsTotalHeight, panelType);
    if (panelType != PanelType::MainPanel || mainPanelCmdIndexTextAreaRectTrans.Get() == nullptr) return;
    // Only direct children of the panel count, so a loop takes a single number however many blocks
    // its body holds.
    if (GameObject* panel = GetMainPanelObject())
        UpdateDisplayCommandIndexTextByInPanelCommandCount(static_cast<int>(panel->Children().size()));
}

// Trims from the end or appends at the end until the count fits, so numbers already shown keep
// their labels: 3 blocks give 9 numbers, 12 blocks give 13.
void ClassroomCommandUIManager::UpdateDisplayCommandIndexTextByInPanelCommandCount(int inPanelCmdCnt) {
    // The whole way in one layout: a preset program or a remove-all changes many rows at once.
    const int wanted = std::max(inPanelCmdCnt + 1, CMD_INDEX_TEXT_COUNT_MIN);
    while (GetLargestDisplayedCommandIndex() > wanted) RemoveLastCommandIndexFromArea();
    while (GetLargestDisplayedCommandIndex() < wanted) {
        // The count is compared around the call because GenerateCommandIndexText can return
        // without adding a label; the loop would then never reach the wanted count and never end.
        const int before = GetLargestDisplayedCommandIndex();
        GenerateCommandIndexText(0);
        if (GetLargestDisplayedCommandIndex() == before) return;  // no column or no template
    }
}

void ClassroomCommandUIManager::GenerateCommandIndexText(int orderIndex) {
    engine::RectTransform* column = mainPanelCmdIndexTextAreaRectTrans.Get();
    if (column == nullptr || !cmdIndexTextTemplate) return;
    if (orderIndex <= 0) orderIndex = GetLargestDisplayedCommandIndex() + 1;
    ui::TextLabel* text = cmdIndexTextTemplate(*column);
    if (text == nullptr) return;
    GameObject& object = text->Owner();
    object.SetParent(&column->Owner());
    object.GetTransform().SetLocalScale({1, 1, 1});
    object.GetTransform().SetLocalPosition({1, 1, 1});
    text->SetText(std::to_string(orderIndex));
    object.SetActive(true);
    cmdIndexTexts.emplace_back(text);
    // The height follows the number just written: 11 gives 440, while 9 gives 360, which the
    // setter raises to 425.
    SetCommandIndexTextAreaHeight(static_cast<float>(orderIndex) * CMD_INDEX_TEXT_OBJ_HEIGHT);
}

void ClassroomCommandUIManager::RemoveLastCommandIndexFromArea() {
    if (cmdIndexTexts.empty()) return;
    // The entry is popped even when its label is already gone, so the count drops on each call and
    // the trimming loop above ends.
    if (ui::TextLabel* last = cmdIndexTexts.back().Get()) last->Owner().Destroy();
    cmdIndexTexts.pop_back();
    SetCommandIndexTextAreaHeight(static_cast<float>(cmdIndexTexts.size()) * CMD_INDEX_TEXT_OBJ_HEIGHT);
}

void ClassroomCommandUIManager::SetCommandIndexTextAreaHeight(float heightToSet) {
    if (engine::RectTransform* column = mainPanelCmdIndexTextAreaRectTrans.Get()) {
        column->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                          std::max(heightToSet, CMD_INDEX_TEXT_AREA_HEIGHT_MIN));
    }
}

}  // namespace tw::editor
