/*
 * Keeps a page number and redraws every part of the panel from it, so no arrow or start button
 * state is tracked on its own. Enabling the panel goes back to page 1, and the arrow handlers
 * change the number through ShowNeighborPage, which then calls UpdatePageContent. The page table
 * holds language keys and picture paths, and the keys are turned into words only when a page is
 * drawn.
 */
#include "screens/classroom/shared/CRCollabMissionDescriptionPanelManager.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "ui/AudioManager.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

namespace {

void PlayConfirmSound() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

// Without a language manager the label shows the raw key, so the panel still has text; a missing
// label is skipped.
void SetWord(ui::TextLabel* label, const char* key) {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (label != nullptr) label->SetText(language != nullptr ? language->GetWord(key) : std::string(key));
}

}  // namespace

const std::array<CRCollabMissionDescriptionPanelManager::Page,
                 CRCollabMissionDescriptionPanelManager::MAX_PAGE>&
CRCollabMissionDescriptionPanelManager::Pages() {
    // The array is static, so the returned reference stays valid after the call. The order here is
    // the order in which the pages are shown.
    static constexpr std::array<Page, MAX_PAGE> pages{{
        {"CS_REACH_THE_GOAL", "CS_COLLAB_INTRO_PLAYMODE_MISSION_DESC_REACH_GOAL",
         "CS_COLLAB_INTRO_PLAYMODE_MISSION_DESC_SIMPLEST_SOLUTION", "Images/ClassroomGame/Page_ReachGoal"},
        {"CS_COLLAB_WORK_WITH_TEAMMATE", "CS_COLLAB_INTRO_PLAYMODE_MISSION_DESC_HELP_TEAMMATES", "",
         "Images/ClassroomGame/Page_Teammates"},
        {"CS_COLLAB_USE_WAIT", "CS_COLLAB_INTRO_PLAYMODE_MISSION_DESC_WAIT_UNTIL", "",
         "Images/ClassroomGame/Page_Wait"},
    }};
    return pages;
}

void CRCollabMissionDescriptionPanelManager::OnEnable() {
    // The start button only deactivates the object, so each new activation has to begin again from
    // page 1.
    currentPage = 1;
    UpdatePageContent();
}

void CRCollabMissionDescriptionPanelManager::UpdatePageContent() {
    // Pages count from 1 and the table from 0, so page 3 reads entry 2. currentPage must stay
    // within 1 to MAX_PAGE, as there is no bounds check here.
    const Page& page = Pages()[static_cast<std::size_t>(currentPage - 1)];
    SetWord(descImgText.Get(), page.caption);
    SetWord(bottomTipsTextLine1.Get(), page.tipLine1);
    const bool hasLine2 = page.tipLine2[0] != '\0';
    if (engine::GameObject* line2 = bottomTipsLine2Obj.Get()) line2->SetActive(hasLine2);
    if (hasLine2) SetWord(bottomTipsTextLine2.Get(), page.tipLine2);
    if (engine::GameObject* left = leftArrowBtnObj.Get()) left->SetActive(currentPage != 1);
    if (engine::GameObject* right = rightArrowBtnObj.Get()) right->SetActive(currentPage != MAX_PAGE);
    if (engine::Image* image = descImg.Get()) image->sprite = page.picture;
    // Paging back from the last page turns the start button off again.
    if (ui::CustomBtnBase* start = startBtn.Get()) start->SetIsInteractable(currentPage == MAX_PAGE);
}

void CRCollabMissionDescriptionPanelManager::ShowNeighborPage(bool isGoPrev) {
    // The clamp holds the range that UpdatePageContent relies on: next on page 3 gives 4 and is
    // cut back to 3, previous on page 1 gives 0 and is raised to 1.
    currentPage = std::clamp(currentPage + (isGoPrev ? -1 : 1), 1, MAX_PAGE);
    UpdatePageContent();
}

void CRCollabMissionDescriptionPanelManager::OnPreArrowBtnClick() {
    ShowNeighborPage(true);
    PlayConfirmSound();
}

void CRCollabMissionDescriptionPanelManager::OnNextArrowBtnClick() {
    ShowNeighborPage(false);
    PlayConfirmSound();
}

void CRCollabMissionDescriptionPanelManager::OnStartBtnClick() {
    Owner().SetActive(false);
    PlayConfirmSound();
}

}  // namespace tw::screens
