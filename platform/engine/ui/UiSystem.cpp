/*
 * Flattens each root canvas into a list of nodes, parents before children, and walks those lists
 * to find the widgets under a point and to produce draw items from back to front. RefreshTrees
 * must run before either walk: it places the canvases, rebuilds the lists when canvases or
 * hierarchy changed, and sorts them. RebuildLayouts runs in the render phase and before drawing,
 * and may leave the list rebuild owed to the next reader. The nodes hold raw pointers, so they are
 * good only for the hierarchy they were built from.
 */
#include "platform/engine/ui/UiSystem.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Matrix4.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransform.h"

namespace tw::engine {

namespace {

constexpr float kOverlayRayStart = -100000;  // overlay rays start far in front of every widget
constexpr int kPrefetchAhead = 6;            // nodes

// The w part need not be tested: a unit quaternion with x, y and z at 0 has w at 1 or -1, and both
// mean no turn.
bool IsIdentity(const Quat& q) { return q.x == 0 && q.y == 0 && q.z == 0; }

// Takes a ray from the parent's space into the local space of `transform`. Most widgets are
// neither turned nor scaled, so those steps are skipped when they would change nothing.
inline void RayIntoLocal(const Transform& transform, const Vec3& origin, const Vec3& direction,
                         Vec3& localOrigin, Vec3& localDirection) {
    // Undoes the transform in reverse order: position, then rotation, then scale. The direction is
    // not normalised afterwards, so a distance t found in local space is also valid on the canvas
    // ray.
    localOrigin = origin - transform.LocalPosition();
    localDirection = direction;
    const Quat& rotation = transform.LocalRotation();
    if (!IsIdentity(rotation)) {
        Quat inverse = rotation.Inverse();
        localOrigin = inverse * localOrigin;
        localDirection = inverse * localDirection;
    }
    const Vec3& scale = transform.LocalScale();
    if (scale.x != 1 || scale.y != 1 || scale.z != 1) {
        // RaycastTree drops nodes with a zero scale on any axis before calling this, so no
        // division by zero arises.
        Vec3 inverse{1 / scale.x, 1 / scale.y, 1 / scale.z};
        localOrigin = Vec3::Scale(localOrigin, inverse);
        localDirection = Vec3::Scale(localDirection, inverse);
    }
}

bool HitsPlane(const Vec3& origin, const Vec3& direction, float& t, Vec2& point) {
    if (direction.z == 0) return false;
    // The widget lies in its local plane z = 0. An origin z of -100 with a direction z of 2 meets
    // it at t = 50, and a negative t would be behind the ray's start.
    t = -origin.z / direction.z;
    if (t < 0) return false;
    point = {origin.x + direction.x * t, origin.y + direction.y * t};
    return true;
}

Vec2 ChildSize(const RectTransform* rect, Vec2 parentSize) {
    if (!rect) return {};
    // The anchors give a share of the parent and SizeDelta is added to it: in a parent 400 wide,
    // anchors 0.25 and 0.75 with a delta of -20 give 180.
    Vec2 span = rect->AnchorMax() - rect->AnchorMin();
    return Vec2{parentSize.x * span.x, parentSize.y * span.y} + rect->SizeDelta();
}

Rect PivotRect(const RectTransform* rect, Vec2 size) {
    // The local origin is the pivot, so a 200 by 100 rect with pivot (0.5, 0) runs from -100 to
    // 100 across and from 0 to 100 up.
    Vec2 pivot = rect ? rect->Pivot() : Vec2{0.5f, 0.5f};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The walks skip inactive objects already, so the group's own flag is all that is left to ask.
bool GroupCounts(const CanvasGroup* group) { return group && group->Enabled(); }

int ModeRank(const Canvas& canvas) {
    // A canvas in another mode counts as an overlay too while it has no event camera. Rank 1 sorts
    // later, so overlays draw over camera canvases and are hit first.
    bool overlay = canvas.renderMode == Canvas::RenderMode::ScreenSpaceOverlay || !canvas.EventCamera();
    return overlay ? 1 : 0;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine(engine), measurer(std::make_unique<ApproximateTextMeasurer>()) {
    // Both hooks capture this, so the destructor has to remove them. Labels are dropped at each
    // poll phase and therefore have to be issued again every frame.
    renderHook = engine.AddFrameHook(Engine::FramePhase::Render, [this] { RebuildLayouts(); });
    pollHook = engine.AddFrameHook(Engine::FramePhase::Poll, [this] { labels.clear(); });
}

UiSystem::~UiSystem() {
    engine.RemoveFrameHook(renderHook);
    engine.RemoveFrameHook(pollHook);
}

void UiSystem::Label(Rect guiRect, std::string text, int fontSize, Colour colour) {
    float screenHeight = Screen::Get(engine).Size().y;
    // Turns a y measured from the top into one measured from the bottom: on a screen 1080 high, a
    // label at y 10 with height 30 lands at 1040.
    Rect screenRect{guiRect.x, screenHeight - guiRect.y - guiRect.height, guiRect.width, guiRect.height};
    labels.push_back({screenRect, std::move(text), fontSize, colour});
}

void UiSystem::SetTextMeasurer(std::unique_ptr<TextMeasurer> replacement) {
    // Passing null brings back the approximate measurer, so there is still one to measure with.
    measurer = replacement ? std::move(replacement) : std::make_unique<ApproximateTextMeasurer>();
}

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.push_back(&canvas);
    canvasesChanged = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    // The list holds plain pointers, so a canvas has to be removed before it dies. The flag makes
    // the trees that still point at it be rebuilt before the next walk.
    std::erase(canvases, &canvas);
    canvasesChanged = true;
}

void UiSystem::AddLayoutController(Component& controller) {
    if (std::find(layoutControllers.begin(), layoutControllers.end(), &controller) == layoutControllers.end())
        layoutControllers.push_back(&controller);
}

void UiSystem::RemoveLayoutController(Component& controller) { std::erase(layoutControllers, &controller); }

Canvas* UiSystem::CanvasOf(const GameObject& object) {
    const GameObject* root = &object;
    while (root->Parent()) root = root->Parent();
    return root->GetComponent<Canvas>();
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() {
    RefreshTrees();
    std::vector<Canvas*> ordered;
    for (const Tree& tree : trees) {
        if (tree.canvas->IsActiveAndEnabled()) ordered.push_back(tree.canvas);
    }
    return ordered;
}

void UiSystem::PlaceCanvases() {
    for (Canvas* canvas : canvases) canvas->UpdatePlacement();
}

bool UiSystem::TreesOutOfDate() const { return canvasesChanged || builtVersion != engine.HierarchyVersion(); }

void UiSystem::RefreshTrees() {
    PlaceCanvases();
    if (TreesOutOfDate()) {
        // Takes precedence over an owed walk: once the hierarchy has changed, objects being
        // destroyed must be left out.
        BuildTrees(false);
    } else if (walkOwed) {
        // Nothing changed since the layout pass that owed this walk, and nothing was being destroyed
        // then: a destroy begun since is left for its end, as a walk made at that pass would have.
        BuildTrees(true);
    }
    walkOwed = false;
    // Sorting orders and modes may change at any time; equal orders keep the order the canvases
    // were enabled in.
    std::sort(trees.begin(), trees.end(), [](const Tree& a, const Tree& b) {
        // The list runs from back to front, so the mode decides before the sorting order: a camera
        // canvas with order 100 still draws beneath an overlay with order 0.
        if (ModeRank(*a.canvas) != ModeRank(*b.canvas)) return ModeRank(*a.canvas) < ModeRank(*b.canvas);
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        // std::sort is not stable, so the registration number is what keeps equal canvases in
        // order.
        return a.registration < b.registration;
    });
}

void UiSystem::BuildTrees(bool sparingDestroys) {
    trees.clear();
    for (Canvas* canvas : canvases) {
        if (canvas->Owner().Parent()) continue;  // only root canvases draw
        Tree& tree = trees.emplace_back();
        tree.canvas = canvas;
        tree.registration = static_cast<int>(trees.size());
        AddSubtree(tree, canvas->Owner(), -1, sparingDestroys);
    }
    // Recording the version and clearing the flag is what makes TreesOutOfDate false until the
    // next change.
    builtVersion = engine.HierarchyVersion();
    canvasesChanged = false;
}

namespace {
// The object's first T; one being destroyed counts only when `sparingDestroys`.
template <class T>
T* FirstOf(const GameObject& object, bool sparingDestroys) {
    if (!sparingDestroys) return object.GetComponent<T>();
    for (Component* component : object.Components()) {
        if (auto* match = GameObject::As<T>(component)) return match;
    }
    return nullptr;
}
}  // namespace

void UiSystem::AddSubtree(Tree& tree, GameObject& object, int parent, bool sparingDestroys) {
    int index = static_cast<int>(tree.nodes.size());
    // This reference is good only until the recursion below, which grows the vector and may move
    // its nodes. That is why `end` is set through the index.
    Node& node = tree.nodes.emplace_back();
    node.object = &object;
    node.rect = FirstOf<RectTransform>(object, sparingDestroys);
    node.graphic = FirstOf<Graphic>(object, sparingDestroys);
    node.group = FirstOf<CanvasGroup>(object, sparingDestroys);
    node.mask = FirstOf<Mask>(object, sparingDestroys);
    node.parent = parent;
    for (GameObject* child : object.Children()) {
        if (sparingDestroys || !child->IsDestroying()) AddSubtree(tree, *child, index, sparingDestroys);
    }
    // One past the last descendant, so a walk can skip a subtree by jumping there. For a root with
    // children A and B, where A has one child, the nodes 0 to 3 get the ends 4, 3, 3 and 4.
    tree.nodes[static_cast<std::size_t>(index)].end = static_cast<int>(tree.nodes.size());
}

Ray UiSystem::CanvasRay(const Canvas& canvas, Vec2 screen) const {
    if (Camera* camera = canvas.EventCamera(); camera && ModeRank(canvas) == 0)
        return camera->ScreenPointToRay(screen);
    // Overlay canvases use screen pixels as world units, so the ray runs straight along z through
    // the pixel.
    return {{screen.x, screen.y, kOverlayRayStart}, {0, 0, 1}};
}

void UiSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    RefreshTrees();
    // Canvases go from front to back, and hits are ordered by canvas before anything else, not by
    // distance.
    for (auto tree = trees.rbegin(); tree != trees.rend(); ++tree) {
        if (!tree->canvas->IsActiveAndEnabled()) continue;
        std::size_t first = out.size();
        RaycastTree(*tree, CanvasRay(*tree->canvas, screen), screen, out);
        // Nodes are met in drawing order, back to front, so only the part this canvas added is
        // turned round.
        std::reverse(out.begin() + static_cast<long>(first), out.end());  // topmost first within a canvas
    }
}

std::optional<UiSystem::RaycastResult> UiSystem::Raycast(Vec2 screen) {
    std::vector<RaycastResult> hits;
    RaycastAll(screen, hits);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

void UiSystem::RaycastTree(const Tree& tree, const Ray& ray, Vec2 screen, std::vector<RaycastResult>& out) {
    const std::vector<Node>& nodes = tree.nodes;
    // Old entries are not cleared. That works because a node's state is written before it is read,
    // parents come before their children, and skipped subtrees are not visited.
    rayScratch.resize(nodes.size());
    int count = static_cast<int>(nodes.size());
    for (int i = 0; i < count;) {
        const Node& node = nodes[static_cast<std::size_t>(i)];
        // The walk is bound by fetching scattered objects; ask for those a few nodes on early.
        if (i + kPrefetchAhead < count) {
            const Node& later = nodes[static_cast<std::size_t>(i + kPrefetchAhead)];
            __builtin_prefetch(later.object);
            __builtin_prefetch(&later.object->GetTransform());
            __builtin_prefetch(later.rect);
        }
        if (!node.object->ActiveSelf()) {
            // Inactivity covers the descendants as well, so the whole subtree is jumped over.
            i = node.end;
            continue;
        }
        RayState& state = rayScratch[static_cast<std::size_t>(i)];
        const Transform& transform = node.object->GetTransform();
        if (node.parent < 0) {
            state = RayState{ray.origin, ray.direction, {}, true, true, true};
        } else {
            const RayState& parent = rayScratch[static_cast<std::size_t>(node.parent)];
            state.clipOk = parent.clipOk;
            state.blocks = parent.blocks;
            state.valid = parent.valid;
            state.size = ChildSize(node.rect, parent.size);
        }
        const Vec3& scale = transform.LocalScale();
        // Besides having no area to hit, a zero scale would make RayIntoLocal divide by zero.
        if (scale.x == 0 || scale.y == 0 || scale.z == 0) state.valid = false;
        if (!state.valid) {
            i = node.end;  // nothing under a flattened widget can be hit
            continue;
        }
        if (node.parent < 0) {
            state.size = node.rect ? node.rect->SizeDelta() : Vec2{};
            RayIntoLocal(transform, ray.origin, ray.direction, state.origin, state.direction);
        } else {
            const RayState& parent = rayScratch[static_cast<std::size_t>(node.parent)];
            // Starts from the parent's local ray, so each node undoes just its own transform and
            // no matrices are built.
            RayIntoLocal(transform, parent.origin, parent.direction, state.origin, state.direction);
        }
        if (GroupCounts(node.group)) {
            // A group that ignores its parents starts afresh: with blocksRaycasts on, it can be
            // hit even inside a group that has it off. Otherwise one group that is off anywhere
            // above is enough to block hits.
            state.blocks = node.group->ignoreParentGroups ? node.group->blocksRaycasts
                                                          : state.blocks && node.group->blocksRaycasts;
        }
        // The graphic is only read once the point is known to be inside: most widgets are missed,
        // and this keeps the walk to the object, its transform and its rect.
        bool masks = node.mask && node.mask->Enabled();
        if (node.graphic || masks) {
            float t = 0;
            Vec2 point;
            bool inside = HitsPlane(state.origin, state.direction, t, point) &&
                          PivotRect(node.rect, state.size).Contains(point);
            // A miss on the mask carries down through clipOk, and nothing below sets it again, so
            // no descendant can be hit outside any enabled mask above it.
            if (masks) state.clipOk = state.clipOk && inside;
            // The mask's showMaskGraphic is not asked here, so a mask graphic that is not drawn
            // can still take hits.
            if (inside && state.clipOk && state.blocks && node.graphic && node.graphic->raycastTarget &&
                node.graphic->Enabled()) {
                out.push_back({node.object, node.graphic, tree.canvas, i, t, screen, ray.GetPoint(t)});
            }
        }
        ++i;
    }
}

bool UiSystem::ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local) {
    Canvas* canvas = CanvasOf(rect.Owner());
    // Without a root canvas the rect is treated as lying on an overlay.
    Ray ray = canvas ? CanvasRay(*canvas, screen) : Ray{{screen.x, screen.y, kOverlayRayStart}, {0, 0, 1}};
    Matrix4 toLocal = LocalToWorldMatrix(rect.GetTransform()).Inverse();
    Vec3 origin = toLocal.MultiplyPoint3x4(ray.origin);
    Vec3 direction = toLocal.MultiplyVector(ray.direction);
    float t = 0;
    // Only a ray parallel to the rect's plane fails. A point outside the rect is still returned,
    // which lets Slider follow a drag past its ends and clamp it.
    if (direction.z == 0) return false;
    t = -origin.z / direction.z;
    local = {origin.x + direction.x * t, origin.y + direction.y * t};
    return true;
}

Vec2 UiSystem::WorldToScreenPoint(const Canvas& canvas, Vec3 world) const {
    // Uses the same test as CanvasRay, so drawing and hit testing agree on which canvases go
    // through a camera.
    if (Camera* camera = canvas.EventCamera(); camera && ModeRank(canvas) == 0) {
        Vec3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    return {world.x, world.y};
}

void UiSystem::CollectDrawList(std::vector<DrawItem>& out) {
    out.clear();
    // Layouts come first because they size the rects that DrawTree reads. RefreshTrees then makes
    // the walk if this call left one owed.
    RebuildLayouts();
    RefreshTrees();
    for (const Tree& tree : trees) {
        if (tree.canvas->IsActiveAndEnabled()) DrawTree(tree, out);
    }
}

void UiSystem::DrawTree(const Tree& tree, std::vector<DrawItem>& out) {
    struct DrawState {
        Matrix4 world;
        Vec2 size;
        float alpha = 1;
        bool clipped = false;
        Rect clip;
    };
    std::vector<DrawState> states(tree.nodes.size());
    int count = static_cast<int>(tree.nodes.size());
    for (int i = 0; i < count;) {
        const Node& node = tree.nodes[static_cast<std::size_t>(i)];
        if (!node.object->ActiveSelf()) {
            i = node.end;
            continue;
        }
        DrawState& state = states[static_cast<std::size_t>(i)];
        const Transform& transform = node.object->GetTransform();
        Matrix4 local =
            Matrix4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
        if (node.parent < 0) {
            state = DrawState{local, node.rect ? node.rect->SizeDelta() : Vec2{}, 1, false, {}};
        } else {
            const DrawState& parent = states[static_cast<std::size_t>(node.parent)];
            // World matrix, alpha and clip all pass from parent to child. The clip is in screen
            // space, so it needs no conversion on the way down.
            state = DrawState{parent.world * local, ChildSize(node.rect, parent.size), parent.alpha,
                              parent.clipped, parent.clip};
        }
        if (GroupCounts(node.group)) {
            // Alphas multiply: a 0.5 group inside another 0.5 group gives 0.25, but stays at 0.5
            // if the inner one ignores its parents.
            state.alpha =
                node.group->ignoreParentGroups ? node.group->alpha : state.alpha * node.group->alpha;
        }
        Rect rect = PivotRect(node.rect, state.size);
        DrawItem item;
        // The corners go round from lower left to upper left, upper right and lower right, and
        // item.corners keeps that order.
        Vec3 localCorners[4] = {{rect.x, rect.y, 0},
                                {rect.x, rect.y + rect.height, 0},
                                {rect.x + rect.width, rect.y + rect.height, 0},
                                {rect.x + rect.width, rect.y, 0}};
        Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
        for (int c = 0; c < 4; ++c) {
            Vec2 screen = WorldToScreenPoint(*tree.canvas, state.world.MultiplyPoint3x4(localCorners[c]));
            item.corners[static_cast<std::size_t>(c)] = screen;
            low = {std::min(low.x, screen.x), std::min(low.y, screen.y)};
            high = {std::max(high.x, screen.x), std::max(high.y, screen.y)};
        }
        // The upright box around the four corners, which is larger than the widget itself when it
        // is turned.
        item.bounds = Rect::FromMinMax(low, high);
        bool masks = node.mask && node.mask->Enabled();
        bool drawGraphic = node.graphic && node.graphic->Enabled() && (!masks || node.mask->showMaskGraphic);
        if (drawGraphic) {
            Colour colour = node.graphic->TintedColour();
            colour.a *= state.alpha;
            // A fully transparent graphic adds no item, but the walk goes on, so its mask still
            // clips and its children still draw.
            if (colour.a > 0) {
                item.graphic = node.graphic;
                item.canvas = tree.canvas;
                item.colour = colour;
                item.clipped = state.clipped;
                item.clip = state.clip;
                out.push_back(item);
            }
        }
        if (masks) {
            // Set after the item is added, so a mask's own graphic is clipped by the masks above
            // it and not by itself. Nested masks narrow the clip to the area they share.
            state.clip = state.clipped ? state.clip.Intersection(item.bounds) : item.bounds;
            state.clipped = true;
        }
        ++i;
    }
}

void UiSystem::RebuildLayouts() {
    PlaceCanvases();
    // Only drawing and raycasts read the trees, so the walk is owed until one does (a headless play
    // never does). It can wait only while nothing is being destroyed: the walk made later then sees
    // the same objects, as none can have begun to go without a hierarchy change after it.
    if (TreesOutOfDate()) {
        if (engine.DestroysPending()) {
            // Built at once, while the objects being destroyed can still be recognised and left
            // out.
            BuildTrees(false);
            walkOwed = false;
        } else {
            // The version is marked as built although the trees still hold the previous walk. A
            // later change shows up against it and leads to a full rebuild, while walkOwed covers
            // the case where nothing changes.
            builtVersion = engine.HierarchyVersion();
            canvasesChanged = false;
            walkOwed = true;
        }
    }
    std::vector<RectTransform*> roots;
    for (Component* controller : layoutControllers) {
        if (!controller->IsActiveAndEnabled()) continue;
        RectTransform* root = LayoutRebuilder::LayoutRootOf(*controller);
        // Several controllers may share one layout root, which is then rebuilt once. Controllers
        // without a root are passed over.
        if (root && std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    // Outer layouts first: they size the rects that nested layouts fill.
    auto depth = [](const RectTransform* rect) {
        int levels = 0;
        for (const GameObject* node = &rect->Owner(); node->Parent(); node = node->Parent()) ++levels;
        return levels;
    };
    // The sort is stable, so roots at equal depth keep the order in which their controllers were
    // added.
    std::stable_sort(roots.begin(), roots.end(),
                     [&](const RectTransform* a, const RectTransform* b) { return depth(a) < depth(b); });
    for (RectTransform* root : roots) LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
}

}  // namespace tw::engine
