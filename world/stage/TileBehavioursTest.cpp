/*
 * Checks how the moving and changing parts of a stage behave over time: breaking tiles, doors,
 * fire, the ring, the base and the crystals. Most tests take a live component from one built map,
 * call it or the stage as the game would, run a counted number of frames and read the state left
 * behind. A frame lasts 1/30 s, so 30 frames make a second, and the frame that the map load runs
 * already counts for timers. The fake game's run flag and the captured console are shared between
 * the fixture and the stage's own code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "world/CollectableItem.h"
#include "world/LCBrokenTile.h"
#include "world/stage/BaseCrystalAndWater.h"
#include "world/stage/BreakFloorCube.h"
#include "world/stage/FireTile.h"
#include "world/stage/FloorSwitchesAndDoor.h"
#include "world/stage/ModelParts.h"
#include "world/stage/RingRotate.h"
#include "world/stage/StageModels.h"
#include "world/testing/StageSceneFixture.h"

namespace tw::world {
namespace {

using engine::GameObject;
using Walkable = GameMapManagerBase::WalkableStatus;

// The test framework makes a new fixture for each test, so each one gets a newly built map and may
// break tiles or destroy the game without disturbing the others.
class TileBehavioursTest : public testing::StageSceneFixture {
protected:
    TileBehavioursTest() { LoadMap("stages/stage_every_tile.json"); }

    // The cell must hold a broken tile: neither the object nor the component is checked for null.
    // The component may sit on a child of the tile's root.
    LCBrokenTile& BrokenTileAt(const Position& cell) {
        return *ObjectAt(Stage().mapTilesParent, cell)->GetComponentInChildren<LCBrokenTile>();
    }
    // Counts the whole message, not a part of it, over everything captured so far. A caller
    // therefore compares running totals, such as 0 and then 1.
    static int Breaks(const engine::ConsoleCapture& console) {
        int breaks = 0;
        for (const auto& entry : console.Entries()) breaks += entry.message == "break floor" ? 1 : 0;
        return breaks;
    }
};

// Leaving a broken tile while no program runs must not use the tile up: it breaks on the first
// leave of the run.
// A sample's part is the child a find by that name gives: the first namesake still staying, and
// never a grandchild.
TEST_F(TileBehavioursTest, ASamplesPartIsTheChildAFindByItsNameGives) {
    struct Case {
        const char* what;
        const char* name;
    };
    const Case cases[] = {{"the first of two namesakes", "Gem"},
                          {"a namesake after one going away", "Leaving"},
                          {"only a grandchild of that name", "Deep"},
                          {"none of that name", "Missing"}};
    GameObject& model = GameObject::Create("Model");
    GameObject::Create("Gem", &model);
    GameObject::Create("Gem", &model);
    // No frame runs after this Destroy, so the lookup meets an object that is still on its way
    // out, followed by a living one of the same name.
    GameObject::Create("Leaving", &model).Destroy();
    GameObject::Create("Leaving", &model);
    GameObject::Create("Deep", &GameObject::Create("Holder", &model));
    for (const Case& c : cases) {
        GameObject* found = model.FindChild(c.name);
        // When the find gives nothing, the part must be null as well, so both sides are compared
        // as pointers to a transform.
        EXPECT_EQ(ModelParts::Part(model, c.name), found != nullptr ? &found->GetTransform() : nullptr)
            << c.what;
    }
}

TEST_F(TileBehavioursTest, ABrokenTileBreaksOnlyWhenLeftDuringARun) {
    LCBrokenTile& tile = BrokenTileAt({0, 1, 0});
    // The fake game starts with this flag on, so it has to be cleared before the first leave.
    game->isRunningInControlPlayersCommands = false;
    Stage().PostLeavingActionFromTile({0, 1, 0});
    EXPECT_FALSE(tile.IsBroken());
    EXPECT_EQ(Stage().CheckIsPositionWalkable({0, 1, 0}), Walkable::Walkable);
    EXPECT_EQ(Breaks(console), 0);

    game->isRunningInControlPlayersCommands = true;
    Stage().PostLeavingActionFromTile({0, 1, 0});
    // The second leave finds the tile already broken. It must not break it again, which the single
    // console message below proves.
    Stage().PostLeavingActionFromTile({0, 1, 0});
    EXPECT_TRUE(tile.IsBroken());
    EXPECT_EQ(Stage().CheckIsPositionWalkable({0, 1, 0}), Walkable::NonWalkable);
    EXPECT_EQ(Breaks(console), 1);

    // Without a game at all nothing breaks either.
    game->Owner().Destroy();
    // The frame lets the destruction finish, so the stage no longer finds a game. From here on
    // `game` points to nothing and must not be used. Another broken tile is left next, as the
    // first is already used up.
    Frames(1);
    Stage().PostLeavingActionFromTile({5, 2, 1});
    EXPECT_FALSE(BrokenTileAt({5, 2, 1}).IsBroken());
}

TEST_F(TileBehavioursTest, BrokenPiecesFallLastToFirstAndAreGoneThreeSecondsLater) {
    LCBrokenTile& tile = BrokenTileAt({0, 1, 0});
    // The test stops here on a wrong count, since piece 0 is read by index just below.
    ASSERT_EQ(tile.dangerFloors.size(), 4u);
    const float restY = tile.dangerFloors[0]->GetTransform().Position().y;
    // Called directly, so the check for a running program is not part of this test. The last piece
    // is let go within this call, before any frame runs.
    tile.BreakFloor(Stage(), game);
    // A piece counts as falling once it is no longer kinematic. Each piece is dereferenced, so
    // this may be called only while all of them still exist.
    auto falling = [&tile] {
        std::vector<bool> flags;
        for (const auto& piece : tile.dangerFloors)
            flags.push_back(!piece->GetComponent<BreakFloorCube>()->IsKinematic());
        return flags;
    };
    // One piece a frame (0.02 s apart is less than a frame), the last first.
    EXPECT_EQ(falling(), (std::vector<bool>{false, false, false, true}));
    Frames(1);
    EXPECT_EQ(falling(), (std::vector<bool>{false, false, true, true}));
    Frames(2);
    EXPECT_EQ(falling(), (std::vector<bool>{true, true, true, true}));
    Frames(10);
    // Piece 0 is the last to be let go, so it has had the least time to fall.
    EXPECT_LT(tile.dangerFloors[0]->GetTransform().Position().y, restY - 0.1f) << "the pieces drop";
    // They reach the base's ground within the three seconds and hide soon after touching it.
    Frames(60);
    for (const auto& piece : tile.dangerFloors) {
        EXPECT_TRUE(piece->GetComponent<BreakFloorCube>()->HasTouched());
        EXPECT_FALSE(piece->ActiveSelf());
    }
    // That makes 1 + 2 + 10 + 60 + 30 = 103 frames. The last piece was falling by frame 3, so at
    // least 100 frames have passed since, more than the 90 of three seconds. The check before this
    // came after 73 frames, too early for removal.
    Frames(30);  // 3 s after the last piece started
    for (const auto& piece : tile.dangerFloors) EXPECT_FALSE(piece) << "destroyed";
}

TEST_F(TileBehavioursTest, AFallingPieceHidesATenthOfASecondAfterItFirstTouches) {
    GameObject& floor = GameObject::Create("Floor");
    floor.GetTransform().SetLocalPosition({0, -1, 0});
    floor.AddComponent<engine::BoxCollider>(engine::Vec3{}, engine::Vec3{4, 0.2f, 4});
    GameObject& piece = GameObject::Create("Piece");
    piece.AddComponent<engine::BoxCollider>(engine::Vec3{}, engine::Vec3{0.4f, 0.4f, 0.4f});
    auto& cube = piece.AddComponent<BreakFloorCube>();
    Frames(5);
    EXPECT_EQ(piece.GetTransform().LocalPosition().y, 0) << "held while kinematic";
    cube.SetKinematic(false);
    int frames = 0;
    // Stepping one frame at a time finds the very frame of the touch, from which the delay is
    // counted. The limit of 60 keeps a piece that never lands from hanging the test; the assert
    // then reports it.
    while (!cube.HasTouched() && frames < 60) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(cube.HasTouched());
    // Two frames are 0.067 s, still short of the tenth of a second; the third reaches it.
    Frames(2);
    EXPECT_TRUE(piece.ActiveSelf());
    Frames(1);  // 0.1 s at 1/30 s a frame
    EXPECT_FALSE(piece.ActiveSelf());
}

TEST_F(TileBehavioursTest, ASwitchOpensItsDoorAndTheDoorCellBecomesFloor) {
    auto& pair = *Stage().switchAndDoorParent->Children()[0]->GetComponent<FloorSwitchesAndDoor>();
    EXPECT_FALSE(pair.doorAnimator->Enabled()) << "shut until its switch is hit";
    pair.SwitchHit();
    EXPECT_TRUE(pair.doorAnimator->Enabled());
    EXPECT_TRUE(pair.doorAnimator->IsInState("Door_open"));
    // No frame has run since the hit, so the door's cell must turn walkable at once and not wait
    // for the panel to sink.
    EXPECT_EQ(Stage().CheckIsPositionWalkable({2, 2, 0}), Walkable::Walkable);
    Frames(30);
    const float sunk = pair.door->FindChild("Panel")->GetTransform().LocalPosition().y;
    EXPECT_LT(sunk, 0) << "the panel sank into the tile";
    pair.SwitchHit();  // again: harmless, the door stays open
    EXPECT_EQ(Stage().CheckIsPositionWalkable({2, 2, 0}), Walkable::Walkable);
    // The raw-position form places nothing.
    pair.InitObjectPosition(engine::Vec3{9, 9, 9}, engine::Vec3{8, 8, 8});
    // The plate is still on its switch's cell, (2,1,0), and not at the raw position just given.
    EXPECT_EQ(pair.plate->GetTransform().LocalPosition(), Stage().ConvertToGameBaseCoor({2, 1, 0}));
}

TEST_F(TileBehavioursTest, FireFlipsOneSecondAfterItStartsAndEveryTwoAfterThat) {
    auto& fire = *ObjectAt(Stage().fireParent, {5, 1, 0})->GetComponent<FireTile>();
    // It started in the frame after the build; its first flip comes 30 frames on.
    Frames(29);
    EXPECT_TRUE(fire.IsFireOn());
    Frames(1);
    EXPECT_FALSE(fire.IsFireOn());
    EXPECT_FALSE(fire.fireObject->ActiveSelf());
    // The fire went out at frame 30. These 59 frames stop one short of two seconds, and the next
    // one lights it again at frame 90.
    Frames(59);
    EXPECT_FALSE(fire.IsFireOn());
    Frames(1);
    EXPECT_TRUE(fire.IsFireOn());
    EXPECT_TRUE(fire.fireObject->ActiveSelf());
}

TEST_F(TileBehavioursTest, TheRingTurnsAtItsSpeedAndTheBaseCrystalReplays) {
    auto& ring = *ObjectAt(Stage().mapTilesParent, {3, 3, 0})->FindChild("Ring")->GetComponent<RingRotate>();
    // Starting from no rotation makes the angle read below the turn of this one second alone: -15
    // degrees, or half a degree back in each of 30 frames.
    ring.GetTransform().SetLocalRotation(engine::Quat::Identity());
    Frames(30);
    const engine::Vec3 forward = ring.GetTransform().LocalRotation() * engine::Vec3{0, 0, 1};
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * 180 / 3.14159265f, -15, 0.01) << "degrees after 1 s";

    auto& base = *Stage().baseCrystal2.Get();
    // Twenty frames move the animations on from their start, so a time of 0 after the reset shows
    // a replay and not a state that had never advanced.
    Frames(20);
    base.ResetCrystalAnimation();
    EXPECT_TRUE(base.crystalAnimator->IsInState("BigCrystal_Animation"));
    EXPECT_FLOAT_EQ(base.crystalAnimator->CurrentState().normalizedTime, 0);
    EXPECT_TRUE(base.waterAnimator->IsInState("ResetPlanet"));
    EXPECT_FLOAT_EQ(base.waterAnimator->CurrentState().normalizedTime, 0);
}

// Each frame turns the ring by its speed times that frame's time, to the bits of a fresh turn, as
// the speed starts at rest, changes (a win spins it faster), stops, turns -0 and comes back.
TEST_F(TileBehavioursTest, TheRingTurnsEachFrameByItsSpeedThen) {
    auto& ring = *ObjectAt(Stage().mapTilesParent, {3, 3, 0})->FindChild("Ring")->GetComponent<RingRotate>();
    ring.GetTransform().SetLocalRotation(engine::Quat::AngleAxis(10, {0, 1, 0}));
    // The repeated values give frames where the speed is unchanged from the frame before, next to
    // frames where it has just changed.
    const float speeds[] = {0, -15, -15, -400, -400, 0, -0.0f, -15, 7.5f};
    for (const float speed : speeds) {
        ring.rotateSpeed = speed;
        const engine::Quat before = ring.GetTransform().LocalRotation();
        Frames(1);
        // Read after the frame has run, so this is the time that frame used. At -15 and 1/30 s the
        // turn is -0.5 degrees. The float arithmetic and the order of the product must match the
        // ring's own for the bits to agree.
        const auto turn = speed * static_cast<float>(engine::Engine::Current().GetTime().DeltaTime());
        const engine::Quat meant = before * engine::Quat::AngleAxis(turn, {0, 1, 0});
        const engine::Quat is = ring.GetTransform().LocalRotation();
        // Comparing bytes also tells 0 from -0, which an ordinary comparison treats as equal.
        EXPECT_EQ(std::memcmp(&is, &meant, sizeof is), 0) << speed;
    }
}

TEST_F(TileBehavioursTest, ACollectedCrystalsMessageOutlivesItAndFacesTheCamera) {
    CollectableItem& item = *Stage().GetCollectableItem({1, 0, 0});
    // The message is taken before the crystal is collected, because collecting moves it out of the
    // item. This pointer is then used after the item is gone.
    GameObject* message = &item.getMessageAnimator->Owner();
    const engine::Vec3 where = message->GetTransform().Position();
    item.CollectCrystal(true);
    EXPECT_TRUE(item.collectEffect->ActiveSelf());
    EXPECT_TRUE(item.getMessageObject->ActiveSelf());
    EXPECT_TRUE(item.getMessageAnimator->Enabled());
    EXPECT_EQ(message->Parent(), Stage().collectableParent.Get()) << "moved to the item's parent";
    const engine::Vec3 kept = message->GetTransform().Position();
    EXPECT_NEAR(kept.x, where.x, 1e-5);
    EXPECT_NEAR(kept.y, where.y, 1e-5);
    EXPECT_NEAR(kept.z, where.z, 1e-5);
    // It looked at a point high over the camera and turned half round: it faces away from there.
    const engine::Vec3 eye = scene.camera->GetTransform().Position();
    // The target has the camera's x and z but lies 20 above the message's own height, so the
    // camera's height plays no part.
    const engine::Vec3 toTarget = (engine::Vec3{eye.x, kept.y + 20, eye.z} - kept).Normalized();
    const engine::Vec3 facing = message->GetTransform().Rotation() * engine::Vec3{0, 0, 1};
    EXPECT_NEAR(facing.x, -toTarget.x, 1e-4);
    EXPECT_NEAR(facing.y, -toTarget.y, 1e-4);
    EXPECT_NEAR(facing.z, -toTarget.z, 1e-4);

    // The `item` reference must not be used after this. The frame that follows lets the removal
    // finish, so a message still tied to the item would be gone by the check.
    Stage().DestroyCollectable({1, 0, 0});
    Frames(1);
    ASSERT_TRUE(engine::Ref<GameObject>(message)) << "the message plays on";
    EXPECT_FALSE(Stage().GetCollectableItem({1, 0, 0}));
}

TEST_F(TileBehavioursTest, ACrystalTurnsBackFromItsReadyBall) {
    CollectableItem& item = *Stage().GetCollectableItem({3, 1, 0});
    // Jumps straight to the start of the ready state instead of waiting for the crystal to reach
    // it. Three frames are enough for the ball to show and the crystal to begin shrinking.
    item.crystalAnimator->Play("Crystal_Ready", 0);
    Frames(3);
    EXPECT_TRUE(item.ballEffect->ActiveSelf());
    EXPECT_LT(item.crystalObject->GetTransform().LocalScale().x, CollectableItem::kCrystalScale);
    // Switched off first, so that the check further down proves the change back to a crystal turns
    // the animator on again.
    item.crystalAnimator->SetEnabled(false);
    item.ChangeBallToCrystal();
    EXPECT_FALSE(item.ballEffect->ActiveSelf());
    EXPECT_EQ(item.crystalObject->GetTransform().LocalScale(), (engine::Vec3{3, 3, 3}));
    EXPECT_TRUE(item.crystalAnimator->Enabled());
    EXPECT_TRUE(item.crystalAnimator->IsInState("Crystal_Normal"));
}

}  // namespace
}  // namespace tw::world
