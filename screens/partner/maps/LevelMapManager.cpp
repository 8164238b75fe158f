/*
 * Drives the stage map from the chosen level to the start of a game. Start picks the level's
 * container and scroll view and sends the list request; the reply comes later to ShowStages, which
 * fills the pages, fits the snapping and, when showNextLevelPopUp is set, reopens the chosen
 * stage. The paging component reads the number and name texts kept here, so they are stored before
 * it is told to update. A tap goes through OnEntryTapped, which moves the start button and the
 * rocket to the entry. GameDataCtx carries the scroll position from one visit of the scene to the
 * next.
 */
#include "screens/partner/maps/LevelMapManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/util/GameUtil.h"
#include "net/APICallHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/json/JsonRead.h"
#include "screens/partner/maps/LevelMapPaging.h"
#include "screens/partner/maps/MapTutorialHooks.h"
#include "screens/partner/maps/StageMapObjects.h"
#include "ui/LanguageManager.h"
#include "ui/PageController.h"
#include "ui/ScrollRectSnap.h"
#include "ui/TextLabel.h"

namespace tw::screens {

using engine::Ref;

namespace {

void SetActive(const Ref<engine::GameObject>& object, bool isActive) {
    if (engine::GameObject* live = object.Get()) live->SetActive(isActive);
}

void SetText(const Ref<ui::TextLabel>& label, const std::string& text) {
    if (ui::TextLabel* live = label.Get()) live->SetText(text);
}

std::string Word(std::string_view key) { return ui::LanguageManager::Instance()->GetWord(key); }

}  // namespace

// The level key and stageParent are set before the request goes out, because filling the pages
// looks for them under stageParent and takes the snap positions by the key.
void LevelMapManager::Start() {
    levelKey = account::AccountStore::ChosenLevelKey();
    const bool isLevelOne = levelKey == 1;
    stageParent = isLevelOne ? levelOneStageContainer : levelTwoStageContainer;
    for (std::size_t i = 0; i < levelScrollRect.size(); ++i) {
        engine::ScrollRect* view = levelScrollRect[i].Get();
        if (!view) continue;
        // Exactly one of the two views ends up active. With key 1, view 0 gives true == true and
        // view 1 false == true; with key 2, view 0 gives true == false and view 1 false == false.
        view->Owner().SetActive((i == 0) == isLevelOne);
        view->SetHorizontalNormalizedPosition(core::GameDataCtx::Current().stagePageScrollValue);
    }
    // The paging needs its table before the reply arrives: JumpToPage, used to return to a stage,
    // moves nothing while the table is empty.
    if (LevelMapPaging* paging = levelMapPaging.Get()) paging->Choose(levelKey);
    if (engine::Image* astronaut = userGenderImage.Get();
        astronaut && account::AccountStore::UserGender() == account::AccountStore::Gender::Female) {
        astronaut->sprite = femaleAstronautSprite;
    }
    SetText(usernameText, account::AccountStore::DisplayName());
    GetStageLevels();
    languageListener.Listen(*this, &LevelMapManager::RefreshLabels);
    RefreshLabels();
}

void LevelMapManager::OnDestroy() {
    languageListener.Stop();
    instance.Clear(*this);
}

void LevelMapManager::RefreshLabels() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    for (const Ref<ui::TextLabel>& label : localizedLabels) {
        if (ui::TextLabel* live = label.Get()) live->SetFontName(language->GetFont());
    }
    // Label 0 also carries the message of OpenLockedDialog, so a language change puts the general
    // locked text back in place of a message set there earlier.
    if (!localizedLabels.empty()) SetText(localizedLabels.front(), Word("LOCKED_DIALOG_TEXT"));
}

void LevelMapManager::GetStageLevels() {
    // The reply may come after the scene is gone. The weak handle answers the liveness question
    // and guards both callbacks, so none of them keeps or uses a dead component.
    Ref<LevelMapManager> handle(this);
    PartnerMaps::RequestList(
        &Tamblewood::Networking::APICallHandler::GetStageList, [handle] { return handle.Get() != nullptr; },
        engine::WeakCallback(handle, &LevelMapManager::ShowStages),
        engine::WeakCallback(handle, &LevelMapManager::ShowGeneralError));
}

void LevelMapManager::ShowGeneralError() { SetActive(generalErrorMessage, true); }

void LevelMapManager::TryAgainButton() {
    SetActive(generalErrorMessage, false);
    GetStageLevels();
}

// The list is built anew on each call and is empty without a container. Children that carry no
// EntireStageObject are skipped, so a page number is an index into this list and not into the
// container's children.
std::vector<EntireStageObject*> LevelMapManager::Pages() const {
    std::vector<EntireStageObject*> pages;
    if (engine::GameObject* parent = stageParent.Get()) {
        for (engine::GameObject* child : parent->Children()) {
            if (auto* page = child->GetComponent<EntireStageObject>()) pages.push_back(page);
        }
    }
    return pages;
}

void LevelMapManager::ShowStages(const nlohmann::json& stages) {
    if (!stages.is_array()) return;
    core::GameDataCtx& ctx = core::GameDataCtx::Current();
    // Emptied before the pages are filled, since the list is requested again after an error or a
    // language change and ids of the earlier reply must not remain.
    ctx.stageIds.clear();
    ctx.stageNums.clear();
    const std::vector<EntireStageObject*> pages = Pages();
    // The layout fixes the number of pages; stages past the last page are not shown.
    const int count = static_cast<int>(std::min(stages.size(), pages.size()));
    for (int i = 0; i < count; ++i) {
        const nlohmann::json& stage = stages[static_cast<std::size_t>(i)];
        const std::string number = tw::json::ReadString(stage, "stageName");
        const std::string name = tw::json::ReadString(stage, "learningObjective");
        pages[static_cast<std::size_t>(i)]->SetStageDetail(
            tw::json::ReadInt(stage, "stageId"), i, count, number, name,
            tw::json::ReadBool(stage, "unlocked"), tw::json::Member(stage, "stages"));
        // The text arrays have a fixed size of PageTextCount. A page beyond it still gets its
        // details, but its texts are not stored, and the paging shows empty text for it.
        if (static_cast<std::size_t>(i) < PageTextCount) {
            stageNumTexts[static_cast<std::size_t>(i)] = number;
            stageNameTexts[static_cast<std::size_t>(i)] = name;
        }
    }
    if (ui::ScrollRectSnap* snap = scrollRectSnap.Get()) FitSnapping(*snap, static_cast<int>(stages.size()));
    if (LevelMapPaging* paging = levelMapPaging.Get()) paging->UpdateTexts();
    PartnerMaps::HideLoadingScreen();
    // The flag belongs to this component and is set before the hook is looked at, so a later
    // reply, such as one after a language change, does not start the introduction again.
    if (!isTutorialStarted) {
        isTutorialStarted = true;
        if (MapTutorialHooks::Hooks().startStageMapTutorial)
            MapTutorialHooks::Hooks().startStageMapTutorial(tutorialHints);
    }
    // Has to follow the filling of the pages, because it searches their entries for the chosen
    // stage.
    ReopenAfterGame();
    // A reply to a language change only clears its flag; the reply to an ordinary request removes
    // the loading image.
    if (updateStageLanguage) {
        updateStageLanguage = false;
    } else if (engine::GameObject* image = loadingImage.Get()) {
        image->Destroy();
    }
}

void LevelMapManager::FitSnapping(ui::ScrollRectSnap& snap, int stageCount) const {
    // A drag settles on the page positions the paging reads, one per stage the layout can show.
    const std::vector<float>& positions = LevelMapPaging::PagePositions(levelKey);
    snap.screens = stageCount;
    // The shorter of the stage count and the position table decides. With level key 1, four stages
    // give the points 0, 0.21, 0.405 and 0.625, while nine stages give all six positions of the
    // table.
    snap.points.assign(positions.begin(),
                       positions.begin() + std::min<std::ptrdiff_t>(stageCount, std::ssize(positions)));
    if (ui::PageController* dots = snap.pageController.Get()) {
        // The dots are created first and all grey; only then can setCurrentPage colour the current
        // one.
        dots->init(static_cast<int>(snap.points.size()));
        if (const LevelMapPaging* paging = levelMapPaging.Get()) dots->setCurrentPage(paging->CurrentPage());
    }
}

// The request to reopen is cleared only once the chosen stage is found. If no page holds it, the
// flag stays set and the next stage list tries again. Should several entries share the id, the
// first in page order is taken.
void LevelMapManager::ReopenAfterGame() {
    core::GameDataCtx& ctx = core::GameDataCtx::Current();
    if (!ctx.showNextLevelPopUp) return;
    const int chosen = account::AccountStore::ChosenStageId();
    const std::vector<EntireStageObject*> pages = Pages();
    for (std::size_t page = 0; page < pages.size(); ++page) {
        for (LevelStageObject* entry : pages[page]->Entries()) {
            if (entry->stageId != chosen) continue;
            OnEntryTapped(*entry);
            if (LevelMapPaging* paging = levelMapPaging.Get()) paging->JumpToPage(static_cast<int>(page));
            ctx.showNextLevelPopUp = false;
            return;
        }
    }
}

void LevelMapManager::OnEntryTapped(LevelStageObject& entry) {
    ActivateStartButton(entry);
    // The entry's own step runs before stageStatus is read below, so the rocket follows any change
    // of status this step makes. UpdateLastStageButton hides the previous rocket in between, which
    // leaves at most the new one showing.
    entry.SetStageLevel();
    UpdateLastStageButton(entry);
    const bool isPlayable = entry.stageStatus == static_cast<int>(LevelStageObject::Status::Playable);
    if (engine::GameObject* rocket = entry.rocketShip.Get()) rocket->SetActive(isPlayable);
}

// Works in two passes: all start buttons are switched off, then the one on the entry's page is
// switched on. The entry is matched by address, not by stage id, so an entry that is on none of
// the pages leaves all the buttons off.
void LevelMapManager::ActivateStartButton(LevelStageObject& entry) {
    for (EntireStageObject* page : Pages()) {
        if (engine::Button* start = page->startButton.Get()) start->SetInteractable(false);
    }
    for (EntireStageObject* page : Pages()) {
        for (LevelStageObject* onPage : page->Entries()) {
            if (onPage != &entry) continue;
            if (engine::Button* start = page->startButton.Get()) start->SetInteractable(true);
        }
    }
}

void LevelMapManager::UpdateLastStageButton(LevelStageObject& entry) {
    // The comparison keeps a repeated tap on the same entry from hiding its own rocket.
    if (LevelStageObject* last = lastStageObject.Get(); last && last != &entry) {
        if (engine::GameObject* rocket = last->rocketShip.Get()) rocket->SetActive(false);
    }
    lastStageObject = Ref<LevelStageObject>(&entry);
}

void LevelMapManager::OpenLockedDialog(const std::string& message) {
    SetActive(lockedDialog, true);
    if (!localizedLabels.empty()) SetText(localizedLabels.front(), message);
}

void LevelMapManager::CloseLockedDialog() { SetActive(lockedDialog, false); }

void LevelMapManager::OpenDescriptionPanel(const PartnerMaps::StageInfo& info) {
    // The large panel when the first line has a picture, the small one when it has only a caption.
    const PartnerMaps::ImagesAndText* first =
        info.imagesAndText.empty() ? nullptr : &info.imagesAndText.front();
    // Caption without picture takes the small panel. Picture with or without caption, a first line
    // with neither, and an empty list take the large one. Later lines are not shown. A caption
    // that is present but empty still counts as a caption.
    const bool isSmall = first && !first->image && first->text;
    const std::string caption = first && first->text ? *first->text : "";
    SetActive(isSmall ? stageDescriptionPanelSmall : stageDescriptionPanel, true);
    SetActive(isSmall ? stageDescriptionPanel : stageDescriptionPanelSmall, false);
    SetText(isSmall ? descriptionObjectiveSmall : descriptionObjective, info.objective);
    SetText(isSmall ? descriptionTextSmall : descriptionText, caption);
    if (engine::Image* picture = descriptionImage.Get(); picture && !isSmall) {
        // Without a picture the sprite is set to empty text, so that the picture of the question
        // opened before does not stay on the panel.
        picture->sprite = first && first->image ? *first->image : "";
    }
}

bool LevelMapManager::IsDescriptionPanelShown() const {
    const engine::GameObject* large = stageDescriptionPanel.Get();
    const engine::GameObject* small = stageDescriptionPanelSmall.Get();
    return (large && large->ActiveSelf()) || (small && small->ActiveSelf());
}

void LevelMapManager::CloseDescriptionPanel() {
    SetActive(stageDescriptionPanel, false);
    SetActive(stageDescriptionPanelSmall, false);
    // The arrow returns only while the tutorial state is 1; GoToGame moves the state to 2, after
    // which closing the panel leaves the arrow alone.
    if (account::AccountStore::TutorialState() == 1 && MapTutorialHooks::Hooks().setTutorialArrowActive) {
        MapTutorialHooks::Hooks().setTutorialArrowActive(true);
    }
}

// The scroll value is read while the view still exists, and the mode flags are written before
// LoadGameScene, so the game scene finds them set. Clearing isDeveloperMode matters because the
// context keeps its value between scenes.
void LevelMapManager::GoToGame() {
    PartnerMaps::ShowLoadingScreen();
    SaveScrollValue();
    core::GameDataCtx::Current().isDeveloperMode = false;
    account::AccountStore::SetTutorialState(2);
    core::GameDataCtx::Current().isSinglePlayer = true;
    core::GameManager::LoadGameScene(core::GameDataCtx::InGameGameMode::Single);
}

void LevelMapManager::SaveScrollValue() {
    // Uses the same mapping as Start: view 0 for key 1, view 1 for any other key. Both levels
    // share the one stored value.
    if (engine::ScrollRect* view = levelScrollRect[levelKey == 1 ? 0 : 1].Get()) {
        core::GameDataCtx::Current().stagePageScrollValue = view->HorizontalNormalizedPosition();
    }
}

void LevelMapManager::NextPage() {
    // The paging is not told of the move; its Update reads the new scroll position and refreshes
    // arrows and texts from it.
    if (ui::ScrollRectSnap* snap = scrollRectSnap.Get()) snap->NextPage();
}

void LevelMapManager::PrevPage() {
    if (ui::ScrollRectSnap* snap = scrollRectSnap.Get()) snap->PrevPage();
}

void LevelMapManager::BackButton() {
    PartnerMaps::ShowLoadingScreen();
    if (auto* util = Tamblewood::Core::GameUtil::Instance())
        util->LoadScene(core::SceneMapping::Scene::LevelMap);
}

}  // namespace tw::screens
