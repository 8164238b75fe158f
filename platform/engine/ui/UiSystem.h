// The engine's widget layer: keeps the canvases, walks their trees in draw order, finds the graphics
// under a screen point, lists what to draw and rebuilds layouts once a frame (just before rendering).
// The walk is cached and made again, when next drawn or raycast, once the engine's hierarchy changed
// (as of the frame's layout pass, so a destroy begun after it shows at its end); active flags, enabled
// flags and transforms are read fresh on every walk. One per engine (Engine::Extension); main thread
// only. Pointers in results stay valid until the hierarchy next changes (the end of the frame at
// the latest).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/render/Colour.h"
#include "platform/engine/ui/TextMeasurer.h"

namespace tw::engine {

class Camera;
class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class Mask;
class RectTransform;

class UiSystem final : public EngineExtension {
public:
    struct RaycastResult {
        GameObject* object = nullptr;  // the hit graphic's object
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        int depth = 0;       // draw index within its canvas; higher draws on top
        float distance = 0;  // along the ray, world units (from the camera for camera canvases)
        Vec2 screenPosition;
        Vec3 worldPosition;
    };
    struct DrawItem {
        const Graphic* graphic = nullptr;
        const Canvas* canvas = nullptr;
        std::array<Vec2, 4> corners;  // screen points: lower-left, upper-left, upper-right, lower-right
        Rect bounds;                  // screen-space box around the corners
        Colour colour;                // graphic colour x tint x canvas-group alpha
        bool clipped = false;         // true: draw only inside `clip` (screen space)
        Rect clip;
    };

    // A label drawn over every canvas for one frame, as immediate-mode GUI code draws it.
    struct ImmediateLabel {
        Rect screenRect;  // screen points, origin lower left
        std::string text;
        int fontSize = 14;
        Colour colour;
    };

    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    static UiSystem& Get(Engine& engine = Engine::Current()) { return engine.Extension<UiSystem>(); }

    const TextMeasurer& Measurer() const { return *measurer; }
    // Null restores the approximate measurer.
    void SetTextMeasurer(std::unique_ptr<TextMeasurer> replacement);

    // Active canvases, back to front: camera and world canvases, then overlays, each by sorting order.
    std::vector<Canvas*> CanvasesInDrawOrder();
    // Rebuilds layouts, then lists every visible graphic back to front.
    void CollectDrawList(std::vector<DrawItem>& out);
    // Graphics under the screen point that catch rays, topmost first.
    void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out);
    std::optional<RaycastResult> Raycast(Vec2 screen);
    // The point under `screen` in the rect's own space (relative to its pivot); false when the
    // screen point's ray misses the rect's plane.
    bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local);
    // A world point of a canvas to a screen point.
    Vec2 WorldToScreenPoint(const Canvas& canvas, Vec3 world) const;
    // The root canvas an object belongs to, if any.
    static Canvas* CanvasOf(const GameObject& object);
    // Every active layout group and size fitter, from the outermost in.
    void RebuildLayouts();

    // Adds a label for this frame only (call it every frame, e.g. from Update). `guiRect` is in
    // immediate-mode GUI coordinates: pixels from the top-left corner, y down.
    void Label(Rect guiRect, std::string text, int fontSize = 14, Colour colour = {});
    // This frame's labels, in the order given; cleared as the next frame begins.
    const std::vector<ImmediateLabel>& ImmediateLabels() const { return labels; }

    // Registration by canvases, layout groups and size fitters while they are enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddLayoutController(Component& controller);
    void RemoveLayoutController(Component& controller);

private:
    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;  // null for a plain object among widgets: zero size
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        Mask* mask = nullptr;
        int parent = -1;  // index in the tree; -1 for the canvas root
        int end = 0;      // one past the last node of this subtree
    };
    struct Tree {
        Canvas* canvas = nullptr;
        int registration = 0;     // place in the order canvases were enabled
        std::vector<Node> nodes;  // depth first, parents before children: draw order
    };
    struct RayState {
        Vec3 origin, direction;  // the ray in this node's local space
        Vec2 size;
        bool clipOk = true;
        bool blocks = true;
        bool valid = true;  // false under a zero scale, which cannot be inverted
    };
    void PlaceCanvases();
    bool TreesOutOfDate() const;
    // Places the canvases and makes the trees current (the walk owed by the last layout pass, if any).
    void RefreshTrees();
    // `sparingDestroys`: walks as if nothing were being destroyed (for an owed walk, see RebuildLayouts).
    void BuildTrees(bool sparingDestroys);
    void AddSubtree(Tree& tree, GameObject& object, int parent, bool sparingDestroys);
    Ray CanvasRay(const Canvas& canvas, Vec2 screen) const;
    void RaycastTree(const Tree& tree, const Ray& ray, Vec2 screen, std::vector<RaycastResult>& out);
    void DrawTree(const Tree& tree, std::vector<DrawItem>& out);

    Engine& engine;  // owns this extension
    std::unique_ptr<TextMeasurer> measurer;
    std::vector<Canvas*> canvases;  // registration order; removed on disable
    std::vector<Component*> layoutControllers;
    std::vector<Tree> trees;  // draw order
    std::uint64_t builtVersion = ~std::uint64_t{0};
    bool canvasesChanged = true;
    bool walkOwed = false;  // the trees are due as a walk at the last layout pass would have made them
    std::vector<RayState> rayScratch;  // reused between raycasts
    std::vector<ImmediateLabel> labels;
    int renderHook = 0;
    int pollHook = 0;
};

}  // namespace tw::engine
