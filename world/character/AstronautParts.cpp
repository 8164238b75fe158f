/*
 * Works out a body pose from a motion and a time, writes it to a figure's transforms, and builds
 * the suit and head those poses move. A caller can go in two steps, PoseAt then ApplyPose, or take
 * one function from SamplerFor that does both for a fixed motion; either way PoseOf and Apply do
 * the work, so the results agree. Suit and limb posing are tied together by the names in kLimbs:
 * the builder creates joints with those names and Apply finds them again, through the LimbJoints
 * component where the owner has one. Poses are absolute, so nothing carries over from one sample
 * to the next.
 */
#include "world/character/AstronautParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/render/MeshShapes.h"
#include "world/character/AstronautController.h"
#include "world/character/MaterialSlots.h"
#include "world/stage/ModelParts.h"
#include "world/stage/StagePalette.h"

namespace tw::world::AstronautParts {

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using Kind = engine::MeshRenderer::Shape;
namespace Palette = StagePalette;
using namespace ModelParts;

constexpr float kPi = std::numbers::pi_v<float>;

float Cycle(float t) { return t - std::floor(t); }
// One full sine per whole t: 0 at the start, 1 at 0.25, about 0 at 0.5 and -1 at 0.75. Start and
// end meet, so a loop shows no jump.
float Swing(float t) { return std::sin(2 * kPi * Cycle(t)); }
// The clamp holds the value at rest outside the range, so a one-off motion sampled past its end
// does not swing the other way.
float Arch(float t) { return std::sin(kPi * std::clamp(t, 0.0f, 1.0f)); }  // 0, up to 1, back to 0

// Quat::AngleAxis(degrees, {1, 0, 0}), bit for bit, without normalising the axis, which is already of
// unit length. Most poses hold some joints at rest: a zero half angle is its own sine, and a zero
// times it is that zero again, so those take no sine at all.
[[gnu::always_inline]] inline Quat AboutSide(float degrees) {
    // Returning `degrees` instead of a literal 0 keeps the sign of a negative zero, which also
    // compares equal to 0 and must come out as the full calculation would give it.
    if (degrees == 0) return {degrees, degrees, degrees, 1};
    const float half = degrees * 0.5f * 3.14159265358979f / 180.0f;
    const float s = std::sin(half);
    // The products with 0 look idle but carry the sine's sign into the zeros, as the bit-for-bit
    // promise needs. For 90 degrees the half angle is about 0.785 and both x and w come to about
    // 0.707.
    return {s, 0 * s, 0 * s, std::cos(half)};
}

// PoseAt's body, kept in its callers' line: a sampler made for one motion folds the switch away.
[[gnu::always_inline]] inline Pose PoseOf(Motion type, float t) {
    // Starts from the all-zero rest pose, so each case sets just the joints its motion moves and
    // the others return to rest.
    Pose pose;
    switch (type) {
        case Motion::Idle:
            pose.bob = 0.01f * Swing(t);
            pose.armLeft = 4 * Swing(t);
            pose.armRight = -4 * Swing(t);
            break;
        case Motion::Walk:
            // The absolute value lifts the body twice per cycle, once for each step, while the
            // legs swing once. At t = 0.25 the bob is 0.025, the left leg is at 28 (back) and the
            // right at -28 (forward), with each arm opposite to the leg on its side.
            pose.bob = 0.025f * std::fabs(Swing(t));
            pose.legLeft = 28 * Swing(t);
            pose.legRight = -28 * Swing(t);
            pose.armLeft = -24 * Swing(t);
            pose.armRight = 24 * Swing(t);
            break;
        case Motion::Jump:
            // A crouch followed by a stretch. The first term lives in the first quarter only,
            // since Arch clamps: at t = 0.125 the bob is about -0.035, and at t = 0.5 only the
            // second term is left, giving 0.04. Travel between cells is not part of the pose; the
            // character's own transform does that.
            pose.bob = -0.05f * Arch(t * 4) + 0.04f * Arch(t);
            pose.armLeft = pose.armRight = -150 * Arch(t);
            pose.legLeft = pose.legRight = -25 * Arch(t);
            break;
        case Motion::Turn:
            pose.legLeft = 14 * Swing(t);
            pose.legRight = -14 * Swing(t);
            break;
        case Motion::Take:
            // Everything here follows Arch, so the figure bends down by the middle and is upright
            // again at t = 1, ready to go on to idle without a snap.
            pose.lean = 25 * Arch(t);
            pose.armLeft = pose.armRight = -70 * Arch(t);
            pose.bob = -0.03f * Arch(t);
            break;
        case Motion::Win:
            pose.bob = 0.08f * std::fabs(Swing(t));
            // Both arms are held up around -160 and sway in mirror image: at t = 0.25 the left is
            // at -145 and the right at -175.
            pose.armLeft = -160 + 15 * Swing(t);
            pose.armRight = -160 - 15 * Swing(t);
            break;
        case Motion::Lose:
            // A ramp that is done after a third of the motion and then holds: at t = 0.1 the lean
            // is 5.4 degrees, from about 0.33 onwards it stays 18. Unlike the Arch motions it does
            // not return to rest by itself.
            pose.lean = 18 * std::min(t * 3, 1.0f);
            pose.bob = -0.03f * std::min(t * 3, 1.0f);
            pose.armLeft = pose.armRight = 12 * std::min(t * 3, 1.0f);
            break;
        case Motion::Electrocuted:
            // Jolted about, arms and legs flung out, a little above the ground.
            pose.shake = 0.03f * Swing(t * 6);
            // The swing multipliers in this case are different whole numbers, so the parts jolt
            // out of step with each other and yet all meet their starting values at t = 1. The bob
            // stays between 0.02 and 0.06.
            pose.bob = 0.04f + 0.02f * Swing(t * 9);
            pose.lean = -10 + 6 * Swing(t * 7);
            pose.armLeft = -120 + 30 * Swing(t * 8);
            pose.armRight = -120 - 30 * Swing(t * 8);
            pose.legLeft = 20 * Swing(t * 5);
            pose.legRight = -20 * Swing(t * 5);
            break;
    }
    return pose;
}

constexpr std::size_t kLimbCount = 4;
constexpr const char* kLimbs[kLimbCount] = {"ArmL", "ArmR", "LegL", "LegR"};

// The suit's limb joints, kept from one pose to the next. A find by name answers the same while
// nothing in the engine was added, destroyed, moved or renamed and no kept joint began to go (the
// kept pointers stay good then too), so they are found again only after such a change.
class LimbJoints final : public engine::Component {
public:
    // Returns the four joints in kLimbs order, with null for a name that was not found. The array
    // belongs to this component, so the result must not outlive it, and a later call may rewrite
    // it.
    GameObject* const* Find() {
        const engine::Engine& engine = engine::Engine::Current();
        // `found` covers the first call, when the version fields are still zeros and could match
        // by chance.
        bool same = found && hierarchy == engine.HierarchyVersion() && names == engine.NamesVersion();
        // The version numbers are checked together with each joint's own destroying flag. A null
        // entry counts as unchanged, so a missing limb is not searched for on every frame, only
        // after the hierarchy or the names change.
        for (const GameObject* joint : joints) same = same && (joint == nullptr || !joint->IsDestroying());
        if (!same) {
            for (std::size_t i = 0; i < kLimbCount; ++i) joints[i] = Owner().FindChild(kLimbs[i]);
            hierarchy = engine.HierarchyVersion();
            names = engine.NamesVersion();
            found = true;
        }
        return joints;
    }

private:
    GameObject* joints[kLimbCount] = {};
    std::uint64_t hierarchy = 0, names = 0;
    bool found = false;
};

// ApplyPose's body, in its callers' line too; a pose of constant joints writes constants then.
template <bool swingLimbs>
[[gnu::always_inline]] inline void Apply(GameObject& owner, const Pose& pose) {
    // Overwrites the owner's whole local position and rotation. Anything that needs an offset of
    // its own must therefore sit above the owner in the hierarchy, as the next sample would wipe
    // it out.
    owner.GetTransform().SetLocalPosition({pose.shake, pose.bob, 0});
    owner.GetTransform().SetLocalRotation(AboutSide(pose.lean));
    if constexpr (swingLimbs) {
        // The order must match kLimbs, since angle i goes to joint i.
        const float angles[kLimbCount] = {pose.armLeft, pose.armRight, pose.legLeft, pose.legRight};
        GameObject* found[kLimbCount];
        GameObject* const* joints = found;
        if (auto* kept = owner.GetComponent<LimbJoints>()) {
            joints = kept->Find();
        } else {
            // An owner without the component pays for four finds by name at each call.
            for (std::size_t i = 0; i < kLimbCount; ++i) found[i] = owner.FindChild(kLimbs[i]);
        }
        // Unrolled, so a joint a motion holds at rest is given a constant.
#pragma GCC unroll 4
        for (std::size_t i = 0; i < kLimbCount; ++i) {
            if (joints[i] != nullptr) joints[i]->GetTransform().SetLocalRotation(AboutSide(angles[i]));
        }
    }
}

template <Motion motion, bool swingLimbs>
void SampleMotion(GameObject& owner, float t) {
    Apply<swingLimbs>(owner, PoseOf(motion, t));
}

template <bool swingLimbs, std::size_t... motions>
constexpr std::array<PoseSampler, sizeof...(motions)> Samplers(std::index_sequence<motions...>) {
    // Entry i is the sampler for the motion whose value is i, so the enum has to run from 0
    // upwards without gaps.
    return {&SampleMotion<static_cast<Motion>(motions), swingLimbs>...};
}

// Relies on Electrocuted being the last motion. One added after it would lie outside the tables
// until this line names it instead.
constexpr std::size_t kMotionCount = static_cast<std::size_t>(Motion::Electrocuted) + 1;
// Row 0 leaves the limbs alone and row 1 turns them; SamplerFor picks the row in this order.
constexpr std::array<PoseSampler, kMotionCount> kSamplers[2] = {
    Samplers<false>(std::make_index_sequence<kMotionCount>()),
    Samplers<true>(std::make_index_sequence<kMotionCount>())};

}  // namespace

Pose PoseAt(Motion type, float t) { return PoseOf(type, t); }

void ApplyPose(GameObject& owner, const Pose& pose, bool swingLimbs) {
    if (swingLimbs) {
        Apply<true>(owner, pose);
    } else {
        Apply<false>(owner, pose);
    }
}

PoseSampler SamplerFor(Motion motion, bool swingLimbs) {
    // Not range-checked: `motion` must be one of the enum's values. Walk with limbs, for example,
    // is row 1, entry 1.
    return kSamplers[swingLimbs ? 1 : 0][static_cast<std::size_t>(motion)];
}

namespace {

engine::Ref<engine::MeshRenderer> RendererOf(GameObject& part) {
    return engine::Ref<engine::MeshRenderer>(part.GetComponent<engine::MeshRenderer>());
}

}  // namespace

GameObject& Figure(GameObject& parent, bool girl) {
    GameObject& figure = Group(&parent, girl ? "Girl" : "Boy");
    // The same height as the helmet's pivot in Suit, so that the head sits centred in the glass.
    // The two have to be moved together.
    GameObject& head = Group(&figure, "Head", {0, 0.66f, 0});
    Shape(&head, "Face", Kind::Sphere, {}, {0.3f, 0.3f, 0.3f}, Palette::Skin);
    Shape(&head, "EyeL", Kind::Sphere, {-0.06f, 0.015f, 0.135f}, {0.05f, 0.055f, 0.03f}, Palette::Eyes);
    Shape(&head, "EyeR", Kind::Sphere, {0.06f, 0.015f, 0.135f}, {0.05f, 0.055f, 0.03f}, Palette::Eyes);
    const engine::Colour hair = girl ? Palette::GirlHair : Palette::BoyHair;
    Shape(&head, "Hair", Kind::Sphere, {0, 0.09f, -0.04f}, {0.33f, 0.2f, 0.31f}, hair);
    if (girl) {
        Shape(&head, "PigtailL", Kind::Sphere, {-0.16f, -0.01f, -0.05f}, {0.1f, 0.13f, 0.1f}, hair);
        Shape(&head, "PigtailR", Kind::Sphere, {0.16f, -0.01f, -0.05f}, {0.1f, 0.13f, 0.1f}, hair);
        Shape(&head, "Clip", Kind::Sphere, {0.1f, 0.13f, 0.06f}, {0.05f, 0.05f, 0.05f}, Palette::HairClip);
    }
    return figure;
}

namespace {

void Limb(GameObject& suit, const char* name, Vec3 pivot, bool arm) {
    GameObject& joint = Group(&suit, name, pivot);
    if (arm) {
        Shape(&joint, "Sleeve", Kind::Cylinder, {0, -0.12f, 0}, {0.09f, 0.24f, 0.09f}, Palette::Suit);
        Shape(&joint, "Glove", Kind::Sphere, {0, -0.25f, 0}, {0.1f, 0.1f, 0.1f}, Palette::SuitGrey);
    } else {
        Shape(&joint, "Leg", Kind::Cylinder, {0, -0.1f, 0}, {0.11f, 0.2f, 0.11f}, Palette::Suit);
        Shape(&joint, "Boot", Kind::Box, {0, -0.23f, 0.02f}, {0.13f, 0.08f, 0.18f}, Palette::SuitGrey);
    }
}

}  // namespace

GameObject& Suit(GameObject& parent, AstronautController& controller) {
    GameObject& suit = Group(&parent, "SpaceSuit");
    // May be added before the limbs exist, because the joints are looked up at the first pose and
    // not here.
    suit.AddComponent<LimbJoints>();
    GameObject& torso = Group(&suit, "Torso", {0, 0.42f, 0});
    GameObject& chest = Shape(&torso, "Chest", Kind::Box, {0, 0.02f, 0.125f}, {0.18f, 0.11f, 0.02f},
                              Palette::PlayerAccents[0]);
    GameObject& body = Shape(&torso, "Body", Kind::Box, {}, {0.3f, 0.3f, 0.24f}, Palette::Suit);
    auto& upper = torso.AddComponent<MaterialSlots>();
    // The list order fixes the slot numbers: the accent-coloured panel is slot 0 here, while in
    // the helmet's list below the glass is 0 and the accent-coloured rim is 1.
    upper.renderers = {RendererOf(chest), RendererOf(body)};
    Shape(&suit, "Backpack", Kind::Box, {0, 0.44f, -0.16f}, {0.24f, 0.26f, 0.1f}, Palette::SuitGrey);
    GameObject& helmet = Group(&suit, "Helmet", {0, 0.66f, 0});
    GameObject& glass = Shape(&helmet, "Glass", Kind::Sphere, {}, {0.42f, 0.42f, 0.42f}, Palette::Visor);
    GameObject& rim = Mesh(&helmet, "Rim", engine::SharedTorusMesh(), {0, -0.17f, 0}, {0.32f, 0.32f, 0.32f},
                           Palette::PlayerAccents[0]);
    auto& slots = helmet.AddComponent<MaterialSlots>();
    slots.renderers = {RendererOf(glass), RendererOf(rim)};
    // These four names must stay equal to the entries of kLimbs; a renamed joint would be skipped
    // by the poses without any error.
    Limb(suit, "ArmL", {-0.19f, 0.54f, 0}, true);
    Limb(suit, "ArmR", {0.19f, 0.54f, 0}, true);
    Limb(suit, "LegL", {-0.08f, 0.27f, 0}, false);
    Limb(suit, "LegR", {0.08f, 0.27f, 0}, false);
    controller.spacemanHelmet = engine::Ref<MaterialSlots>(&slots);
    controller.spacemanUpper = engine::Ref<MaterialSlots>(&upper);
    // Helmet and torso get the same list, so one index picks the same colour for both.
    const std::vector<engine::Colour> accents(std::begin(Palette::PlayerAccents),
                                              std::end(Palette::PlayerAccents));
    controller.spacemanHelmetMaterials = accents;
    controller.spacemanUpperMaterials = accents;
    return suit;
}

}  // namespace tw::world::AstronautParts
