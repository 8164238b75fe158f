/*
 * Draws the player bars, the ready and run controls, the e-sports panel and the translated labels
 * of the room scene. Most setters store the state in a field and then mirror it to a widget
 * through Show, which skips widgets that are gone, so the state stays right even without them.
 * SetTeammates builds the table by player id that the later ready and connection calls look up, so
 * it has to run before them. A ready-go countdown is a routine that hides its own canvas.
 */
#include "screens/classroom/rooms/CollaborationGameSceneUIManager.h"

#include "core/util/GameUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Image.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

namespace {

// Seats run from 0 to 3, while the picture names count from 1.
constexpr int kSeats = 4;
constexpr const char* kPictures = "Images/Rooms/";

void Show(const engine::Ref<engine::GameObject>& object, bool isShown) {
    if (engine::GameObject* live = object.Get()) live->SetActive(isShown);
}

void SetSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
    if (engine::Image* live = image.Get()) live->sprite = sprite;
}

// A bar's pictures and name for the player in that seat.
void DrawBar(const CollaborationGameSceneUIManager::TeammateBar& bar, int seat, bool isFemale,
             const std::string& name) {
    SetSprite(bar.avatar, CollaborationGameSceneUIManager::AvatarSprite(seat, isFemale));
    SetSprite(bar.readyFrame, CollaborationGameSceneUIManager::ReadyFrameSprite(seat));
    if (ui::TextLabel* label = bar.name.Get()) label->SetText(name);
}

}  // namespace

// Seat 0 with isFemale true gives "Images/Rooms/Avatar_Seat1_Girl". A seat outside the range gives
// an empty name instead of a picture that belongs to no seat.
std::string CollaborationGameSceneUIManager::AvatarSprite(int seat, bool isFemale) {
    if (seat < 0 || seat >= kSeats) return {};
    return kPictures + std::string("Avatar_Seat") + std::to_string(seat + 1) + (isFemale ? "_Girl" : "_Boy");
}

std::string CollaborationGameSceneUIManager::ReadyFrameSprite(int seat) {
    if (seat < 0 || seat >= kSeats) return {};
    return kPictures + std::string("ReadyFrame_Seat") + std::to_string(seat + 1);
}

std::string CollaborationGameSceneUIManager::RankingSprite(int rank) {
    static constexpr const char* kMedals[] = {"Medal_Gold", "Medal_Silver", "Medal_Bronze"};
    if (rank < 1) return {};
    // Ranks 1 to 3 index the medals from zero, so 2 gives Medal_Silver; rank 4 and up share
    // Medal_Blue.
    return kPictures + std::string(rank <= 3 ? kMedals[rank - 1] : "Medal_Blue");
}

void CollaborationGameSceneUIManager::Start() {
    langListener.Listen(*this, &CollaborationGameSceneUIManager::OnLangChanged);
    // The listener covers later language changes only; this call fills the labels for the current
    // one.
    OnLangChanged();
}

void CollaborationGameSceneUIManager::OnLangChanged() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (language == nullptr) return;
    for (const auto& [label, key] : labels) {
        if (ui::TextLabel* text = label.Get()) {
            text->SetFontName(language->GetFont());
            text->SetText(language->GetWord(key));
        }
    }
    // Handled apart from the labels table because a number follows the translated word.
    if (ui::TextLabel* mission = missionNumberText.Get()) {
        mission->SetFontName(language->GetFont());
        mission->SetText(language->GetWord("MISSION") + " " + std::to_string(missionNumber));
    }
}

void CollaborationGameSceneUIManager::SetUserProfile(account::AccountStore::Gender gender, int number) {
    if (engine::Image* avatar = userGenderImage.Get()) {
        avatar->sprite =
            gender == account::AccountStore::Gender::Female ? femaleAstronautSprite : maleAstronautSprite;
    }
    // The number is stored before the redraw, which puts it into the text. If no language manager
    // exists yet, the stored number is used by the next OnLangChanged.
    missionNumber = number;
    OnLangChanged();
}

void CollaborationGameSceneUIManager::ShowCompassWithAnim(bool isShowCompass) {
    engine::Animator* animator = topButtonsAnimator.Get();
    auto* util = Tamblewood::Core::GameUtil::Instance();
    // Checked before the animator is enabled: without the helper no callback would come to switch
    // it off again.
    if (animator == nullptr || util == nullptr) return;
    animator->SetEnabled(true);
    const engine::Ref<engine::Animator> handle(animator);
    // The animator is on only while the clip plays. The callback goes through a handle, so it is
    // skipped if the animator is destroyed before the clip ends.
    util->StartSingleAnim(
        *animator, isShowCompass ? TopButtonShowCompassAnimStateName : TopButtonNotShowCompassAnimStateName,
        engine::IfAlive(handle, [](engine::Animator& played) { played.SetEnabled(false); }));
}

void CollaborationGameSceneUIManager::SetSelf(int seat, bool isFemale, const std::string& name) {
    DrawBar(selfBar, seat, isFemale, name);
    Show(selfBar.row, true);
}

// Starts from scratch on each call, so bars of players who left do not linger. Bars fill in list
// order, pictures follow the seat: with the local player at seat 1 of three, the teammates at
// seats 0 and 2 use bars 0 and 1 but show the pictures numbered 1 and 3.
void CollaborationGameSceneUIManager::SetTeammates(const std::vector<Teammate>& list) {
    teammates.clear();
    for (const TeammateBar& bar : teammateBars) Show(bar.row, false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        InGamePlayerStatus& row = teammates[list[i].playerId];
        row.isDisconnected = !list[i].isOnline;
        // A teammate without a bar stays in the table with empty widget references, so later
        // status calls still update the state.
        if (i >= teammateBars.size()) continue;
        const TeammateBar& bar = teammateBars[i];
        Show(bar.row, true);
        DrawBar(bar, list[i].seat, list[i].isFemale, list[i].name);
        row.readyCase = bar.readyCase;
        row.disconnectedImage = bar.disconnectedImage;
        Show(row.readyCase, false);
        Show(row.disconnectedImage, row.isDisconnected);
    }
}

// Uses find, so an unknown id gives null and adds no entry. The pointer must not be kept across
// SetTeammates, which clears the table.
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
    if (engine::Image* medal = eSportsCurrentRankingImage.Get()) {
        medal->sprite = RankingSprite(rank);
        medal->Owner().SetActive(shownRankingSprite >= 0);
    }
    // The number is written even when the medal is hidden.
    if (ui::TextLabel* label = eSportsRankingText.Get()) label->SetText(std::to_string(rank));
}

void CollaborationGameSceneUIManager::SetUserPanelReady(bool ready) {
    isReady = ready;
    Show(waitingOverlayPanel, ready);
}

// Ready swaps the run button for the waiting overlay, and not ready swaps them back. The player's
// own ready mark is only cleared here; SetSelfReady turns it on.
void CollaborationGameSceneUIManager::SetReadyUI(bool ready) {
    SetUserPanelReady(ready);
    isRunButtonShown = !ready;
    Show(runButton, isRunButtonShown);
    if (!ready) {
        isSelfReadyShown = false;
        Show(selfUserPanelReadyObject, false);
    }
}

// Hides both the overlay and the run button, unlike SetReadyUI(false), which would bring the
// button back during the run.
void CollaborationGameSceneUIManager::SetRunningCommandsUI() {
    SetUserPanelReady(false);
    isRunButtonShown = false;
    Show(runButton, false);
}

void CollaborationGameSceneUIManager::ShowReadyGoCanvas(float seconds) {
    SetRunningCommandsUI();
    isReadyGoShown = true;
    Show(readyGoCanvas, true);
    // An earlier countdown has to stop, or it would hide the new canvas too soon: with 3 seconds
    // asked for at 0 and again at 2, the canvas must go at 5, not at 3.
    if (!readyGoRoutine.IsNone()) StopRoutine(readyGoRoutine);
    readyGoRoutine = StartRoutine(HideReadyGoAfter(seconds));
}

engine::Routine CollaborationGameSceneUIManager::HideReadyGoAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // The handle is cleared once the wait is over, so the next ShowReadyGoCanvas does not try to
    // stop a routine that is already ending.
    readyGoRoutine = {};
    isReadyGoShown = false;
    Show(readyGoCanvas, false);
}

void CollaborationGameSceneUIManager::ShowTryAgainButton(bool isShown) {
    isTryAgainShown = isShown;
    Show(tryAgainButton, isShown);
}

// Resets ready marks only; the disconnected marks stay as they are.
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

// Marks all teammates at once; SetOtherPlayerConnected then clears the mark one by one for those
// who are present.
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
