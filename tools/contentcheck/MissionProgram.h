// A mission's programs as plain trees, for the rules a model answer must keep: the stage's preset
// blocks (read from the map's "presetCommand" array the way the editor places them), the model
// answer, and the check that the answer is one a player can build on that stage (palette and its
// counts, panel limits, nesting, locked presets kept). Plain values and stateless checks; any thread.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "commands/CommandDetails.h"
#include "platform/base/Result.h"
#include "tools/contentcheck/MissionPlayer.h"
#include "world/LCMapDataInfo.h"

namespace tw::tools {

struct ProgramBlock {
    using Actions = commands::CommandDetails::CommandActions;
    using IfType = commands::CommandDetails::IfTypeEnum;

    Actions action = Actions::Stop;
    int count = 1;  // loops: 1 to 5, or 999 for forever
    IfType condition = IfType::GoodCrystal;
    bool locked = false;           // a preset block that may not be removed or moved out
    bool countLocked = false;      // a preset loop whose count may not change
    bool conditionLocked = false;  // a preset if whose condition may not change
    std::array<bool, 4> offered{true, true, true, true};  // an if's condition picker, by IfType - 1
    std::vector<ProgramBlock> children;
};

using BlockList = std::vector<ProgramBlock>;

struct PanelPrograms {
    BlockList main;
    BlockList functionOne;
    BlockList functionTwo;
};

// What a stage places before the player starts, and the function-panel limits its call items set.
struct StagePresets {
    PanelPrograms blocks;
    std::optional<int> functionOneLimit;  // none: the stage sets no limit for that panel
    std::optional<int> functionTwoLimit;
};

// The stage's preset array as the editor reads it; refused when an item names no block.
tw::Result<StagePresets> ReadPresets(const world::LCMapDataInfo::JsonNode& presetArray);
// The model answer's three panels; refused when a text is not a program.
tw::Result<PanelPrograms> ReadAnswer(const ModelAnswer& answer);

// Blocks at all levels; a call counts as one.
int CountBlocks(const BlockList& blocks);

// Every way in which `answer` breaks the stage's rules, one line each; empty when it keeps them.
std::vector<std::string> CheckWithinPaletteAndLimits(const world::LCMapDataInfo& map,
                                                     const StagePresets& presets,
                                                     const PanelPrograms& answer);

// The program in the short text form ("Fwd Loop3{TurnR Fwd}").
std::string Describe(const BlockList& blocks);

}  // namespace tw::tools
