// The result panel of a won single-player question: the mission title, the stars earned, the
// crystals against the stage's total and the main panel's block count, revealed one after the
// other; the difficulty slider; and the three ways on (back to the menu, restart, next question),
// each of which first has the result record (or only the difficulty) sent and then raises its
// event for the scene manager. The next button shows only when there is a next question to go to.
// A scene component; main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "learning/LCLevelDetails.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "session/ResultPanelBase.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class Animator;
class GameObject;
class Slider;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::session {
class LCStageResult;
}  // namespace tw::session

namespace tw::screens {

class ResultPanel : public session::ResultPanelBase {
public:
    // The reveal after the panel opens: stars, then crystals and steps, then the slider, then the
    // highlight; seconds each waits after the one before.
    static constexpr double kStarsDelay = 0.45;
    static constexpr double kCrystalsAndStepsDelay = 1;
    static constexpr double kDifficultyDelay = 0.5;
    static constexpr double kPointerLightDelay = 0.25;
    // The slider's lower bounds of the levels 1, 2 and 3.
    static constexpr float kEasyFrom = 0.18f;
    static constexpr float kNormalFrom = 0.5f;
    static constexpr float kHardFrom = 0.834f;
    static constexpr const char* kOpenState = "ResultPanel_On";
    static constexpr const char* kFillParameter = "Fill";

    // The level a slider value stands for (0 none, 1 easy, 2 normal, 3 hard), and back.
    static int LevelOfSliderValue(float value);
    static float SliderValueOfLevel(int level);

    // --- ResultPanelBase ----------------------------------------------------------------------
    void InitResultPanel() override;
    void SetAreaValue(const std::string& areaText) override;
    void SetStageMapDetailPanel(const learning::QuestionInLCStageDetails& nextQuestion) override;
    void ShowPanelButtons(bool isShow) override;
    void SetCrystalAndStepsCount(const std::string& crystalCount, const std::string& stepsCount) override;
    // Shows the first `numberOfStars` stars (0..3) and hides none.
    void SetStarsCount(int numberOfStars) override;
    void OpenResultPanel() override;
    int GetSavedDifficultyValue() const override { return savedDifficultyValue; }
    int GetDifficultyValue() const { return savedDifficultyValue; }

    // --- The panel ----------------------------------------------------------------------------
    void HideResultPanelParent();
    // Stars hidden, the slider at "?", the star, crystal and slider groups hidden.
    void ResetResultPanel();
    void ResetStarsCount();
    // Puts the slider at the level's place (0, 0.2, 0.6, 0.85) and reads it back.
    void SetDifficulty(int difficultyValue);
    void CheckNextLevelButton();
    // The learning-kit partner edition: the next question from the stage's id and number lists.
    void SetNextQuestionInfo_DUNRA();
    void OnDifficultyScrollValueChanged();
    void SetSlideText(int slideValue);
    void OnClickMainMenuButton();
    void OnClickRestartButton();
    void OnClickNextButton();
    void OnLangChanged();

    bool GetIsLastQuestion_DUNRA() const { return isLastQuestion_DUNRA; }
    int GetNextQuestionId_DUNRA() const { return nextQuestionId_DUNRA; }
    int GetNextQuestionNum_DUNRA() const { return nextQuestionNum_DUNRA; }
    const learning::QuestionInLCStageDetails& GetNextLevelQuestionInStageDetail() const {
        return nextLevelQuestionInStageDetail;
    }

    // --- Events: handlers run in the order added ---------------------------------------------------
    engine::Event<> restartQuestionEvent;
    engine::Event<> startNextQuestionEvent;
    engine::Event<> exitGameEvent;

    // --- Scene content (any may be none) ---------------------------------------------------------
    engine::Ref<engine::GameObject> resultPanel;
    engine::Ref<engine::GameObject> panelButtons;
    engine::Ref<engine::GameObject> nextLevelButton;
    engine::Ref<engine::Animator> playResultPanelAnimator;
    engine::Ref<ui::TextLabel> areaValue;
    engine::Ref<engine::GameObject> crystalsAndSteps;
    engine::Ref<ui::TextLabel> crystalText;
    engine::Ref<ui::TextLabel> stepsCountText;
    engine::Ref<engine::GameObject> starParent;
    std::array<engine::Ref<engine::GameObject>, 3> stars;
    engine::Ref<engine::GameObject> difficulty;
    engine::Ref<engine::GameObject> pointerLight;
    engine::Ref<ui::TextLabel> slideText;
    engine::Ref<engine::Slider> difficultyScrollbar;
    engine::Ref<engine::Animator> difficultyColorAnimator;
    std::vector<engine::Ref<ui::TextLabel>> localizedLabels;  // five: see OnLangChanged
    std::string difficultyTextEasy;
    std::string difficultyTextNormal;
    std::string difficultyTextHard;
    engine::Ref<session::LCStageResult> stageResult;  // sends the record before a way on is taken

protected:
    void Start() override;

private:
    engine::Routine Reveal(bool isTextbookMission);
    void NextQuestionStep();

    int savedDifficultyValue = 0;
    std::shared_ptr<const learning::LCStageDetails> currentStageDetail;
    learning::QuestionInLCStageDetails nextLevelQuestionInStageDetail;  // no order: there is none
    bool isLastQuestion_DUNRA = false;
    int nextQuestionId_DUNRA = 0;
    int nextQuestionNum_DUNRA = 0;
    engine::RoutineHandle reveal;
    ui::LanguageListener langListener;
};

}  // namespace tw::screens
