// Hook points that the subsystems above the stage world fill at start-up, for what the stage
// reports upwards without knowing who listens: tracker events for the hosted analytics. An unset
// hook reports nothing. One per engine (Engine::Extension); main thread only.
#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/Engine.h"

namespace tw::world {

class WorldHooks final : public engine::EngineExtension {
public:
    using TrackerEvent =
        std::function<void(std::string_view tracker, std::string_view parameter, std::string_view value)>;

    explicit WorldHooks(engine::Engine& /*engine*/) {}
    static WorldHooks& Get(engine::Engine& engine = engine::Engine::Current()) {
        return engine.Extension<WorldHooks>();
    }

    // A tracker event with its one parameter ("trigger_game_collect_item", "item_type", ...).
    void LogTrackerEvent(std::string_view tracker, std::string_view parameter, std::string_view value) const {
        if (logTrackerEvent) logTrackerEvent(tracker, parameter, value);
    }

    TrackerEvent logTrackerEvent;  // filled by the analytics subsystem's start-up
};

}  // namespace tw::world
