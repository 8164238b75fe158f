#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Scrollbar.h"

namespace tw::engine {
namespace {

// Calls `call` as its object is destroyed.
class OnDestroyCall final : public Component {
public:
    std::function<void()> call;

protected:
    void OnDestroy() override { call(); }
};

// A 300 x 300 view at the centre of the screen over 900 pixels of content, scrolled to the top.
class ScrollRectTest : public testing::EngineFixture {
protected:
    ScrollRectTest() {
        Canvas& canvas = Canvas::Create("Canvas");
        RectTransform& view = RectTransform::Create("List", canvas.Owner());
        view.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {0, 0});
        view.Owner().AddComponent<Image>();
        view.Owner().AddComponent<Mask>(false);
        content = &RectTransform::Create("Content", view);
        content->Place({0.5f, 1}, {0.5f, 1}, {300, 900}, {0, 0});
        content->Owner().AddComponent<Image>();
        scroll = &view.Owner().AddComponent<ScrollRect>();
        scroll->content = Ref<RectTransform>(content);
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](Vec2 value) { reported.push_back(value.y); });
        Frames(1);
    }
    // Finger movement: up is towards larger y; the content follows it.
    void DragBy(float dy, int steps = 4) { finger.Drag({640, 360}, {640, 360 + dy}, steps); }
    // A move behind the view's back, straight on the transform.
    static void MoveUp(Transform& moved, float dy) {
        moved.SetLocalPosition(moved.LocalPosition() + Vec3{0, dy, 0});
    }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> reported;
    testing::PointerDriver finger{*engine};
};

TEST_F(ScrollRectTest, ClampedDragStopsAtTheEndsAndReportsTheNormalisedPosition) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // top
    // The drag threshold (10 px) is not lost: the content moves with the finger from the press.
    DragBy(200);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 200.0f / 600, 1e-4);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 1 - 200.0f / 600, 1e-4);
    DragBy(1000);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);  // bottom
    DragBy(-5000);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);

    // The wheel moves 30 pixels a notch, and clamps too.
    finger.Scroll({640, 360}, {0, -2});
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 60.0f / 600, 1e-4);
    finger.Scroll({640, 360}, {0, 10});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, ElasticContentOvershootsWhileDraggedAndSpringsBackAfter) {
    finger.PressAt({640, 360});
    finger.MoveTo({640, 360 + 900}, 4);
    float stretched = content->AnchoredPosition().y;
    EXPECT_GT(stretched, 600);  // past the end, but by less than the finger went
    EXPECT_LT(stretched, 900);
    finger.Release();
    Frames(30);  // one second at 1/30 s
    EXPECT_NEAR(content->AnchoredPosition().y, 600, 0.5);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-3);
    // No inertia: after a drag within the range the content stays where it was let go.
    DragBy(-300);
    float let = content->AnchoredPosition().y;
    Frames(10);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, let);
}

// The content's bounds are kept while nothing they come from changes; a change made behind the scroll
// view's back (the content moved or resized, the view resized) is still clamped on the next frame.
TEST_F(ScrollRectTest, ChangesMadeBehindItsBackAreClampedOnTheNextFrame) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    auto& view = *scroll->Owner().GetComponent<RectTransform>();
    const struct {
        const char* change;
        std::function<void()> apply;
        float clampedTo;  // the content's anchored y, at the bottom end
    } cases[] = {
        {"content moved past the end", [&] { MoveUp(content->GetTransform(), 200); }, 600},
        {"content shortened",
         [&] {
             content->SetSizeDelta({300, 600});
         },
         300},
        {"view made taller",
         [&] {
             view.SetSizeDelta({300, 600});
         },
         300},
        {"content put under a holder filling the view, the holder then moved past the end",
         [&] {
             RectTransform& holder = RectTransform::Create("Holder", view);
             holder.Stretch();
             content->Owner().SetParent(&holder.Owner());
             Frames(1);  // measured with the holder in place
             MoveUp(holder.GetTransform(), 200);
         },
         400},
        // Last, as the pivot stays moved; the content still hangs under the holder 200 up. Its local
        // position stays as it was.
        {"content's pivot moved to its foot, so the content sits above the view",
         [&] {
             content->SetPivot({0.5f, 0});
         },
         -500},
    };
    for (const auto& each : cases) {
        view.SetSizeDelta({300, 300});
        content->SetSizeDelta({300, 900});
        scroll->SetVerticalNormalizedPosition(0);
        Frames(2);
        each.apply();
        Frames(1);
        EXPECT_FLOAT_EQ(content->AnchoredPosition().y, each.clampedTo) << each.change;
        ASSERT_FALSE(reported.empty());
        EXPECT_NEAR(reported.back(), 0, 1e-4) << each.change;
    }
}

// A view left at rest does nothing on the frames that follow, until something its late update reads
// changes: a setting that decides the clamp, or the bounds measured again by a call between frames.
TEST_F(ScrollRectTest, AViewAtRestWakesForEachChangeItsFramesRead) {
    using Movement = ScrollRect::MovementType;
    const struct {
        const char* change;
        std::function<void()> leave;  // content left where the settings let it rest
        std::function<void()> apply;
        Vec2 anchored;  // the content's anchored position a frame after the change
        float reportedY;
    } cases[] = {
        {"movement made clamped with the content past the end",
         [&] {
             scroll->movementType = Movement::Unrestricted;
             MoveUp(content->GetTransform(), 1000);
         },
         [&] { scroll->movementType = Movement::Clamped; },
         {0, 600},
         0},
        {"vertical scrolling turned on with the content past the end",
         [&] {
             scroll->vertical = false;
             MoveUp(content->GetTransform(), 1000);
         },
         [&] { scroll->vertical = true; },
         {0, 600},
         0},
        {"horizontal scrolling turned on with the content off to the side",
         [&] {
             content->GetTransform().SetLocalPosition(content->GetTransform().LocalPosition() +
                                                      Vec3{100, 0, 0});
         },
         [&] { scroll->horizontal = true; },
         {0, 0},
         1},
        {"normalised position set between frames",
         [] {},
         [&] { scroll->SetVerticalNormalizedPosition(0.5f); },
         {0, 300},
         0.5f},
    };
    for (const auto& each : cases) {
        scroll->movementType = Movement::Clamped;
        scroll->horizontal = false;
        scroll->vertical = true;
        content->SetAnchoredPosition({0, 0});
        Frames(2);
        each.leave();
        Frames(3);
        reported.clear();
        Frames(2);
        EXPECT_TRUE(reported.empty()) << each.change;  // at rest
        each.apply();
        Frames(1);
        EXPECT_NEAR(content->AnchoredPosition().x, each.anchored.x, 1e-3) << each.change;
        EXPECT_NEAR(content->AnchoredPosition().y, each.anchored.y, 1e-3) << each.change;
        ASSERT_FALSE(reported.empty()) << each.change;
        EXPECT_NEAR(reported.back(), each.reportedY, 1e-4) << each.change;
    }
}

// A parent's rect coming or going changes what a rect is measured from without any placement write;
// the bounds follow at once all the same: here the content, stretched along y, takes its height from
// a holder that has a rect or not.
TEST_F(ScrollRectTest, TheContentsHeightFollowsItsHoldersRectComingAndGoing) {
    auto& view = *scroll->Owner().GetComponent<RectTransform>();
    GameObject& holder = GameObject::Create("Holder", &view.Owner());  // at the view's pivot, no rect
    content->Owner().SetParent(&holder);
    content->SetAnchors({0.5f, 0}, {0.5f, 1});
    content->GetTransform().SetLocalPosition({0, 250, 0});  // its top 100 above the view's
    RectTransform* holderRect = nullptr;
    const struct {
        const char* change;
        std::function<void()> apply;
        float height;
    } cases[] = {
        {"a rect added to the holder", [&] { holderRect = &holder.AddComponent<RectTransform>(); },
         100 + 900},
        {"the holder's rect destroyed", [&] { holderRect->Destroy(); }, 900},
    };
    for (const auto& each : cases) {
        scroll->VerticalNormalizedPosition();  // measured before the change
        each.apply();
        ASSERT_FLOAT_EQ(content->Size().y, each.height) << each.change;
        // Pivot at the top: the content spans its height below its local position.
        const float top = content->GetTransform().LocalPosition().y;
        const float hidden = each.height - 300;
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), (-150 - (top - each.height)) / hidden, 1e-4)
            << each.change;
    }
}

// While a destroy is applied, a holder's rect goes between the handlers of the objects going, with
// no hierarchy change between; measures made from them see each holder as it is then.
TEST_F(ScrollRectTest, ContentGoingIsMeasuredAsItsHoldersRectGoes) {
    auto& view = *scroll->Owner().GetComponent<RectTransform>();
    GameObject& holder = GameObject::Create("Holder", &view.Owner());
    auto& first = holder.AddComponent<OnDestroyCall>();  // ahead of the holder's rect, so called first
    holder.AddComponent<RectTransform>();                // 100 x 100 at the view's pivot
    content->Owner().SetParent(&holder);
    content->SetAnchors({0.5f, 0}, {0.5f, 1});              // stretched along y: 100 + 900 high
    content->GetTransform().SetLocalPosition({0, 250, 0});  // its top 100 above the view's
    auto& last = content->Owner().AddComponent<OnDestroyCall>();
    float height = 0, measured = 0;
    first.call = [&] { scroll->VerticalNormalizedPosition(); };
    last.call = [&] {
        height = content->Size().y;
        measured = scroll->VerticalNormalizedPosition();
    };
    holder.Destroy();
    Frames(1);
    ASSERT_FLOAT_EQ(height, 900);  // the holder's rect is gone
    EXPECT_NEAR(measured, (-150 - (250 - height)) / (height - 300), 1e-4);
}

// The content's position is read from the view it was last measured in only while it sits right
// under that view: frames that change nothing report nothing, and scrolling lands where asked.
TEST_F(ScrollRectTest, StillFramesReportNothingWhereverTheContentHangs) {
    auto& view = *scroll->Owner().GetComponent<RectTransform>();
    const struct {
        const char* where;
        std::function<void()> hang;
    } cases[] = {
        {"right under the view", [] {}},
        {"under a holder lower and shorter than the view",
         [&] {
             RectTransform& holder = RectTransform::Create("Holder", view);
             holder.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}, {0, -50});
             content->Owner().SetParent(&holder.Owner());
         }},
    };
    for (const auto& each : cases) {
        each.hang();
        scroll->SetVerticalNormalizedPosition(0.5f);
        Frames(2);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4) << each.where;
        reported.clear();
        Frames(3);
        EXPECT_TRUE(reported.empty()) << each.where;
        scroll->SetVerticalNormalizedPosition(0.25f);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4) << each.where;
    }
}

// A viewport that is not above the content in the tree is asked for its own changes; one above it is
// covered by the content's.
TEST_F(ScrollRectTest, AViewportBesideTheContentIsFollowedThroughItsOwnChanges) {
    RectTransform& window = RectTransform::Create("Window", *engine->Find("Canvas"));
    window.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {0, 0});  // over the list, beside it in the tree
    scroll->viewport = Ref<RectTransform>(&window);
    const struct {
        const char* change;
        std::function<void()> apply;
        float normalised;  // the content spans -750..150 in the window's space
    } cases[] = {
        {"none", [] {}, 1},
        {"window made taller",
         [&] {
             window.SetSizeDelta({300, 600});
         },
         (-300 + 750) / 300.0f},
        {"window moved down",
         [&] {
             window.SetAnchoredPosition({0, -100});
         },
         (-150 + 650) / 600.0f},
    };
    for (const auto& each : cases) {
        window.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {0, 0});
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-5) << each.change;
        each.apply();
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), each.normalised, 1e-5) << each.change;
    }
}

// Content right under the view is placed from the view's placement; it measures, to the bit, as the
// same content hung one level lower, under a holder that changes nothing.
TEST_F(ScrollRectTest, ContentRightUnderATurnedScaledViewMeasuresAsThroughAPlainHolder) {
    auto& view = *scroll->Owner().GetComponent<RectTransform>();
    view.GetTransform().SetLocalRotation(Quat::Euler({0, 0, 30}));
    view.GetTransform().SetLocalScale({2, 1.5f, 1});
    Transform& own = content->GetTransform();
    own.SetLocalRotation(Quat::Euler({0, 0, 80}));
    own.SetLocalScale({0.5f, 0.75f, 1});
    own.SetLocalPosition({30, 70, 0});
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    const Vec2 direct = scroll->NormalizedPosition();
    RectTransform& holder = RectTransform::Create("Holder", view);
    holder.Stretch();
    content->Owner().SetParent(&holder.Owner(), false);
    ASSERT_EQ(own.LocalPosition(), (Vec3{30, 70, 0}));
    const Vec2 throughHolder = scroll->NormalizedPosition();
    EXPECT_EQ(direct.x, throughHolder.x);
    EXPECT_EQ(direct.y, throughHolder.y);
}

TEST_F(ScrollRectTest, NormalisedPositionMovesTheContentAndTheScrollbarFollows) {
    GameObject& barObject = GameObject::Create("Bar", engine->Find("Canvas"));
    RectTransform& barRect = barObject.AddComponent<RectTransform>();
    barRect.Place({1, 0.5f}, {1, 0.5f}, {20, 300}, {0, 0});
    RectTransform& handle = RectTransform::Create("Handle", barRect);
    handle.Stretch();
    auto& bar = barObject.AddComponent<Scrollbar>();
    bar.direction = Scrollbar::Direction::BottomToTop;
    bar.handleRect = Ref<RectTransform>(&handle);
    scroll->SetScrollbars(nullptr, &bar);

    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 450);
    Frames(1);
    EXPECT_NEAR(bar.Size(), 1.0f / 3, 1e-5);
    EXPECT_NEAR(bar.Value(), 0.25f, 1e-5);
    EXPECT_NEAR(handle.AnchorMin().y, 0.25f * (2.0f / 3), 1e-5);

    // Moving the bar moves the content.
    bar.SetValue(1);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
    // Content that fits the view reads as position 0 with a full-size bar, and never moves.
    content->SetSizeDelta({300, 200});
    Frames(1);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(bar.Size(), 1);
    DragBy(100);
    Frames(30);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5);
}

}  // namespace
}  // namespace tw::engine
