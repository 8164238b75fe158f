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

using Tamblewood::Core::GameUtil;
using tw::engine::Console;
using ProgramType = tw::core::LCEnum::ProgramType;

namespace {

void ShowLoading(bool shown) {
    if (tw::ui::GeneralLoadingScreen* loading = tw::ui::GeneralLoadingScreen::instance())
        shown ? loading->ShowLoadingScreen() : loading->HideLoadingScreen();
}

void LoadScene(tw::core::SceneMapping::Scene scene) {
    if (GameUtil* util = GameUtil::Instance()) util->LoadScene(scene);
}

}  // namespace

// --- Lifecycle -------------------------------------------------------------------------------------

void LKChapterPageManager::Start() {
    tw::engine::Ref<LKChapterPageManager> self(this);
    tileListener = SelectQuestionPanelBase::SelectQuestionPanelClickEvent().AddListener(
        tw::engine::WeakCallback(self, &LKChapterPageManager::OnSelectQuestionPanelBtnClicked));
    focusListener = ChapterPanelPaging::FocusChapterChangedEvent().AddListener(
        tw::engine::WeakCallback(self, &LKChapterPageManager::OnFocusChapterChanged));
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
    if (!tw::account::AccountManager::GetHasToken()) {
        OnProgressReady(std::move(onFinished));
        return;
    }
    tw::account::AccountManager* accounts = tw::account::AccountManager::Instance();
    if (!accounts) return;
    tw::engine::Ref<LKChapterPageManager> self(this);
    accounts->UpdateUserProgress(
        tw::engine::IfAlive(self,
                            [onFinished](LKChapterPageManager& page) { page.OnProgressReady(onFinished); }),
        tw::engine::IfAlive(self, [onFinished](LKChapterPageManager& page, ErrorType errorType) {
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
    tw::learning::LCLevelManager* levels = tw::learning::LCLevelManager::OfAccountManager();
    if (levels && levels->ApplyCachedStatus(tw::account::AccountManager::LCSelectedProgramType())) {
        Console::Log("Applied cached status.");
        OnProgressReady(std::move(onFinished));
        return;
    }
    tw::engine::Ref<LKChapterPageManager> self(this);
    tw::core::GameManager::PopupGeneralNetworkErrorPanel(
        true, true, "", [] { LoadScene(tw::core::SceneMapping::Scene::VerifyAppData); },
        tw::engine::IfAlive(self,
                            [onFinished](LKChapterPageManager& page) { page.GetLevelList(onFinished); }));
}

void LKChapterPageManager::ChooseLevel() {
    const ProgramType program = tw::account::AccountManager::LCSelectedProgramType();
    tw::learning::LCLevelManager* levels = tw::learning::LCLevelManager::OfAccountManager();
    const tw::learning::LCLevelManager::LevelDetailsListRef list =
        levels ? levels->GetLevelDetailsList(program) : nullptr;
    if (!list || list->empty()) {
        Console::Error("no levels available");
        return;
    }
    int tried = tw::account::AccountManager::ChosenLevelId();
    if (tried == -1) tried = tw::account::AccountManager::DefaultLevelId();
    const int order = tried == -1 ? -1 : levels->CheckProgramTypeAndGetLevelOrderById(program, tried);
    if (order == -1) {
        tw::account::AccountManager::SetChosenLevelId(levels->GetLevelIdByOrder(program, 1));
        tw::account::AccountManager::SetChosenLevelKey(1);
        return;
    }
    tw::account::AccountManager::SetChosenLevelId(tried);
    tw::account::AccountManager::SetChosenLevelKey(order);
}

void LKChapterPageManager::OnProgressReady(Action onFinished) {
    ChooseLevel();
    const std::string levelText = std::to_string(tw::account::AccountManager::ChosenLevelKey());
    SetCurrentLevelInfo(tw::account::AccountManager::ChosenLevelId(), levelText);
    GetChapterList(tw::account::AccountManager::ChosenLevelId(), levelText, true, std::move(onFinished));
}

void LKChapterPageManager::GetChapterList(int chosenLevelId, const std::string& chosenLevelNumber,
                                          bool isTryMatchStageId, Action onFinished) {
    SetCurrentLevelInfo(chosenLevelId, chosenLevelNumber);
    if (LKChapterPageUIManager* view = uiManager.Get()) SetShown(view->levelSelectionOverlay, false);
    tw::learning::LCLevelManager* levels = tw::learning::LCLevelManager::OfAccountManager();
    StopRoutine(cardBuilding);
    cardsReady = false;
    cardBuilding = StartRoutine(BuildCards(levels ? levels->GetStageDetailsList(chosenLevelId) : nullptr,
                                           isTryMatchStageId, onFinished));
}

// Stopped when the level changes, the page is deactivated or the scene ends. The old cards go at
// the end of the frame, so the new ones are made on the next.
tw::engine::Routine LKChapterPageManager::BuildCards(
    std::shared_ptr<const std::vector<tw::learning::LCStageDetails>> stages, bool isTryMatchStageId,
    Action onFinished) {
    SetShown(chapterParent, false);
    if (tw::engine::GameObject* parent = chapterParent.Get()) GameUtil::DestroyChildren(*parent);
    co_await tw::engine::NextFrame{};
    const bool isMatching = isTryMatchStageId && tw::account::AccountManager::ChosenChapterId() != -1;
    int matched = -1;
    for (std::size_t i = 0; stages && i < stages->size(); ++i) {
        tw::engine::GameObject* parent = chapterParent.Get();
        if (!parent || !chapterTemplate) break;
        ChapterPanel& card = chapterTemplate(*parent);
        card.Owner().GetTransform().localScale = {1, 1, 1};
        card.SetChapterDetails((*stages)[i], singleTileTemplate, collaborationTileTemplate);
        if (isMatching && (*stages)[i].id == tw::account::AccountManager::ChosenChapterId())
            matched = static_cast<int>(i);
    }
    co_await tw::engine::WaitSeconds{CardWaitSeconds};
    ShowLoading(false);
    if (LKChapterPageUIManager* view = uiManager.Get()) SetShown(view->chapterArrowsHolder, true);
    SetShown(chapterParent, true);
    if (ChapterPanelPaging* paging = chapterPanelPaging.Get()) {
        if (matched >= 0) {
            paging->InitPanels(matched, 0);
        } else {
            paging->InitPanels(0, 0);
            tw::account::AccountManager::SetChosenChapterId(-1);
        }
    }
    cardsReady = true;
    if (onFinished) onFinished();
}

void LKChapterPageManager::SetCurrentLevelInfo(int levelId, const std::string& levelName, int stageId,
                                               const std::string& stageName, int questionId,
                                               const std::string& questionName) {
    currentLevelInfo.Set(levelId, levelName, stageId, stageName, questionId, questionName);
}

// --- Tiles, focus and the description panel ----------------------------------------------------

void LKChapterPageManager::OnFocusChapterChanged(const tw::learning::LCStageDetails& stageDetails,
                                                 bool isManuallyClicked) {
    SetCurrentLevelInfo(0, "", stageDetails.id, stageDetails.name);
    const CurrentLevelInfo& c = currentLevelInfo;
    if (c.levelId == 0) return;
    if (auto* usage = LevelSceneRecords::Usage())
        usage->AddSelectStageLog(isManuallyClicked, c.levelId, c.levelName, c.stageId, c.stageName);
}

void LKChapterPageManager::OnSelectQuestionPanelBtnClicked(
    const SelectQuestionPanelBase::SelectQuestionPanelInfo& info,
    const tw::learning::QuestionInStagePopupInfo& questionStageInfo) {
    SetCurrentLevelInfo(0, "", 0, "", info.questionId, info.questionOrderString);
    const CurrentLevelInfo& c = currentLevelInfo;
    if (info.isUnlocked) {
        tw::account::AccountManager::SetChosenLevelName(c.levelName);
        tw::account::AccountManager::SetChosenChapterName(c.stageName);
        tw::account::AccountManager::SetChosenStageName(info.questionOrderString);
        tw::account::AccountManager::SetChosenStageId(info.questionId);
        tw::account::AccountManager::SetChosenChapterId(c.stageId);
        tw::account::AccountManager::SetChosenStageNum(
            LearningCenterLevelManager::QuestionOrderNumber(info.questionOrderString));
        tw::account::AccountManager::SetPlayerNumber(0);
        tw::account::AccountManager::SetRoomId("null");
    }
    if (info.isCollaborationQuestion) return;  // the kit has no collaboration game
    if (!info.isUnlocked) {
        Console::Warning("Question is locked. Should not be able to go to this flow");
        return;
    }
    // The kit's one panel serves the records with and without a picture alike.
    tw::engine::GameObject* holder = stageDescriptionPanel.Get();
    StageDescriptionPanel* panel = holder ? holder->GetComponent<StageDescriptionPanel>() : nullptr;
    StageDescriptionFill::Fill(questionStageInfo, panel, panel);
}

void LKChapterPageManager::OnStageDescriptionGoToGameBtnClick() {
    ShowLoading(true);
    tw::core::GameDataCtx& context = tw::core::GameDataCtx::Current();
    context.isDeveloperMode = false;
    context.isSinglePlayer = true;
    context.isOpenQuestionFromLearningKit = true;
    context.CurrentInGameGameMode = tw::core::GameDataCtx::InGameGameMode::Single;
    LoadScene(tw::core::GameManager::GetGameScene(tw::core::GameDataCtx::InGameGameMode::Single));
}

void LKChapterPageManager::OnStageDescriptionCloseBtnClick() { SetShown(stageDescriptionPanel, false); }
