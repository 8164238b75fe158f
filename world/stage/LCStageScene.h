// A whole stage scene made in code, as the single-player game scene holds it: the stage builder
// with its parents and the templates of StageModels, the two stage bases, the sun, the scene's sky
// and lighting, and the camera rig (pan and pinch control, off-centre projection), plus the
// character template for the game manager to spawn from. LoadMap builds a map's stage and frames
// it; LinkSession hands the stage and the rig the game session they work for. The objects belong to the
// current scene; the handles read none once they are gone. Main thread only.
#pragma once

#include "platform/engine/Ref.h"
#include "world/LCMapDataInfo.h"
#include "world/stage/TileType.h"

namespace tw::engine {
class Camera;
class GameObject;
class RenderSettings;
}  // namespace tw::engine

namespace tw::world {

class ICodingGameManager;
class IStageResult;
class LCStageMapManager;

struct LCStageScene {
    static constexpr float kCameraPitch = 50;        // degrees down from level
    static constexpr float kCameraFieldOfView = 40;  // degrees, vertical
    static constexpr float kCameraBelowRig = 6.5f;   // the camera hangs this far under its rig

    // Makes the scene's objects in the current engine.
    static LCStageScene Build();

    // Builds the map's stage (LCStageMapManager::InitMap), then frames it (FrameStage).
    void LoadMap(const LCMapDataInfo& map) const;
    // Centres the bases under the map's tiles and points the camera rig at their middle, with a
    // field of view that shows the whole map between the palette and the program panel; pans and
    // pinches stay around that framing.
    void FrameStage(const LCMapDataInfo& map) const;
    // Of the screen's width and height, the part between the palette, the program panel, the top
    // buttons and the run button, its middle at kClearCentre across and half way up: the map is
    // framed within it.
    static constexpr float kClearWidth = 0.4f, kClearHeight = 0.7f, kClearCentre = 0.475f;
    // The vertical field of view that frames a map of `width` x `depth` cells so, for a screen of
    // `aspect` (width / height); never narrower than the scene's own.
    static float FramingFieldOfView(float width, float depth, float aspect);
    // The running game to the stage (for the objects it builds) and to the rig (which holds still
    // while the game drags a block), the result bookkeeping to the stage; either may be none.
    void LinkSession(ICodingGameManager* game, IStageResult* result) const;

    engine::Ref<LCStageMapManager> stage;
    engine::Ref<engine::GameObject> cameraRig;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::RenderSettings> renderSettings;
    engine::Ref<engine::GameObject> bases;  // holds both stage bases
    StageTemplate characterTemplate;        // a new astronaut, as AstronautModel makes it
};

}  // namespace tw::world
