// The astronaut's body made in code, shared by the characters' templates: the space suit (torso
// with its chest panel, backpack, helmet with visor and rim, arms and legs on their joints), the
// child's head seen through the visor, and the poses of its motions over time, which the suit's
// animation states sample. Main thread only, inside a running engine.
#pragma once

namespace tw::engine {
class GameObject;
}

namespace tw::world {
class AstronautController;
}

namespace tw::world::AstronautParts {

// The figure's motions; the first seven have the values of AstronautController::AnimationType.
enum class Motion { Idle = 0, Walk = 1, Jump = 2, Turn = 3, Take = 4, Win = 5, Lose = 6, Electrocuted = 7 };

// Where the figure and its limbs are at a moment of a motion. Angles are degrees about the side
// axis at the shoulders and hips; negative swings forward (and up, for arms).
struct Pose {
    float bob = 0;    // height of the whole figure above its feet' rest
    float lean = 0;   // forward tilt of the figure
    float shake = 0;  // sideways jolt of the whole figure
    float armLeft = 0, armRight = 0, legLeft = 0, legRight = 0;
};

// The pose `normalizedTime` through a motion (looping motions repeat each whole number).
Pose PoseAt(Motion motion, float normalizedTime);
// Moves `owner` (the figure's root) to the pose; with `swingLimbs` its "ArmL", "ArmR", "LegL" and
// "LegR" joints turn too.
void ApplyPose(engine::GameObject& owner, const Pose& pose, bool swingLimbs);
// What an animation state of `motion` samples with: ApplyPose(owner, PoseAt(motion, t), swingLimbs),
// made for that motion once, so a frame works out only what the motion moves.
using PoseSampler = void (*)(engine::GameObject& owner, float normalizedTime);
PoseSampler SamplerFor(Motion motion, bool swingLimbs);

// The suit under `parent`, named "SpaceSuit"; its helmet and torso become the controller's
// material slots, with the player colours as their choices.
engine::GameObject& Suit(engine::GameObject& parent, AstronautController& controller);
// The head seen through the visor: face, eyes and hair, two pigtails and a clip for the girl.
engine::GameObject& Figure(engine::GameObject& parent, bool girl);

}  // namespace tw::world::AstronautParts
