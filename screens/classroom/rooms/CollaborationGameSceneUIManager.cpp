#include "screens/classroom/rooms/CollaborationGameSceneUIManager.h"

#include "platform/engine/GameObject.h"
#include "ui/TextLabel.h"

namespace tw::screens {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool isShown) {
    if (engine::GameObject* live = object.Get()) live->SetActive(isShown);
}

}  // namespace

void CollaborationGameSceneUIManager::SetTeammates(const std::vector<Teammate>& list) {
    teammates.clear();
    for (const TeammateBar& bar : teammateBars) Show(bar.row, false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        InGamePlayerStatus& row = teammates[list[i].playerId];
        row.isDisconnected = !list[i].isOnline;
        if (i >= teammateBars.size()) continue;
        const TeammateBar& bar = teammateBars[i];
        Show(bar.row, true);
        if (ui::TextLabel* name = bar.name.Get()) name->SetText(list[i].name);
        row.readyCase = bar.readyCase;
        row.disconnectedImage = bar.disconnectedImage;
        Show(row.readyCase, false);
        Show(row.disconnectedImage, row.isDisconnected);
    }
}

CollaborationGameSceneUIManager::InGamePlayerStatus* CollaborationGameSceneUIManager::GetInGamePlayerStatus(
    int playerId) {
    const auto found = teammates.find(playerId);
    return found != teammates.end() ? &found->second : nullptr;
}

void CollaborationGameSceneUIManager::InitGameType(GameType type, const std::string& name) {
    isESportsPanelShown = type == GameType::ESports;
    teamName = isESportsPanelShown ? name : std::string();
    Show(eSportsInGamePanel, isESportsPanelShown);
    if (ui::TextLabel* label = eSportsTeamNameText.Get()) label->SetText(teamName);
}

void CollaborationGameSceneUIManager::UpdateESportsRanking(int rank) {
    // A rank past the pictures has none to show: hidden rather than a wrong rank.
    shownRankingSprite = rank >= 1 && rank <= rankingSpriteCount ? rank - 1 : -1;
    Show(eSportsCurrentRankingImage, shownRankingSprite >= 0);
    if (ui::TextLabel* label = eSportsRankingText.Get()) label->SetText(std::to_string(rank));
}

void CollaborationGameSceneUIManager::SetUserPanelReady(bool ready) {
    isReady = ready;
    Show(waitingOverlayPanel, ready);
}

void CollaborationGameSceneUIManager::SetReadyUI(bool ready) {
    SetUserPanelReady(ready);
    isRunButtonShown = !ready;
    Show(runButton, isRunButtonShown);
    if (!ready) {
        isSelfReadyShown = false;
        Show(selfUserPanelReadyObject, false);
    }
}

void CollaborationGameSceneUIManager::SetRunningCommandsUI() {
    SetUserPanelReady(false);
    isRunButtonShown = false;
    Show(runButton, false);
}

void CollaborationGameSceneUIManager::ShowReadyGoCanvas(float seconds) {
    SetRunningCommandsUI();
    isReadyGoShown = true;
    Show(readyGoCanvas, true);
    if (!readyGoRoutine.IsNone()) StopRoutine(readyGoRoutine);
    readyGoRoutine = StartRoutine(HideReadyGoAfter(seconds));
}

engine::Routine CollaborationGameSceneUIManager::HideReadyGoAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    readyGoRoutine = {};
    isReadyGoShown = false;
    Show(readyGoCanvas, false);
}

void CollaborationGameSceneUIManager::ShowTryAgainButton(bool isShown) {
    isTryAgainShown = isShown;
    Show(tryAgainButton, isShown);
}

void CollaborationGameSceneUIManager::SetAllPlayersNotReady() {
    isSelfReadyShown = false;
    Show(selfUserPanelReadyObject, false);
    for (auto& [id, row] : teammates) {
        row.isReady = false;
        Show(row.readyCase, false);
    }
}

void CollaborationGameSceneUIManager::SetSelfReady() {
    isSelfReadyShown = true;
    Show(selfUserPanelReadyObject, true);
}

void CollaborationGameSceneUIManager::SetOtherPlayerReady(int playerId) {
    if (InGamePlayerStatus* row = GetInGamePlayerStatus(playerId)) {
        row->isReady = true;
        Show(row->readyCase, true);
    }
}

void CollaborationGameSceneUIManager::SetAllOtherPlayersDisconnected() {
    for (auto& [id, row] : teammates) {
        row.isDisconnected = true;
        Show(row.disconnectedImage, true);
    }
}

void CollaborationGameSceneUIManager::SetOtherPlayerConnected(int playerId) {
    if (InGamePlayerStatus* row = GetInGamePlayerStatus(playerId)) {
        row->isDisconnected = false;
        Show(row->disconnectedImage, false);
    }
}

}  // namespace tw::screens
