// What the partner maps ask of the tutorials: the level map's welcome speech and the stage map's
// introduction with its arrow. The tutorial subsystem fills these at start-up; an unset hook is
// skipped, so the maps work without it. One set per engine; main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/PerEngine.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
}

struct MapTutorialHooks {
    // The stage map's hint objects, hidden until the introduction shows them: the ring and the
    // arrow on the first mission, and the arrow at the button that opens its description.
    struct StageMapHints {
        tw::engine::Ref<tw::engine::GameObject> circle;
        tw::engine::Ref<tw::engine::GameObject> arrow;
        tw::engine::Ref<tw::engine::GameObject> descriptionArrow;
    };

    std::function<void(const std::string& text)> openTutorialPanel;         // the speech panel with its text
    std::function<void(const StageMapHints& hints)> startStageMapTutorial;  // the stage map's introduction
    std::function<void(bool isActive)> setTutorialArrowActive;              // its circle and arrow

    static MapTutorialHooks& Hooks() {
        return tw::engine::PerEngine<MapTutorialHooks>::Get("MapTutorialHooks");
    }
};
