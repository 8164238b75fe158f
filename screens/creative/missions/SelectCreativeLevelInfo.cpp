/*
 * Fills one entry of a mission list and answers a press on it. Init stores the record, the detail
 * panel, the list type and the rank, then Show writes the labels in the layout of that list. Show
 * runs again when the language changes, so it works from the stored fields alone. A press hands
 * the stored record and the texts from the last Show to the detail panel, which is why Init has to
 * come first.
 */
#include "screens/creative/missions/SelectCreativeLevelInfo.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/creative/missions/CreativeSpaceQuestionDetailPanelManager.h"
#include "screens/creative/missions/MissionLabels.h"
#include "screens/creative/missions/MissionLinks.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/TruncateTextController.h"

namespace tw::screens {

using MissionLabels::SetLabel;
using MissionLabels::SetShown;
using MissionLabels::Word;

// Runs from Start and again on each Show, so the font follows a change of language. Labels that
// are not set are skipped.
void SelectCreativeLevelInfoUI::SetStaticLabels() {
    SetLabel(playBtnTxt, Word("PLAY"));
    const std::string font = ui::LanguageManager::Instance()->GetFont();
    for (const auto* label : {&uniqueIdTxt, &createInfoTxt, &orderNumTxt, &playBtnTxt}) {
        if (ui::TextLabel* live = label->Get()) live->SetFontName(font);
    }
}

// Both rank marks are switched off here because an item shown as popular before may still have one
// on.
void SelectCreativeLevelInfoUI::ShowLatestInfo(const CSQuestionDetails& record,
                                               const std::vector<std::string>& createInfos) {
    SetLabel(uniqueIdTxt, "# " + record.uniqueId);
    SetShown(gLogoImg, true);
    if (engine::Image* fire = fireImg.Get()) fire->Owner().SetActive(false);
    if (ui::TextLabel* order = orderNumTxt.Get()) order->Owner().SetActive(false);
    SetLabel(createInfoTxt, Word("CS_LATEST_CREATE_INFO", createInfos));
    // The text has to be set before this call, which cuts what the label holds at that moment.
    ApplyTruncation(-1);
}

// With three pictures, index 0 shows the first picture and index 3 shows the number 4. A negative
// index leaves both rank marks as they were.
void SelectCreativeLevelInfoUI::ShowPopularInfo(const CSQuestionDetails& record, int siblingIndex) {
    SetLabel(uniqueIdTxt, "# " + record.uniqueId);
    SetShown(gLogoImg, false);
    engine::Image* fire = fireImg.Get();
    ui::TextLabel* order = orderNumTxt.Get();
    if (siblingIndex >= 0) {
        // The bounds test comes before the element is read. An empty picture name or a missing
        // image also counts as no picture, so the item falls back to its number.
        const bool hasPicture = siblingIndex < static_cast<int>(fireSprites.size()) &&
                                !fireSprites[static_cast<std::size_t>(siblingIndex)].empty() && fire;
        if (hasPicture) fire->sprite = fireSprites[static_cast<std::size_t>(siblingIndex)];
        if (fire) fire->Owner().SetActive(hasPicture);
        if (order) {
            order->Owner().SetActive(!hasPicture);
            order->SetText(std::to_string(siblingIndex + 1));
        }
    }
    // Zero completions get a line of their own; one completion takes the singular text and two or
    // more the plural, both filled with the count and the creator.
    if (record.compltedCount <= 0) {
        SetLabel(createInfoTxt, Word("CS_NOT_PLAYED_YET"));
    } else {
        SetLabel(createInfoTxt, Word(record.compltedCount == 1 ? "CS_POPULAR_CREATE_INFO_SINGULAR"
                                                               : "CS_POPULAR_CREATE_INFO_PLURAL",
                                     {std::to_string(record.compltedCount), record.createdBy}));
    }
    ApplyTruncation(popularInfoCharLimit);
}

// maxCharNum below 0 keeps the label's rule as the scene set it.
void SelectCreativeLevelInfoUI::ApplyTruncation(int maxCharNum) {
    ui::TruncateTextController* truncator = truncateTextController.Get();
    ui::TextLabel* info = createInfoTxt.Get();
    if (!truncator || !info) return;
    // The rule is looked up by the address of the label's text component, so repeated calls find
    // the same rule and do not add another.
    ui::TruncateTextController::TruncateSet* set = truncator->GetTruncateSetByText(&info->GetText());
    if (!set) {
        // A label without a rule gets one here, even when the caller passed -1: the limit is then
        // popularInfoCharLimit, 40.
        truncator->truncateSets.emplace_back(engine::Ref(&info->GetText()),
                                             maxCharNum < 0 ? popularInfoCharLimit : maxCharNum, "...");
    } else if (maxCharNum >= 0) {
        set->maxCharNum = maxCharNum;
    }
    truncator->CheckAndReplaceTailString();
}

void SelectCreativeLevelInfo::Init(const CSQuestionDetails& record,
                                   engine::Ref<CreativeSpaceQuestionDetailPanelManager> panel,
                                   ContentType type, int index) {
    questionDetails = record;
    Owner().SetName("Mission_" + record.uniqueId);  // found by its mission on screen
    detailPanel = panel;
    contentType = type;
    siblingIndex = index;
    // Init may run again on the same item; the check keeps it from registering a second time.
    if (!langListener.Listening()) langListener.Listen(*this, &SelectCreativeLevelInfo::Show);
    Show();
}

void SelectCreativeLevelInfo::Show() {
    // Rebuilt before the UI is checked, so a press has these texts even on an item without a UI
    // component, and the date text is made anew after a change of language.
    createInfos = {questionDetails.GetCreatedTimeFormatedString(), questionDetails.createdBy};
    SelectCreativeLevelInfoUI* ui = uiManager.Get();
    if (!ui) return;
    ui->SetStaticLabels();
    if (contentType == ContentType::PopularMission) {
        ui->ShowPopularInfo(questionDetails, siblingIndex);
    } else {
        ui->ShowLatestInfo(questionDetails, createInfos);
    }
}

void SelectCreativeLevelInfo::OnSelectLevelBtnClick() {
    if (CreativeSpaceQuestionDetailPanelManager* panel = detailPanel.Get()) {
        panel->ShowSelectToPlayUI(questionDetails, MissionLinks::PlayLink(questionDetails.uniqueId),
                                  createInfos);
    }
    // Plays even when there is no panel to open.
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

}  // namespace tw::screens
