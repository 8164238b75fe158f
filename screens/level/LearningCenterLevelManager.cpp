/*
 * Drives a scene in which the player picks a level, a stage and a question, then starts a game.
 * Start leads to GetLevelList_LC; once progress is in place, OnLevelListReady chooses the level,
 * fills the level list and calls GetStageList_LC, which runs BuildCards as a routine. The
 * selection is kept twice: currentLevelInfo is merged piece by piece as level, stage and question
 * become known, while the static account store is read back to choose the level and to reopen the
 * carousel. A click on an unlocked tile copies the first into the second, which must happen before
 * a game starts.
 */
#include "screens/level/LearningCenterLevelManager.h"

#include <charconv>

#include "account/AccountManager.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/SceneMapping.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "learning/LCLevelManager.h"
#include "learning/LCProgramDetails.h"
#include "platform/engine/Console.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/level/ChapterPanelPaging.h"
#include "screens/level/LearningCenterLevelUIManager.h"
#include "screens/level/LevelSceneRecords.h"
#include "screens/level/ShowObject.h"
#include "screens/level/StageDescriptionPanel.h"
#include "ui/GeneralLoadingScreen.h"
#include "ui/LanguageManager.h"
#include "ui/StandardPanelBase.h"
#include "ui/TextLabel.h"
#include "ui/UiShell.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using engine::Console;
using ProgramType = core::LCEnum::ProgramType;
using Trackers = LevelSceneRecords::Trackers;
using Tamblewood::Core::GameUtil;

namespace {

constexpr double kCardWaitSeconds = 0.5;

// Read from the account store on each call, so nothing here holds a program that could go stale.
ProgramType Program() { return account::AccountManager::LCSelectedProgramType(); }

void ShowLoading(bool shown) {
    if (ui::GeneralLoadingScreen* loading = ui::GeneralLoadingScreen::instance()) {
        shown ? loading->ShowLoadingScreen() : loading->HideLoadingScreen();
    }
}

void LoadScene(core::SceneMapping::Scene scene) {
    if (GameUtil* util = GameUtil::Instance()) util->LoadScene(scene);
}

// The back popup's own shape: a taller panel, a narrower content area, a taller button row.
void ShapeBackPopup(Tamblewood::Core::AlertPopupController& popup) {
    using engine::RectTransform;
    // Every lookup from here on may come back empty; the popup then keeps whatever size it has for
    // that piece.
    auto* panel = popup.Owner().GetComponentInChildren<Tamblewood::UI::StandardUI::StandardPanelBase>(true);
    RectTransform* panelRect = panel ? panel->Owner().GetComponent<RectTransform>() : nullptr;
    if (!panelRect) return;
    panelRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 650);
    engine::GameObject* content = panel->GetContentContainerTransform();
    // The content width is derived from the panel's own width, so a panel 1000 wide gets a content
    // area of 760.
    if (auto* contentRect = content ? content->GetComponent<RectTransform>() : nullptr)
        contentRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, panelRect->Width() - 240);
    // The button row is found by its child names, so renaming either object in the popup leaves
    // the row at its old height without an error.
    engine::GameObject* buttons = content ? content->FindChild("WholeContent/ButtonsContainer") : nullptr;
    if (auto* buttonsRect = buttons ? buttons->GetComponent<RectTransform>() : nullptr)
        buttonsRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 120);
}

}  // namespace

// --- Lifecycle ------------------------------------------------------------------------------------

void LearningCenterLevelManager::Start() {
    // Both steps must come before GetLevelList_LC at the end: for this program it may apply the
    // cached status, and by then the check for a new event has to have run.
    if (Program() == ProgramType::Tinkerweek) {
        if (ui::LanguageManager* language = ui::LanguageManager::Instance())
            language->SetLang(core::LangType::Korean);
        if (account::AccountManager* account = account::AccountManager::Instance())
            account->CheckAndClearTinkerweekCacheForNewEvent();
    }
    engine::Ref<LearningCenterLevelManager> self(this);
    // The events are reached through static functions and not through an object of this scene, so
    // the ids returned here are kept for OnDestroy to unregister with.
    tileListener = SelectQuestionPanelBase::SelectQuestionPanelClickEvent().AddListener(
        engine::WeakCallback(self, &LearningCenterLevelManager::OnSelectQuestionPanelBtnClicked));
    focusListener = ChapterPanelPaging::FocusChapterChangedEvent().AddListener(
        engine::WeakCallback(self, &LearningCenterLevelManager::OnFocusChapterChanged));
    // The room socket's saved start-game record belongs to the classroom subsystem, which this
    // build does not have; the scene always asks for its levels.
    GetLevelList_LC();
}

// Undoes Awake and Start. Both language listeners are stopped whether or not they were started;
// langListener, for one, only starts once a level's details have been set.
void LearningCenterLevelManager::OnDestroy() {
    instance.Clear(*this);
    SelectQuestionPanelBase::SelectQuestionPanelClickEvent().RemoveListener(tileListener);
    ChapterPanelPaging::FocusChapterChangedEvent().RemoveListener(focusListener);
    langListener.Stop();
    hocPanelLangListener.Stop();
}

// --- Progress and the level list ------------------------------------------------------------------

void LearningCenterLevelManager::GetLevelList_LC() {
    // Also serves as the retry of the network error popup, so each run first brings the scene back
    // to its loading state: carousel hidden, loading screen up.
    if (LearningCenterLevelUIManager* view = uiManager.Get()) view->SetChapterPanelComponentsActive(false);
    SetChapterAreaShown(false);
    ShowLoading(true);
    const ProgramType program = Program();
    // Without an intranet login these two programs do not ask for a progress update and go
    // straight on to OnLevelListReady. Every other case goes through UpdateUserProgress below.
    if ((program == ProgramType::LearningKit || program == ProgramType::Tinkerweek) &&
        !account::AccountManager::IsUseIntranetLogin()) {
        if (program == ProgramType::Tinkerweek) {
            // The result is not looked at here, unlike in OnLevelListFailed: the list is shown
            // whether or not a cached status could be applied.
            if (learning::LCLevelManager* levels = learning::LCLevelManager::OfAccountManager())
                levels->ApplyCachedStatus(program);
        }
        OnLevelListReady();
        return;
    }
    account::AccountManager* account = account::AccountManager::Instance();
    if (!account) return;
    engine::Ref<LearningCenterLevelManager> self(this);
    account->UpdateUserProgress(engine::WeakCallback(self, &LearningCenterLevelManager::OnLevelListReady),
                                engine::WeakCallback(self, &LearningCenterLevelManager::OnLevelListFailed));
}

// Reached in three ways: directly for the programs that skip the update, after a successful
// update, and after a failed one when the cached status could be applied.
void LearningCenterLevelManager::OnLevelListReady() {
    InitUI();
    const ProgramType program = Program();
    learning::LCLevelManager* levels = learning::LCLevelManager::OfAccountManager();
    const learning::LCLevelManager::LevelDetailsListRef list =
        levels ? levels->GetLevelDetailsList(program) : nullptr;
    Console::Log(std::string("is guest account:::") +
                 (account::AccountManager::IsGuestAccount() == 1 ? "1" : "0"));
    // An id of -1 stands for none. The order of preference is the chosen level, then the default
    // level, then the program's first. With chosen -1 and default 12, level 12 is tried, and
    // SetChosenLevel still falls back to the first level if 12 is not in this program.
    if (list && !list->empty()) {
        if (account::AccountManager::ChosenLevelId() != -1) {
            SetChosenLevel(false, account::AccountManager::ChosenLevelId());
        } else if (account::AccountManager::DefaultLevelId() != -1) {
            SetChosenLevel(false, account::AccountManager::DefaultLevelId());
        } else {
            SetChosenLevel(true, -1);
        }
    } else {
        Console::Error("no levels available");
    }
    // Read back from the account store because SetChosenLevel may have replaced the id that was
    // tried. The key is the level's order, so the second level gets the name "2".
    SetCurrentLevelInfo(account::AccountManager::ChosenLevelId(),
                        std::to_string(account::AccountManager::ChosenLevelKey()));
    // Has to follow SetChosenLevel, since the entry whose id equals the chosen one becomes the
    // current level.
    SetLevelDetails(list ? *list : std::vector<learning::LCLevelDetails>{});
    // The last argument keeps the stored chapter id, so the carousel can reopen at the chapter the
    // player was in.
    GetStageList_LC(false, currentLevelInfo.levelId, currentLevelInfo.levelName, true);
}

void LearningCenterLevelManager::OnLevelListFailed(ErrorType errorType) {
    switch (errorType) {
        case ErrorType::None:
        case ErrorType::TokenExpired:
        case ErrorType::OtherDeviceLoggedIn:
        case ErrorType::TokenInvalid:
            return;  // the session popups have been shown by the account layer
        default:
            break;
    }
    const ProgramType program = Program();
    // Pebblerun does not fall back on cached status; its failures go straight to the error popup.
    if (program != ProgramType::Pebblerun) {
        learning::LCLevelManager* levels = learning::LCLevelManager::OfAccountManager();
        // Once the cached status is applied, the scene carries on exactly as after a successful
        // update.
        if (levels && levels->ApplyCachedStatus(program)) {
            Console::Log("Applied cached status.");
            OnLevelListReady();
            return;
        }
    }
    engine::Ref<LearningCenterLevelManager> self(this);
    // One callback leaves the scene and the other runs GetLevelList_LC again. The leaving one
    // captures nothing and so does not depend on this manager; the retry needs it and goes through
    // a weak callback.
    core::GameManager::PopupGeneralNetworkErrorPanel(
        true, true, "",
        [] {
            LoadScene(account::AccountManager::IsUseIntranetLogin()
                          ? core::SceneMapping::Scene::CollaborativeClassroom
                          : core::SceneMapping::Scene::VerifyAppData);
        },
        engine::WeakCallback(self, &LearningCenterLevelManager::GetLevelList_LC));
}

void LearningCenterLevelManager::InitUI() {
    // The report button needs both the full version and the context's flag; either one alone
    // leaves it out.
    const bool showReport =
        Program() == ProgramType::FullVersion && core::GameDataCtx::Current().isShowInAppReportBtn;
    if (LearningCenterLevelUIManager* view = uiManager.Get())
        view->InitUI(Program(), showReport, account::AccountManager::IsUseIntranetLogin());
    // The argument is negated because SetTinkerweekUI takes whether the player has enrolled, while
    // the account store tells whether the enrolment panel is still to be shown.
    if (Program() == ProgramType::Tinkerweek)
        SetTinkerweekUI(!account::AccountManager::IsShowEnrollTinkerweekPanel());
}

// Stores the id and its order as a pair, so the two stay in step. With level ids 11, 12 and 13 in
// order, trying 12 stores id 12 and key 2; trying 99, for which the lookup gives -1, stores id 11
// and key 1. The tried id is ignored when isFirstLevel is set.
void LearningCenterLevelManager::SetChosenLevel(bool isFirstLevel, int tryChosenLevelId) {
    const ProgramType program = Program();
    learning::LCLevelManager* levels = learning::LCLevelManager::OfAccountManager();
    int order = 1;
    if (!isFirstLevel) {
        order = levels ? levels->CheckProgramTypeAndGetLevelOrderById(program, tryChosenLevelId) : -1;
        if (order == -1) isFirstLevel = true;
    }
    int levelId = tryChosenLevelId;
    if (isFirstLevel) {
        // Without a level manager the stored id is -1 while the key is still 1.
        levelId = levels ? levels->GetLevelIdByOrder(program, 1) : -1;
        order = 1;
    }
    account::AccountManager::SetChosenLevelId(levelId);
    account::AccountManager::SetChosenLevelKey(order);
    Console::Log("AccountManager.instance.ChosenLevelId = " + std::to_string(levelId));
    Console::Log("AccountManager.instance.ChosenLevelKey = " + std::to_string(order));
}

void LearningCenterLevelManager::SetLevelDetails(
    const std::vector<learning::LCLevelDetails>& levelDetailsList) {
    // The list is rebuilt from nothing on each call, so the old entries have to go first or the
    // levels would appear twice.
    engine::GameObject* parent = levelSelectionParent.Get();
    if (parent) GameUtil::DestroyChildren(*parent);
    for (std::size_t i = 0; i < levelDetailsList.size(); ++i) {
        // Positions count from 1. The flag passed to SetLevelDetail tells whether another entry
        // follows: of three levels, the first two get true and the last gets false.
        const int position = static_cast<int>(i) + 1;
        const learning::LCLevelDetails& level = levelDetailsList[i];
        if (parent && levelSelectTemplate) {
            LevelSelect& entry = levelSelectTemplate(*parent);
            entry.levelManager = engine::Ref<LearningCenterLevelManager>(this);
            entry.Owner().GetTransform().SetLocalScale({1, 1, 1});
            entry.SetLevelDetail(position, i + 1 < levelDetailsList.size(), level);
        }
        // Stands outside the template check, so the level's number and name are set even when
        // there is no list to put entries in.
        if (level.id == account::AccountManager::ChosenLevelId()) SetCurrentLevelDetails(position, level);
    }
}

void LearningCenterLevelManager::SetCurrentLevelDetails(int levelOrder,
                                                        const learning::LCLevelDetails& levelDetails) {
    currentLevelOrder = levelOrder;
    // A copy of its own, because OnLangChanged reads the details again at later language changes,
    // when the caller's list may be gone.
    currentLevelDetails = std::make_shared<const learning::LCLevelDetails>(levelDetails);
    // This method runs again for every level shown, so the check keeps the listener from being
    // registered twice. The direct call after it fills the labels now instead of at the next
    // language change.
    if (!langListener.Listening()) langListener.Listen(*this, &LearningCenterLevelManager::OnLangChanged);
    OnLangChanged();
}

void LearningCenterLevelManager::OnLangChanged() {
    // The details are the source of both labels, so there is nothing to write until a level has
    // been set.
    if (!currentLevelDetails) return;
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (ui::TextLabel* number = levelNumberText.Get(); number && language) {
        number->SetFontName(language->GetFont());
        number->SetRightToLeft(language->IsRTL());
        number->SetText(language->GetWord("LEVEL_SHORT", {std::to_string(currentLevelOrder)}));
    }
    if (ui::TextLabel* name = levelNameText.Get()) {
        // LocalizedLevelName fills this in along with the text it returns, so the font can only be
        // set on the label after that call.
        std::string font;
        name->SetText(LocalizedLevelName(currentLevelDetails->levelName, font));
        name->SetFontName(font);
    }
    if (language) MirrorLevelFrame(language->IsRTL());
}

void LearningCenterLevelManager::MirrorLevelFrame(bool rightToLeft) {
    // Mirroring is a toggle: doing it twice puts both labels back where they were. The flag
    // therefore lets it run only when the direction really changes, for example not when going
    // from one left-to-right language to another.
    if (rightToLeft == isLevelFrameMirrored) return;
    ui::TextLabel* number = levelNumberText.Get();
    ui::TextLabel* name = levelNameText.Get();
    auto* numberRect = number ? number->Owner().GetComponent<engine::RectTransform>() : nullptr;
    auto* nameRect = name ? name->Owner().GetComponent<engine::RectTransform>() : nullptr;
    if (!numberRect || !nameRect) return;
    engine::RectTransform* frame = numberRect->ParentRect();
    if (!frame) return;
    // Set only once all the rectangles are found, so an attempt that returned early is made again
    // at the next language change.
    isLevelFrameMirrored = rightToLeft;
    // Each is turned about the middle of the frame left of the level list's button, so the number
    // (which may run wider than its box) stays clear of the button.
    constexpr float kGap = 8;
    // Positions are taken from the middle of the frame. Without a button the span reaches the
    // frame's right edge, half its width away, and the mirror line is then the frame's own middle.
    float spanRight = frame->SizeDelta().x / 2;
    // With a button the span ends a gap short of its left edge. A button at x 150, 60 wide with
    // its pivot at 0.5, gives 150 - 30 - 8 = 112.
    if (engine::GameObject* button = levelSelectionDownBtn.Get()) {
        if (auto* rect = button->GetComponent<engine::RectTransform>())
            spanRight = rect->AnchoredPosition().x - rect->Pivot().x * rect->SizeDelta().x - kGap;
    }
    // The sum of the span's two ends, which is twice its middle; a reflection takes x to this sum
    // minus x. With a frame 400 wide and the right end at 112, the sum is 112 - 200 = -88, so a
    // point at -180 lands at 92.
    const float bothEnds = spanRight - frame->SizeDelta().x / 2;
    for (engine::RectTransform* rect : {numberRect, nameRect}) ui::MirrorAcross(*rect, bothEnds);
    // The name, in the content's own words, follows the number from whichever side it starts.
    name->GetText().alignment =
        rightToLeft ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft;
}

void LearningCenterLevelManager::GetStageList_LC(bool isManuallyClicked, int chosenLevelId,
                                                 const std::string& chosenLevelNumber,
                                                 bool isTryMatchStageId) {
    // An id of 0 or an empty text would leave the previous level in place here.
    SetCurrentLevelInfo(chosenLevelId, chosenLevelNumber);
    if (auto* usage = LevelSceneRecords::Usage())
        usage->AddSelectLCLevelLog(isManuallyClicked, Program(), currentLevelInfo.levelId,
                                   currentLevelInfo.levelName);
    learning::LCLevelManager* levels = learning::LCLevelManager::OfAccountManager();
    // A routine still running for the earlier level has to end before a new one starts, or its
    // remaining steps would open the carousel and report the cards ready on behalf of the wrong
    // level.
    StopRoutine(cardBuilding);
    cardsReady = false;
    // A level picked in the list opens at its first card.
    if (!isTryMatchStageId) account::AccountManager::SetChosenChapterId(-1);
    // BuildCards reads the chosen chapter id to decide where to open, so the reset above has to
    // come before this. With no level manager it is handed a null list.
    cardBuilding = StartRoutine(BuildCards(levels ? levels->GetStageDetailsList(chosenLevelId) : nullptr));
    OnClickCloseLevelSelection();
}

// Stopped when the level changes or the scene ends; the cards are made at once, the carousel
// opens half a second later.
engine::Routine LearningCenterLevelManager::BuildCards(
    std::shared_ptr<const std::vector<learning::LCStageDetails>> stages) {
    SetChapterAreaShown(false);
    if (engine::GameObject* parent = chapterParent.Get()) GameUtil::DestroyChildren(*parent);
    // Settled before any card is made. With a stored chapter id of 22 and stages 21, 22 and 23,
    // matched becomes 1. If an id occurred twice, the later card would win.
    const bool isMatching = account::AccountManager::ChosenChapterId() != -1;
    int matched = -1;
    const ProgramType program = Program();
    // A null list makes no cards, but the steps after the wait still run, so the loading screen is
    // taken down in that case too.
    if (stages) {
        Console::Log("Count of StageDetailsList :: " + std::to_string(stages->size()));
        // The program does not change while the cards are made, so the two tile templates are
        // fetched once and shared by all of them.
        const ChapterPanel::TileTemplate single = GetMissionPanelTemplate(false);
        const ChapterPanel::TileTemplate collaboration = GetMissionPanelTemplate(true);
        for (std::size_t i = 0; i < stages->size(); ++i) {
            engine::GameObject* parent = chapterParent.Get();
            if (!parent || !chapterTemplate) break;
            ChapterPanel& card = chapterTemplate(*parent);
            card.Owner().GetTransform().SetLocalScale({1, 1, 1});
            card.SetChapterDetails((*stages)[i], single, collaboration);
            if (program == ProgramType::HourOfCode) isHOCProgramDone = card.GetIsStageCompleted();
            if (program == ProgramType::Tinkerweek) isTWProgramDone = card.GetIsStageCompleted();
            if (isMatching && (*stages)[i].id == account::AccountManager::ChosenChapterId())
                matched = static_cast<int>(i);
        }
    }
    // The cards exist by this point. A routine stopped during the wait goes no further, so a level
    // that was replaced meanwhile never opens its carousel.
    co_await engine::WaitSeconds{kCardWaitSeconds};
    ShowLoading(false);
    if (LearningCenterLevelUIManager* view = uiManager.Get()) view->SetChapterPanelComponentsActive(true);
    OpenCarousel(matched, isMatching);
    SetCorrectPlanet();
    ShowCertificates();
    // Set last, so IsCardBuildingDone answers true only after the carousel and the planet have
    // been dealt with.
    cardsReady = true;
}

void LearningCenterLevelManager::OpenCarousel(int matchedIndex, bool isMatching) {
    ChapterPanelPaging* paging = chapterPanelPaging.Get();
    if (!paging) return;
    SetChapterAreaShown(true);
    // Pebblerun ignores the matched chapter and uses the focus kept by the level manager. Both
    // indexes must be valid: card 2 with tile 3 opens there, while card 2 with tile -1 opens at
    // the very first tile.
    if (Program() == ProgramType::Pebblerun) {
        learning::LCLevelManager* levels = learning::LCLevelManager::OfAccountManager();
        const int card = levels ? levels->focusChapterIndex_PBRN : -1;
        const int tile = levels ? levels->focusQuestionIndex_PBRN : -1;
        card < 0 || tile < 0 ? paging->InitPanels(0, 0) : paging->InitPanels(card, tile);
        return;
    }
    // Reopens at the stored chapter's card, but at its first tile, not at the question last
    // chosen.
    if (isMatching && matchedIndex >= 0) {
        paging->InitPanels(matchedIndex, 0);
        return;
    }
    // The stored chapter is not among this level's cards, so it is cleared and not looked for
    // again.
    account::AccountManager::SetChosenChapterId(-1);
    paging->InitPanels(0, 0);
}

void LearningCenterLevelManager::SetChapterAreaShown(bool shown) { SetShown(chapterParent, shown); }

void LearningCenterLevelManager::SetCorrectPlanet() {
    // All planets are hidden first, so at most one shows afterwards whatever was visible before.
    for (const auto& planet : planetList) SetShown(planet, false);
    const ProgramType program = Program();
    LearningCenterLevelUIManager* view = uiManager.Get();
    // These two programs share planet 0 whatever the level is, and they play no island animation.
    if (program == ProgramType::Explorer || program == ProgramType::Pebblerun) {
        shownPlanet = 0;
        if (!planetList.empty()) SetShown(planetList[0], true);
        if (view) view->SetBackgroundAuraColor(0);
        return;
    }
    int k = account::AccountManager::ChosenLevelKey();
    // Planet 0 is kept out of the range used here, and a key without a planet of its own falls
    // back to 1. With four planets, key 2 shows planet 2, while keys 0 and 5 both show planet 1.
    if (k < 1 || k >= static_cast<int>(planetList.size())) k = 1;
    shownPlanet = k;
    // Checked again because the fallback to 1 is itself out of range when the list holds fewer
    // than two planets.
    if (k < static_cast<int>(planetList.size())) SetShown(planetList[static_cast<std::size_t>(k)], true);
    if (view) view->SetBackgroundAuraColor(k);
    // The name is kept even when there is no animator, so IslandAnimation can still tell which one
    // was asked for.
    islandAnimation = "Show3DIsland";
    if (engine::Animator* animator = planetAnimator.Get()) animator->Play(islandAnimation);
}

// Changes the level's frame and hides the present cards without building new ones. That is left to
// GetStageList_LC, whose routine later brings the island back through SetCorrectPlanet.
void LearningCenterLevelManager::UpdateLevelFrameDetail(int levelOrder,
                                                        const learning::LCLevelDetails& levelDetails) {
    SetCurrentLevelDetails(levelOrder, levelDetails);
    // Only the key changes here, not the chosen level id. Orders below 4 are stored as they are
    // and higher ones as 1, so 3 stays 3 and 5 becomes 1; SetCorrectPlanet later picks the planet
    // by this key.
    account::AccountManager::SetChosenLevelKey(levelOrder < 4 ? levelOrder : 1);
    islandAnimation = "Hide3DIsland";
    if (engine::Animator* animator = planetAnimator.Get()) animator->Play(islandAnimation);
    if (LearningCenterLevelUIManager* view = uiManager.Get()) view->SetChapterPanelComponentsActive(false);
    SetChapterAreaShown(false);
    OnClickCloseLevelSelection();
}

// --- Level selection ------------------------------------------------------------------------------

void LearningCenterLevelManager::OnClickOpenLevelSelection() {
    LevelSceneRecords::Track(Trackers::tap_full_ver_level_selection_open);
    if (auto* usage = LevelSceneRecords::Usage()) usage->AddClickLCLevelListLog(Program());
    ChangeLevelSelectionPanelVisibility(true);
}

void LearningCenterLevelManager::OnClickCloseLevelSelection() {
    LevelSceneRecords::Track(Trackers::tap_full_ver_level_selection_close);
    ChangeLevelSelectionPanelVisibility(false);
}

// The up button goes with the open list and the down button with the closed one, so exactly one of
// the two is switched on at a time.
void LearningCenterLevelManager::ChangeLevelSelectionPanelVisibility(bool isShowPanel) {
    SetShown(levelSelectionOverlay, isShowPanel);
    SetShown(levelSelectionUpBtn, isShowPanel);
    SetShown(levelSelectionDownBtn, !isShowPanel);
}

// --- Tiles, focus and the description panel -------------------------------------------------------

ChapterPanel::TileTemplate LearningCenterLevelManager::GetMissionPanelTemplate(bool isCollaboration) const {
    LearningCenterLevelUIManager* view = uiManager.Get();
    return view ? view->GetMissionPanelTemplate(Program(), isCollaboration) : ChapterPanel::TileTemplate();
}

void LearningCenterLevelManager::CurrentLevelInfo::Set(int newLevelId, const std::string& newLevelName,
                                                       int newStageId, const std::string& newStageName,
                                                       int newQuestionId,
                                                       const std::string& newQuestionName) {
    // Since 0 and empty text mean keep, no field can be cleared this way. Focusing stage 22 while
    // level 5 is current changes the stage only, and a question chosen earlier stays until another
    // tile is clicked.
    if (newLevelId != 0) levelId = newLevelId;
    if (!newLevelName.empty()) levelName = newLevelName;
    if (newStageId != 0) stageId = newStageId;
    if (!newStageName.empty()) stageName = newStageName;
    if (newQuestionId != 0) questionId = newQuestionId;
    if (!newQuestionName.empty()) questionName = newQuestionName;
}

// The whole text has to be consumed: "12" gives 12, but "12a" gives 0 because reading stops before
// the letter. Empty text, a leading space or plus sign and a number too large for int give 0 as
// well, while "-3" gives -3.
int LearningCenterLevelManager::QuestionOrderNumber(const std::string& order) {
    int value = 0;
    const auto [end, error] = std::from_chars(order.data(), order.data() + order.size(), value);
    return error == std::errc() && end == order.data() + order.size() ? value : 0;
}

void LearningCenterLevelManager::SetCurrentLevelInfo(int levelId, const std::string& levelName, int stageId,
                                                     const std::string& stageName, int questionId,
                                                     const std::string& questionName) {
    currentLevelInfo.Set(levelId, levelName, stageId, stageName, questionId, questionName);
}

void LearningCenterLevelManager::OnSelectQuestionPanelBtnClicked(
    const SelectQuestionPanelBase::SelectQuestionPanelInfo& info,
    const learning::QuestionInStagePopupInfo& questionStageInfo) {
    // A tile brings only its question; the level and stage were merged in earlier by
    // GetStageList_LC and OnFocusChapterChanged.
    SetCurrentLevelInfo(0, "", 0, "", info.questionId, info.questionOrderString);
    const CurrentLevelInfo& c = currentLevelInfo;
    // Logged before the lock is looked at, so clicks on locked tiles are recorded too.
    if (auto* usage = LevelSceneRecords::Usage())
        usage->AddSelectQuestionLog(c.levelId, c.levelName, c.stageId, c.stageName, c.questionId,
                                    c.questionName);
    // A locked tile leaves the account store as it was, so the previously chosen question stays in
    // force there.
    if (info.isUnlocked) {
        // The store uses other words than this class: its chapter is the stage here, and its stage
        // is the question. With stage 22 and question 305, the chosen chapter id becomes 22 and
        // the chosen stage id 305.
        account::AccountManager::SetChosenLevelName(c.levelName);
        account::AccountManager::SetChosenChapterName(c.stageName);
        account::AccountManager::SetChosenStageName(info.questionOrderString);
        account::AccountManager::SetChosenStageId(info.questionId);
        account::AccountManager::SetChosenChapterId(c.stageId);
        account::AccountManager::SetChosenStageNum(QuestionOrderNumber(info.questionOrderString));
        account::AccountManager::SetPlayerNumber(0);
        account::AccountManager::SetRoomId("null");
    }
    // Tested before the lock, so a collaboration tile opens its panel even when it is locked.
    if (info.isCollaborationQuestion) {
        ShowCollaborationPanel();
        return;
    }
    if (!info.isUnlocked) {
        Console::Warning("Question is locked. Should not be able to go to this flow");
        return;
    }
    // Pebblerun has no description step: the question id is also kept in a field of its own and
    // the game starts at once.
    if (Program() == ProgramType::Pebblerun) {
        account::AccountManager::SetChosenQuestionId_PBRN(info.questionId);
        GoIntoSingleModeGame();
        return;
    }
    OpenDescriptionPanel(questionStageInfo);
}

void LearningCenterLevelManager::OnFocusChapterChanged(const learning::LCStageDetails& stageDetails,
                                                       bool isManuallyClicked) {
    SetCurrentLevelInfo(0, "", stageDetails.id, stageDetails.name);
    const CurrentLevelInfo& c = currentLevelInfo;
    // Without a known level the stage has been merged in above but is not logged.
    if (c.levelId == 0) return;
    if (auto* usage = LevelSceneRecords::Usage())
        usage->AddSelectStageLog(isManuallyClicked, c.levelId, c.levelName, c.stageId, c.stageName);
}

void LearningCenterLevelManager::OpenDescriptionPanel(const learning::QuestionInStagePopupInfo& stageInfo) {
    StageDescriptionFill::Fill(stageInfo, stageDescriptionPanel.Get(), stageDescriptionPanelSmall.Get());
}

void LearningCenterLevelManager::TrackDescription(bool isPlay) const {
    // Left without a value, so each case must assign it or return. Programs that reach the default
    // are not tracked.
    Trackers tracker;
    switch (Program()) {
        case ProgramType::Explorer:
            tracker = isPlay ? Trackers::tap_explorer_mission_start : Trackers::tap_explorer_mission_close;
            break;
        case ProgramType::FullVersion:
            tracker = isPlay ? Trackers::tap_full_ver_mission_start : Trackers::tap_full_ver_mission_close;
            break;
        case ProgramType::HourOfCode:
            tracker = isPlay ? Trackers::tap_hoc_mission_start : Trackers::tap_hoc_mission_close;
            break;
        default:
            return;
    }
    LevelSceneRecords::TrackQuestion(tracker, currentLevelInfo.questionId);
}

// Serves both sizes of the panel. The tracking and the log entry are made even when there is no
// panel to hide.
void LearningCenterLevelManager::CloseDescription(StageDescriptionPanel* panel) {
    TrackDescription(false);
    const CurrentLevelInfo& c = currentLevelInfo;
    if (auto* usage = LevelSceneRecords::Usage())
        usage->AddCancelSelectQuestionLog(c.levelId, c.levelName, c.stageId, c.stageName, c.questionId,
                                          c.questionName);
    if (panel) panel->Owner().SetActive(false);
}

void LearningCenterLevelManager::OnClickCloseStageDescription() {
    CloseDescription(stageDescriptionPanel.Get());
}

void LearningCenterLevelManager::OnClickCloseStageDescriptionSmall() {
    CloseDescription(stageDescriptionPanelSmall.Get());
}

void LearningCenterLevelManager::OnClickStageDescriptionPlayButton() {
    TrackDescription(true);
    GoIntoSingleModeGame();
}

// Called by the play button and directly by Pebblerun tiles. It stores no question itself, so the
// account store must already have been filled by the tile click.
void LearningCenterLevelManager::GoIntoSingleModeGame() {
    const CurrentLevelInfo& c = currentLevelInfo;
    if (auto* usage = LevelSceneRecords::Usage())
        usage->AddPlayQuestionLog(c.levelId, c.levelName, c.stageId, c.stageName, c.questionId,
                                  c.questionName);
    ShowLoading(true);
    // The context is filled in before the scene is loaded, so the game scene finds its mode
    // already set.
    core::GameDataCtx& context = core::GameDataCtx::Current();
    context.isDeveloperMode = false;
    context.isSinglePlayer = true;
    context.CurrentInGameGameMode = core::GameDataCtx::InGameGameMode::Single;
    LoadScene(core::GameManager::GetGameScene(core::GameDataCtx::InGameGameMode::Single));
}

// --- Other buttons --------------------------------------------------------------------------------

void LearningCenterLevelManager::ShowCollaborationPanel() {
    if (LearningCenterLevelUIManager* view = uiManager.Get()) view->ShowCollaborationPanel();
}

void LearningCenterLevelManager::OnCloseCollaborationPanelBtnClick() {
    LevelSceneRecords::TrackQuestion(Trackers::tap_explorer_collaboration_close, currentLevelInfo.questionId);
    if (LearningCenterLevelUIManager* view = uiManager.Get()) view->HideCollaborationPanel();
}

void LearningCenterLevelManager::OnInAppReportBtnClick() {
    // Noted before leaving, while it is still known that the report was opened from this scene.
    core::GameDataCtx::Current().IAREntryScene = core::SceneMapping::Scene::LearningCenterLevel;
    LoadScene(core::SceneMapping::Scene::InAppReport);
}

void LearningCenterLevelManager::OnBackToSelectProgramBtnClick() {
    // Without an intranet login the scene is left at once, with no question asked and no logout.
    if (!account::AccountManager::IsUseIntranetLogin()) {
        LoadScene(core::SceneMapping::Scene::VerifyAppData);
        return;
    }
    using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
    using Tamblewood::UI::AlertPopup::AlertPopupDetails;
    using Style = AlertPopupButtonDetails::StandardButtonStyle;
    std::vector<AlertPopupButtonDetails> buttons;
    buttons.emplace_back("CANCEL", Style::GeneralWhite_LC, false, true, nullptr);
    // The logout comes before the classroom scene is loaded. The action captures nothing, so it
    // does not depend on this manager still being there when the button is pressed.
    buttons.emplace_back("GO_BACK", Style::GeneralYellow_LC, true, true, [] {
        if (account::AccountManager* account = account::AccountManager::Instance()) account->ForceLogout();
        LoadScene(core::SceneMapping::Scene::CollaborativeClassroom);
    });
    const AlertPopupDetails details = AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        "BACK_TO_STUDENT_LIST", "WILL_LOG_OUT", std::move(buttons));
    if (auto* popup = GameUtil::CreateAlertPopupInstance(details, ui::UiShell::PopupType2Path)) {
        popup->Show();
        ShapeBackPopup(*popup);
    }
}

}  // namespace tw::screens
