#include "editor/ClassroomCommandUIManager.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::editor {

using engine::GameObject;
using engine::Ref;
using Actions = commands::CommandDetails::CommandActions;

namespace {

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
    if (ui::TextLabel* row = classroomParts.pendingRowText.Get()) {
        row->SetText(std::to_string(pendingCmdListCtrl.GetEnlargedRow()) + " / " +
                     std::to_string(pendingCmdListCtrl.GetRows().size()));
    }
    if (classroomParts.onPendingListChanged) classroomParts.onPendingListChanged(pendingCmdListCtrl);
}

void ClassroomCommandUIManager::SetPanelRunningCommandDisplay(const OperationStepDetails& step) {
    pendingCmdListCtrl.LerpAndEnlargePendingCommandByIndex(step.stepOrder + 1);
    ShowPendingRow();
}

}  // namespace tw::editor
