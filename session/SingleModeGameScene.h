// The objects of a single-player game scene made in code, without its screens: the stage scene with
// its character template, the command editor's widgets on a camera canvas with the block templates,
// the result bookkeeping, the star conditions and the game manager, wired to each other (stage,
// characters, editor, run and stop buttons, result sources, camera framing). The scene manager is
// the caller's: it adds one, hands it to the game manager, then starts the game. The objects belong
// to the current scene; the handles read none once they are gone. Main thread only.
#pragma once

#include "editor/LCCommandEditorScene.h"
#include "platform/engine/Ref.h"
#include "world/stage/LCStageScene.h"

namespace tw::engine {
class Camera;
class GameObject;
}  // namespace tw::engine
namespace tw::world {
class LCStarConditionManager;
}

namespace tw::session {

class LCStageResult;
class SingleModeCodingGameManager;

struct SingleModeGameScene {
    // The editor's canvas, in canvas units.
    static constexpr float kCanvasHeight = editor::LCCommandEditorScene::kCanvasHeight;

    // Makes the objects in the current engine.
    static SingleModeGameScene Build();

    world::LCStageScene stage;
    editor::LCCommandEditorScene editor;
    engine::Ref<SingleModeCodingGameManager> game;
    engine::Ref<LCStageResult> result;
    engine::Ref<world::LCStarConditionManager> starConditions;
    engine::Ref<engine::Camera> uiCamera;     // draws the editor's canvas, after the stage's camera
    engine::Ref<engine::GameObject> canvas;   // the in-game interface: the editor's widgets
    engine::Ref<engine::GameObject> players;  // holds the characters made for the games
};

}  // namespace tw::session
