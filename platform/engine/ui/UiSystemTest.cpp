#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Matrix4.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSystem.h"

namespace tw::engine {
namespace {

class UiSystemTest : public testing::EngineFixture {
protected:
    static RectTransform& Widget(const char* name, GameObject& parent, Vec2 offset, Vec2 size) {
        RectTransform& rect = RectTransform::Create(name, parent);
        rect.Place({0.5f, 0.5f}, {0.5f, 0.5f}, size, offset);
        return rect;
    }
    std::vector<UiSystem::DrawItem> Draw() {
        std::vector<UiSystem::DrawItem> items;
        UiSystem::Get().CollectDrawList(items);
        return items;
    }
    static const char* NameOf(const UiSystem::DrawItem& item) { return item.graphic->Owner().Name().c_str(); }
    // A canvas placed by a pass stands and measures as one made afresh and placed once.
    static void ExpectPlacedAsAFreshOne(const Canvas& canvas, const Canvas& fresh, const char* change) {
        const Transform& kept = canvas.GetTransform();
        const Transform& made = fresh.GetTransform();
        EXPECT_EQ(kept.LocalPosition(), made.LocalPosition()) << change;
        EXPECT_EQ(kept.LocalRotation(), made.LocalRotation()) << change;
        EXPECT_EQ(kept.LocalScale(), made.LocalScale()) << change;
        ASSERT_TRUE(canvas.Rect()) << change;
        EXPECT_EQ(canvas.Rect()->SizeDelta(), fresh.Rect()->SizeDelta()) << change;
        EXPECT_EQ(canvas.Rect()->Pivot(), fresh.Rect()->Pivot()) << change;
    }
};

TEST_F(UiSystemTest, DrawListWalksCanvasesBackToFrontWithTheirStateReadable) {
    Canvas& popup = Canvas::Create("Popup", 5);
    Widget("Dialog", popup.Owner(), {0, 0}, {100, 100}).Owner().AddComponent<Image>();
    Canvas& main = Canvas::Create("Main", 0);
    RectTransform& panel = Widget("Panel", main.Owner(), {-340, -160}, {400, 200});
    auto& picture = panel.Owner().AddComponent<Image>("Images/Panel", Colour{1, 0, 0, 1});
    picture.type = Image::Type::Sliced;
    panel.Owner().AddComponent<CanvasGroup>().alpha = 0.5f;
    panel.Owner().AddComponent<Mask>(false);  // clips, and its own picture is not drawn
    RectTransform& title = Widget("Title", panel.Owner(), {150, 0}, {300, 40});
    auto& text = title.Owner().AddComponent<Text>("Level 3", 24);
    text.font = "Nunito-SemiBold";
    text.alignment = TextAnchor::MiddleCentre;
    Widget("Hidden", panel.Owner(), {0, 0}, {10, 10}).Owner().AddComponent<Image>().SetEnabled(false);
    Widget("Off", panel.Owner(), {0, 0}, {10, 10}).Owner().AddComponent<Image>();
    engine->Find("Main/Panel/Off")->SetActive(false);

    EXPECT_EQ(UiSystem::Get().CanvasesInDrawOrder(), (std::vector<Canvas*>{&main, &popup}));
    std::vector<UiSystem::DrawItem> items = Draw();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_STREQ(NameOf(items[0]), "Title");
    EXPECT_STREQ(NameOf(items[1]), "Dialog");
    const UiSystem::DrawItem& label = items[0];
    EXPECT_EQ(label.graphic->GetKind(), Graphic::Kind::Text);
    EXPECT_EQ(static_cast<const Text*>(label.graphic)->text, "Level 3");
    EXPECT_FLOAT_EQ(label.colour.a, 0.5f);  // the group's alpha
    // Screen points: the panel spans x 100..500, y 100..300; the title sticks out on the right.
    EXPECT_EQ(label.bounds, (Rect{300, 180, 300, 40}));
    EXPECT_EQ(label.corners[1], (Vec2{300, 220}));  // upper left
    ASSERT_TRUE(label.clipped);
    EXPECT_EQ(label.clip, (Rect{100, 100, 400, 200}));
    EXPECT_FALSE(items[1].clipped);

    // Showing the mask's picture draws it, tinted by the group, before its children.
    panel.Owner().GetComponent<Mask>()->showMaskGraphic = true;
    items = Draw();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_STREQ(NameOf(items[0]), "Panel");
    EXPECT_EQ(items[0].colour, (Colour{1, 0, 0, 0.5f}));
    EXPECT_EQ(static_cast<const Image*>(items[0].graphic)->sprite, "Images/Panel");
    popup.sortingOrder = -1;
    EXPECT_EQ(UiSystem::Get().CanvasesInDrawOrder().front(), &popup);
}

TEST_F(UiSystemTest, CameraCanvasStandsInFrontOfItsCameraAndCatchesRaysThere) {
    GameObject& eye = GameObject::Create("Eye");
    auto& camera = eye.AddComponent<Camera>();
    Canvas& canvas = Canvas::Create("World");
    canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = Ref<Camera>(&camera);
    canvas.planeDistance = 9.5f;
    RectTransform& block = Widget("Block", canvas.Owner(), {100, 50}, {100, 100});
    block.Owner().AddComponent<Image>();
    int clicks = 0;
    block.Owner().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

    std::vector<UiSystem::DrawItem> items = Draw();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].bounds.x, 640 + 50, 1e-2);
    EXPECT_NEAR(items[0].bounds.y, 360, 1e-2);
    EXPECT_NEAR(items[0].bounds.width, 100, 1e-2);
    std::optional<UiSystem::RaycastResult> hit = UiSystem::Get().Raycast({740, 410});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &block.Owner());
    EXPECT_NEAR(hit->worldPosition.z, 9.5f, 1e-3);
    testing::PointerDriver finger(*engine);
    EXPECT_TRUE(finger.Click("Block"));
    EXPECT_EQ(clicks, 1);
}

// A camera canvas keeps the placement it worked out while the camera and the settings it comes from
// stay as they were; after each change it stands where a canvas made afresh for that camera stands.
TEST_F(UiSystemTest, CameraCanvasFollowsEveryChangeOfWhatItsPlacementComesFrom) {
    GameObject& rig = GameObject::Create("Rig");
    GameObject& eye = GameObject::Create("Eye", &rig);
    auto& camera = eye.AddComponent<Camera>();
    const auto place = [&](Canvas& canvas, float planeDistance, float scaleFactor) {
        canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
        canvas.worldCamera = Ref<Camera>(&camera);
        canvas.planeDistance = planeDistance;
        canvas.scaleFactor = scaleFactor;
        canvas.UpdatePlacement();
    };
    Canvas& canvas = Canvas::Create("Kept");
    const Vec3 moved{1, 2, 3};
    const Quat turned = Quat::Euler({0, 30, 0});
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"none", [] {}},
        {"camera moved", [&] { eye.GetTransform().SetLocalPosition(moved); }},
        {"camera's parent turned", [&] { rig.GetTransform().SetLocalRotation(turned); }},
        // First of the settings: as made, this near plane changes the canvas's scale in its last bit.
        {"near plane", [&] { camera.nearClipPlane = 0.75f; }},
        {"plane distance", [&] { canvas.planeDistance = 20; }},
        {"scale factor", [&] { canvas.scaleFactor = 2; }},
        {"field of view", [&] { camera.fieldOfView = 45; }},
        {"screen height", [&] { Screen::Get().SetSize(1280, 600); }},
        {"custom projection", [&] { camera.SetProjectionMatrix(Matrix4::Perspective(20, 2, 0.5f, 50)); }},
        {"custom projection changed",
         [&] { camera.SetProjectionMatrix(Matrix4::Perspective(25, 2, 0.5f, 50)); }},
        {"back to the computed one", [&] { camera.ResetProjectionMatrix(); }},
        {"orthographic", [&] { camera.orthographic = true; }},
        {"orthographic size", [&] { camera.orthographicSize = 8; }},
        {"canvas moved by hand", [&] { canvas.GetTransform().SetLocalPosition(moved); }},
        {"canvas's size set by hand",
         [&] {
             canvas.Rect()->SetSizeDelta({10, 10});
         }},
        {"screen width", [&] { Screen::Get().SetSize(1000, 600); }},
    };
    for (const auto& each : cases) {
        place(canvas, canvas.planeDistance, canvas.scaleFactor);  // kept from this pass on
        each.apply();
        place(canvas, canvas.planeDistance, canvas.scaleFactor);
        Canvas& fresh = Canvas::Create("Fresh");
        place(fresh, canvas.planeDistance, canvas.scaleFactor);
        ExpectPlacedAsAFreshOne(canvas, fresh, each.change);
        fresh.Owner().Destroy();
    }
}

// An overlay canvas is placed again only when the screen, its scale or its own transform or rect
// changed since the last pass; after each change it stands as a canvas made afresh stands.
TEST_F(UiSystemTest, OverlayCanvasFollowsEveryChangeOfWhatItsPlacementComesFrom) {
    Canvas& canvas = Canvas::Create("Kept");
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"none", [] {}},
        {"screen size", [&] { Screen::Get().SetSize(1000, 500); }},
        {"scale factor", [&] { canvas.scaleFactor = 2; }},
        {"moved by hand",
         [&] {
             canvas.GetTransform().SetLocalPosition({1, 2, 3});
         }},
        {"turned by hand",
         [&] {
             canvas.GetTransform().SetLocalRotation(Quat::Euler({0, 0, 30}));
         }},
        {"scaled by hand",
         [&] {
             canvas.GetTransform().SetLocalScale({3, 3, 3});
         }},
        {"size set by hand",
         [&] {
             canvas.Rect()->SetSizeDelta({10, 10});
         }},
        {"pivot set by hand",
         [&] {
             canvas.Rect()->SetPivot({0, 1});
         }},
        // With the canvas off through the frame, no pass sees it without a rect; the new rect may
        // take the old one's place in memory.
        {"rect replaced",
         [&] {
             canvas.SetEnabled(false);
             canvas.Rect()->Destroy();
             Frames(1);
             canvas.Owner().AddComponent<RectTransform>();
             canvas.SetEnabled(true);
         }},
        {"first of two rects asked to go",
         [&] {
             RectTransform* first = canvas.Rect();
             canvas.Owner().AddComponent<RectTransform>();
             canvas.UpdatePlacement();
             first->Destroy();
         }},
    };
    for (const auto& each : cases) {
        canvas.UpdatePlacement();  // kept from this pass on
        each.apply();
        canvas.UpdatePlacement();
        Canvas& fresh = Canvas::Create("Fresh", 0);
        fresh.scaleFactor = canvas.scaleFactor;
        fresh.UpdatePlacement();
        ExpectPlacedAsAFreshOne(canvas, fresh, each.change);
        fresh.Owner().Destroy();
    }
}

TEST_F(UiSystemTest, RectsKeepTheirAnchoredPositionsWhenTheParentChangesAndWorldPositionOnReparent) {
    Canvas& canvas = Canvas::Create("Canvas");
    RectTransform& panel = Widget("Panel", canvas.Owner(), {0, 0}, {400, 300});
    RectTransform& corner = RectTransform::Create("Corner", panel);
    corner.Place({1, 1}, {1, 1}, {50, 50}, {-10, -10});  // 10 pixels in from the upper right
    RectTransform& fill = RectTransform::Create("Fill", panel);
    fill.Stretch();
    RectTransform& inner = RectTransform::Create("Inner", corner);
    inner.Place({0, 0}, {0, 0}, {20, 20}, {5, 5});  // 5 pixels in from the corner's lower left
    EXPECT_EQ(corner.GetTransform().LocalPosition(), (Vec3{190, 140, 0}));
    EXPECT_EQ(inner.GetTransform().LocalPosition(), (Vec3{-45, -45, 0}));
    panel.SetSizeDelta({600, 300});
    EXPECT_EQ(corner.AnchoredPosition(), (Vec2{-10, -10}));
    EXPECT_EQ(corner.GetTransform().LocalPosition(), (Vec3{290, 140, 0}));
    EXPECT_EQ(fill.Size(), (Vec2{600, 300}));
    // Two levels down, measured from the corner's size, not the panel's.
    EXPECT_EQ(inner.AnchoredPosition(), (Vec2{5, 5}));
    EXPECT_EQ(inner.GetTransform().LocalPosition(), (Vec3{-45, -45, 0}));
    panel.SetPivot({0, 0});  // the panel moves, its children with it
    EXPECT_EQ(panel.AnchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(corner.GetWorldCorners()[2], (Vec3{640 + 600 - 10, 360 + 300 - 10, 0}));
    EXPECT_EQ(inner.GetWorldCorners()[0], (Vec3{640 + 600 - 10 - 50 + 5, 360 + 300 - 10 - 50 + 5, 0}));

    // Moved under another parent keeping its place on screen, its anchored position follows.
    RectTransform& other = Widget("Other", canvas.Owner(), {-300, 0}, {100, 100});
    Vec3 before = corner.GetTransform().Position();
    corner.Owner().SetParent(&other.Owner(), true);
    EXPECT_EQ(corner.GetTransform().Position(), before);
    EXPECT_EQ(corner.AnchoredPosition(), (Vec2{before.x - (340 + 50), before.y - (360 + 50)}));
}

// A rect's own values move its transform's change mark, and so the stamps of the rects below, even
// where its local position stays as it was (as in each write here); the same values again do not.
TEST_F(UiSystemTest, EveryRectValueWriteMovesTheStampsBelowItEvenWhereThePositionStays) {
    Canvas& canvas = Canvas::Create("Canvas");
    RectTransform& panel = Widget("Panel", canvas.Owner(), {0, 0}, {400, 300});
    RectTransform& leaf = Widget("Leaf", panel.Owner(), {0, 0}, {50, 50});
    const Vec2 wider{500, 300}, spreadMin{0, 0.5f}, spreadMax{1, 0.5f}, corner{0, 0}, centre{0.5f, 0.5f},
        bigger{60, 60};
    const struct {
        const char* write;
        RectTransform& written;
        std::function<void()> apply;
        bool moves;  // whether the leaf's stamp must move
    } writes[] = {
        {"panel's size delta", panel, [&] { panel.SetSizeDelta(wider); }, true},
        {"panel's size along one axis", panel,
         [&] { panel.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 200); }, true},
        {"panel's anchors, spread evenly about the same point", panel,
         [&] { panel.SetAnchors(spreadMin, spreadMax); }, true},
        {"panel's anchors again, the same", panel, [&] { panel.SetAnchors(spreadMin, spreadMax); }, false},
        {"leaf's pivot", leaf, [&] { leaf.SetPivot(corner); }, true},
        {"leaf's pivot again, the same", leaf, [&] { leaf.SetPivot(corner); }, false},
        {"leaf placed anew in the same spot with another size", leaf,
         [&] { leaf.Place(centre, corner, bigger, leaf.AnchoredPosition()); }, true},
        {"leaf centred on its pivot", leaf, [&] { leaf.Place(centre, centre, bigger, Vec2{}); }, true},
        {"leaf stretched", leaf, [&] { leaf.Stretch(); }, true},
    };
    for (const auto& write : writes) {
        const Vec3 position = write.written.GetTransform().LocalPosition();
        const std::uint64_t before = leaf.GetTransform().PlacementStamp();
        write.apply();
        EXPECT_EQ(leaf.GetTransform().PlacementStamp() != before, write.moves) << write.write;
        EXPECT_EQ(write.written.GetTransform().LocalPosition(), position) << write.write;
    }
}

// Runs `call` as it is destroyed.
class DestroyHandler final : public Component {
public:
    std::function<void()> call;

protected:
    void OnDestroy() override {
        if (call) call();
    }
};

// A size is kept between measures, and measured again after a change to anything it follows from:
// a value up the chain, which rect is the parent's (a rect added), a destroy asked for or under way.
TEST_F(UiSystemTest, ARectsSizeFollowsEveryChangeOfWhatItIsMeasuredFrom) {
    Canvas& canvas = Canvas::Create("Canvas");
    const Vec2 inset{-20, -10};  // the leaf fills its parent rect less this
    const struct {
        const char* change;
        bool plainHolder;  // the leaf hangs under an object with no rect of its own at first
        std::function<void(RectTransform& panel, GameObject& holder, RectTransform& leaf)> apply;
        Vec2 size;  // the leaf's after it
    } cases[] = {
        {"panel's size delta",
         false,
         [](RectTransform& panel, GameObject&, RectTransform&) {
             panel.SetSizeDelta({500, 300});
         },
         {80, 90}},  // the holder is 100 x 100 whatever the panel
        {"holder's size delta",
         false,
         [](RectTransform&, GameObject& holder, RectTransform&) {
             holder.GetComponent<RectTransform>()->SetSizeDelta({200, 50});
         },
         {180, 40}},
        {"leaf moved under the panel",
         false,
         [](RectTransform& panel, GameObject&, RectTransform& leaf) {
             leaf.Owner().SetParent(&panel.Owner());
         },
         {380, 290}},
        {"a rect added to the plain holder",
         true,
         [](RectTransform&, GameObject& holder, RectTransform&) { holder.AddComponent<RectTransform>(); },
         {80, 90}},
        {"holder's rect asked to go", false,
         [](RectTransform&, GameObject& holder, RectTransform&) {
             holder.GetComponent<RectTransform>()->Destroy();
         },
         inset},
    };
    for (const auto& each : cases) {
        RectTransform& panel = Widget("Panel", canvas.Owner(), {0, 0}, {400, 300});
        GameObject& holder = GameObject::Create("Holder", &panel.Owner());
        if (!each.plainHolder) holder.AddComponent<RectTransform>();  // 100 x 100
        RectTransform& leaf = RectTransform::Create("Leaf", holder);
        leaf.Stretch();
        leaf.SetSizeDelta(inset);
        (void)leaf.Size();
        each.apply(panel, holder, leaf);
        EXPECT_EQ(leaf.Size(), each.size) << each.change;
        panel.Owner().Destroy();
        Frames(1);
    }
}

// Measured from destroy handlers as a subtree goes: the holder's rect is flagged after the holder's
// first handler measured, with no version change between.
TEST_F(UiSystemTest, ARectsSizeIsMeasuredAsItsParentsRectGoes) {
    Canvas& canvas = Canvas::Create("Canvas");
    GameObject& holder = GameObject::Create("Holder", &canvas.Owner());
    auto& first = holder.AddComponent<DestroyHandler>();  // ahead of the holder's rect, so called first
    holder.AddComponent<RectTransform>();                 // 100 x 100
    RectTransform& leaf = RectTransform::Create("Leaf", holder);
    leaf.Stretch();
    auto& last = leaf.Owner().AddComponent<DestroyHandler>();
    Vec2 before, after;
    first.call = [&] { before = leaf.Size(); };
    last.call = [&] { after = leaf.Size(); };
    holder.Destroy();
    Frames(1);
    EXPECT_EQ(before, (Vec2{100, 100}));
    EXPECT_EQ(after, (Vec2{0, 0}));  // no parent rect left
}

// The trees a frame's layout pass leaves due are walked only when read. A destroy begun after that
// pass is seen at its end, or as soon as the hierarchy changes otherwise; the walk then leaves out
// the object (or picture) going.
TEST_F(UiSystemTest, AWidgetWhoseDestroyBeganAfterTheFrameIsHitUntilTheHierarchyChanges) {
    Canvas& canvas = Canvas::Create("Canvas");
    const struct {
        const char* change;
        std::function<void(GameObject&)> apply;
        bool hit;
    } cases[] = {
        {"object destroyed", [](GameObject& object) { object.Destroy(); }, true},
        {"its picture destroyed", [](GameObject& object) { object.GetComponent<Image>()->Destroy(); }, true},
        {"object destroyed, another made since",
         [&](GameObject& object) {
             object.Destroy();
             GameObject::Create("Other", &canvas.Owner());
         },
         false},
        {"its picture destroyed, another made since",
         [&](GameObject& object) {
             object.GetComponent<Image>()->Destroy();
             GameObject::Create("Other", &canvas.Owner());
         },
         false},
    };
    for (const auto& each : cases) {
        RectTransform& button = Widget("Button", canvas.Owner(), {0, 0}, {100, 100});
        button.Owner().AddComponent<Image>();
        Frames(1);
        each.apply(button.Owner());
        std::optional<UiSystem::RaycastResult> hit = UiSystem::Get().Raycast({640, 360});
        EXPECT_EQ(hit.has_value(), each.hit) << each.change;
        Frames(1);
        EXPECT_FALSE(UiSystem::Get().Raycast({640, 360})) << each.change << ", once the frame ended";
    }
}

TEST_F(UiSystemTest, ImmediateLabelsLastOneFrame) {
    struct Overlay final : Component {
        bool draw = true;
        void Update() override {
            if (draw) UiSystem::Get().Label({1280 - 100, 10, 150, 20}, "FPS: 30");
        }
    };
    auto& overlay = GameObject::Create("Overlay").AddComponent<Overlay>();
    Frames(2);
    ASSERT_EQ(UiSystem::Get().ImmediateLabels().size(), 1u);
    EXPECT_EQ(UiSystem::Get().ImmediateLabels()[0].screenRect, (Rect{1180, 690, 150, 20}));
    EXPECT_EQ(UiSystem::Get().ImmediateLabels()[0].text, "FPS: 30");
    overlay.draw = false;
    Frames(1);
    EXPECT_TRUE(UiSystem::Get().ImmediateLabels().empty());
}

}  // namespace
}  // namespace tw::engine
