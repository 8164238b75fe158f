/*
 * Builds the astronaut characters in code as a tree of objects and wires the parts into the
 * character component on the root. MakeWith makes what both kinds share: collider, step sound, the
 * facing child with the suit and two figures, the head arrow and the failure sign.
 * MakeClassroomCharacter then adds the colour slots of the legs to the finished tree. The state
 * machines behind the animators are built once and shared by all characters, so they hold no state
 * of a single one.
 */
#include "world/character/AstronautModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/MeshShapes.h"
#include "world/character/AstronautParts.h"
#include "world/character/CRCollabPlayerController.h"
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
using namespace AstronautParts;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kEntranceSeconds = 0.8f;
const Vec3 kRight{1, 0, 0};

// The clamp makes times outside 0 to 1 count as the nearer end, so the curve rests at about 0
// there; t 0.5 gives the peak of 1.
float Arch(float t) { return std::sin(kPi * std::clamp(t, 0.0f, 1.0f)); }  // 0, up to 1, back to 0

// One row for each animation type: its length in seconds and whether it repeats. Controller turns
// each row into a state named after the type and the figure.
struct StateTiming {
    Type type;
    float length;
    bool loop;
};
constexpr StateTiming kStates[] = {
    {Type::Idle, 2, true},  {Type::Walk, 1, true},   {Type::Jump, 0.65f, false}, {Type::Turn, 0.8f, false},
    {Type::Take, 1, false}, {Type::Win, 1.2f, true}, {Type::Lose, 1.2f, false}};

// The suit moves its limbs and the figure; the body figure inside only moves with it, so the two
// state machines stay together as long as they play the same state from the same start. The
// classroom character's suit also has the entrance: a hop on the "Enter" trigger, then idle.
std::shared_ptr<const AnimatorController> Controller(bool girl, bool suit, bool entrance) {
    auto built = std::make_shared<AnimatorController>();
    for (const StateTiming& state : kStates) {
        const Type type = state.type;
        // The cast carries the type's number over to Motion unchanged, so the two enums have to
        // keep matching values.
        AddState(*built, LCPlayerController::StateName(type, girl), state.length, state.loop,
                 SamplerFor(static_cast<Motion>(type), suit));
    }
    if (entrance) {
        const std::string enter = std::string(girl ? "girl" : "boy") + "_enter";
        AddState(*built, enter, kEntranceSeconds, false, SamplerFor(Motion::Jump, suit));
        built->AddParameter(CRCollabPlayerController::kEnterTrigger,
                            AnimatorController::ParameterType::Trigger);
        built->AddTransition({"", enter, {{CRCollabPlayerController::kEnterTrigger}}});
        built->AddTransition({enter, LCPlayerController::StateName(Type::Idle, girl), {}, true, 1});
    }
    return built;
}

// Returns the one controller for this combination. All eight are built on the first call and live
// until the program ends.
const std::shared_ptr<const AnimatorController>& SharedController(bool girl, bool suit,
                                                                  bool entrance = false) {
    // The nesting has to match the index order of entrance, girl, suit: SharedController(true,
    // false) reads [0][1][0], which is Controller(true, false, false).
    static const std::shared_ptr<const AnimatorController> controllers[2][2][2] = {
        {{Controller(false, false, false), Controller(false, true, false)},
         {Controller(true, false, false), Controller(true, true, false)}},
        {{Controller(false, false, true), Controller(false, true, true)},
         {Controller(true, false, true), Controller(true, true, true)}}};
    return controllers[entrance ? 1 : 0][girl ? 1 : 0][suit ? 1 : 0];
}

std::shared_ptr<const AnimatorController> SignController() {
    static const auto controller = [] {
        auto built = std::make_shared<AnimatorController>();
        // A scale of zero hides the sign while its object stays active, which matters because the
        // same object carries the animator that has to show it again.
        AddState(*built, kSignHiddenState, 0, false, [](GameObject& owner, float) {
            owner.GetTransform().SetLocalScale({0, 0, 0});
        });
        AddState(*built, kSignShownState, 0.3f, false, [](GameObject& owner, float t) {
            const float pop = std::min(t, 1.0f) * (1 + 0.25f * Arch(t));  // overshoots, then settles
            owner.GetTransform().SetLocalScale({pop, pop, pop});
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

GameObject& FailureSign(GameObject& root) {
    GameObject& sign = Group(&root, "PopupSign", {0, 1.2f, 0});
    // The quarter turn about x makes the cylinder's round face look along z, and the bars sit
    // slightly in front of it on the -z side.
    Shape(&sign, "Disc", Kind::Cylinder, {}, {0.3f, 0.04f, 0.3f}, Palette::FailSign,
          Quat::AngleAxis(90, kRight));
    // One bar is wide and the other tall, so the same tilt of 45 degrees turns the upright cross
    // into an X.
    const Quat tilt = Quat::AngleAxis(45, {0, 0, 1});
    Shape(&sign, "Bar1", Kind::Box, {0, 0, -0.025f}, {0.2f, 0.05f, 0.01f}, Palette::FailSignMark, tilt);
    Shape(&sign, "Bar2", Kind::Box, {0, 0, -0.025f}, {0.05f, 0.2f, 0.01f}, Palette::FailSignMark, tilt);
    return sign;
}

// Character has to offer the fields filled in below, from stepSound to popupSignAnimator; a type
// that lacks one does not compile.
template <class Character>
GameObject& MakeWith(bool entrance) {
    GameObject& root = Group(nullptr, "Player");
    auto& controller = root.AddComponent<Character>();
    root.AddComponent<engine::BoxCollider>(Vec3{0, 0.4f, 0}, Vec3{0.3f, 0.8f, 0.3f});
    controller.stepSound =
        engine::Ref<engine::AudioSource>(&root.AddComponent<engine::AudioSource>(kStepClip));
    GameObject& facing = Group(&root, "PlayerObject");
    controller.playerObject = engine::Ref<GameObject>(&facing);
    GameObject& suit = Suit(facing, controller);
    // The suit starts with the boy's controller. Both variants go into genderRuntimeAnimators, boy
    // at 0 and girl at 1, the same order as the figure slots below, so that one index selects a
    // matching suit and figure.
    controller.spaceSuitAnimator =
        engine::Ref<Animator>(&Animate(suit, SharedController(false, true, entrance)));
    controller.genderRuntimeAnimators = {SharedController(false, true, entrance),
                                         SharedController(true, true, entrance)};
    // Both figures are built under the facing object, so they turn with it, and the component gets
    // references to both.
    for (const bool girl : {false, true}) {
        GameObject& figure = Figure(facing, girl);
        const std::size_t slot = girl ? 1 : 0;
        controller.genderSpaceman[slot] = engine::Ref<GameObject>(&figure);
        // The figures use the controller without the entrance even when the suit has it, so the
        // entrance hop exists only on the suit.
        controller.genderAnimator[slot] =
            engine::Ref<Animator>(&Animate(figure, SharedController(girl, false)));
    }
    // The half turn about x flips the cone upside down above the head.
    GameObject& arrow = Mesh(&root, "HeadArrow", engine::SharedConeMesh(), {0, 1.15f, 0},
                             {0.18f, 0.22f, 0.18f}, Palette::HeadMarker, Quat::AngleAxis(180, kRight));
    // The arrow starts inactive; the reference kept in headArrow lets the component switch it on
    // later.
    arrow.SetActive(false);
    controller.headArrow = engine::Ref<GameObject>(&arrow);
    controller.popupSignAnimator = engine::Ref<Animator>(&Animate(FailureSign(root), SignController()));
    return root;
}

}  // namespace

GameObject& MakeCharacter() { return MakeWith<LCPlayerController>(false); }

GameObject& MakeClassroomCharacter() {
    GameObject& root = MakeWith<CRCollabPlayerController>(true);
    auto* controller = root.GetComponent<CRCollabPlayerController>();
    // The path relies on the object names given when the tree was built. If one is renamed, the
    // search gives null and the character comes back without leg colours, with no error.
    GameObject* suit = root.FindChild("PlayerObject/SpaceSuit");
    if (controller == nullptr || suit == nullptr) return root;
    auto& lower = suit->AddComponent<MaterialSlots>();
    for (const char* leg : {"LegL/Leg", "LegR/Leg"}) {
        // A leg that is not found is passed over, so the slots hold only renderers of parts that
        // exist.
        if (GameObject* part = suit->FindChild(leg))
            lower.renderers.emplace_back(part->GetComponent<engine::MeshRenderer>());
    }
    controller->spacemanLower = engine::Ref<MaterialSlots>(&lower);
    controller->spacemanLowerMaterials.assign(std::begin(Palette::PlayerAccents),
                                              std::end(Palette::PlayerAccents));
    return root;
}

}  // namespace tw::world::AstronautModel
