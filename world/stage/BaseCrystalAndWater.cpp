/*
 * Plays one named animation on each of the two animators; an unset one is skipped without
 * affecting the other.
 */
#include "world/stage/BaseCrystalAndWater.h"

#include "platform/engine/anim/Animator.h"

namespace tw::world {

void BaseCrystalAndWater::ResetCrystalAnimation() {
    if (engine::Animator* crystal = crystalAnimator.Get()) crystal->Play("BigCrystal_Animation", 0);
    if (engine::Animator* water = waterAnimator.Get()) water->Play("ResetPlanet", 0);
}

}  // namespace tw::world
