#include "world/character/AstronautModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/MeshShapes.h"
#include "world/character/LCPlayerController.h"
#include "world/character/MaterialSlots.h"
#include "world/stage/ModelParts.h"
#include "world/stage/StagePalette.h"

namespace tw::world::AstronautModel {

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using Kind = engine::MeshRenderer::Shape;
using Type = LCPlayerController::AnimationType;
namespace Palette = StagePalette;
using namespace ModelParts;

constexpr float kPi = std::numbers::pi_v<float>;
const Vec3 kRight{1, 0, 0};

float Cycle(float t) { return t - std::floor(t); }
float Swing(float t) { return std::sin(2 * kPi * Cycle(t)); }
float Arch(float t) { return std::sin(kPi * std::clamp(t, 0.0f, 1.0f)); }  // 0, up to 1, back to 0

// Where the figure and its limbs are at a moment of an animation. Angles are degrees about the
// side axis at the shoulders and hips; negative swings forward (and up, for arms).
struct Pose {
    float bob = 0;   // height of the whole figure above its feet' rest
    float lean = 0;  // forward tilt of the figure
    float armLeft = 0, armRight = 0, legLeft = 0, legRight = 0;
};

Pose PoseAt(Type type, float t) {
    Pose pose;
    switch (type) {
        case Type::Idle:
            pose.bob = 0.01f * Swing(t);
            pose.armLeft = 4 * Swing(t);
            pose.armRight = -4 * Swing(t);
            break;
        case Type::Walk:
            pose.bob = 0.025f * std::fabs(Swing(t));
            pose.legLeft = 28 * Swing(t);
            pose.legRight = -28 * Swing(t);
            pose.armLeft = -24 * Swing(t);
            pose.armRight = 24 * Swing(t);
            break;
        case Type::Jump:
            pose.bob = -0.05f * Arch(t * 4) + 0.04f * Arch(t);
            pose.armLeft = pose.armRight = -150 * Arch(t);
            pose.legLeft = pose.legRight = -25 * Arch(t);
            break;
        case Type::Turn:
            pose.legLeft = 14 * Swing(t);
            pose.legRight = -14 * Swing(t);
            break;
        case Type::Take:
            pose.lean = 25 * Arch(t);
            pose.armLeft = pose.armRight = -70 * Arch(t);
            pose.bob = -0.03f * Arch(t);
            break;
        case Type::Win:
            pose.bob = 0.08f * std::fabs(Swing(t));
            pose.armLeft = -160 + 15 * Swing(t);
            pose.armRight = -160 - 15 * Swing(t);
            break;
        case Type::Lose:
            pose.lean = 18 * std::min(t * 3, 1.0f);
            pose.bob = -0.03f * std::min(t * 3, 1.0f);
            pose.armLeft = pose.armRight = 12 * std::min(t * 3, 1.0f);
            break;
    }
    return pose;
}

void PlaceFigure(GameObject& owner, const Pose& pose) {
    owner.GetTransform().localPosition = {0, pose.bob, 0};
    owner.GetTransform().localRotation = Quat::AngleAxis(pose.lean, kRight);
}

void SwingLimb(GameObject& owner, const char* limb, float degrees) {
    if (engine::Transform* pivot = Part(owner, limb)) pivot->localRotation = Quat::AngleAxis(degrees, kRight);
}

struct StateTiming {
    Type type;
    float length;
    bool loop;
};
constexpr StateTiming kStates[] = {
    {Type::Idle, 2, true},  {Type::Walk, 1, true},   {Type::Jump, 0.65f, false}, {Type::Turn, 0.8f, false},
    {Type::Take, 1, false}, {Type::Win, 1.2f, true}, {Type::Lose, 1.2f, false}};

// The suit moves its limbs and the figure; the body figure inside only moves with it, so the two
// state machines stay together as long as they play the same state from the same start.
std::shared_ptr<const AnimatorController> Controller(bool girl, bool suit) {
    auto built = std::make_shared<AnimatorController>();
    for (const StateTiming& state : kStates) {
        const Type type = state.type;
        AddState(*built, LCPlayerController::StateName(type, girl), state.length, state.loop,
                 [type, suit](GameObject& owner, float t) {
                     const Pose pose = PoseAt(type, t);
                     PlaceFigure(owner, pose);
                     if (!suit) return;
                     SwingLimb(owner, "ArmL", pose.armLeft);
                     SwingLimb(owner, "ArmR", pose.armRight);
                     SwingLimb(owner, "LegL", pose.legLeft);
                     SwingLimb(owner, "LegR", pose.legRight);
                 });
    }
    return built;
}

const std::shared_ptr<const AnimatorController>& SharedController(bool girl, bool suit) {
    static const std::shared_ptr<const AnimatorController> controllers[2][2] = {
        {Controller(false, false), Controller(false, true)},
        {Controller(true, false), Controller(true, true)}};
    return controllers[girl ? 1 : 0][suit ? 1 : 0];
}

std::shared_ptr<const AnimatorController> SignController() {
    static const auto controller = [] {
        auto built = std::make_shared<AnimatorController>();
        AddState(*built, kSignHiddenState, 0, false, [](GameObject& owner, float) {
            owner.GetTransform().localScale = {0, 0, 0};
        });
        AddState(*built, kSignShownState, 0.3f, false, [](GameObject& owner, float t) {
            const float pop = std::min(t, 1.0f) * (1 + 0.25f * Arch(t));  // overshoots, then settles
            owner.GetTransform().localScale = {pop, pop, pop};
        });
        built->AddParameter(kSignFail, AnimatorController::ParameterType::Trigger);
        built->AddParameter(kSignOff, AnimatorController::ParameterType::Trigger);
        built->AddTransition({"", kSignShownState, {{kSignFail}}});
        built->AddTransition({"", kSignHiddenState, {{kSignOff}}});
        return built;
    }();
    return controller;
}

Animator& Animate(GameObject& object, const std::shared_ptr<const AnimatorController>& controller) {
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(controller);
    return animator;
}

engine::Ref<engine::MeshRenderer> RendererOf(GameObject& part) {
    return engine::Ref<engine::MeshRenderer>(part.GetComponent<engine::MeshRenderer>());
}

// The head seen through the visor: face, eyes and hair, two pigtails and a clip for the girl.
GameObject& Figure(GameObject& parent, bool girl) {
    GameObject& figure = Group(&parent, girl ? "Girl" : "Boy");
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

// The suit: torso with its chest panel, backpack, helmet with visor and rim, arms and legs on
// their joints. Returns the suit's object; the helmet and torso get their material lists.
GameObject& Suit(GameObject& parent, LCPlayerController& controller) {
    GameObject& suit = Group(&parent, "SpaceSuit");
    GameObject& torso = Group(&suit, "Torso", {0, 0.42f, 0});
    GameObject& chest = Shape(&torso, "Chest", Kind::Box, {0, 0.02f, 0.125f}, {0.18f, 0.11f, 0.02f},
                              Palette::PlayerAccents[0]);
    GameObject& body = Shape(&torso, "Body", Kind::Box, {}, {0.3f, 0.3f, 0.24f}, Palette::Suit);
    auto& upper = torso.AddComponent<MaterialSlots>();
    upper.renderers = {RendererOf(chest), RendererOf(body)};
    Shape(&suit, "Backpack", Kind::Box, {0, 0.44f, -0.16f}, {0.24f, 0.26f, 0.1f}, Palette::SuitGrey);
    GameObject& helmet = Group(&suit, "Helmet", {0, 0.66f, 0});
    GameObject& glass = Shape(&helmet, "Glass", Kind::Sphere, {}, {0.42f, 0.42f, 0.42f}, Palette::Visor);
    GameObject& rim = Mesh(&helmet, "Rim", engine::SharedTorusMesh(), {0, -0.17f, 0}, {0.32f, 0.32f, 0.32f},
                           Palette::PlayerAccents[0]);
    auto& slots = helmet.AddComponent<MaterialSlots>();
    slots.renderers = {RendererOf(glass), RendererOf(rim)};
    Limb(suit, "ArmL", {-0.19f, 0.54f, 0}, true);
    Limb(suit, "ArmR", {0.19f, 0.54f, 0}, true);
    Limb(suit, "LegL", {-0.08f, 0.27f, 0}, false);
    Limb(suit, "LegR", {0.08f, 0.27f, 0}, false);
    controller.spacemanHelmet = engine::Ref<MaterialSlots>(&slots);
    controller.spacemanUpper = engine::Ref<MaterialSlots>(&upper);
    const std::vector<engine::Colour> accents(std::begin(Palette::PlayerAccents),
                                              std::end(Palette::PlayerAccents));
    controller.spacemanHelmetMaterials = accents;
    controller.spacemanUpperMaterials = accents;
    return suit;
}

GameObject& FailureSign(GameObject& root) {
    GameObject& sign = Group(&root, "PopupSign", {0, 1.2f, 0});
    Shape(&sign, "Disc", Kind::Cylinder, {}, {0.3f, 0.04f, 0.3f}, Palette::FailSign,
          Quat::AngleAxis(90, kRight));
    const Quat tilt = Quat::AngleAxis(45, {0, 0, 1});
    Shape(&sign, "Bar1", Kind::Box, {0, 0, -0.025f}, {0.2f, 0.05f, 0.01f}, Palette::FailSignMark, tilt);
    Shape(&sign, "Bar2", Kind::Box, {0, 0, -0.025f}, {0.05f, 0.2f, 0.01f}, Palette::FailSignMark, tilt);
    return sign;
}

}  // namespace

GameObject& MakeCharacter() {
    GameObject& root = Group(nullptr, "Player");
    auto& controller = root.AddComponent<LCPlayerController>();
    root.AddComponent<engine::BoxCollider>(Vec3{0, 0.4f, 0}, Vec3{0.3f, 0.8f, 0.3f});
    controller.stepSound =
        engine::Ref<engine::AudioSource>(&root.AddComponent<engine::AudioSource>(kStepClip));
    GameObject& facing = Group(&root, "PlayerObject");
    controller.playerObject = engine::Ref<GameObject>(&facing);
    GameObject& suit = Suit(facing, controller);
    controller.spaceSuitAnimator = engine::Ref<Animator>(&Animate(suit, SharedController(false, true)));
    controller.genderRuntimeAnimators = {SharedController(false, true), SharedController(true, true)};
    for (const bool girl : {false, true}) {
        GameObject& figure = Figure(facing, girl);
        const std::size_t slot = girl ? 1 : 0;
        controller.genderSpaceman[slot] = engine::Ref<GameObject>(&figure);
        controller.genderAnimator[slot] =
            engine::Ref<Animator>(&Animate(figure, SharedController(girl, false)));
    }
    GameObject& arrow = Mesh(&root, "HeadArrow", engine::SharedConeMesh(), {0, 1.15f, 0},
                             {0.18f, 0.22f, 0.18f}, Palette::HeadMarker, Quat::AngleAxis(180, kRight));
    arrow.SetActive(false);
    controller.headArrow = engine::Ref<GameObject>(&arrow);
    controller.popupSignAnimator = engine::Ref<Animator>(&Animate(FailureSign(root), SignController()));
    return root;
}

}  // namespace tw::world::AstronautModel
