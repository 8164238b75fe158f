/*
 * Turns a question's stored progress into the look of its mission tile and answers a tap on that
 * tile. Init loads the status, passes it to SetDetails to fill the tile's fields, then has SetUI
 * draw from those fields, so the order matters. Both calls are virtual, which is how each kind of
 * tile adds its own data and widgets to the shared sequence. A tap reads the same fields to choose
 * the tracker event, fill the click event and set the flags in the game context.
 */
#include "screens/level/SelectQuestionPanel.h"

#include <algorithm>

#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "learning/LCLevelManager.h"
#include "platform/engine/PerEngine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "screens/level/LevelSceneRecords.h"
#include "screens/level/ShowObject.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

using ProgramType = core::LCEnum::ProgramType;
using Trackers = LevelSceneRecords::Trackers;

namespace {

// Fills the text's single parameter; without a language manager the result is an empty string,
// which then replaces the label's text.
std::string Word(std::string_view key, const std::string& parameter) {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    return language ? language->GetWord(key, {parameter}) : std::string();
}

}  // namespace

SelectQuestionPanelBase::ClickEvent& SelectQuestionPanelBase::SelectQuestionPanelClickEvent() {
    return engine::PerEngine<ClickEvent>::Get("SelectQuestionPanelBase.SelectQuestionPanelClickEvent");
}

void SelectQuestionPanelBase::Init(const learning::QuestionInLCStageDetails& questionInStageDetails,
                                   bool isStageUnlocked) {
    // Starts from a default status for this id, which stays in use when there is no level manager
    // or nothing is stored for the selected program.
    learning::LCQuestionStatus status(questionInStageDetails.id);
    if (learning::LCLevelManager* levels = learning::LCLevelManager::OfAccountManager()) {
        if (auto stored = levels->GetQuestionStatus(questionInStageDetails.id,
                                                    account::AccountStore::LCSelectedProgramType()))
            status = *stored;
    }
    SetDetails(questionInStageDetails, status, isStageUnlocked);
    SetUI();
    // Both checks read noOfStarsCollected, so they must follow SetDetails. On a single-player tile
    // 3 stars set both flags, while 1 or 2 set only isQuestionCompleted.
    isQuestionPerfectlyCompleted = CheckIsPerfectlyCompleted();
    isQuestionCompleted = isQuestionPerfectlyCompleted || CheckIsCompleted();
}

void SelectQuestionPanelBase::SetDetails(const learning::QuestionInLCStageDetails& questionInStageDetails,
                                         const learning::LCQuestionStatus& questionStatus,
                                         bool isStageUnlocked) {
    // The tile opens only if the stage and the question are both unlocked; an unlocked question in
    // a locked stage stays locked.
    isUnlocked = isStageUnlocked && questionStatus.GetIsUnlocked();
    questionId = questionInStageDetails.id;
    questionOrderString = questionInStageDetails.order;
    isShowTutorial = questionInStageDetails.showTutorial;
    questionStageInfo = questionInStageDetails.info;
    noOfStarsCollected = questionStatus.collectedStars;
}

void SelectQuestionPanelBase::OnSelectBtnClick() {
    TrackTap();
    ClickEvent& clicked = SelectQuestionPanelClickEvent();
    // A locked tile raises the event too, and listeners tell the difference by isUnlocked in the
    // info.
    if (clicked.ListenerCount() > 0) {
        clicked.Invoke({questionId, questionOrderString, isUnlocked, GetIsCollaborationQuestion()},
                       questionStageInfo);
    }
    // Past this point the game context changes, so a locked tile must leave here. A collaboration
    // tile leaves isSinglePlayer as it was.
    if (!isUnlocked) return;
    core::GameDataCtx& context = core::GameDataCtx::Current();
    if (!GetIsCollaborationQuestion()) context.isSinglePlayer = true;
    context.isShowTutorial = isShowTutorial;
}

// What is recorded depends on the selected program: Explorer skips a locked single-player tile but
// records collaboration ones whatever their lock, the full version has separate events for open
// and locked, and Hour of Code uses one for both.
void SelectQuestionPanelBase::TrackTap() const {
    const bool collaboration = GetIsCollaborationQuestion();
    switch (account::AccountStore::LCSelectedProgramType()) {
        case ProgramType::Explorer:
            if (collaboration) {
                LevelSceneRecords::TrackQuestion(Trackers::tap_explorer_collaboration, questionId);
            } else if (isUnlocked) {
                LevelSceneRecords::TrackQuestion(Trackers::tap_explorer_mission, questionId);
            }
            return;
        case ProgramType::FullVersion:
            LevelSceneRecords::TrackQuestion(
                isUnlocked ? Trackers::tap_full_ver_mission : Trackers::tap_full_ver_mission_locked,
                questionId);
            return;
        case ProgramType::HourOfCode:
            LevelSceneRecords::TrackQuestion(Trackers::tap_hoc_mission, questionId);
            return;
        default:
            return;
    }
}

// --- Single-player tile ---------------------------------------------------------------------------

void SelectQuestionPanel_Single::SetUI() {
    if (ui::TextLabel* number = questionNoText.Get()) {
        number->SetText(questionOrderString);
        number->Owner().SetActive(true);
    }
    if (engine::Button* button = selectButton.Get()) button->SetInteractable(isUnlocked);
    // Returning early keeps the stars as the template has them, even if some are stored.
    if (!isUnlocked) {
        if (engine::Image* image = panelImage.Get()) image->sprite = panelLockSprite;
        return;
    }
    // Stored stars above three still show three.
    const int shown = std::clamp(noOfStarsCollected, 0, static_cast<int>(stars.size()));
    // Stars are only switched on, never off, so this relies on the template having them off. With
    // 2 collected, indexes 0 and 1 light up; a negative count lights none.
    for (int i = 0; i < shown; ++i) SetShown(stars[static_cast<std::size_t>(i)], true);
}

// --- Collaboration tile ---------------------------------------------------------------------------

void SelectQuestionPanel_Collaboration::SetUI() {
    if (ui::TextLabel* number = txtNumber.Get()) number->Owner().SetActive(false);
    // One star is enough for the finished look.
    if (noOfStarsCollected > 0) {
        if (engine::Image* image = panelImage.Get()) image->sprite = panelFinishedSprite;
        SetShown(tickImageObject, true);
    }
    if (ui::TextLabel* upper = upperText.Get())
        upper->SetText(Word("EXPLORER_PROGRAM_COLLABORATION_PLAYER_TITLE", "2"));
    if (ui::TextLabel* lower = lowertext.Get()) {
        // The number comes from the tile's place among its siblings, not from the question: index
        // 0 reads as mission 1. The tile must therefore be in its final place before Init.
        lower->SetText(Word("EXPLORER_PROGRAM_COLLABORATION_MISSION_NAME",
                            std::to_string(Owner().GetSiblingIndex() + 1)));
    }
}

// --- Daily-question tile --------------------------------------------------------------------------

void SelectQuestionPanel_Single_Pebblerun::SetDetails(
    const learning::QuestionInLCStageDetails& questionInStageDetails,
    const learning::LCQuestionStatus& questionStatus, bool isStageUnlocked) {
    // The base fills the shared fields, and the two daily ones are added here, before Init calls
    // SetUI.
    SelectQuestionPanelBase::SetDetails(questionInStageDetails, questionStatus, isStageUnlocked);
    isTodayQuestion = questionStatus.isTodayQuestion;
    availableAtDateString = questionStatus.availableAtDateString;
}

void SelectQuestionPanel_Single_Pebblerun::SetUI() {
    // The early return for a locked tile leaves only the base method, so the indicator and date
    // below are still set.
    SelectQuestionPanel_Single::SetUI();
    SetShown(todayIndicator, isTodayQuestion);
    if (ui::TextLabel* today = todayIndicatorText.Get()) {
        if (ui::LanguageManager* language = ui::LanguageManager::Instance())
            today->SetText(language->GetWord("PBRN_TODAY_INDICATOR"));
    }
    if (ui::TextLabel* date = assignmentDate.Get()) {
        date->SetText(availableAtDateString);
        // The date is written either way but shown only on an open tile.
        date->Owner().SetActive(isUnlocked);
    }
}

}  // namespace tw::screens
