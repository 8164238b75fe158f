/*
 * Fills the learning kit's chapter page and passes a pressed tile on to the description panel and
 * the game. GetLevelList starts the chain: refresh the progress, choose a level, then build one
 * card per stage, with the caller's callback run at the end of the build. A failed refresh joins
 * the same chain from the cached status or offers a retry. The chosen level, chapter and stage are
 * kept in AccountManager, while currentLevelInfo is the page's own record of ids and names. Start
 * has to run before tile presses and focus changes are heard.
 */
#include "screens/kit/LKChapterPageManager.h"

#include "account/AccountManager.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/SceneMapping.h"
#include "core/util/GameUtil.h"
#include "learning/LCLevelManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/WeakCallback.h"
#include "screens/level/ChapterPanelPaging.h"
#include "screens/level/LevelSceneRecords.h"
#include "screens/level/ShowObject.h"
#include "screens/level/StageDescriptionPanel.h"
#include "ui/GeneralLoadingScreen.h"

namespace tw::screens {

using engine::Console;
using Tamblewood::Core::GameUtil;
using ProgramType = core::LCEnum::ProgramType;

namespace {

void ShowLoading(bool shown) {
    if (ui::GeneralLoadingScreen* loading = ui::GeneralLoadingScreen::instance())
        shown ? loading->ShowLoadingScreen() : loading->HideLoadingScreen();
}

void LoadScene(core::SceneMapping::Scene scene) {
    if (GameUtil* util = GameUtil::Instance()) util->LoadScene(scene);
}

}  // namespace

// --- Lifecycle -------------------------------------------------------------------------------------

void LKChapterPageManager::Start() {
    // The events do not belong to this page, so the listeners hold it weakly and their handles are
    // kept for removal in OnDestroy.
    engine::Ref<LKChapterPageManager> self(this);
    tileListener = SelectQuestionPanelBase::SelectQuestionPanelClickEvent().AddListener(
        engine::WeakCallback(self, &LKChapterPageManager::OnSelectQuestionPanelBtnClicked));
    focusListener = ChapterPanelPaging::FocusChapterChangedEvent().AddListener(
        engine::WeakCallback(self, &LKChapterPageManager::OnFocusChapterChanged));
    isSubscribed = true;
}

void LKChapterPageManager::OnDisable() {
    // The engine stops the page's routines with it; the handle would name nothing.
    cardBuilding = {};
}

void LKChapterPageManager::OnDestroy() {
    if (!isSubscribed) return;
    SelectQuestionPanelBase::SelectQuestionPanelClickEvent().RemoveListener(tileListener);
    ChapterPanelPaging::FocusChapterChangedEvent().RemoveListener(focusListener);
    isSubscribed = false;
}

// --- Progress and the level ------------------------------------------------------------------------

void LKChapterPageManager::GetLevelList(Action onFinished) {
    cardsReady = false;
    SetShown(chapterParent, false);
    ShowLoading(true);
    // Without a token no progress is asked for, and the page goes on with the levels already
    // loaded.
    if (!account::AccountManager::GetHasToken()) {
        OnProgressReady(std::move(onFinished));
        return;
    }
    account::AccountManager* accounts = account::AccountManager::Instance();
    if (!accounts) return;
    // The answer can come after the page is gone, so both callbacks run only while it lives. Each
    // holds its own copy of onFinished, since either may be the one called.
    engine::Ref<LKChapterPageManager> self(this);
    accounts->UpdateUserProgress(
        engine::IfAlive(self, [onFinished](LKChapterPageManager& page) { page.OnProgressReady(onFinished); }),
        engine::IfAlive(self, [onFinished](LKChapterPageManager& page, ErrorType errorType) {
            page.OnProgressFailed(errorType, onFinished);
        }));
}

void LKChapterPageManager::OnProgressFailed(ErrorType errorType, Action onFinished) {
    switch (errorType) {
        // The account layer shows its session popup.
        case ErrorType::TokenExpired:
        case ErrorType::OtherDeviceLoggedIn:
        case ErrorType::TokenInvalid:
            ShowLoading(false);
            return;
        default:
            break;
    }
    learning::LCLevelManager* levels = learning::LCLevelManager::OfAccountManager();
    // A cached status counts as success from here on: the player gets the same page, and the
    // network popup is for the case without one.
    if (levels && levels->ApplyCachedStatus(account::AccountManager::LCSelectedProgramType())) {
        Console::Log("Applied cached status.");
        OnProgressReady(std::move(onFinished));
        return;
    }
    // Leaving for VerifyAppData needs nothing from the page, so that callback is not tied to it;
    // the retry runs the whole of GetLevelList again with the same callback.
    engine::Ref<LKChapterPageManager> self(this);
    core::GameManager::PopupGeneralNetworkErrorPanel(
        true, true, "", [] { LoadScene(core::SceneMapping::Scene::VerifyAppData); },
        engine::IfAlive(self, [onFinished](LKChapterPageManager& page) { page.GetLevelList(onFinished); }));
}

// Settles the chosen id and its order number together, so that the two describe the same level.
// The id is the player's choice, else the default, and it is kept only if this program contains
// it. With nothing chosen and a default of 12 that stands third, id 12 and key 3 are stored; if 12
// is not in the program, the first level's id and key 1 are.
void LKChapterPageManager::ChooseLevel() {
    const ProgramType program = account::AccountManager::LCSelectedProgramType();
    learning::LCLevelManager* levels = learning::LCLevelManager::OfAccountManager();
    const learning::LCLevelManager::LevelDetailsListRef list =
        levels ? levels->GetLevelDetailsList(program) : nullptr;
    // Leaves the earlier choice as it is; the caller still goes on to build from it.
    if (!list || list->empty()) {
        Console::Error("no levels available");
        return;
    }
    int tried = account::AccountManager::ChosenLevelId();
    if (tried == -1) tried = account::AccountManager::DefaultLevelId();
    const int order = tried == -1 ? -1 : levels->CheckProgramTypeAndGetLevelOrderById(program, tried);
    if (order == -1) {
        account::AccountManager::SetChosenLevelId(levels->GetLevelIdByOrder(program, 1));
        account::AccountManager::SetChosenLevelKey(1);
        return;
    }
    account::AccountManager::SetChosenLevelId(tried);
    account::AccountManager::SetChosenLevelKey(order);
}

void LKChapterPageManager::OnProgressReady(Action onFinished) {
    ChooseLevel();
    const std::string levelText = std::to_string(account::AccountManager::ChosenLevelKey());
    SetCurrentLevelInfo(account::AccountManager::ChosenLevelId(), levelText);
    GetChapterList(account::AccountManager::ChosenLevelId(), levelText, true, std::move(onFinished));
}

void LKChapterPageManager::GetChapterList(int chosenLevelId, const std::string& chosenLevelNumber,
                                          bool isTryMatchStageId, Action onFinished) {
    SetCurrentLevelInfo(chosenLevelId, chosenLevelNumber);
    if (LKChapterPageUIManager* view = uiManager.Get()) SetShown(view->levelSelectionOverlay, false);
    learning::LCLevelManager* levels = learning::LCLevelManager::OfAccountManager();
    // Two builds at once would put their cards under the same parent. A stopped build never
    // reaches its end, so its onFinished is not called.
    StopRoutine(cardBuilding);
    cardsReady = false;
    cardBuilding = StartRoutine(BuildCards(levels ? levels->GetStageDetailsList(chosenLevelId) : nullptr,
                                           isTryMatchStageId, onFinished));
}

// Stopped when the level changes, the page is deactivated or the scene ends. The old cards go at
// the end of the frame, so the new ones are made on the next.
engine::Routine LKChapterPageManager::BuildCards(
    std::shared_ptr<const std::vector<learning::LCStageDetails>> stages, bool isTryMatchStageId,
    Action onFinished) {
    SetShown(chapterParent, false);
    if (engine::GameObject* parent = chapterParent.Get()) GameUtil::DestroyChildren(*parent);
    co_await engine::NextFrame{};
    const bool isMatching = isTryMatchStageId && account::AccountManager::ChosenChapterId() != -1;
    int matched = -1;
    for (std::size_t i = 0; stages && i < stages->size(); ++i) {
        // Fetched after the wait above, as the parent may have been destroyed in the meantime.
        engine::GameObject* parent = chapterParent.Get();
        if (!parent || !chapterTemplate) break;
        ChapterPanel& card = chapterTemplate(*parent);
        card.Owner().GetTransform().SetLocalScale({1, 1, 1});
        card.SetChapterDetails((*stages)[i], singleTileTemplate, collaborationTileTemplate);
        if (isMatching && (*stages)[i].id == account::AccountManager::ChosenChapterId())
            matched = static_cast<int>(i);
    }
    // The loading screen stays up through this wait, so the cards are shown and paged together
    // once it has passed.
    co_await engine::WaitSeconds{CardWaitSeconds};
    ShowLoading(false);
    if (LKChapterPageUIManager* view = uiManager.Get()) SetShown(view->chapterArrowsHolder, true);
    SetShown(chapterParent, true);
    if (ChapterPanelPaging* paging = chapterPanelPaging.Get()) {
        // With stages 7, 9 and 12 and chapter 9 chosen, matched is 1 and the paging opens on the
        // second card. Without a match it opens on the first and the stored chapter is cleared, so
        // an id from another level does not linger.
        if (matched >= 0) {
            paging->InitPanels(matched, 0);
        } else {
            paging->InitPanels(0, 0);
            account::AccountManager::SetChosenChapterId(-1);
        }
    }
    // Set before the callback, so that onFinished finds the page ready.
    cardsReady = true;
    if (onFinished) onFinished();
}

void LKChapterPageManager::SetCurrentLevelInfo(int levelId, const std::string& levelName, int stageId,
                                               const std::string& stageName, int questionId,
                                               const std::string& questionName) {
    currentLevelInfo.Set(levelId, levelName, stageId, stageName, questionId, questionName);
}

// --- Tiles, focus and the description panel ----------------------------------------------------

void LKChapterPageManager::OnFocusChapterChanged(const learning::LCStageDetails& stageDetails,
                                                 bool isManuallyClicked) {
    SetCurrentLevelInfo(0, "", stageDetails.id, stageDetails.name);
    const CurrentLevelInfo& c = currentLevelInfo;
    if (c.levelId == 0) return;
    if (auto* usage = LevelSceneRecords::Usage())
        usage->AddSelectStageLog(isManuallyClicked, c.levelId, c.levelName, c.stageId, c.stageName);
}

void LKChapterPageManager::OnSelectQuestionPanelBtnClicked(
    const SelectQuestionPanelBase::SelectQuestionPanelInfo& info,
    const learning::QuestionInStagePopupInfo& questionStageInfo) {
    SetCurrentLevelInfo(0, "", 0, "", info.questionId, info.questionOrderString);
    const CurrentLevelInfo& c = currentLevelInfo;
    // The go-to-game button passes no question of its own, so the choice has to be stored here; a
    // locked tile leaves it alone. The level and chapter come from currentLevelInfo, the question
    // from the pressed tile.
    if (info.isUnlocked) {
        account::AccountManager::SetChosenLevelName(c.levelName);
        account::AccountManager::SetChosenChapterName(c.stageName);
        account::AccountManager::SetChosenStageName(info.questionOrderString);
        account::AccountManager::SetChosenStageId(info.questionId);
        account::AccountManager::SetChosenChapterId(c.stageId);
        account::AccountManager::SetChosenStageNum(
            LearningCenterLevelManager::QuestionOrderNumber(info.questionOrderString));
        account::AccountManager::SetPlayerNumber(0);
        account::AccountManager::SetRoomId("null");
    }
    if (info.isCollaborationQuestion) return;  // the kit has no collaboration game
    // Reached for single questions only: a collaboration tile has already returned, locked or not.
    if (!info.isUnlocked) {
        Console::Warning("Question is locked. Should not be able to go to this flow");
        return;
    }
    // The kit's one panel serves the records with and without a picture alike.
    engine::GameObject* holder = stageDescriptionPanel.Get();
    StageDescriptionPanel* panel = holder ? holder->GetComponent<StageDescriptionPanel>() : nullptr;
    StageDescriptionFill::Fill(questionStageInfo, panel, panel);
}

// Takes no question id, because the tile press has already stored it. The context is filled before
// the load, so that the mode is in place when the game scene starts.
void LKChapterPageManager::OnStageDescriptionGoToGameBtnClick() {
    ShowLoading(true);
    core::GameDataCtx& context = core::GameDataCtx::Current();
    context.isDeveloperMode = false;
    context.isSinglePlayer = true;
    context.isOpenQuestionFromLearningKit = true;
    context.CurrentInGameGameMode = core::GameDataCtx::InGameGameMode::Single;
    LoadScene(core::GameManager::GetGameScene(core::GameDataCtx::InGameGameMode::Single));
}

void LKChapterPageManager::OnStageDescriptionCloseBtnClick() { SetShown(stageDescriptionPanel, false); }

}  // namespace tw::screens
