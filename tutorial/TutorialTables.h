// The in-game tutorial's data: where the single arrow stands on each stage, by the selected
// program's table, and which tip a palette press or a placed-block press logs during a step.
// Tips are the numbers of the usage records' tutorial catalogue (0: none). Pure lookups.
#pragma once

#include <vector>

#include "commands/CommandDetails.h"
#include "core/GameConfigEnum.h"
#include "core/LCEnum.h"
#include "platform/engine/Math.h"

namespace tw::tutorial {

using ProgramType = core::LCEnum::ProgramType;
using GameMode = core::GameConfigEnum::GameMode;
using CommandActions = commands::CommandDetails::CommandActions;

// The arrow's anchored positions on the stage, in order; none when the program has no table or
// its table does not list the stage.
const std::vector<engine::Vec2>* ArrowPositions(ProgramType program, int stageId);
// Where the arrow stands and which way it points: turned `turn` degrees counter-clockwise from
// pointing down (90 points right, -90 left, 180 up).
struct ArrowPlace {
    engine::Vec2 position;
    float turn = 0;
};
// The partner edition's own list of the stage, whatever the program; none when it has none.
const std::vector<ArrowPlace>* PartnerArrowPlaces(int stageId);

// What a tip choice looks at: the step counters and the main panel's block count at the press.
struct TipCounters {
    int tutorialState = 1;                    // st
    int levelOneStageOneTutorialState = 1;    // c1
    int levelOneStageTwoTutorialState = 1;    // c2
    int levelOneStageThreeTutorialState = 1;  // c3
    int mainPanelCount = 0;
};

// The tip of taking a palette block of `action`.
int PaletteBlockTip(GameMode edition, ProgramType program, int stageId, CommandActions action,
                    const TipCounters& counters);
// The tip of picking up a placed block of `action` (the learning edition only).
int PlacedBlockTip(GameMode edition, ProgramType program, int stageId, CommandActions action,
                   const TipCounters& counters);

}  // namespace tw::tutorial
