// Hook points that the subsystems above the game sessions fill at start-up, for what a game asks
// of them without knowing them: the in-game tutorial (told before a run or stop and when a game is
// set up) and the classroom (the textbook question's map file, the room socket, the shared-device
// result panel). An unset hook does nothing and answers none. One per engine
// (Engine::Extension); main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"

namespace tw::session {

class SessionHooks final : public engine::EngineExtension {
public:
    explicit SessionHooks(engine::Engine& /*engine*/) {}
    static SessionHooks& Get(engine::Engine& engine = engine::Engine::Current()) {
        return engine.Extension<SessionHooks>();
    }

    static void Call(const std::function<void()>& hook) {
        if (hook) hook();
    }

    // The tutorial: a game has been set up; the run or stop button is about to act.
    std::function<void()> initTutorial;
    std::function<void()> actionBeforeRunStopCommand;
    // The classroom: the map file of the selected textbook question, and its uuid when the game
    // was opened from a textbook (none otherwise).
    std::function<std::optional<std::string>()> classroomQuestionMapPath;
    std::function<std::optional<std::string>()> classroomQuestionUuid;
    // The classroom's room socket: the saved start-game details dropped, the room left, the mission
    // reported as completed.
    std::function<void()> resetSavedGameJson;
    std::function<void()> leaveRoom;
    std::function<void()> completeSimulationSuccess;
    // The shared-device game's result panel: players' mode, difficulty and the play time in seconds.
    std::function<void(int playMode, int difficulty, float seconds)> initClassroomCollabResultPanel;
};

}  // namespace tw::session
