// Whether a mission needs the idea it teaches: a search for a main panel within the third star's
// block limit that wins with every crystal, on every layout of the magic boxes, without that idea
// (no loop for a loop mission, no nested loop for a nesting mission, no if for a condition mission,
// no call for a function mission). The search plays its programs on a small model of the grid
// rules and hands each win to the caller, who confirms it with the game's own rules and stars.
// Plain values; any thread.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "tools/contentcheck/MissionProgram.h"
#include "world/LCMapDataInfo.h"

namespace tw::tools {

// What a mission teaches, read from its model answer: the newest of these ideas that it uses.
enum class Idea { Sequence, Loops, NestedLoops, Conditions, Functions };

Idea IdeaOf(const PanelPrograms& answer);
const char* IdeaName(Idea idea);

struct IdeaSearch {
    const world::LCMapDataInfo& map;
    const StagePresets& presets;
    Idea idea = Idea::Sequence;
    int blockLimit = 0;      // main-panel blocks at all levels, as the third star counts them
    int crystalsNeeded = 0;  // good crystals the third star asks for
    // The star rules count the idea's blocks ("if(n)>=1"): the program may hold one, left empty.
    bool emptyIdeaBlock = false;
};

struct SearchOutcome {
    std::optional<BlockList> found;  // a main panel the caller confirmed
    long evaluations = 0;            // block sequences played on one board state
    bool gaveUp = false;             // the work bound was reached before the search was done
    std::string refusal;             // why the mission cannot be searched; empty when it was
};

// The bounds, so that the check of every program stays well under a minute:
// - main panels of at most blockLimit blocks, and blockLimit at most maxBlocks where loops or ifs
//   may be used (maxFlatBlocks where only plain blocks may);
// - no loop of count 1, no loop or if without a body, no forever loop inside another loop or
//   before another block, no turn undone or repeated three times (each has a shorter equal);
// - function bodies are not written: a mission that offers a call must be a function mission;
// - at most maxSequences loop and if bodies, and at most maxEvaluations plays of a body on one
//   board, memoised on (body, board state); the main panel's
//   top level is a shortest-path search over board states, except where locked presets or counted
//   palette blocks make the block choice matter beyond the board, where every program is tried.
inline constexpr int maxBlocks = 9;
inline constexpr int maxFlatBlocks = 30;
inline constexpr std::size_t maxSequences = 4'000'000;
inline constexpr long maxEvaluations = 40'000'000;

// `confirm` gets each main panel that wins with three stars on the search's model; it returns true
// when the game agrees, which ends the search.
SearchOutcome FindWinWithoutIdea(const IdeaSearch& search,
                                 const std::function<bool(const BlockList&)>& confirm);

}  // namespace tw::tools
