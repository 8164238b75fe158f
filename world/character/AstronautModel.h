// The looks of the single-player character, made in code: a child astronaut (a boy and a girl
// figure, one shown by the account's gender) in a white space suit whose helmet rim and chest
// panel take the player's colour, with named animation states that move the limbs for idling,
// walking, turning, jumping, taking a crystal, winning and losing; a marker over the head and a
// failure sign. The result is the character template: a new root object carrying a wired
// LCPlayerController, its box collider and its step sound. Main thread only, inside an engine.
#pragma once

namespace tw::engine {
class GameObject;
}

namespace tw::world::AstronautModel {

// The sign's trigger parameters and its two states.
inline constexpr const char* kSignFail = "SignFail";
inline constexpr const char* kSignOff = "SignOff";
inline constexpr const char* kSignShownState = "SignShown";
inline constexpr const char* kSignHiddenState = "SignHidden";
// The footstep clip's resource name.
inline constexpr const char* kStepClip = "Audio/Footstep";

engine::GameObject& MakeCharacter();
// The same looks carrying the classroom's shared-device character (CRCollabPlayerController).
engine::GameObject& MakeClassroomCharacter();

}  // namespace tw::world::AstronautModel
