// What the created-map stage and its character ask of the created-map game session, beside the
// links every game has (GameSessionLinks.h): the game manager hears that a walk heads into an
// obstacle and that the electrocution is over; the result bookkeeping counts the crystals collected
// in the run. The session's managers implement these; the game manager hands them to the character
// it spawns. Main thread only.
#pragma once

#include "world/GameSessionLinks.h"

namespace tw::world {

// The created-map game's manager; none outside that game.
class ICSCodingGameManager {
public:
    // The character walks into an obstacle and will be electrocuted: stop and quit are refused
    // until ResetPlayerBySteppingIntoTrap.
    virtual void ReachObstacle() = 0;
    // The electrocution is over: the run is stopped and reset as the stop button would.
    virtual void ResetPlayerBySteppingIntoTrap() = 0;

protected:
    ~ICSCodingGameManager() = default;
};

// The created-map game's result bookkeeping.
class ICSGameResult {
public:
    // One good crystal collected in the current run (counted as the pick-up starts).
    virtual void AddCollectedCrystal() = 0;

protected:
    ~ICSGameResult() = default;
};

}  // namespace tw::world
