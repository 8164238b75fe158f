#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/PhysicsRaycaster.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/TriggerHandler.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace tw::engine {
namespace {

// Writes "enter Slot", "exit Slot" ... for the contacts of its object's colliders.
class ContactLog final : public Component, public TriggerHandler {
public:
    explicit ContactLog(std::vector<std::string>& log) : log(log) {}
    void OnTriggerEnter(Collider& other) override { log.push_back("enter " + other.Owner().Name()); }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override { log.push_back("exit " + other.Owner().Name()); }
    int stays = 0;

private:
    std::vector<std::string>& log;  // the test's, outlives the component
};

// A widget that follows the pointer dragging it.
class Draggable final : public Component, public DragHandler {
public:
    void OnDrag(PointerEventData& data) override {
        auto* rect = Owner().GetComponent<RectTransform>();
        rect->SetAnchoredPosition(rect->AnchoredPosition() + data.delta);
    }
};

class PhysicsWorldTest : public testing::EngineFixture {
protected:
    GameObject& Box(const char* name, Vec3 position, Vec3 size = {1, 1, 1}, int layer = 0) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetLocalPosition(position);
        object.AddComponent<BoxCollider>(Vec3{}, size);
        object.SetLayer(layer);
        return object;
    }
    // One change before each step, and the contacts that step raises.
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::vector<std::string> raised;
    };
    void ExpectEachStepRaises(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            log.clear();
            step.apply();
            PhysicsWorld::Get().UpdateTriggers();
            EXPECT_EQ(log, step.raised) << step.change;
        }
    }
    std::vector<std::string> log;
};

TEST_F(PhysicsWorldTest, DraggedBlockEntersAndLeavesTwoSlotsInOrder) {
    Canvas& canvas = Canvas::Create("Canvas");
    for (auto [name, x] : {std::pair{"SlotA", -240.0f}, std::pair{"SlotB", 160.0f}}) {
        RectTransform& slot = RectTransform::Create(name, canvas.Owner());
        slot.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {x, 0});
        slot.Owner().AddComponent<BoxCollider2D>();
    }
    RectTransform& block = RectTransform::Create("Block", canvas.Owner());
    block.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {60, 60}, {-540, 0});
    block.Owner().AddComponent<Image>();
    block.Owner().AddComponent<Draggable>();
    block.Owner().AddComponent<BoxCollider2D>().SetTrigger(true);
    auto& contacts = block.Owner().AddComponent<ContactLog>(log);

    testing::PointerDriver finger(*engine);
    finger.Drag({100, 360}, {1000, 360}, 30);  // 30 pixels a frame
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter SlotA", "exit SlotA", "enter SlotB", "exit SlotB"}));
    EXPECT_GT(contacts.stays, 0);
    EXPECT_FLOAT_EQ(block.AnchoredPosition().x, 900 - 540);
}

TEST_F(PhysicsWorldTest, ContactsEndWithAnExitWhenDisabledAndSilentlyWhenDestroyed) {
    GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    zone.AddComponent<ContactLog>(log);
    GameObject& ball = GameObject::Create("Ball");
    ball.GetTransform().SetLocalPosition({5, 0, 0});
    auto& sphere = ball.AddComponent<SphereCollider>(Vec3{}, 0.5f);
    Frames(1);
    EXPECT_TRUE(log.empty());

    ball.GetTransform().SetLocalPosition({1.4f, 0, 0});  // sphere reaches x = 0.9 < 1
    Frames(1);
    sphere.SetEnabled(false);
    Frames(1);
    sphere.SetEnabled(true);
    Frames(1);
    ball.SetActive(false);
    Frames(1);
    ball.SetActive(true);
    Frames(1);
    ball.Destroy();
    Frames(2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"enter Ball", "exit Ball", "enter Ball", "exit Ball", "enter Ball"}));
}

// Contacts that begin in the same step are raised in the order the colliders were enabled, pair by
// pair; two plain colliders that overlap raise nothing, and a 2D one never meets a 3D one.
TEST_F(PhysicsWorldTest, ContactsBegunTogetherAreRaisedInEnableOrderAndOnlyWithATrigger) {
    const char* names[] = {"Rock", "Zone", "Ball", "Gate", "Post"};
    float apart = 10;
    for (const char* name : names) {
        Box(name, {apart += 3, 0, 0}).AddComponent<ContactLog>(log);
    }
    for (const char* trigger : {"Zone", "Gate"}) {
        GetEngine().Find(trigger)->GetComponent<BoxCollider>()->SetTrigger(true);
    }
    Canvas& canvas = Canvas::Create("Canvas");
    RectTransform& slot = RectTransform::Create("Slot", canvas.Owner());
    slot.Owner().AddComponent<BoxCollider2D>().SetTrigger(true);
    slot.Owner().AddComponent<ContactLog>(log);
    Frames(1);
    ASSERT_TRUE(log.empty());

    for (const char* name : names) GetEngine().Find(name)->GetTransform().SetLocalPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"enter Zone", "enter Rock", "enter Gate", "enter Rock", "enter Ball",
                                        "enter Zone", "enter Gate", "enter Zone", "enter Post", "enter Zone",
                                        "enter Gate", "enter Ball", "enter Post", "enter Gate"}));
}

// A step walks only the kinds that hold a trigger, so a trigger flag is seen however it was set:
// on a held collider or on one disabled at the time, turned on and off, on either side of a pair.
TEST_F(PhysicsWorldTest, ATriggerFlagCountsFromTheNextStepWhetherSetWhileEnabledOrNot) {
    Canvas& canvas = Canvas::Create("Canvas");
    RectTransform& slot = RectTransform::Create("Slot", canvas.Owner());
    auto& slotBox = slot.Owner().AddComponent<BoxCollider2D>();
    RectTransform& block = RectTransform::Create("Block", canvas.Owner());
    auto& blockBox = block.Owner().AddComponent<BoxCollider2D>();
    block.Owner().AddComponent<ContactLog>(log);
    Box("Zone", {0, 0, 0}).GetComponent<BoxCollider>()->SetTrigger(true);  // a 3D trigger meets no 2D box
    Frames(1);
    ASSERT_TRUE(log.empty());

    ExpectEachStepRaises({
        {"turned on", [&] { blockBox.SetTrigger(true); }, {"enter Slot"}},
        {"disabled", [&] { blockBox.SetEnabled(false); }, {"exit Slot"}},
        {"turned off while disabled",
         [&] {
             blockBox.SetTrigger(false);
             blockBox.SetEnabled(true);
         },
         {}},
        {"the other side turned on", [&] { slotBox.SetTrigger(true); }, {"enter Slot"}},
        {"the other side turned off", [&] { slotBox.SetTrigger(false); }, {"exit Slot"}},
        {"turned on while disabled",
         [&] {
             blockBox.SetEnabled(false);
             blockBox.SetTrigger(true);
             blockBox.SetEnabled(true);
         },
         {"enter Slot"}},
        {"the other side hidden", [&] { slot.Owner().SetActive(false); }, {"exit Slot"}},
        {"shown", [&] { slot.Owner().SetActive(true); }, {"enter Slot"}},
        {"turned off", [&] { blockBox.SetTrigger(false); }, {"exit Slot"}},
    });
}

// A step walks a kept list of the colliders of the kinds with triggers; a collider enabled or
// disabled since, of that kind or of another between them, is seen at the next step.
TEST_F(PhysicsWorldTest, ColliderComingOrGoingIsSeenByTheNextStepWhateverItsKind) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}).GetComponent<BoxCollider>()->SetTrigger(true);
    GetEngine().Find("Zone")->AddComponent<ContactLog>(log);
    Canvas& canvas = Canvas::Create("Canvas");
    auto& between = RectTransform::Create("Between", canvas.Owner()).Owner().AddComponent<BoxCollider2D>();
    Box("Ball", {0, 0, 0});
    RectTransform::Create("After", canvas.Owner()).Owner().AddComponent<BoxCollider2D>();
    Frames(1);
    ASSERT_EQ(log, std::vector<std::string>{"enter Ball"});

    ExpectEachStepRaises({
        {"a 2D box enabled before the ball disabled", [&] { between.SetEnabled(false); }, {}},
        {"a box enabled in the zone",
         [&] {
             Box("Rock", {0.5f, 0, 0});
         },
         {"enter Rock"}},
        {"the 2D box enabled again", [&] { between.SetEnabled(true); }, {}},
        {"the ball hidden", [&] { GetEngine().Find("Ball")->SetActive(false); }, {"exit Ball"}},
    });
}

// A step that walks the same colliders with the same flags and bounds as the last takes the pairs
// that walk found, stays and all; a trigger flag passed from one to another is seen all the same.
TEST_F(PhysicsWorldTest, AStepLikeTheLastFindsItsContactsAndAFlagPassedOnIsSeen) {
    GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    auto& zoneContacts = zone.AddComponent<ContactLog>(log);
    Box("Ball", {0, 0, 0}).AddComponent<ContactLog>(log);
    GameObject& rock = Box("Rock", {10, 0, 0});
    auto& rockContacts = rock.AddComponent<ContactLog>(log);
    Box("Pebble", {10.5f, 0, 0});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    Frames(1);
    ASSERT_EQ(log, (std::vector<std::string>{"enter Ball", "enter Zone"}));

    const auto passTrigger = [&](GameObject& from, GameObject& to) {
        from.GetComponent<BoxCollider>()->SetTrigger(false);
        to.GetComponent<BoxCollider>()->SetTrigger(true);
    };
    ExpectEachStepRaises({
        {"nothing", [] {}, {}},
        {"the flag passed from the zone to the rock",
         [&] { passTrigger(zone, rock); },
         {"exit Ball", "exit Zone", "enter Pebble"}},
        {"nothing again", [] {}, {}},
        {"the flag passed back",
         [&] { passTrigger(rock, zone); },
         {"exit Pebble", "enter Ball", "enter Zone"}},
    });
    // Each step that took the last contacts raised their stays.
    EXPECT_EQ(zoneContacts.stays, 1);
    EXPECT_EQ(rockContacts.stays, 1);
}

// Whether a collider counts can change with no collider coming or going: a component waiting to be
// destroyed no longer counts, nor does one on an object waiting to be destroyed once it is hidden,
// and it counts again when shown. A step like the last sees each.
TEST_F(PhysicsWorldTest, AColliderThatStopsOrStartsCountingUnannouncedIsSeenByTheNextStep) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}).GetComponent<BoxCollider>()->SetTrigger(true);
    GetEngine().Find("Zone")->AddComponent<ContactLog>(log);
    GameObject& ball = Box("Ball", {0, 0, 0});
    GameObject& rock = Box("Rock", {0.5f, 0, 0});
    Frames(1);
    ASSERT_EQ(log, (std::vector<std::string>{"enter Ball", "enter Rock"}));

    ExpectEachStepRaises({
        {"nothing", [] {}, {}},
        {"the ball's collider waits to be destroyed",
         [&] { ball.GetComponent<BoxCollider>()->Destroy(); },
         {"exit Ball"}},
        {"the rock waits to be destroyed and is hidden",
         [&] {
             rock.Destroy();
             rock.SetActive(false);
         },
         {"exit Rock"}},
        {"the rock shown again", [&] { rock.SetActive(true); }, {"enter Rock"}},
    });
}

// A collider that stands still keeps its measured bounds; any change they come from is seen at the
// next step: its parent moved or scaled, its own size or centre, a sphere's radius.
TEST_F(PhysicsWorldTest, AStandingColliderIsMeasuredAgainWhenWhatItsBoundsComeFromChanges) {
    GameObject& probe = Box("Probe", {0, 0, 0});
    probe.GetComponent<BoxCollider>()->SetTrigger(true);
    probe.AddComponent<ContactLog>(log);
    GameObject& frame = GameObject::Create("Frame");
    GameObject& tile = GameObject::Create("Tile", &frame);
    tile.GetTransform().SetLocalPosition({5, 0, 0});
    BoxCollider& box = tile.AddComponent<BoxCollider>();
    GameObject& ball = GameObject::Create("Ball");
    ball.GetTransform().SetLocalPosition({0, 5, 0});
    SphereCollider& sphere = ball.AddComponent<SphereCollider>();
    Frames(2);
    ASSERT_TRUE(log.empty());

    Transform& frameAt = frame.GetTransform();
    const struct {
        const char* change;
        std::function<void()> apply;
        const char* raised;
    } steps[] = {
        {"parent moved",
         [&] {
             frameAt.SetLocalPosition({-5, 0, 0});
         },
         "enter Tile"},
        {"parent moved back", [&] { frameAt.SetLocalPosition({}); }, "exit Tile"},
        {"parent scaled",
         [&] {
             frameAt.SetLocalScale({0.1f, 0.1f, 0.1f});
         },
         "enter Tile"},
        {"parent scaled back",
         [&] {
             frameAt.SetLocalScale({1, 1, 1});
         },
         "exit Tile"},
        {"box grown",
         [&] {
             box.size = {12, 1, 1};
         },
         "enter Tile"},
        {"box shrunk",
         [&] {
             box.size = {1, 1, 1};
         },
         "exit Tile"},
        {"box's centre moved",
         [&] {
             box.center = {-5, 0, 0};
         },
         "enter Tile"},
        {"box's centre moved back", [&] { box.center = {}; }, "exit Tile"},
        {"ball grown", [&] { sphere.radius = 5; }, "enter Ball"},
        {"ball shrunk", [&] { sphere.radius = 0.5f; }, "exit Ball"},
    };
    for (const auto& step : steps) {
        log.clear();
        step.apply();
        PhysicsWorld::Get().UpdateTriggers();
        EXPECT_EQ(log, std::vector<std::string>{step.raised}) << step.change;
    }
}

TEST_F(PhysicsWorldTest, OverlapQueriesHonourLayerMasksAndRotatedBoxes) {
    Box("Tile", {0, 0, 0}, {1, 0.2f, 1}, 22);
    GameObject& post = Box("Post", {3, 0, 0}, {0.2f, 4, 0.2f}, 5);
    PhysicsWorld& world = PhysicsWorld::Get();
    EXPECT_EQ(world.OverlapSphere({0, 0.5f, 0}, 0.45f, PhysicsWorld::kAllLayers).size(), 1u);
    EXPECT_TRUE(world.OverlapSphere({0, 0.5f, 0}, 0.35f, PhysicsWorld::kAllLayers).empty());
    EXPECT_EQ(world.OverlapBox({0, 0, 0}, {5, 5, 5}, Quat::Identity(), 1 << 22).size(), 1u);
    EXPECT_EQ(world.OverlapBox({0, 0, 0}, {5, 5, 5}, Quat::Identity(), (1 << 22) | (1 << 5)).size(), 2u);
    // Lying down, the post reaches the tile's corner region at x = 1.
    EXPECT_TRUE(world.OverlapBox({1, 0, 0}, {0.2f, 0.2f, 0.2f}, Quat::Identity(), 1 << 5).empty());
    post.GetTransform().SetLocalRotation(Quat::AngleAxis(90, {0, 0, 1}));
    EXPECT_EQ(world.OverlapBox({1.2f, 0, 0}, {0.2f, 0.2f, 0.2f}, Quat::Identity(), 1 << 5).size(), 1u);
}

TEST_F(PhysicsWorldTest, CameraRayHitsTheNearerOfTwoBoxesOnTheMaskedLayers) {
    GameObject& eye = GameObject::Create("Eye");
    auto& camera = eye.AddComponent<Camera>();
    Box("Near", {0, 0, 5}, {1, 1, 1}, 22);
    Box("Far", {0, 0, 10}, {1, 1, 1}, 22);
    Box("Glass", {0, 0, 3}, {1, 1, 1}, 23);
    Ray ray = camera.ScreenPointToRay({640, 360});
    RaycastHit hit;
    PhysicsWorld& world = PhysicsWorld::Get();
    ASSERT_TRUE(world.Raycast(ray, 100, 1 << 22, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Near");
    EXPECT_NEAR(hit.distance + camera.nearClipPlane, 4.5f, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1, 1e-5);
    ASSERT_TRUE(world.Raycast(ray, 100, PhysicsWorld::kAllLayers, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Glass");
    EXPECT_EQ(world.RaycastAll(ray, 100, PhysicsWorld::kAllLayers).size(), 3u);
    EXPECT_FALSE(world.Raycast(ray, 3, 1 << 22, hit));  // out of reach
    // A point off to the side misses everything.
    EXPECT_FALSE(world.Raycast(camera.ScreenPointToRay({1200, 700}), 100, PhysicsWorld::kAllLayers, hit));
}

TEST_F(PhysicsWorldTest, PointerEventsReachCollidersThroughAPhysicsRaycaster) {
    GameObject& eye = GameObject::Create("Eye");
    eye.AddComponent<Camera>();
    eye.AddComponent<PhysicsRaycaster>(1 << 21);
    GameObject& crate = Box("Crate", {0, 0, 5}, {1, 1, 1}, 21);
    int clicks = 0;
    crate.AddComponent<EventTrigger>().onPointerClick.AddListener([&](PointerEventData& data) {
        ++clicks;
        EXPECT_NEAR(data.pointerCurrentRaycast.worldPosition.z, 4.5f, 1e-3);
    });
    testing::PointerDriver finger(*engine);
    EXPECT_TRUE(finger.Click("Crate"));
    crate.SetLayer(0);
    finger.ClickAt({640, 360});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tw::engine
