// The single-player result panel as the result bookkeeping drives it: the mission label, the next
// question's card, the crystal, step and star counts, its buttons and its opening, and the
// difficulty the player chose on it. The result panel of the game scene derives from it. A scene
// component; main thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace tw::learning {
struct QuestionInLCStageDetails;
}  // namespace tw::learning

namespace tw::session {

class ResultPanelBase : public engine::Component {
public:
    // Back to its state before a game's result.
    virtual void InitResultPanel() = 0;
    // The mission label ("MISSION 5").
    virtual void SetAreaValue(const std::string& areaText) = 0;
    // The question the next-question button leads to.
    virtual void SetStageMapDetailPanel(const learning::QuestionInLCStageDetails& nextQuestion) = 0;
    virtual void ShowPanelButtons(bool isShow) = 0;
    // "collected/total" and the main panel's block count.
    virtual void SetCrystalAndStepsCount(const std::string& crystalText, const std::string& stepText) = 0;
    virtual void SetStarsCount(int stars) = 0;
    virtual void OpenResultPanel() = 0;
    // The difficulty slider's value: 1 easy, 2 normal, 3 hard, 0 when it was not moved.
    virtual int GetSavedDifficultyValue() const = 0;
};

}  // namespace tw::session
