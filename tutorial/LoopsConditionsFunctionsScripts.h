// The learning edition's step scripts for loops, conditions and functions: a loop's count (stages
// 10 and 299, only 4 accepted at its step), a Forward into a loop (11), a TurnRight into a loop and
// its count (105 and 440, only 3 accepted), opening an If block's condition list (81; 184 and 497),
// a TurnLeft into an If block (182 and 495; 360) and building function one (206 and 520: the
// palette press opens the function panel). A drop that a step does not want is refused and the
// editor's drop lines are cleared. They count their steps in the tutorial's step counter, which
// only moves forward. Main thread only.
#pragma once

namespace tw::tutorial {

// Registers the scripts for the learning edition; once at start-up (again replaces them).
void RegisterLoopsConditionsFunctionsScripts();

}  // namespace tw::tutorial
