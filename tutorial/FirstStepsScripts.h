// The learning edition's first-steps scripts: two commands into the main panel (stages 50, 363
// and 155), run, stop and throw away (86, 364 and 156), and reset (87, 365 and 157). Each pair of
// the full version and the learning kit shares a script with a third stage that repeats the
// lesson with other commands, texts and tips. They count their steps in the tutorial's first
// three counters and follow the main panel's block count after every drag, the run and stop
// presses and the reset. Main thread only.
#pragma once

namespace tw::tutorial {

// Registers the three scripts for the learning edition; once at start-up (again replaces them).
void RegisterFirstStepsScripts();

}  // namespace tw::tutorial
