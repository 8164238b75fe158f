/*
 * Runs the panel shown after a question: it prepares the content, reveals it in timed steps, takes
 * the difficulty rating and leads on to the exit, a restart or the next question. Start loads the
 * chosen stage's details, hides the panel and fills in the localized words; OpenResultPanel later
 * shows it and starts the reveal. The click handlers pass a callback to the stage result or run it
 * directly, depending on the edition and game mode. What comes next is held in two places, the
 * question given to SetStageMapDetailPanel and the DUNRA fields read from the context's lists, and
 * NextQuestionStep writes it to the account store before moving on.
 */
#include "screens/game/ResultPanel.h"

#include <charconv>
#include <string_view>

#include "account/AccountStore.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "core/SceneMapping.h"
#include "core/util/GameUtil.h"
#include "learning/LCLevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Slider.h"
#include "screens/game/GameSceneRecords.h"
#include "screens/game/SceneObjectSwitch.h"
#include "session/LCStageResult.h"
#include "session/SessionHooks.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

using GameMode = core::GameConfigEnum::GameMode;
using InGameMode = core::GameDataCtx::InGameGameMode;
using ProgramType = core::LCEnum::ProgramType;
using records::Trackers;
using records::Usage;

namespace {

// A textbook mission skips the difficulty step in Reveal and has a different caption in place of
// "STEPS".
bool IsTextbookMission() {
    return core::GameDataCtx::Current().CurrentInGameGameMode == InGameMode::ClassroomQuestion;
}

// The comma-separated entries of a list; an empty list has one empty entry.
std::vector<std::string_view> SplitCommas(std::string_view list) {
    // "12,,15" gives "12", "" and "15". The entries are views into the list, so its text must
    // outlive them.
    std::vector<std::string_view> entries;
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        entries.push_back(list.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) return entries;
        start = comma + 1;
    }
}

// The integer an entry spells (surrounding blanks allowed); 0 for anything else.
int IntegerOf(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // The number must fill the whole text: "12" gives 12, while "12a", an empty text or a number
    // too large for an int gives 0.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

ui::LanguageManager* Language() { return ui::LanguageManager::Instance(); }

// The current language's font on the label.
void TakeFont(const engine::Ref<ui::TextLabel>& label) {
    if (ui::TextLabel* text = label.Get(); text && Language()) text->SetFontName(Language()->GetFont());
}

}  // namespace

// Tested from the highest threshold down, because a value past kHardFrom is past the lower ones as
// well; the first match must be the highest level.
int ResultPanel::LevelOfSliderValue(float value) {
    if (value >= kHardFrom) return 3;
    if (value >= kNormalFrom) return 2;
    if (value >= kEasyFrom) return 1;
    return 0;
}

// The handle position that stands for a level. SetDifficulty reads the level back through
// LevelOfSliderValue, so each position must stay within its own level's range if the thresholds
// change. Any level other than 0, 1 or 2 gets the hard position.
float ResultPanel::SliderValueOfLevel(int level) {
    switch (level) {
        case 0:
            return 0;
        case 1:
            return 0.2f;
        case 2:
            return 0.6f;
        default:
            return 0.85f;
    }
}

// --- Preparation ----------------------------------------------------------------------------------

void ResultPanel::Start() {
    CheckNextLevelButton();
    InitResultPanel();
    // Listening only reports later changes, so the handler is also called once here to fill in the
    // current language. A panel without localized labels does neither.
    if (!localizedLabels.empty()) {
        langListener.Listen(*this, &ResultPanel::OnLangChanged);
        OnLangChanged();
    }
}

void ResultPanel::InitResultPanel() {
    HideResultPanelParent();
    // Must come before CheckNextLevelButton below, which reads the isLastQuestion_DUNRA flag set
    // here.
    if (core::GameConfig::GameMode() == GameMode::DUNRA) SetNextQuestionInfo_DUNRA();
    const learning::LCLevelManager* catalogue = learning::LCLevelManager::OfAccountManager();
    // Stays null without a catalogue; CheckNextLevelButton then leaves the button as it is, except
    // in the Classroom and DUNRA editions, which decide without it.
    currentStageDetail = catalogue != nullptr
                             ? catalogue->GetStageDetails(account::AccountStore::ChosenLevelId(),
                                                          account::AccountStore::ChosenChapterId())
                             : nullptr;
    CheckNextLevelButton();
    ResetResultPanel();
}

// Decides by edition first: Classroom never offers a next question and DUNRA goes by its own list.
// The others use the stage details, where Pebblerun also asks whether the next question is
// unlocked.
void ResultPanel::CheckNextLevelButton() {
    const GameMode edition = core::GameConfig::GameMode();
    if (edition == GameMode::Classroom) {
        SetShown(nextLevelButton, false);
        return;
    }
    if (edition == GameMode::DUNRA) {
        SetShown(nextLevelButton, !isLastQuestion_DUNRA);
        return;
    }
    if (currentStageDetail == nullptr) return;
    const int chosen = account::AccountStore::ChosenStageId();
    if (account::AccountStore::LCSelectedProgramType() == ProgramType::Pebblerun) {
        const learning::QuestionInLCStageDetails* next =
            currentStageDetail->GetNextQuestionByCurrentId(chosen);
        learning::LCLevelManager* catalogue = learning::LCLevelManager::OfAccountManager();
        // The order of the tests matters: the status is looked up only once both the next question
        // and the catalogue are known to exist.
        const bool unlocked = next != nullptr && catalogue != nullptr &&
                              catalogue->GetQuestionStatus(next->id, ProgramType::Pebblerun)->GetIsUnlocked();
        SetShown(nextLevelButton, unlocked);
        return;
    }
    SetShown(nextLevelButton, !currentStageDetail->GetIsLastQuestion(chosen));
}

// Finds the question after the chosen one in the context's comma-separated ids, and its number at
// the same place in the second list. With ids "11,12,15" and 12 chosen, position is 1, next is 2
// and the next id is 15.
void ResultPanel::SetNextQuestionInfo_DUNRA() {
    const core::GameDataCtx& context = core::GameDataCtx::Current();
    const std::vector<std::string_view> ids = SplitCommas(context.stageIds);
    const std::vector<std::string_view> nums = SplitCommas(context.stageNums);
    const std::string chosen = std::to_string(account::AccountStore::ChosenStageId());
    // Stays -1 when the chosen id is not in the list, which makes the first entry the next
    // question.
    int position = -1;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == chosen) {
            position = static_cast<int>(i);
            break;
        }
    }
    const std::size_t next = static_cast<std::size_t>(position + 1);
    // An empty entry counts as the end, so a trailing comma or an empty list offers no further
    // question. The id and number then keep their earlier values, and NextQuestionStep checks the
    // flag before using them.
    if (next < ids.size() && !ids[next].empty()) {
        isLastQuestion_DUNRA = false;
        nextQuestionId_DUNRA = IntegerOf(ids[next]);
        nextQuestionNum_DUNRA = next < nums.size() ? IntegerOf(nums[next]) : 0;
    } else {
        isLastQuestion_DUNRA = true;
    }
}

void ResultPanel::HideResultPanelParent() { SetShown(resultPanel, false); }

// Hides the groups that Reveal brings up and puts stars and difficulty back to their start, so
// that the next opening does not show the last result.
void ResultPanel::ResetResultPanel() {
    ResetStarsCount();
    SetDifficulty(0);
    SetShown(starParent, false);
    SetShown(crystalsAndSteps, false);
    SetShown(difficulty, false);
}

void ResultPanel::ResetStarsCount() {
    for (const auto& star : stars) SetShown(star, false);
}

// --- Content --------------------------------------------------------------------------------------

void ResultPanel::SetAreaValue(const std::string& areaText) {
    if (ui::TextLabel* label = areaValue.Get()) label->SetText(areaText);
}

// Keeps its own copy, which NextQuestionStep reads when the player moves on; an empty order in it
// means there is no question to take over.
void ResultPanel::SetStageMapDetailPanel(const learning::QuestionInLCStageDetails& nextQuestion) {
    nextLevelQuestionInStageDetail = nextQuestion;
}

void ResultPanel::ShowPanelButtons(bool isShow) { SetShown(panelButtons, isShow); }

void ResultPanel::SetCrystalAndStepsCount(const std::string& crystalCount, const std::string& stepsCount) {
    if (ui::TextLabel* label = crystalText.Get()) label->SetText(crystalCount);
    if (ui::TextLabel* label = stepsCountText.Get()) label->SetText(stepsCount);
}

// Only switches stars on, so a lower count after a higher one needs ResetStarsCount first. A count
// above the number of star objects shows them all, and zero or less shows none.
void ResultPanel::SetStarsCount(int numberOfStars) {
    for (int i = 0; i < numberOfStars && i < static_cast<int>(stars.size()); ++i) SetShown(stars[i], true);
}

// --- Opening and reveal ---------------------------------------------------------------------------

void ResultPanel::OpenResultPanel() {
    records::ChosenQuestion(&Usage::AddViewResultPanelLog);
    SetShown(resultPanel, true);
    if (engine::Animator* animator = playResultPanelAnimator.Get()) animator->Play(kOpenState);
    // Stops a reveal still running from an earlier opening, which would otherwise show its groups
    // ahead of the new one's timing. The mode is read once here, so a change during the reveal has
    // no effect on it.
    StopRoutine(reveal);
    reveal = StartRoutine(Reveal(IsTextbookMission()));
}

// Each delay counts from the step before it, not from the opening. A textbook mission leaves out
// the difficulty group and the wait after it, so its pointer light comes on as soon as
// kDifficultyDelay is over.
engine::Routine ResultPanel::Reveal(bool isTextbookMission) {
    co_await engine::WaitSeconds{kStarsDelay};
    SetShown(starParent, true);
    co_await engine::WaitSeconds{kCrystalsAndStepsDelay};
    SetShown(crystalsAndSteps, true);
    co_await engine::WaitSeconds{kDifficultyDelay};
    if (!isTextbookMission) {
        SetShown(difficulty, true);
        co_await engine::WaitSeconds{kPointerLightDelay};
    }
    SetShown(pointerLight, true);
}

// --- Difficulty -----------------------------------------------------------------------------------

void ResultPanel::OnDifficultyScrollValueChanged() {
    // The single path from slider to level: it sets the animator's fill, the word and the saved
    // value together. Without a slider the level is 0.
    const engine::Slider* slider = difficultyScrollbar.Get();
    const int level = LevelOfSliderValue(slider != nullptr ? slider->Value() : 0);
    if (engine::Animator* colours = difficultyColorAnimator.Get()) colours->SetInteger(kFillParameter, level);
    SetSlideText(level);
}

void ResultPanel::SetSlideText(int slideValue) {
    records::ChosenQuestion(&Usage::AddClickResultPanelDifficultyLog);
    // Saved before the label is looked up, so the rating is kept even when the panel has no text
    // to show it.
    savedDifficultyValue = slideValue;
    ui::TextLabel* label = slideText.Get();
    if (label == nullptr) return;
    TakeFont(slideText);
    switch (slideValue) {
        case 1:
            label->SetText(difficultyTextEasy);
            break;
        case 2:
            label->SetText(difficultyTextNormal);
            break;
        case 3:
            label->SetText(difficultyTextHard);
            break;
        default:
            // Arabic asks with its own question mark, which its face draws.
            label->SetText(Language() && Language()->Lang() == core::LangType::Arab ? "\u061F" : "?");
            break;
    }
}

// Moves the slider silently and then calls the handler itself, so the handler runs once from here
// whether or not the slider's value really changed.
void ResultPanel::SetDifficulty(int difficultyValue) {
    if (engine::Slider* slider = difficultyScrollbar.Get()) {
        slider->SetValueWithoutNotify(SliderValueOfLevel(difficultyValue));
    }
    OnDifficultyScrollValueChanged();
}

// --- Buttons --------------------------------------------------------------------------------------

void ResultPanel::OnClickMainMenuButton() {
    const engine::Ref<ResultPanel> self(this);
    const auto raiseExit = engine::IfAlive(self, [](ResultPanel& panel) { panel.exitGameEvent.Invoke(); });
    session::LCStageResult* result = stageResult.Get();
    if (core::GameConfig::GameMode() == GameMode::Classroom) {
        const InGameMode mode = core::GameDataCtx::Current().CurrentInGameGameMode;
        if (mode == InGameMode::ClassroomMultiplayer) {
            if (result) result->SendClassroomCollabEntireTrialsToServer(raiseExit);
        } else if (mode == InGameMode::ClassroomQuestion) {
            if (result) result->SendEntireTrialsToServer(false, raiseExit);
        } else {
            raiseExit();
        }
    } else {
        records::Track(Trackers::tap_game_result_quit);
        records::ChosenQuestion(&Usage::AddClickResultPanelMainMenuLog);
        if (result) result->SendEntireTrialsToServer(false, raiseExit);
    }
    records::PlayConfirmSound();
}

// Works like the main menu button, but the edition decides what is sent before the restart:
// LearningCenter sends the trials, Classroom goes by its mode, and the remaining editions send
// only the difficulty.
void ResultPanel::OnClickRestartButton() {
    const engine::Ref<ResultPanel> self(this);
    const auto raiseRestart =
        engine::IfAlive(self, [](ResultPanel& panel) { panel.restartQuestionEvent.Invoke(); });
    records::Track(Trackers::tap_game_result_restart);
    records::ChosenQuestion(&Usage::AddClickResultPanelRestartBtnLog);
    session::LCStageResult* result = stageResult.Get();
    switch (core::GameConfig::GameMode()) {
        case GameMode::LearningCenter:
            if (result) result->SendEntireTrialsToServer(false, raiseRestart);
            break;
        case GameMode::Classroom: {
            const InGameMode mode = core::GameDataCtx::Current().CurrentInGameGameMode;
            if (mode == InGameMode::ClassroomMultiplayer) {
                if (result) result->SendClassroomCollabEntireTrialsToServer(raiseRestart);
            } else if (mode == InGameMode::ClassroomQuestion) {
                if (result) result->SendEntireTrialsToServer(false, raiseRestart);
            } else {
                raiseRestart();
            }
            break;
        }
        default:
            if (result) result->SendDifficultyToServer(raiseRestart);
            break;
    }
    records::PlayConfirmSound();
}

// Classroom moves on at once without sending anything; the other editions hand NextQuestionStep to
// the stage result as a weak callback, which does nothing once the panel is gone.
void ResultPanel::OnClickNextButton() {
    const engine::Ref<ResultPanel> self(this);
    const auto next = engine::WeakCallback(self, &ResultPanel::NextQuestionStep);
    records::ChosenQuestion(&Usage::AddClickResultPanelNextBtnLog);
    records::Track(Trackers::tap_game_result_next_level);
    session::LCStageResult* result = stageResult.Get();
    switch (core::GameConfig::GameMode()) {
        case GameMode::LearningCenter:
            if (result) result->SendEntireTrialsToServer(false, next);
            break;
        case GameMode::Classroom:
            next();
            break;
        default:
            if (result) result->SendDifficultyToServer(next);
            break;
    }
    records::PlayConfirmSound();
}

// Writes the coming question to the store and context first and only then raises the event or
// loads the scene, so that whatever reacts reads the new choice.
void ResultPanel::NextQuestionStep() {
    core::GameDataCtx& context = core::GameDataCtx::Current();
    context.showNextLevelPopUp = true;
    session::SessionHooks::Call(session::SessionHooks::Get().resetSavedGameJson);
    const learning::QuestionInLCStageDetails& next = nextLevelQuestionInStageDetail;
    if (!next.order.empty()) {
        account::AccountStore::SetChosenStageId(next.id);
        account::AccountStore::SetChosenStageNum(IntegerOf(next.order));
        context.isSinglePlayer = true;
        context.isShowTutorial = next.showTutorial;
        // Pebblerun keeps its chosen question under an id of its own, which has to move along with
        // the general stage id.
        if (account::AccountStore::LCSelectedProgramType() == ProgramType::Pebblerun) {
            account::AccountStore::SetChosenQuestionId_PBRN(next.id);
        }
    }
    // LearningCenter carries on through the event and leaves here; the editions below go back
    // through the stage map scene.
    if (core::GameConfig::GameMode() == GameMode::LearningCenter) {
        startNextQuestionEvent.Invoke();
        return;
    }
    // Overwrites the stage chosen above with the one SetNextQuestionInfo_DUNRA found, unless the
    // list has ended.
    if (!isLastQuestion_DUNRA) {
        account::AccountStore::SetChosenStageId(nextQuestionId_DUNRA);
        account::AccountStore::SetChosenStageNum(nextQuestionNum_DUNRA);
    }
    if (auto* util = Tamblewood::Core::GameUtil::Instance())
        util->LoadScene(core::SceneMapping::Scene::StageMap);
}

// --- Language -------------------------------------------------------------------------------------

void ResultPanel::OnLangChanged() {
    ui::LanguageManager* language = Language();
    if (language == nullptr) return;
    for (const auto& label : localizedLabels) TakeFont(label);
    TakeFont(areaValue);
    // Keys and labels are matched by index, so localizedLabels must keep this order. The loop
    // stops at the shorter of the two; labels beyond the fifth get the font but no text.
    const char* keys[] = {"RESULT", "MISSION_COMPLETED", "CRYSTAL",
                          IsTextbookMission() ? "ARBOARDGAME_COMMANDPANEL_TITLE" : "STEPS",
                          "COMMENT_ON_DIFFICULTY"};
    for (std::size_t i = 0; i < std::size(keys) && i < localizedLabels.size(); ++i) {
        if (ui::TextLabel* label = localizedLabels[i].Get()) label->SetText(language->GetWord(keys[i]));
    }
    // Kept for SetSlideText, which picks one of these words for levels 1 to 3.
    difficultyTextEasy = language->GetWord("EASY");
    difficultyTextNormal = language->GetWord("NORMAL");
    difficultyTextHard = language->GetWord("HARD");
}

}  // namespace tw::screens
