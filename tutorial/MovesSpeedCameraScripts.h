// The learning edition's step scripts for the camera (stages 1 and 383), the collect lesson with
// locked blocks (6 and 418, partly run by the editor), the speed button (8; 88 and 366), the
// Explorer and Hour of Code programs' speed and camera lesson (290) and their first program (289:
// Forward, TurnRight, run, stop, throw away, reset), and the stages whose tutorial is one or two
// hints. They count their steps in the tutorial's step counter, which only moves forward, so a
// close that does not match the current step does nothing. Main thread only.
#pragma once

namespace tw::tutorial {

// Registers the scripts for the learning edition; once at start-up (again replaces them).
void RegisterMovesSpeedCameraScripts();

}  // namespace tw::tutorial
