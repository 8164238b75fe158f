// Plays a mission's model answer on its stage and says how the run ended: won or not, stars,
// crystals, steps. MissionPlayer is the seam through which the content check plays; the grid-rules
// player below drives the interpreter and the grid rules directly, and a player that runs the
// single-player game itself can take its place. Players run inside an engine (the stage is a scene
// object); main thread only.
#pragma once

#include <string>
#include <vector>

#include "world/LCMapDataInfo.h"

namespace tw::tools {

// A program in the short text form of commands/testing/TestProgram.h, one text per panel.
struct ModelAnswer {
    std::string main;
    std::string functionOne;
    std::string functionTwo;
};

struct PlayOutcome {
    enum class Ending {
        Won,           // the character walked or jumped into the end cell
        ProgramEnded,  // the program ran out before the end was reached
        BadCrystal,    // a bad crystal was collected, which resets the run
        TooManySteps,  // the program was still running after the step budget
        Unreadable,    // the answer's text is not a program
    };

    Ending ending = Ending::Unreadable;
    int stars = 0;        // 1 to 3 when won, else 0
    int crystals = 0;     // good crystals collected
    int steps = 0;        // steps the interpreter handed out
    int failedMoves = 0;  // moves that fell, bumped or jumped in place (the run goes on)
    bool walkedThroughFire = false;
    std::string detail;  // for an unreadable answer, why

    bool Won() const { return ending == Ending::Won; }
};

class MissionPlayer {
public:
    virtual ~MissionPlayer() = default;
    // Plays `answer` on `map`. `goodBoxes` says, for each magic box in the map's table order,
    // whether it hides a good crystal (the game shuffles them, so callers try every layout).
    virtual PlayOutcome Play(const world::LCMapDataInfo& map, const ModelAnswer& answer,
                             const std::vector<bool>& goodBoxes) = 0;
};

// Steps the interpreter (commands/WholeOperation) against the grid rules (world/GameMapManagerBase)
// the way the single-player game does: a failed move leaves the character in place and the program
// goes on, a bad crystal ends the run, entering the end cell wins, and the star conditions
// (world/LCStarConditionManager) rate the main panel's program.
class GridRulesPlayer : public MissionPlayer {
public:
    // A run gets this many interpreter steps before it counts as endless.
    static constexpr int stepBudget = 2000;

    PlayOutcome Play(const world::LCMapDataInfo& map, const ModelAnswer& answer,
                     const std::vector<bool>& goodBoxes) override;
};

}  // namespace tw::tools
