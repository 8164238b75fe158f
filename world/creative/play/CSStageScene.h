// The created-map stage scene made in code: the stage builder with its parents and templates (the
// board tiles, start pad and character of CSStageModels, the single-player stage's end object,
// crystal and obstacle), the first stage base under the 7x7 board, the sun, sky and lighting, and
// the play camera at its fixed start. LoadMap builds a map's stage. The objects belong to the
// current scene; the handles read none once they are gone. Main thread only.
#pragma once

#include "platform/base/Result.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "world/LCMapDataInfo.h"
#include "world/stage/TileType.h"

namespace tw::engine {
class Camera;
class GameObject;
}  // namespace tw::engine

namespace tw::world {

class CSGameMapManager;

struct CSStageScene {
    // The play camera's start, and the point the camera turns about (the board's middle).
    static constexpr engine::Vec3 kCameraLocalPosition{8.24f, 9.0145f, -1.56f};
    static constexpr engine::Vec3 kCameraLocalEulerAngles{35.993f, 0, 0};
    static constexpr engine::Vec3 kCameraRotatePoint{8.5f, 0, 9};
    static constexpr float kCameraFieldOfView = 40;

    static CSStageScene Build();

    // The stage builder's TryInitMap.
    tw::Status LoadMap(const LCMapDataInfo& map) const;

    engine::Ref<CSGameMapManager> stage;
    engine::Ref<engine::GameObject> camera;      // the camera's object, which the drag control turns
    engine::Ref<engine::GameObject> sceneModel;  // holds the stage; its position is the turning point
    engine::Ref<engine::Camera> perspectiveCamera;
    StageTemplate characterTemplate;  // a new created-map astronaut
};

}  // namespace tw::world
