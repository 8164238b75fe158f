/*
 * Assembles each stage object as a tree of named parts under a new root, then hands its behaviour
 * component references to the parts it will switch or animate. Motion lives in animator
 * controllers whose samples work out a pose directly from the state's time, so they keep nothing
 * between frames. Most samples find the parts they move by child name, so a name given in a
 * builder and the one looked up in its sample must stay the same. The controllers sit in
 * function-local statics: each is made on first use and then shared by all objects of that kind.
 * Resting poses in the builders repeat the numbers the samples start from, so both must be changed
 * together.
 */
#include "world/stage/StageModels.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/MeshShapes.h"
#include "world/CollectableItem.h"
#include "world/LCBrokenTile.h"
#include "world/stage/BaseCrystalAndWater.h"
#include "world/stage/BreakFloorCube.h"
#include "world/stage/EndFlag.h"
#include "world/stage/FireTile.h"
#include "world/stage/FloorSwitchesAndDoor.h"
#include "world/stage/ModelParts.h"
#include "world/stage/RingRotate.h"
#include "world/stage/StagePalette.h"

namespace tw::world::StageModels {

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::Colour;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using Kind = engine::MeshRenderer::Shape;
namespace Palette = StagePalette;
using namespace ModelParts;

constexpr float kTau = 2 * std::numbers::pi_v<float>;
const Vec3 kUp{0, 1, 0};

// Keeps only the fraction of the time, so a looping state's count can run past 1: 2.25 gives 0.25.
// Because of the floor, a negative time also lands in 0 to 1.
float Cycle(float normalizedTime) { return normalizedTime - std::floor(normalizedTime); }
// One full sine per loop. It is 0 at both ends, so a loop closes without a jump, and so does a
// whole multiple such as Wave(3 * t).
float Wave(float normalizedTime) { return std::sin(kTau * Cycle(normalizedTime)); }

// An animator on `object` playing `controller` from its first state.
Animator& Animate(GameObject& object, const std::shared_ptr<const AnimatorController>& controller) {
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(controller);
    return animator;
}

// Both states run on the "Crystal" group that Crystal() builds and move its "Model" and "Ball"
// children. The controller holds no per-crystal data, which is why one instance can serve them
// all.
std::shared_ptr<const AnimatorController> CrystalController() {
    static const auto controller = [] {
        auto built = std::make_shared<AnimatorController>();
        // Bobs the model between 0.37 and 0.47 and turns it once every two seconds. It writes
        // position and rotation only, so the scale and the "Ball" that Crystal_Ready changes stay
        // as they were.
        AddState(*built, "Crystal_Normal", 2, true, [](GameObject& owner, float t) {
            if (engine::Transform* model = Part(owner, "Model")) {
                model->SetLocalPosition({0, 0.42f + 0.05f * Wave(t), 0});
                model->SetLocalRotation(Quat::AngleAxis(360 * Cycle(t), kUp));
            }
        });
        AddState(*built, "Crystal_Ready", 0.6f, true, [](GameObject& owner, float t) {
            // The model shrinks to 0.7 of its built scale so that it sits inside the glowing ball.
            const float ball = CollectableItem::kCrystalScale * 0.7f;
            if (engine::Transform* model = Part(owner, "Model")) {
                model->SetLocalPosition({0, 0.42f, 0});
                model->SetLocalScale({ball, ball, ball});
                model->SetLocalRotation(Quat::AngleAxis(360 * Cycle(t), kUp));
            }
            if (GameObject* glow = owner.FindChild("Ball")) {
                glow->SetActive(true);
                // The ball's size swings between 0.32 and 0.40 around the 0.36 it is built with.
                const float pulse = 0.36f + 0.04f * Wave(t);
                glow->GetTransform().SetLocalScale({pulse, pulse, pulse});
            }
        });
        return built;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> MessageController() {
    static const auto controller = [] {
        auto built = std::make_shared<AnimatorController>();
        AddState(*built, "Message_Rise", 1.2f, false, [](GameObject& owner, float t) {
            // The size is clamped but the height is not: at t = 0.5 the message is at 1.3 and half
            // size, and from t = 1 on the size stays 0 instead of turning negative and mirroring
            // the parts. The start height of 0.9 matches the group's position in AddCollectParts.
            const float size = 1 - std::min(t, 1.0f);
            SetLocalY(owner.GetTransform(), 0.9f + 0.8f * t);
            owner.GetTransform().SetLocalScale({size, size, size});
        });
        return built;
    }();
    return controller;
}

// The "+" that rises over a collected crystal, and the burst around it.
void AddCollectParts(GameObject& root, CollectableItem& item, Colour colour) {
    GameObject& message = Group(&root, "GetMessage", {0, 0.9f, 0});
    auto& messageAnimator = Animate(message, MessageController());
    // Disabled at first so that the one-shot rise isn't used up before anything is collected.
    messageAnimator.SetEnabled(false);
    GameObject& plus = Group(&message, "Plus");
    Shape(&plus, "Bar", Kind::Box, {}, {0.3f, 0.08f, 0.04f}, colour);
    Shape(&plus, "Stem", Kind::Box, {}, {0.08f, 0.3f, 0.04f}, colour);
    // The bars hang under "Plus", not directly under the animated group, so they can be hidden
    // while the object with the animator stays active. The item gets a reference to each of the
    // two.
    plus.SetActive(false);
    GameObject& burst = Group(&root, "CollectEffect", {0, 0.45f, 0});
    for (int i = 0; i < 6; ++i) {
        // Six sparks stand 60 degrees apart on a circle of radius 0.3, every odd one 0.1 higher.
        // Spark 3, for example, is at x = -0.3, y = 0.1.
        const float angle = kTau * static_cast<float>(i) / 6;
        Shape(&burst, "Spark", Kind::Sphere, {0.3f * std::cos(angle), 0.1f * (i % 2), 0.3f * std::sin(angle)},
              {0.07f, 0.07f, 0.07f}, Palette::EndPole);
    }
    burst.SetActive(false);
    item.getMessageAnimator = engine::Ref<Animator>(&messageAnimator);
    item.getMessageObject = engine::Ref<GameObject>(&plus);
    item.collectEffect = engine::Ref<GameObject>(&burst);
}

// Builds the box hidden, with its own trigger inside the hidden group. The band is 0.52 wide
// against the chest's 0.5, so it shows on all four sides, and the lid rests on the chest's top at
// 0.48.
GameObject& MagicBoxShell(GameObject& root) {
    GameObject& box = Group(&root, "magicBox");
    Shape(&box, "Chest", Kind::Box, {0, 0.24f, 0}, {0.5f, 0.48f, 0.5f}, Palette::MagicBox);
    Shape(&box, "Band", Kind::Box, {0, 0.24f, 0}, {0.52f, 0.08f, 0.52f}, Palette::MagicBoxBand);
    Shape(&box, "Lid", Kind::Box, {0, 0.52f, 0}, {0.56f, 0.08f, 0.56f}, Palette::MagicBox);
    Mesh(&box, "Knob", engine::SharedGemMesh(), {0, 0.62f, 0}, {0.12f, 0.14f, 0.12f}, Palette::MagicBoxBand);
    Trigger(box, {0, 0.4f, 0}, {0.4f, 0.8f, 0.4f});
    box.SetActive(false);
    return box;
}

std::shared_ptr<const AnimatorController> DoorController() {
    static const auto controller = [] {
        auto built = std::make_shared<AnimatorController>();
        // Lowers and flattens the panel together. Closed (0) it is centred at 0.4 and 0.8 high, so
        // it stands on the ground; half open it is at -0.025 and 0.42 high; fully open it is a
        // 0.04 sliver at -0.45, below the ground. Opening never scales it to zero.
        auto panelAt = [](GameObject& owner, float open) {
            if (engine::Transform* panel = Part(owner, "Panel")) {
                panel->SetLocalPosition({0, 0.4f - 0.85f * open, 0});
                panel->SetLocalScale({0.7f, 0.8f * (1 - 0.95f * open), 0.08f});
            }
        };
        // A fixed pose, so the state has no length and ignores the time. The lambdas copy panelAt
        // because it is a local of this initialiser and is gone by the time a sample runs.
        AddState(*built, "Door_closed", 0, false, [panelAt](GameObject& owner, float) { panelAt(owner, 0); });
        AddState(*built, "Door_open", 0.6f, false,
                 [panelAt](GameObject& owner, float t) { panelAt(owner, std::min(t, 1.0f)); });
        return built;
    }();
    return controller;
}

// Builds a new one-state looping controller on every call. Callers keep the result in a static so
// that repeated builds of a model share it.
std::shared_ptr<const AnimatorController> LoopController(const char* state, float length,
                                                         void (*sample)(GameObject&, float)) {
    auto built = std::make_shared<AnimatorController>();
    AddState(*built, state, length, true, sample);
    return built;
}

void FlickerFlames(GameObject& owner, float t) {
    // The second wave runs three times as fast, a whole number, so the flicker still closes at the
    // loop's end. The sum stays between 0.83 and 1.17, so the division below cannot come near
    // zero.
    const float flicker = 1 + 0.12f * Wave(t) + 0.05f * Wave(3 * t);
    if (engine::Transform* outer = Part(owner, "Outer")) outer->SetLocalScale({0.36f, 0.6f * flicker, 0.36f});
    // Dividing makes the inner flame shrink as the outer one grows: at t = 0.25 the flicker is
    // 1.07, giving heights of about 0.64 and 0.36.
    if (engine::Transform* inner = Part(owner, "Inner")) inner->SetLocalScale({0.2f, 0.38f / flicker, 0.2f});
}

// Played on the cloth itself (and the spark below), so a frame's sample finds no part by name.
void WaveFlag(GameObject& cloth, float t) {
    cloth.GetTransform().SetLocalRotation(Quat::AngleAxis(10 * Wave(t), kUp));
}

void PulseSpark(GameObject& spark, float t) {
    // Sizes run from 0.65 to 0.95 around the 0.8 that Obstacle() builds.
    const float size = 0.8f + 0.15f * Wave(t);
    spark.GetTransform().SetLocalScale({size, size, size});
}

void FloatBigCrystal(GameObject& owner, float t) {
    // The turn is on the whole object, so the shard circles with it, while the bob below moves the
    // gem alone, between 1.35 and 1.85.
    owner.GetTransform().SetLocalRotation(Quat::AngleAxis(360 * Cycle(t), kUp));
    if (engine::Transform* gem = Part(owner, "Gem")) SetLocalY(*gem, 1.6f + 0.25f * Wave(t));
}

// The big crystal's win: it leaps, spins three turns and swells, then comes down to where its float
// starts (turned 0, gem at 1.6), so a replayed float goes on from there unbroken.
void CelebrateBigCrystal(GameObject& owner, float t) {
    const float time = std::min(t, 1.0f);
    // Half a sine: 0 at both ends and 1 in the middle, where the gem is at 3.4 and the whole
    // crystal 1.3 times its size. Clamping the time keeps the end pose if sampling goes past 1.
    const float lift = std::sin(std::numbers::pi_v<float> * time);
    // The turn starts fast and slows to a stop: 810 degrees are done at half time and 1080 at the
    // end. The number of turns must stay whole for the crystal to finish facing as it started.
    owner.GetTransform().SetLocalRotation(Quat::AngleAxis(3 * 360 * (1 - (1 - time) * (1 - time)), kUp));
    const float size = 1 + 0.3f * lift;
    owner.GetTransform().SetLocalScale({size, size, size});
    if (engine::Transform* gem = Part(owner, "Gem")) SetLocalY(*gem, 1.6f + 1.8f * lift);
}

std::shared_ptr<const AnimatorController> BigCrystalController() {
    // Being constexpr, this can be read in the initialiser lambda below without a capture.
    constexpr float kWinSeconds = 4.5f;  // within the wait before the result panel
    static const auto controller = [] {
        auto built = std::make_shared<AnimatorController>();
        AddState(*built, "BigCrystal_Animation", 6, true, FloatBigCrystal);
        // One win state a level's base, as the result asks for them.
        AddState(*built, "BigCrystal_WInGame", kWinSeconds, false, CelebrateBigCrystal);
        AddState(*built, "BigCrystal_WInGame2", kWinSeconds, false, CelebrateBigCrystal);
        built->defaultState = "BigCrystal_Animation";
        return built;
    }();
    return controller;
}

void RippleWater(GameObject& owner, float t) {
    engine::Transform& water = owner.GetTransform();
    const float ripple = 1 + 0.02f * Wave(t);
    // Only the width and depth ripple, by up to 2 percent; the height is read back and kept. The
    // 13 repeats the water's built size in Base.
    water.SetLocalScale({13 * ripple, water.LocalScale().y, 13 * ripple});
}

// The base of one level: ground with its solid top at y = -1, its underside, a lake under the
// tiles, rocks on the rim and the big crystal, whose animations BaseCrystalAndWater replays.
struct BaseLook {
    const char* name;
    Colour rock, rockDark, water, crystal;
    bool rounded;  // the second level's is a small planet
};

GameObject& Base(const BaseLook& look) {
    GameObject& root = Group(nullptr, look.name);
    if (look.rounded) {
        // The sphere's centre at -1.9 plus half its height of 1.8 puts its highest point at -1,
        // level with the flat base's disc.
        Shape(&root, "Ground", Kind::Sphere, {0, -1.9f, 0}, {18, 1.8f, 18}, look.rock);
    } else {
        Shape(&root, "Ground", Kind::Cylinder, {0, -1.25f, 0}, {18, 0.5f, 18}, look.rock);
        // Half a turn about x points the cone's tip down. It is centred at -4 and 5 high, so its
        // wide end meets the disc's bottom at -1.5.
        Mesh(&root, "Underside", engine::SharedConeMesh(), {0, -4, 0}, {17, 5, 17}, look.rockDark,
             Quat::AngleAxis(180, {1, 0, 0}));
    }
    GameObject& floor = Group(&root, "Floor", {0, -1.1f, 0});
    // The box is 0.2 thick around -1.1, so its top is at -1 for either look. On the rounded base
    // this flat box, not the curved ground, is what the builder makes solid.
    floor.AddComponent<engine::BoxCollider>(Vec3{}, Vec3{18, 0.2f, 18});
    // The sheet reaches from -0.99 to -0.95, just clear of the ground's top so that it isn't
    // buried in it.
    GameObject& water = Shape(&root, "Water", Kind::Cylinder, {0, -0.97f, 0}, {13, 0.04f, 13}, look.water);
    for (int i = 0; i < 8; ++i) {
        // Eight rocks 45 degrees apart, the first at 13.5 degrees because of the 0.3 offset. Their
        // radius of 7.5 lies between the water's edge at 6.5 and the ground's at 9, and the sizes
        // repeat as 0.8, 1.1, 1.4.
        const float angle = kTau * (static_cast<float>(i) + 0.3f) / 8;
        const float size = 0.8f + 0.3f * static_cast<float>(i % 3);
        Shape(&root, "Rock", Kind::Sphere, {7.5f * std::cos(angle), -1, 7.5f * std::sin(angle)},
              {size, size * 0.6f, size}, look.rockDark);
    }
    GameObject& big = Group(&root, "BigCrystal", {7, -1, 6.5f});
    // The height of 1.6 is also the middle of FloatBigCrystal's bob and both ends of
    // CelebrateBigCrystal's leap; changing it here alone would make the gem jump at the first
    // sample.
    Mesh(&big, "Gem", engine::SharedGemMesh(), {0, 1.6f, 0}, {1.2f, 2.6f, 1.2f}, look.crystal);
    Mesh(&big, "Shard", engine::SharedGemMesh(), {0.8f, 0.6f, 0.2f}, {0.5f, 1.1f, 0.5f}, look.crystal);
    auto& base = root.AddComponent<BaseCrystalAndWater>();
    // One ripple controller serves both bases, since the water has the same size in each and only
    // its colour differs.
    static const auto waterController = LoopController("ResetPlanet", 3, RippleWater);
    base.crystalAnimator = engine::Ref<Animator>(&Animate(big, BigCrystalController()));
    base.waterAnimator = engine::Ref<Animator>(&Animate(water, waterController));
    return root;
}

}  // namespace

GameObject& NormalTile() {
    GameObject& root = Group(nullptr, "NormalTile");
    // The slab ends at -0.12, exactly where the narrower body begins, leaving a small lip around
    // the top.
    Shape(&root, "Top", Kind::Box, {0, -0.06f, 0}, {0.96f, 0.12f, 0.96f}, Palette::TileTop);
    // The body reaches down one level, so raised tiles stand as steps over the lower ones.
    Shape(&root, "Body", Kind::Box, {0, -0.55f, 0}, {0.88f, 0.86f, 0.88f}, Palette::TileBody);
    return root;
}

GameObject& BrokenTile() {
    GameObject& root = Group(nullptr, "BrokenTile");
    GameObject& tile = Group(&root, "Tile");
    auto& broken = tile.AddComponent<LCBrokenTile>();
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of the index picks the side in x and bit 1 the side in z, so piece 1 is at +x, -z.
        // Pieces of 0.46 centred 0.245 out leave a gap of 0.03 between neighbours.
        const Vec3 at{i % 2 == 0 ? -0.245f : 0.245f, -0.24f, i < 2 ? -0.245f : 0.245f};
        GameObject& piece = Shape(&tile, "Piece" + std::to_string(i), Kind::Box, at, {0.46f, 0.46f, 0.46f},
                                  Palette::BrokenTile);
        piece.AddComponent<engine::BoxCollider>();
        piece.AddComponent<BreakFloorCube>();
        // The tile's behaviour receives its pieces here, in index order; each also has its own
        // collider and BreakFloorCube.
        broken.dangerFloors.emplace_back(&piece);
    }
    return root;
}

GameObject& EndObject() {
    GameObject& root = Group(nullptr, "EndObject");
    Shape(&root, "Platform", Kind::Cylinder, {0, -0.2f, 0}, {0.95f, 0.4f, 0.95f}, Palette::EndPlatform);
    Shape(&root, "Pole", Kind::Cylinder, {0.28f, 0.45f, 0.28f}, {0.05f, 0.9f, 0.05f}, Palette::EndPole);
    // The group sits on the pole and the cloth is shifted by half its width, so the cloth starts
    // at the pole. When EndCelebration scales the group, the flag grows outwards from there.
    GameObject& flag = Group(&root, "Flag", {0.28f, 0.75f, 0.28f});
    GameObject& cloth =
        Shape(&flag, "Cloth", Kind::Box, {0.2f, 0, 0}, {0.4f, 0.26f, 0.03f}, Palette::EndFlagCloth);
    flag.AddComponent<EndFlag>().flagCloth = engine::Ref<GameObject>(&cloth);
    static const auto flagController = LoopController("Flag_Wave", 1.5f, WaveFlag);
    Animate(cloth, flagController);
    GameObject& ring = Group(&root, "Ring", {0, 0.02f, 0});
    // The spin is on the group, so the band and its studs turn as one. EndCelebration finds this
    // group by the name "Ring" and changes the speed on this component.
    ring.AddComponent<RingRotate>();
    Mesh(&ring, "Band", engine::SharedTorusMesh(), {}, {1.15f, 1.15f, 1.15f}, Palette::EndRing);
    for (int i = 0; i < 4; ++i) {
        const float angle = kTau * static_cast<float>(i) / 4;
        Mesh(&ring, "Stud", engine::SharedGemMesh(),
             {0.53f * std::cos(angle), 0.05f, 0.53f * std::sin(angle)}, {0.12f, 0.16f, 0.12f},
             Palette::EndFlagCloth);
    }
    Trigger(Group(&root, "endPoint"), {0, 0.4f, 0}, {0.5f, 0.8f, 0.5f});
    return root;
}

std::shared_ptr<const AnimatorController> EndCelebration() {
    constexpr float kSeconds = 4.5f;    // within the wait before the result panel
    constexpr float kSpinSpeed = -360;  // degrees a second while celebrating
    constexpr float kBounces = 4;       // hops of the ring
    static const auto controller = [] {
        auto built = std::make_shared<AnimatorController>();
        // An empty sample: idling poses nothing and leaves the rings to their own steady turn.
        AddState(*built, "Idle", 0, false, {});
        AddState(*built, "ClearPlanet_1", kSeconds, false, [](GameObject& owner, float t) {
            const float time = std::min(t, 1.0f);
            const float fade = 1 - time;  // the hops and the swell die away
            // The absolute sine gives four hops over the state, each lower than the last. The
            // first peaks near time 0.125, where the hop is about 0.875 and the ring about 0.31
            // above its resting 0.02.
            const float hop = std::abs(std::sin(kBounces * std::numbers::pi_v<float> * time)) * fade;
            // The doubled, clamped time finishes the swell by the halfway point. At time 0.25 the
            // sine is 1 and the fade 0.75, so the flag is 1.45 times its size; from 0.5 on it is
            // back at 1.
            const float swell =
                1 + 0.6f * std::sin(std::numbers::pi_v<float> * std::min(time * 2, 1.0f)) * fade;
            // The animator sits on the shared parent, so one state drives every end object below
            // it. Children without a "Ring" or "Flag", such as plain tiles, are passed over.
            for (GameObject* end : owner.Children()) {
                if (GameObject* ring = end->FindChild("Ring")) {
                    ring->GetTransform().SetLocalPosition({0, 0.02f + 0.35f * hop, 0});
                    // The speed is set on every sample, and one at time 1 or later puts back the
                    // class default, read from a temporary RingRotate so that the value lives in
                    // one place.
                    if (auto* turning = ring->GetComponent<RingRotate>())
                        turning->rotateSpeed = time < 1 ? kSpinSpeed : RingRotate{}.rotateSpeed;
                }
                if (engine::Transform* flag = Part(*end, "Flag")) flag->SetLocalScale({swell, swell, swell});
            }
        });
        built->defaultState = "Idle";
        return built;
    }();
    return controller;
}

GameObject& Crystal(GameMapGeneralInfo::CollectableType type) {
    const bool good = type == GameMapGeneralInfo::CollectableType::GoodCrystal;
    const Colour colour = good ? Palette::GoodCrystal : Palette::BadCrystal;
    GameObject& root = Group(nullptr, good ? "GoodCrystal" : "BadCrystal");
    auto& item = root.AddComponent<CollectableItem>(type);
    GameObject& crystal = Group(&root, "Crystal");
    // "Model" and "Ball" are the names CrystalController's samples look up under "Crystal", the
    // object that carries the animator.
    GameObject& model = Group(&crystal, "Model", {0, 0.42f, 0});
    const float scale = CollectableItem::kCrystalScale;
    model.GetTransform().SetLocalScale({scale, scale, scale});
    Mesh(&model, "Gem", engine::SharedGemMesh(), {}, {0.12f, 0.19f, 0.12f}, colour);
    // The ball is the crystal's colour at 0.35 alpha, so the model inside shows through. It stays
    // hidden until something activates it, as Crystal_Ready does.
    GameObject& ball = Shape(&crystal, "Ball", Kind::Sphere, {0, 0.42f, 0}, {0.36f, 0.36f, 0.36f},
                             {colour.r, colour.g, colour.b, 0.35f});
    ball.SetActive(false);
    item.crystal = engine::Ref<GameObject>(&crystal);
    item.crystalObject = engine::Ref<GameObject>(&model);
    item.ballEffect = engine::Ref<GameObject>(&ball);
    item.crystalAnimator = engine::Ref<Animator>(&Animate(crystal, CrystalController()));
    // The volume's name tells the two types apart. It is on a child of the root, beside "Crystal"
    // and not under it, so hiding the crystal doesn't switch the volume off as well.
    Trigger(Group(&root, good ? "collectable" : "badCrystal"), {0, 0.4f, 0}, {0.4f, 0.8f, 0.4f});
    item.crystalBox = engine::Ref<GameObject>(&MagicBoxShell(root));
    AddCollectParts(root, item, colour);
    return root;
}

GameObject& SwitchAndDoor(int index) {
    const std::size_t markers = std::size(Palette::SwitchMarkers);
    // Negative indices use the first marker and large ones wrap round: with four markers, index 5
    // wears marker 1. The object's name keeps the index as given.
    const Colour marker = Palette::SwitchMarkers[static_cast<std::size_t>(std::max(index, 0)) % markers];
    GameObject& root = Group(nullptr, "SwitchAndDoor" + std::to_string(index));
    auto& pair = root.AddComponent<FloorSwitchesAndDoor>();
    GameObject& plate = Group(&root, "FloorSwitch");
    Shape(&plate, "Plate", Kind::Cylinder, {0, 0.03f, 0}, {0.62f, 0.06f, 0.62f}, Palette::FloorSwitch);
    Shape(&plate, "Button", Kind::Cylinder, {0, 0.08f, 0}, {0.26f, 0.06f, 0.26f}, marker);
    Trigger(plate, {0, 0.4f, 0}, {0.4f, 0.8f, 0.4f});
    GameObject& door = Group(&root, "Door");
    Shape(&door, "FrameLeft", Kind::Box, {-0.42f, 0.45f, 0}, {0.1f, 0.9f, 0.14f}, Palette::DoorFrame);
    Shape(&door, "FrameRight", Kind::Box, {0.42f, 0.45f, 0}, {0.1f, 0.9f, 0.14f}, Palette::DoorFrame);
    Shape(&door, "FrameTop", Kind::Box, {0, 0.92f, 0}, {0.94f, 0.1f, 0.14f}, Palette::DoorFrame);
    Shape(&door, "Light", Kind::Sphere, {0, 1.02f, 0}, {0.14f, 0.14f, 0.14f}, marker);
    Shape(&door, "Panel", Kind::Box, {0, 0.4f, 0}, {0.7f, 0.8f, 0.08f}, Palette::DoorPanel);
    auto& doorAnimator = Animate(door, DoorController());
    // The panel is already built in the closed pose, so the door looks right without its animator
    // running.
    doorAnimator.SetEnabled(false);
    pair.plate = engine::Ref<GameObject>(&plate);
    pair.door = engine::Ref<GameObject>(&door);
    pair.doorAnimator = engine::Ref<Animator>(&doorAnimator);
    return root;
}

GameObject& Obstacle() {
    GameObject& root = Group(nullptr, "Obstacle");
    // The parts overlap so that no gap shows: the foot ends at -1.8, the pole runs from -1.9 to
    // -0.3, and the spark, even at its smallest, reaches down past the pole's top.
    Shape(&root, "Foot", Kind::Cylinder, {0, -2, 0}, {1.2f, 0.4f, 1.2f}, Palette::ObstacleMetal);
    Shape(&root, "Pole", Kind::Cylinder, {0, -1.1f, 0}, {0.3f, 1.6f, 0.3f}, Palette::ObstacleMetal);
    GameObject& spark =
        Shape(&root, "Spark", Kind::Sphere, {0, -0.2f, 0}, {0.8f, 0.8f, 0.8f}, Palette::ObstacleSpark);
    static const auto sparkController = LoopController("Obstacle_Spark", 0.4f, PulseSpark);
    Animate(spark, sparkController);
    return root;
}

GameObject& Fire() {
    GameObject& root = Group(nullptr, "FireTile");
    for (int i = 0; i < 5; ++i) {
        const float angle = kTau * static_cast<float>(i) / 5;
        Shape(&root, "Stone", Kind::Sphere, {0.24f * std::cos(angle), 0.04f, 0.24f * std::sin(angle)},
              {0.14f, 0.09f, 0.14f}, Palette::FireStones);
    }
    // FlickerFlames looks up "Outer" and "Inner" under this group. The stones stay outside it, so
    // hiding the flames through FireTile's reference leaves the ring of stones in place.
    GameObject& flames = Group(&root, "Flames");
    Mesh(&flames, "Outer", engine::SharedConeMesh(), {0, 0.3f, 0}, {0.36f, 0.6f, 0.36f}, Palette::FireOuter);
    Mesh(&flames, "Inner", engine::SharedConeMesh(), {0, 0.22f, 0}, {0.2f, 0.38f, 0.2f}, Palette::FireInner);
    static const auto flameController = LoopController("Fire_Burn", 0.5f, FlickerFlames);
    Animate(flames, flameController);
    root.AddComponent<FireTile>().fireObject = engine::Ref<GameObject>(&flames);
    // The root is called "FireTile" and only this child "Fire", so the name belongs to the trigger
    // volume alone.
    Trigger(Group(&root, "Fire"), {0, 0.4f, 0}, {0.4f, 0.8f, 0.4f});
    return root;
}

GameObject& StageOneBase() {
    return Base({"StageOneBase", Palette::BaseOneRock, Palette::BaseOneRockDark, Palette::BaseOneWater,
                 Palette::BaseOneCrystal, false});
}

GameObject& StageTwoBase() {
    // The final true selects the rounded ground, which has no cone underside, so the dark rock
    // colour appears only on the rim rocks here.
    return Base({"StageTwoBase", Palette::BaseTwoRock, Palette::BaseTwoRockDark, Palette::BaseTwoWater,
                 Palette::BaseTwoCrystal, true});
}

engine::RenderSettings::Sky SkyOne() {
    return {Palette::SkyOneZenith, Palette::SkyOneHorizon, Palette::SkyOneNadir, Palette::Ambient, 0.6f};
}

engine::RenderSettings::Sky SkyTwo() {
    // Takes its own violet-tinted ambient, where SkyOne uses the palette's shared grey.
    return {Palette::SkyTwoZenith, Palette::SkyTwoHorizon, Palette::SkyTwoNadir, Palette::SkyTwoAmbient, 1};
}

}  // namespace tw::world::StageModels
