/*
 * Builds the created-map stage's models from simple shapes and wires up its astronaut. Each public
 * builder returns a new root object; the two board tiles share BoardTile and differ in name and
 * top colour. MakeCharacter assembles the controller, collider, sound source and suit, then gives
 * the suit's animator the state machine from SuitController. That state machine is built once and
 * shared, and its parameter names come from CSPlayerController, so the code that sets them and the
 * transitions that read them stay in step.
 */
#include "world/creative/play/CSStageModels.h"

#include <memory>

#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/MeshShapes.h"
#include "world/character/AstronautParts.h"
#include "world/creative/play/CSPlayerController.h"
#include "world/stage/ModelParts.h"
#include "world/stage/StagePalette.h"

namespace tw::world::CSStageModels {

namespace {

using engine::AnimatorController;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using Kind = engine::MeshRenderer::Shape;
using Mode = AnimatorController::Condition::Mode;
using Parameter = AnimatorController::ParameterType;
using AstronautParts::Motion;
namespace Palette = StagePalette;
using namespace ModelParts;
using C = CSPlayerController;

// Cells are 1.13 apart; tiles fill most of that.
constexpr float kTileSide = 1.08f;

// The two boxes meet without a gap: the top runs from 0 down to -0.12 and the body from -0.12 to
// -0.98. The body is 0.08 narrower, so the top overhangs it by 0.04 on each side, and neighbouring
// tops are 0.05 apart.
GameObject& BoardTile(const char* name, engine::Colour top) {
    GameObject& root = Group(nullptr, name);
    Shape(&root, "Top", Kind::Box, {0, -0.06f, 0}, {kTileSide, 0.12f, kTileSide}, top);
    Shape(&root, "Body", Kind::Box, {0, -0.55f, 0}, {kTileSide - 0.08f, 0.86f, kTileSide - 0.08f},
          Palette::TileBody);
    return root;
}

// One row of the state machine: the animator state's name, the pose motion it plays, its length in
// seconds at speed 1 and whether it repeats. The lengths of the turns (1), the collect (0.917) and
// the electrocution (3) equal the controller's kTurnTime, kCrystalTakeTime and
// kElectrocuteSeconds, so a change to one side needs the same change on the other.
struct SuitState {
    const char* name;
    Motion motion;
    float length;
    bool loop;
};

// The states the parameters lead to; the turns, the take and the fail play once and go back to idle.
constexpr SuitState kStates[] = {{C::kIdleState, Motion::Idle, 2, true},
                                 {"Spaceman_Walk", Motion::Walk, 1, true},
                                 {"Spaceman_TurnLeft", Motion::Turn, 1, false},
                                 {"Spaceman_TurnRight", Motion::Turn, 1, false},
                                 {"Spaceman_Collect", Motion::Take, 0.917f, false},
                                 {"Spaceman_Win", Motion::Win, 1.2f, true},
                                 {"Spaceman_Fail", Motion::Lose, 1.2f, false},
                                 {"Spaceman_Die", Motion::Electrocuted, 3, true}};

std::shared_ptr<const AnimatorController> SuitController() {
    // Built on the first call and kept for the rest of the program. It is handed out as const,
    // because every suit's animator uses the same object.
    static const auto controller = [] {
        auto built = std::make_shared<AnimatorController>();
        for (const SuitState& state : kStates) {
            // Copied so that the pose function, which outlives this loop, holds its own value.
            const Motion motion = state.motion;
            AddState(*built, state.name, state.length, state.loop, [motion](GameObject& owner, float t) {
                AstronautParts::ApplyPose(owner, AstronautParts::PoseAt(motion, t), true);
            });
        }
        // Walk and the other flags keep their value until code changes it, while the triggers
        // below stand for single events such as a turn.
        for (const char* flag : {C::kForceIdle, C::kWalk, C::kFail})
            built->AddParameter(flag, Parameter::Bool);
        for (const char* trigger :
             {C::kFailTrigger, C::kTurnLeft, C::kTurnRight, C::kCollect, C::kWin, C::kDie}) {
            built->AddParameter(trigger, Parameter::Trigger);
        }
        // This pair makes the walk follow its flag alone: setting kWalk enters the state and
        // clearing it returns to idle.
        built->AddTransition({C::kIdleState, "Spaceman_Walk", {{C::kWalk}}});
        built->AddTransition({"Spaceman_Walk", C::kIdleState, {{C::kWalk, Mode::IfNot}}});
        built->AddTransition({"", "Spaceman_TurnLeft", {{C::kTurnLeft}}});
        built->AddTransition({"", "Spaceman_TurnRight", {{C::kTurnRight}}});
        built->AddTransition({"", "Spaceman_Collect", {{C::kCollect}}});
        built->AddTransition({"", "Spaceman_Win", {{C::kWin}}});
        built->AddTransition({"", "Spaceman_Fail", {{C::kFailTrigger}}});
        built->AddTransition({"", "Spaceman_Die", {{C::kDie}}});
        for (const char* once : {"Spaceman_TurnLeft", "Spaceman_TurnRight", "Spaceman_Collect"}) {
            // The two exits test opposite values of kWalk, so just one applies. If a walk was
            // flagged during a turn, the suit goes straight into walking without passing through
            // idle.
            built->AddTransition({once, "Spaceman_Walk", {{C::kWalk}}, true, 1});
            built->AddTransition({once, C::kIdleState, {{C::kWalk, Mode::IfNot}}, true, 1});
        }
        built->defaultState = C::kIdleState;
        return built;
    }();
    return controller;
}

}  // namespace

GameObject& LightTile() { return BoardTile("LightTile", Palette::BoardLightTop); }

GameObject& DarkTile() { return BoardTile("DarkTile", Palette::BoardDarkTop); }

GameObject& StartMarker() {
    GameObject& root = Group(nullptr, "StartMarker");
    Shape(&root, "Pad", Kind::Cylinder, {0, -0.06f, 0}, {1.7f, 0.12f, 1.7f}, Palette::StartPad);
    Shape(&root, "Body", Kind::Box, {0, -0.55f, 0}, {1.6f, 0.86f, 1.6f}, Palette::TileBody);
    // The quarter turn about x lays the cone flat: its 0.5 height becomes the arrow's length along
    // z, and the 0.06 depth becomes its thickness.
    Mesh(&root, "Arrow", engine::SharedConeMesh(), {0, 0.02f, 0.25f}, {0.5f, 0.5f, 0.06f},
         Palette::StartPadArrow, Quat::AngleAxis(90, {1, 0, 0}));
    return root;
}

GameObject& MakeCharacter() {
    GameObject& root = Group(nullptr, "CSPlayer");
    auto& controller = root.AddComponent<CSPlayerController>();
    // Centred at 0.4 with a height of 0.8, the box stands on the root's ground level.
    auto& collider = root.AddComponent<engine::BoxCollider>(Vec3{0, 0.4f, 0}, Vec3{0.3f, 0.8f, 0.3f});
    collider.SetEnabled(false);
    // The root is the moving object, so SetColliderActive finds the collider on it.
    controller.spacemanMovingObj = engine::Ref<GameObject>(&root);
    GameObject& sound = Group(&root, "Sfx");
    controller.audioSource =
        engine::Ref<engine::AudioSource>(&sound.AddComponent<engine::AudioSource>(kStepClip));
    // The order matters: PlayStepSound reads index 0 and PlayElectrocuteSound index 1.
    controller.sfxes = {kStepClip, kElectrocuteClip};
    // Position and facing are kept apart: the root is moved between cells, while this child is
    // turned. The collider sits on the root and so does not turn with the figure.
    GameObject& facing = Group(&root, "PlayerObject");
    controller.playerObject = engine::Ref<GameObject>(&facing);
    GameObject& suit = AstronautParts::Suit(facing, controller);
    AstronautParts::Figure(suit, false);
    // The animator goes on the suit and not on the root, since the pose functions act on the
    // animator's own object.
    auto& animator = suit.AddComponent<engine::Animator>();
    animator.SetController(SuitController());
    controller.spaceSuitAnimator = engine::Ref<engine::Animator>(&animator);
    return root;
}

}  // namespace tw::world::CSStageModels
