// Touch control of a camera rig: one finger pans the rig (within the stage's bounds, at a fixed
// height), two fingers pinch the camera's zoom (field of view, or size when orthographic).
// Reads the engine's touches once a frame, except while the running game holds a finger for its own
// drag (a command block). A scene component on the rig; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "world/GameSessionLinks.h"

namespace tw::engine {
class Camera;
class GameObject;
}  // namespace tw::engine

namespace tw::world {

class CameraMove : public engine::Component {
public:
    // Where the rig may go, in world units, until a map sets its own bounds: the height is fixed.
    static constexpr float kMinX = -11, kMaxX = 11;
    static constexpr float kHeight = 14.66f;
    static constexpr float kMinDepth = -2, kMaxDepth = 11;
    struct Bounds {
        float minX = kMinX, maxX = kMaxX;
        float minDepth = kMinDepth, maxDepth = kMaxDepth;
    };
    // How far a pinch may zoom, until a map sets its own range.
    static constexpr float kMinFieldOfView = 35, kMaxFieldOfView = 70;
    struct ZoomRange {
        float minFieldOfView = kMinFieldOfView, maxFieldOfView = kMaxFieldOfView;
    };
    static constexpr float kMinOrthographicSize = 0.3f;

    // One frame's input, as Update reads it from the touches: a pan by (dx, dy) screen units, or a
    // pinch whose fingers moved from `before` apart to `after` apart.
    void Pan(float dx, float dy);
    void Pinch(float before, float after);
    // The stage's own bounds: where the rig may go so the camera still looks at the map.
    void SetBounds(const Bounds& mapBounds) { bounds = mapBounds; }
    const Bounds& GetBounds() const { return bounds; }
    // The stage's own zoom: from close up to a little beyond the framing that shows the whole map.
    void SetZoomRange(const ZoomRange& range) { zoom = range; }
    const ZoomRange& GetZoomRange() const { return zoom; }

    float speed = 0.02f;                      // world units of pan per screen unit; the scene sets it
    float perspectivZoomSpeed = 0.5f;         // degrees of field of view per screen unit of pinch
    float orthoZoomSpeed = 0.5f;              // orthographic size per screen unit of pinch
    engine::Ref<engine::GameObject> cameraA;  // holds the camera to zoom
    InterfaceRef<ICodingGameManager> codingGameManager;  // the running game; none: nothing holds the pan

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> cameraB;  // taken from cameraA before the first frame
    Bounds bounds;
    ZoomRange zoom;
};

}  // namespace tw::world
