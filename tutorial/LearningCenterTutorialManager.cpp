/*
 * Plays the introduction with a single counter that starts at 1. Start makes the first call to
 * LearningCenterTutorial, but only for the full version with the stored state still at 0. Each
 * further call shows the next text, and the one after the last text writes the stored state.
 */
#include "tutorial/LearningCenterTutorialManager.h"

#include "account/AccountStore.h"
#include "analytics/usage/MicroBehaviourManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/LanguageManager.h"

namespace tw::tutorial {

void LearningCenterTutorialManager::Awake() { instance.Set(*this); }

void LearningCenterTutorialManager::OnDestroy() { instance.Clear(*this); }

void LearningCenterTutorialManager::Start() {
    if (AccountStore::LCSelectedProgramType() == LCEnum::ProgramType::FullVersion &&
        AccountStore::LearningCenterTutorialState() == 0) {
        LearningCenterTutorial();
    }
}

void LearningCenterTutorialManager::LearningCenterTutorial() {
    if (AccountStore::LearningCenterTutorialState() != 0) return;
    // Calls arrive with 1, 2, 3, 4 and then 5; the fifth shows nothing and stores the state.
    if (tutorialState > kTexts) {
        AccountStore::SetLearningCenterTutorialState(1);
        ++tutorialState;
        return;
    }
    // The start-up tips are the catalogue's first four.
    if (auto* records = analytics::MicroBehaviourManager::instance())
        records->AddTutorialLog(static_cast<analytics::MicroBehaviourEnum::Tutorial>(tutorialState), false);
    TutorialManager* panel = tutorialPanel.Get();
    LanguageManager* language = LanguageManager::Instance();
    if (panel != nullptr && language != nullptr) {
        constexpr const char* kTextKeys[kTexts] = {"LEARNING_CENTER_TUTORIAL1", "LEARNING_CENTER_TUTORIAL2",
                                                   "LEARNING_CENTER_TUTORIAL3", "LEARNING_CENTER_TUTORIAL4"};
        panel->ShowTutorialText(language->GetWord(kTextKeys[tutorialState - 1]));
    }
    // Advances even when the panel or language manager is absent.
    ++tutorialState;
}

}  // namespace tw::tutorial
