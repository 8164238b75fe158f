// The objects of a shared-device classroom game made in code, without the scene's own screens (the
// tag bar, the join buttons' hold, the ready-go and result displays come with the scene): the stage
// with the classroom character's template, one command editor per possible player (a
// ClassroomCommandManager and its view, with a stand-by picture, a pending-list area and a join
// button) laid out for two or four players on one camera canvas, the result bookkeeping and the
// game manager, wired to each other. A won game goes to the result bookkeeping. The objects belong
// to the current scene; the handles read none once they are gone. Main thread only.
#pragma once

#include <vector>

#include "editor/LCCommandEditorScene.h"
#include "platform/engine/Ref.h"
#include "world/stage/LCStageScene.h"

namespace tw::engine {
class Camera;
class GameObject;
}  // namespace tw::engine
namespace tw::editor {
class ClassroomCommandManager;
class ClassroomCommandUIManager;
class CRCollabJoinButtonBehaviour;
}  // namespace tw::editor
namespace tw::session {
class LCStageResult;
}

namespace tw::classroom {
class ClassroomCodingGameManager;
}

namespace tw::classroom {

struct ClassroomGameScene {
    // One player's editor and its classroom parts.
    struct PlayerPanel {
        editor::LCCommandEditorScene widgets;
        engine::Ref<editor::ClassroomCommandManager> editor;
        engine::Ref<editor::ClassroomCommandUIManager> view;
        engine::Ref<engine::GameObject> joinCard;  // holds the button
        engine::Ref<editor::CRCollabJoinButtonBehaviour> joinButton;
    };

    // Makes the objects in the current engine, with `players` editors (2 or 4).
    static ClassroomGameScene Build(int players);

    world::LCStageScene stage;
    std::vector<PlayerPanel> panels;
    engine::Ref<ClassroomCodingGameManager> game;
    engine::Ref<session::LCStageResult> result;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> players;  // holds the characters made for the games
    engine::Ref<engine::GameObject> tryAgainButton;
};

}  // namespace tw::classroom
