// The root of a tree of widgets. A screen-space overlay canvas covers the screen in its own pixels
// (divided by the scale factor) and draws over everything; a camera canvas stands planeDistance in
// front of its camera, filling its view; a world canvas is placed by its transform and seen through
// its camera. Canvases draw in increasing sorting order (overlays after the others) and rays try them
// the other way round. The canvas sets its own transform and rect each pass. Only a root object's
// canvas counts. Owned by its game object; main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace tw::engine {

class Camera;
class RectTransform;
class Transform;

class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    Canvas() = default;
    explicit Canvas(RenderMode renderMode, int sortingOrder = 0)
        : renderMode(renderMode), sortingOrder(sortingOrder) {}

    // A root object with a rect transform and an overlay canvas.
    static Canvas& Create(std::string name, int sortingOrder = 0);

    // The camera the canvas is seen through: its own for camera and world canvases, else none.
    Camera* EventCamera() const;
    RectTransform* Rect() const;
    // Places a screen-space canvas over the screen (or in front of its camera); called by the UI
    // system before every walk.
    void UpdatePlacement();

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Ref<Camera> worldCamera;    // camera and world canvases; a camera canvas without one acts as an overlay
    float planeDistance = 100;  // camera canvases: distance in front of the camera
    float scaleFactor = 1;      // screen pixels per canvas unit

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the last pass placed the canvas from and the canvas's own stamp just after it: while all
    // of it stays, every write of a pass would be of the value already held. The rect (which one,
    // with the hierarchy's version) and the camera's transform and stamp; `inputs` holds the pixels,
    // the scale and, under a camera, its settings. `keep` is false under a custom projection.
    struct PlacedFrom {
        const RectTransform* rect = nullptr;
        const Transform* eye = nullptr;
        std::uint64_t hierarchy = 0, eyeStamp = 0, ownStamp = 0;
        std::array<float, 8> inputs{};
        bool keep = false;
    };
    PlacedFrom placedFrom;
    // A camera canvas's placement as last worked out, and what it came from: the camera's placement
    // (its transform and that one's stamp), the pixels' height and the settings the scale is worked
    // out from. Nothing is kept under a custom projection.
    struct CameraPlacement {
        const Transform* eye = nullptr;  // none: nothing kept
        std::uint64_t eyeStamp = 0;
        std::array<float, 8> inputs{};  // as in PlacedFrom
        Vec3 position, scale;
        Quat rotation;
    };
    CameraPlacement lastPlacement;

    // The writes of a pass; `from` is what it is placed from.
    void Place(RectTransform* rect, Vec2 pixels, float scale, Camera* camera, const PlacedFrom& from);
};

}  // namespace tw::engine
