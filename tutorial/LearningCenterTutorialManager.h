// The learning edition's introduction on the level screen: four texts in the speech panel, one
// after the other, the first time a child opens the full version; once the fourth is closed it is
// stored as seen ("LC_TUTORIAL_STATE" 1) and never shown again. Leaving the screen halfway keeps it
// unseen, so it starts over on the next visit. A component of the level screen, reached by the
// speech panel's close through Instance(); main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneInstance.h"

namespace tw::tutorial {

class TutorialManager;

class LearningCenterTutorialManager : public engine::Component {
public:
    static constexpr engine::SceneInstance<LearningCenterTutorialManager> instance{};
    static LearningCenterTutorialManager* Instance() { return instance.Get(); }
    static constexpr int kTexts = 4;

    // One step: texts 1 to 4 with their tips, then the stored state.
    void LearningCenterTutorial();
    int GetTutorialState() const { return tutorialState; }

    engine::Ref<TutorialManager> tutorialPanel;  // the scene's speech panel, from the builder

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int tutorialState = 1;
};

}  // namespace tw::tutorial
