// Test support for the characters: one outcome played and the frames counted until its callback,
// and the stage world's tracker events noted as "<event> <key>=<value>". Header-only; main thread
// only, inside a test's engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "world/GameMapGeneralInfo.h"
#include "world/WorldHooks.h"
#include "world/character/PlayerCtrlBase.h"

namespace tw::world::testing {

// Plays one outcome and counts the frames until its callback; -1 when none came in `limit`.
inline int FramesUntilCallback(engine::Engine& engine, PlayerCtrlBase& character,
                               const GameMapGeneralInfo::PlayerActionDetails& outcome, int limit) {
    bool called = false;
    character.PlayCommand(outcome, [&called] { called = true; });
    for (int frame = 1; frame <= limit; ++frame) {
        engine.RunFrames(1);
        if (called) return frame;
    }
    return -1;
}

// The tracker events the stage world logs from now on, in order.
inline void RecordTrackerEvents(std::vector<std::string>& events) {
    WorldHooks::Get().logTrackerEvent = [&events](std::string_view tracker, std::string_view key,
                                                  std::string_view value) {
        events.push_back(std::string(tracker) + " " + std::string(key) + "=" + std::string(value));
    };
}

}  // namespace tw::world::testing
