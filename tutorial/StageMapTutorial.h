// The partner edition's stage-map hint: while the stored "TUTORIAL_STATE" is 1 (the level map's
// welcome was closed) the stage map names the first mission in the speech panel and points at its
// description; closing the text shows the circle and the arrow on the mission. A component of the
// stage map, reached by the speech panel's close and the map through Instance(); main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneInstance.h"

namespace tw::engine {
class GameObject;
}

namespace tw::tutorial {

class TutorialManager;

class StageMapTutorial : public engine::Component {
public:
    static constexpr engine::SceneInstance<StageMapTutorial> instance{};
    static StageMapTutorial* Instance() { return instance.Get(); }

    // Once the map has built its stages: the hint when the stored state is 1, else nothing.
    void StartTutorial();
    // The circle and the arrow together.
    void SetTutorialArrowActive(bool show);

    engine::Ref<TutorialManager> tutorialPanel;
    engine::Ref<engine::GameObject> tutorialCircle;
    engine::Ref<engine::GameObject> tutorialArrow;
    engine::Ref<engine::GameObject> stageDescriptionArrow;

protected:
    void Awake() override { instance.Set(*this); }
    void OnDestroy() override { instance.Clear(*this); }
};

}  // namespace tw::tutorial
