// What the partner maps ask of the tutorials: the level map's welcome speech and the stage map's
// introduction with its arrow. The tutorial subsystem fills these at start-up; an unset hook is
// skipped, so the maps work without it. One set per engine; main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/PerEngine.h"

struct MapTutorialHooks {
    std::function<void(const std::string& text)> openTutorialPanel;  // the speech panel with its text
    std::function<void()> startStageMapTutorial;                     // the stage map's introduction
    std::function<void(bool isActive)> setTutorialArrowActive;       // its circle and arrow

    static MapTutorialHooks& Hooks() {
        return tw::engine::PerEngine<MapTutorialHooks>::Get("MapTutorialHooks");
    }
};
