// What a classroom editor of the shared-device game asks of the running game and of the scene's
// tag bar. The classroom game manager answers the first (the editor finds it behind the game the
// scene handed over); the scene's speech-bubble bar the second. Main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace tw::editor {

class ClassroomEditorGame {
public:
    // A player has joined: the panels open for planning once every player in use has joined.
    virtual void TryShowCommandPanels() = 0;
    // A player is ready: the programs run together once every player in use is ready.
    virtual void TryStartRunningCommandSimulation() = 0;
    // The joining player's character enters the stage (with its entrance).
    virtual void ShowJoiningPlayer(int playerId) = 0;

protected:
    ~ClassroomEditorGame() = default;
};

// The shared-device game's speech-bubble tags.
class ClassroomTagBar : public engine::Component {
public:
    // A tag of no player: the team plans ("CR_EVENT_PLANNING_CMD").
    virtual void PopUpPlanningCommandTag() = 0;
    // The player's own tag ("CR_EVENT_IS_READY", shown with playerNum + 1); playerNum from 0.
    virtual void PopUpPlayerIsReadyTag(int playerNum) = 0;
};

}  // namespace tw::editor
