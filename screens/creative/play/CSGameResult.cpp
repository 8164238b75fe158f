/*
 * Keeps the time, crystals and stars of a created-map game and takes a won game to its result
 * panel. GameEnd fixes the figures and sends the trials; once the send succeeds, or the child goes
 * on without it, the stored finish action starts the coroutine that hides the in-game interface
 * and shows the panel. A failed send comes back through OnSendFailed, whose retry repeats it from
 * the stored members. While isShowingSolution is set, GameEnd sends nothing and the panel already
 * filled is opened again.
 */
#include "screens/creative/play/CSGameResult.h"

#include <chrono>

#include "account/AccountRequests.h"
#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/SceneMapping.h"
#include "core/startup/ApplicationFocus.h"
#include "core/util/GameUtil.h"
#include "editor/CommandManagerBase.h"
#include "editor/LCCommandManager.h"
#include "net/EntireTrial.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "screens/creative/play/CSCodingGameManager.h"
#include "screens/creative/play/CSResultPanel.h"
#include "session/SessionHooks.h"
#include "ui/GeneralLoadingScreen.h"
#include "world/LCStarConditionManager.h"
#include "world/creative/play/CSGameMapManager.h"

namespace tw::screens {

using engine::Console;
using Tamblewood::Networking::EntireTrial;

namespace {

// None counts as a session failure too, so a failure that names no error goes straight to the
// popup with a way out.
bool IsSessionFailure(account::AccountRequests::ErrorType errorType) {
    using ErrorType = account::AccountRequests::ErrorType;
    return errorType == ErrorType::None || errorType == ErrorType::TokenExpired ||
           errorType == ErrorType::OtherDeviceLoggedIn || errorType == ErrorType::TokenInvalid;
}

std::int64_t NowInSeconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Whole seconds, with the rest cut off: 1999 milliseconds give 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() / 1000;
}

void HideLoadingOverlay() {
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->HideLoadingCanvas(nullptr);
}

void ShowLoadingOverlay() {
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->ShowLoadingCanvas(nullptr, true);
}

}  // namespace

void CSGameResult::Awake() {
    instance.Set(*this);
    const engine::Ref<CSGameResult> self(this);
    // Losing the focus sets isPaused, so Update leaves the time spent outside the app out of
    // timeSpent.
    focusListener = Tamblewood::Core::ApplicationFocus::AddListener(
        engine::IfAlive(self, [](CSGameResult& result, bool hasFocus) { result.isPaused = !hasFocus; }));
}

void CSGameResult::OnDestroy() {
    Tamblewood::Core::ApplicationFocus::RemoveListener(focusListener);
    instance.Clear(*this);
}

void CSGameResult::Update() {
    // InitGameResult starts this clock from zero and GameEnd stops it. Two counted frames of 0.5
    // and 0.25 seconds add 0.75.
    if (continueRunningTime && !isPaused) timeSpent += engine::Engine::Current().GetTime().DeltaTime();
}

CSCodingGameManager* CSGameResult::Game() const { return codingGameManager.Get(); }

void CSGameResult::InitGameResult() {
    continueRunningTime = true;
    timeSpent = 0;
    isBestSolution = false;
    collectedCrys = 0;
    playerReachEndPoint = 0;
}

// Unlike InitGameResult, this leaves the clock alone: a run stopped with a reset loses its
// crystals, but its time still counts towards the figure on the panel.
void CSGameResult::RestartStarCollect() {
    collectedCrys = 0;
    playerReachEndPoint = 0;
}

// Besides returning the stars this sets isBestSolution, so it must run on the finished game before
// GameEnd reads that flag. The early returns clear the flag, so no earlier answer survives a call
// that could not rate the game.
int CSGameResult::GetResultStarCount() {
    const CSCodingGameManager* game = Game();
    if (game == nullptr || !game->GetIsGameFinished()) {
        isBestSolution = false;
        return 0;
    }
    editor::CommandManagerBase* editor = game->GetFirstInUseCommandManager();
    const world::LCStarConditionManager* rating = starConditions.Get();
    if (editor == nullptr || rating == nullptr) {
        Console::Error("CSGameResult.GetResultStarCount : no bound editor or no star conditions; no stars.");
        isBestSolution = false;
        return 0;
    }
    const int stars = rating->CheckResultStarCondition(editor->GetResultStarConditionJson(), collectedCrys);
    // Only a full three stars make the best solution; 2 stars leave the flag false.
    isBestSolution = stars == 3;
    return stars;
}

// --- The end of a won game -------------------------------------------------------------------------

std::string CSGameResult::PlayerName() {
    const std::string name = account::AccountStore::DisplayName();
    // A child without a display name is sent under the classroom guest name.
    return name.empty() ? core::GameDataCtx::Current().ClassroomGuestUserName : name;
}

void CSGameResult::GameEnd() {
    // The clock stops before the send, so waiting for the server or for a retry adds nothing to
    // the child's time.
    continueRunningTime = false;
    CSCodingGameManager* game = Game();
    if (game != nullptr) game->CommandManagersGameEnd();
    const editor::CommandManagerBase* editor =
        game != nullptr ? game->GetFirstInUseCommandManager() : nullptr;
    // A missing editor or stage gives zeros here and below, and the end of the game still goes on
    // to the panel.
    const int cmdCount = editor != nullptr ? editor->GetCurrentMainPanelCommandCount() : 0;
    const world::CSGameMapManager* stage = gameMapManager.Get();
    const int suggestedCmdCount =
        stage != nullptr ? static_cast<int>(stage->GetSuggestedSolutionCmdList().size()) : 0;
    const int totalCrysCount = stage != nullptr ? stage->GetTotalGoodCrystalCountOnMap() : 0;
    // Copied now and carried by value, because the reply may come much later and the members can
    // change in the meantime.
    const bool best = isBestSolution;
    const int crystals = collectedCrys;
    // A run of the suggested solution is not the child's own result, so it skips the send and goes
    // straight to the end sequence.
    if (isShowingSolution) {
        StartRoutine(
            ShowEndGameAnimationCoroutine(best, crystals, cmdCount, totalCrysCount, suggestedCmdCount));
        return;
    }
    const engine::Ref<CSGameResult> self(this);
    // True delays the loading overlay, so a quick send finishes without showing it. The callback
    // runs after a successful send or when the child closes the last popup, so both ways lead to
    // the panel.
    SendCreativeSpaceEntireTrialsToServer(
        core::GameDataCtx::Current().SelectedCreativeSpaceQuestionUniqueId.value_or(""), PlayerName(), true,
        engine::IfAlive(self,
                        [best, crystals, cmdCount, totalCrysCount, suggestedCmdCount](CSGameResult& result) {
                            result.StartRoutine(result.ShowEndGameAnimationCoroutine(
                                best, crystals, cmdCount, totalCrysCount, suggestedCmdCount));
                        }));
}

engine::Routine CSGameResult::ShowEndGameAnimationCoroutine(bool isShowBestPanel, int collectedCrystalCount,
                                                            int cmdCount, int totalCrysCount,
                                                            int suggestedCmdCount) {
    co_await engine::WaitSeconds{kEndPanelDelay};
    HideInGameUI();
    co_await engine::NextFrame{};
    // Tested after the waits, so the flag's value at this moment decides between the old panel and
    // a newly filled one.
    if (isShowingSolution) {
        ForceReopenResultPanel();
    } else {
        SetCreativeSpacePlayerPanel(isShowBestPanel, collectedCrystalCount, cmdCount, totalCrysCount,
                                    suggestedCmdCount);
    }
}

void CSGameResult::SetCreativeSpacePlayerPanel(bool isShowBestPanel, int collectedCrystalCount, int cmdCount,
                                               int totalCrysCount, int suggestedCmdCount) {
    CSResultPanelManager* panel = resultPanelManager.Get();
    if (panel == nullptr) {
        Console::Error("CSGameResult.SetCreativeSpacePlayerPanel : the scene has no result panel.");
        return;
    }
    const engine::Ref<CSGameResult> self(this);
    // The panel takes the time in whole milliseconds: 12.5 seconds become 12500. The weak
    // callbacks let the panel outlive this component without calling into it.
    panel->InitAndShowResultPanel(isShowBestPanel, collectedCrystalCount, cmdCount, totalCrysCount,
                                  suggestedCmdCount, static_cast<int>(timeSpent * 1000),
                                  engine::WeakCallback(self, &CSGameResult::ResultPanelHomeBtnClick),
                                  engine::WeakCallback(self, &CSGameResult::ResultPanelReplayBtnClick),
                                  engine::WeakCallback(self, &CSGameResult::ResultPanelViewSolutionBtnClick));
}

// Only switches the panel and its background mask on again. InitAndShowResultPanel is not called,
// so this passes the panel no new figures for the solution run.
void CSGameResult::ForceReopenResultPanel() {
    CSResultPanelManager* panel = resultPanelManager.Get();
    if (panel == nullptr) return;
    panel->Owner().SetActive(true);
    if (CSResultPanelViewPresenter* view = panel->viewPresenter.Get()) {
        if (engine::GameObject* mask = view->blackBackgroundMaskObj.Get()) mask->SetActive(true);
    }
}

void CSGameResult::HideInGameUI() {
    if (engine::GameObject* ui = inGameUi.Get()) ui->SetActive(false);
}

// --- The panel's buttons -------------------------------------------------------------------------

void CSGameResult::ResultPanelHomeBtnClick() {
    // With no handler set the button does nothing.
    if (QuitQuestionAfterFinishedEvent) QuitQuestionAfterFinishedEvent();
}

// The in-game interface comes back first: the editor lives in it and runs its removal there.
void CSGameResult::ResetGameForPanelButton() {
    if (engine::GameObject* ui = inGameUi.Get()) ui->SetActive(true);
    CSCodingGameManager* game = Game();
    if (game == nullptr) return;
    // The game is reset before the editor is emptied. Both panel buttons depend on this: a replay
    // starts without old blocks, and the solution needs an empty main panel.
    game->ResetCommandsAndPlayers({});
    if (editor::CommandManagerBase* editor = game->GetFirstInUseCommandManager()) {
        editor->RemoveAllCommandsFromAllPanel(true);
    }
}

void CSGameResult::ResultPanelReplayBtnClick() {
    // From here a win counts as the child's own again, so GameEnd sends it and the panel is filled
    // anew.
    isShowingSolution = false;
    if (CSResultPanelManager* panel = resultPanelManager.Get()) panel->Owner().SetActive(false);
    ResetGameForPanelButton();
    if (ReplayQuestionEvent) ReplayQuestionEvent();
}

void CSGameResult::ResultPanelViewSolutionBtnClick() {
    // Set before the reset and the fill, and left set until a replay, so the end of the solution
    // run reopens the panel and the child cannot drag blocks meanwhile.
    isShowingSolution = true;
    ResetGameForPanelButton();
    CSCodingGameManager* game = Game();
    if (game != nullptr) {
        const world::CSGameMapManager* stage = gameMapManager.Get();
        // This must follow the reset above, because SetCommandToCmdPanel leaves a main panel that
        // holds blocks untouched. Without a stage the list is empty: the game is reopened, but no
        // block is added.
        game->PrepareToShowSuggestedSolution(stage != nullptr
                                                 ? stage->GetSuggestedSolutionCmdList()
                                                 : std::vector<world::GameMapManagerBase::CommandActions>{});
        if (editor::CommandManagerBase* editor = game->GetFirstInUseCommandManager())
            editor->SetStartButton(false);
    }
}

void CSGameResult::BackToMainMenu() {
    account::AccountStore::SetDisconnectedStatus(0);
    if (world::CSGameMapManager* stage = gameMapManager.Get()) stage->ActiveBase(false);
    // The loading screen goes up before the scene load is requested, so it is already there when
    // the change begins.
    if (ui::GeneralLoadingScreen* screen = ui::GeneralLoadingScreen::instance()) screen->ShowLoadingScreen();
    session::SessionHooks::Call(session::SessionHooks::Get().resetSavedGameJson);
    if (auto* util = Tamblewood::Core::GameUtil::Instance())
        util->LoadScene(core::SceneMapping::Scene::ClassroomSelectLevel);
}

// --- Sending -----------------------------------------------------------------------------------------

void CSGameResult::SendCreativeSpaceEntireTrialsToServer(std::string uniqueId, std::string playerName,
                                                         bool isDelay, Action onFinished) {
    // Kept as members because the retry takes no arguments. A second call replaces the first one's
    // finish action, so one send should end before the next begins.
    creativeSpaceQuestionUniqueId = std::move(uniqueId);
    creativeSpacePlayerName = std::move(playerName);
    isDelayLoadingCanvas = isDelay;
    sendEntireTrialsFinishedAction = std::move(onFinished);
    SendCreativeSpaceEntireTrialsToServerRecursive();
}

// One try at sending. It calls itself only through the popup's retry button, not in a loop, and
// reads the trials from the editor afresh each time. Without an editor an empty set of trials is
// sent.
void CSGameResult::SendCreativeSpaceEntireTrialsToServerRecursive() {
    const CSCodingGameManager* game = Game();
    const editor::CommandManagerBase* editor =
        game != nullptr ? game->GetFirstInUseCommandManager() : nullptr;
    const std::string trials = editor != nullptr
                                   ? editor->GetEntireGameResult().ToJsonText()
                                   : commands::CommandManagerDetails::ResultTrialsJSON{}.ToJsonText();
    // Ends what an earlier try left behind, so no more than one delayed overlay is waiting. The
    // overlay is arranged before the request, so a reply finds it in place to take down.
    EndSendOverlay();
    if (isDelayLoadingCanvas) {
        delayedOverlay = StartRoutine(ShowLoadingOverlayLater());
    } else {
        ShowLoadingOverlay();
    }
    // The status sent depends on whether the game is finished at this try, not on when the first
    // try was made.
    const bool finished = game != nullptr && game->GetIsGameFinished();
    const EntireTrial record(core::GameDataCtx::Current().SelectedCreativeSpaceQuestionUniqueId.value_or(""),
                             sendEntireTrialsStatusDict.at(finished), trials, NowInSeconds());
    const engine::Ref<CSGameResult> self(this);
    account::AccountRequests::SendCreativeSpaceQuestionResultToServer(
        creativeSpacePlayerName, record,
        engine::IfAlive(self,
                        [](CSGameResult& result) {
                            // The overlay goes before the finish action runs, so it does not lie
                            // over whatever that action shows.
                            result.EndSendOverlay();
                            if (result.sendEntireTrialsFinishedAction)
                                result.sendEntireTrialsFinishedAction();
                        }),
        engine::WeakCallback(self, &CSGameResult::OnSendFailed));
}

engine::Routine CSGameResult::ShowLoadingOverlayLater() {
    co_await engine::WaitSeconds{SendEntireTrialsToleratePeriod};
    // Forgotten before the overlay is shown: the routine has done its waiting, and EndSendOverlay
    // must not try to stop it later.
    delayedOverlay = {};
    ShowLoadingOverlay();
}

void CSGameResult::EndSendOverlay() {
    // A reply within the tolerated period stops the waiting routine; otherwise the overlay would
    // come up after the send was over, with nothing left to hide it.
    if (!delayedOverlay.IsNone()) StopRoutine(delayedOverlay);
    delayedOverlay = {};
    HideLoadingOverlay();
}

// Nothing is queued in this edition, so a child always hears of a failed send and may retry; after
// three tries, or at once when the session failed (a retry cannot help until the child signs in
// again), the popup also lets the child go on without the upload, so the game never hangs.
void CSGameResult::OnSendFailed(ErrorType errorType) {
    EndSendOverlay();
    // The child has already waited and seen a popup, so a retry shows the overlay at once.
    isDelayLoadingCanvas = false;
    const engine::Ref<CSGameResult> self(this);
    auto retry = engine::WeakCallback(self, &CSGameResult::SendCreativeSpaceEntireTrialsToServerRecursive);
    const bool sessionFailed = IsSessionFailure(errorType);
    if (sessionFailed) {
        Console::Warning("CSGameResult : the result of mission " + creativeSpaceQuestionUniqueId +
                         " was not sent: the session failed; nothing is kept on the device.");
    }
    // Below the limit the popup gets only the retry. A session failure skips this branch whatever
    // the count, and does not raise the counter.
    if (!sessionFailed && creativeSpaceSendToServerErrorCounter < creativeSpaceSendToServerErrorTrial) {
        core::GameManager::PopupGeneralNetworkErrorPanel(false, true, retry);
        ++creativeSpaceSendToServerErrorCounter;
        return;
    }
    // The retry here leaves the counter as it is, so another failure after it brings this popup
    // with the way out again.
    core::GameManager::PopupGeneralNetworkErrorPanel(
        true, true, "",
        engine::IfAlive(self,
                        [](CSGameResult& result) {
                            // Going on without the upload starts the count afresh for the next
                            // send, then runs the same finish action as a success, so the panel
                            // still appears.
                            result.creativeSpaceSendToServerErrorCounter = 0;
                            if (result.sendEntireTrialsFinishedAction)
                                result.sendEntireTrialsFinishedAction();
                        }),
        retry);
}

}  // namespace tw::screens
