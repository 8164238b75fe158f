// Test support: a single-player result panel that notes what the result bookkeeping tells it, with
// the game time of its opening, and answers a difficulty the test sets. Header-only; main thread
// only, inside a test's engine.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "learning/LCLevelDetails.h"
#include "platform/engine/Engine.h"
#include "session/ResultPanelBase.h"

namespace tw::session::testing {

class TestResultPanel final : public ResultPanelBase {
public:
    void InitResultPanel() override { calls.push_back("init"); }
    void SetAreaValue(const std::string& areaText) override { area = areaText; }
    void SetStageMapDetailPanel(const learning::QuestionInLCStageDetails& question) override {
        nextQuestion = question.id;
    }
    void ShowPanelButtons(bool isShow) override {
        calls.push_back(isShow ? "buttons shown" : "buttons hidden");
    }
    void SetCrystalAndStepsCount(const std::string& crystalText, const std::string& stepText) override {
        crystals = crystalText;
        steps = stepText;
    }
    void SetStarsCount(int count) override { stars = count; }
    void OpenResultPanel() override { openedAt = engine::Engine::Current().GetTime().GameTime(); }
    int GetSavedDifficultyValue() const override { return difficulty; }

    std::vector<std::string> calls;
    std::string area;
    std::optional<int> nextQuestion;
    std::string crystals;
    std::string steps;
    int stars = -1;
    std::optional<double> openedAt;  // game time
    int difficulty = 0;
};

}  // namespace tw::session::testing
