// The objects of the room collaboration game made in code, without its screens: the stage scene
// with its character template, the local command editor on a camera canvas with the block
// templates, the result bookkeeping and the collaboration game manager, wired to each other. The
// screens' builder adds the view and the HUD and hands them over; headless tests use it as it is.
// The objects belong to the current scene. Main thread only.
#pragma once

#include "editor/LCCommandEditorScene.h"
#include "platform/engine/Ref.h"
#include "world/stage/LCStageScene.h"

namespace tw::engine {
class GameObject;
}
namespace tw::session {
class LCStageResult;
}

namespace tw::classroom {

class CollaborationCodingGameManager;

struct CollaborationGameScene {
    static CollaborationGameScene Build();

    world::LCStageScene stage;
    editor::LCCommandEditorScene editor;
    engine::Ref<CollaborationCodingGameManager> game;
    engine::Ref<session::LCStageResult> result;
    engine::Ref<engine::GameObject> canvas;   // the in-game interface: the editor's widgets
    engine::Ref<engine::GameObject> players;  // holds the characters
};

}  // namespace tw::classroom
