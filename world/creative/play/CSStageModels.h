// The looks of the created-map stage, made in code in the stage palette and in the style of the
// single-player stage: the light and dark board tiles, the start pad with its arrow, and the
// astronaut of this game (one suit, its state machine driven by parameters, with a sound source
// for its step and electrocution clips). The end object, crystals and obstacles are the
// single-player stage's. Each builder makes a new root object. Main thread only, inside an engine.
#pragma once

namespace tw::engine {
class GameObject;
}

namespace tw::world::CSStageModels {

// The clips of the character's two sounds.
inline constexpr const char* kStepClip = "Audio/Footstep";
inline constexpr const char* kElectrocuteClip = "Audio/Electrocute";

// Board tiles stand with their top at their root and reach one level down.
engine::GameObject& LightTile();
engine::GameObject& DarkTile();
// A flat pad with an arrow along the facing of an unturned character.
engine::GameObject& StartMarker();
// A root with a wired CSPlayerController, its collider (switched off) and its sound source.
engine::GameObject& MakeCharacter();

}  // namespace tw::world::CSStageModels
