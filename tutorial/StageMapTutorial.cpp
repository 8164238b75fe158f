/*
 * Shows the mission hint in two moves: StartTutorial types the text and points at the description,
 * and the speech panel's close then calls SetTutorialArrowActive. The stored state is only read
 * here, so the hint returns with each call while it is 1.
 */
#include "tutorial/StageMapTutorial.h"

#include "account/AccountStore.h"
#include "platform/engine/GameObject.h"
#include "tutorial/TutorialManager.h"
#include "ui/LanguageManager.h"

namespace tw::tutorial {

void StageMapTutorial::StartTutorial() {
    if (AccountStore::TutorialState() != 1) return;
    TutorialManager* panel = tutorialPanel.Get();
    LanguageManager* language = LanguageManager::Instance();
    // Without the panel or the words nothing is shown, the description arrow included.
    if (panel == nullptr || language == nullptr) return;
    panel->ShowTutorialText(
        language->GetWord(AccountStore::ChosenLevelKey() == 1 ? "TUTORIAL_MARS" : "TUTORIAL_JUPITER"));
    if (engine::GameObject* arrow = stageDescriptionArrow.Get()) arrow->SetActive(true);
}

void StageMapTutorial::SetTutorialArrowActive(bool show) {
    if (engine::GameObject* circle = tutorialCircle.Get()) circle->SetActive(show);
    if (engine::GameObject* arrow = tutorialArrow.Get()) arrow->SetActive(show);
}

}  // namespace tw::tutorial
