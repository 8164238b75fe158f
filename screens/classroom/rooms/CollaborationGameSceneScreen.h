// The room collaboration scene built in code (the scene ARGameMode_Collaboration): the room game's
// stage, editor, result bookkeeping and game manager (classroom::CollaborationGameScene), with the
// scene flow, its view, the room HUD and the e-sports report wired to it. The objects belong to
// the current scene; the handles read none once they are gone. Main thread only.
#pragma once

#include "classroom/rooms/CollaborationGameScene.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class SceneManager;
}

namespace tw::screens {

class CollaborationESportsResultPanel;
class CollaborationGameSceneManager;
class CollaborationGameSceneUIManager;
class LCMultiplayerManager;

struct CollaborationGameSceneScreen {
    // Makes the whole scene in the current engine; the scene flow starts the game on its first frame.
    static CollaborationGameSceneScreen Build();
    static void Register(engine::SceneManager& scenes);

    classroom::CollaborationGameScene game;
    engine::Ref<CollaborationGameSceneManager> manager;
    engine::Ref<CollaborationGameSceneUIManager> view;
    engine::Ref<LCMultiplayerManager> hud;
    engine::Ref<CollaborationESportsResultPanel> report;
};

}  // namespace tw::screens
