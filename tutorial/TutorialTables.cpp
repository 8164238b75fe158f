/*
 * Looks up, in constant tables, where a stage's hint arrows stand and which tip id belongs to a
 * block. Arrows go by program and stage id, or by stage id alone for the partner edition. Both tip
 * lookups run through Choose, which takes the first row that fits the edition, action and stage
 * and passes Holds, then lets ForProgram pick the id for the program being played. No match gives
 * a null pointer for arrows and 0 for tips. The counters come in with each call, so a lookup
 * changes nothing.
 */
#include "tutorial/TutorialTables.h"

#include <algorithm>
#include <map>

namespace tw::tutorial {

namespace {

using Positions = std::map<int, std::vector<engine::Vec2>>;

// Keyed by stage id. The value is a list because a stage can have more than one arrow position.
const Positions kExplorerArrows{
    {289, {{-380, 875}}}, {290, {{-744.5f, 105.5f}}}, {291, {{-744.5f, -96.5f}}},
    {299, {{-413, 650}}}, {302, {{-413, 650}}},
};
// Agrees with the Explorer list on 289, 290 and 291 but has no entry for 299 and 302, so those two
// get no arrows under this program.
const Positions kHourOfCodeArrows{
    {289, {{-380, 875}}},
    {290, {{-744.5f, 105.5f}}},
    {291, {{-744.5f, -96.5f}}},
};
// Stage 206 is the one entry here with two positions; swapping them changes which one an index
// means.
const Positions kFullVersionArrows{
    {50, {{-380, 875}}},       {88, {{-744.5f, -96.5f}}},
    {51, {{-744.5f, -96.5f}}}, {98, {{-731, 717}}},
    {10, {{-413, 650}}},       {360, {{-416, 394}}},
    {155, {{-380, 875}}},      {8, {{-744.5f, -96.5f}}},
    {71, {{-731, 717}}},       {105, {{-731, 717}}},
    {106, {{-413, 650}}},      {21, {{-400, 530}}},
    {182, {{-416, 394}}},      {206, {{-744.5f, -500.5f}, {-380, 875}}},
};
// None of these stage ids occurs in the full version's list, so an arrow added for a stage there
// has to be added here under the kit's own id.
const Positions kLearningKitArrows{
    {363, {{-380, 875}}}, {366, {{-744.5f, -96.5f}}}, {391, {{-744.5f, -96.5f}}},
    {421, {{-731, 717}}}, {440, {{-731, 717}}},       {441, {{-413, 650}}},
    {462, {{-400, 530}}}, {495, {{-416, 394}}},       {520, {{-744.5f, -500.5f}, {-380, 875}}},
};
// The partner edition's own list, placed on this game scene (a canvas of 1920 x 1080 around its
// middle): the Run entries (50, 155 and 206's second) stand above the Run button at the bottom of
// the stage; the others point from beside the speed button, the palette or the program at the
// thing their text is about.
const std::map<int, std::vector<ArrowPlace>> kPartnerArrows{
    {50, {{{-50, -300}}}},
    {88, {{{-40, 333}, 180}}},    // below the speed button
    {105, {{{-861, 294}, 180}}},  // below the palette's Loop
    {106, {{{-861, 294}, 180}}},  // below the palette's Loop
    {155, {{{-50, -300}}}},
    {182, {{{357, 367}, 90}}},                   // left of the program's first block
    {206, {{{-861, 294}, 180}, {{-50, -300}}}},  // below the palette's Function One, then Run
};

// Which counter a row's condition reads, and the block count it wants.
enum class Counter { TutorialState, StageOne, StageTwoBelow, StageThree };
// NonZero and One overlap: with one block both hold, with two only NonZero does.
enum class Count { Any, Zero, One, NonZero };

// A tip per program: the full version and the learning kit, or Explorer and Hour of Code, or one
// id for every program.
struct Tip {
    // A field left at 0 means no tip for that program; a nonzero any overrides the other four.
    int fullVersion = 0;
    int learningKit = 0;
    int explorer = 0;
    int hourOfCode = 0;
    int any = 0;
};
// Explorer and Hour of Code stay at 0, so a Pair row that matches under one of them yields no tip.
constexpr Tip Pair(int full, int kit) { return {full, kit, 0, 0, 0}; }
constexpr Tip Explorer(int explorer, int hourOfCode) { return {0, 0, explorer, hourOfCode, 0}; }
constexpr Tip Single(int id) { return {0, 0, 0, 0, id}; }

// One rule: edition, stage, action, counter and block count must all fit before its tip is used.
// The stage list may mix ids of several programs, since the program plays no part in the match.
struct Row {
    GameMode edition;
    std::vector<int> stages;
    CommandActions action;
    Counter counter;
    int value;  // the counter's value (for StageTwoBelow: the bound it must stay below)
    Count count;
    Tip tip;
};

constexpr GameMode LC = GameMode::LearningCenter;
constexpr GameMode DUNRA = GameMode::DUNRA;
using A = CommandActions;
using C = Counter;
using N = Count;

// Rows for the same block differ by counter value or block count, and no two rows here can hold at
// once; a new row that overlaps an earlier one would be hidden by it. With StageOne at 1, Forward
// on stage 155 gives 139 on an empty panel and 142 with one block; with two blocks no row holds
// and the answer is 0.
const Row kPaletteTips[] = {
    {LC, {11}, A::Loop, C::TutorialState, 1, N::Any, Single(120)},
    {LC, {11}, A::Forward, C::TutorialState, 2, N::Any, Single(123)},
    {LC, {50, 363}, A::Up, C::StageOne, 1, N::Zero, Pair(68, 214)},
    {LC, {50, 363}, A::Up, C::StageOne, 1, N::NonZero, Pair(71, 217)},
    {LC, {87, 365}, A::Up, C::StageThree, 1, N::Zero, Pair(89, 235)},
    {LC, {87, 365}, A::Up, C::StageThree, 1, N::NonZero, Pair(92, 238)},
    {LC, {105, 440}, A::Loop, C::TutorialState, 2, N::Any, Pair(177, 262)},
    {LC, {105, 440}, A::RotateRight, C::TutorialState, 3, N::Any, Pair(180, 265)},
    {LC, {155}, A::Forward, C::StageOne, 1, N::Zero, Single(139)},
    {LC, {155}, A::Forward, C::StageOne, 1, N::One, Single(142)},
    {LC, {157}, A::RotateLeft, C::TutorialState, 1, N::Any, Single(157)},
    {LC, {157}, A::Forward, C::TutorialState, 1, N::Any, Single(160)},
    {LC, {182, 495}, A::RotateLeft, C::TutorialState, 3, N::Any, Pair(194, 279)},
    {LC, {206, 520}, A::FunctionOne, C::TutorialState, 7, N::Any, Pair(209, 294)},
    {LC, {289}, A::Forward, C::TutorialState, 1, N::Any, Explorer(11, 43)},
    {LC, {289}, A::RotateRight, C::TutorialState, 2, N::Any, Explorer(14, 46)},
    {LC, {360}, A::RotateLeft, C::TutorialState, 3, N::Any, Single(130)},
    {DUNRA, {50}, A::Up, C::StageOne, 1, N::Zero, Single(68)},
    {DUNRA, {50}, A::Up, C::StageOne, 1, N::NonZero, Single(71)},
    {DUNRA, {87}, A::Up, C::StageThree, 1, N::Zero, Single(89)},
    {DUNRA, {87}, A::Up, C::StageThree, 1, N::NonZero, Single(92)},
    {DUNRA, {105}, A::Loop, C::TutorialState, 2, N::Any, Single(177)},
    {DUNRA, {105}, A::RotateRight, C::TutorialState, 3, N::Any, Single(180)},
    {DUNRA, {155}, A::Forward, C::StageOne, 1, N::Zero, Single(139)},
    {DUNRA, {155}, A::Forward, C::StageOne, 1, N::One, Single(142)},
    {DUNRA, {157}, A::RotateLeft, C::TutorialState, 1, N::Any, Single(157)},
    {DUNRA, {157}, A::Forward, C::TutorialState, 1, N::Any, Single(160)},
    {DUNRA, {182}, A::RotateLeft, C::TutorialState, 3, N::Any, Single(194)},
    {DUNRA, {206}, A::FunctionOne, C::TutorialState, 7, N::Any, Single(209)},
};

// All rows are for the learning edition, so PlacedBlockTip answers 0 for the partner edition until
// rows are added for it.
const Row kPlacedBlockTips[] = {
    {LC, {6, 418}, A::Collect, C::TutorialState, 1, N::Any, Pair(108, 255)},
    {LC, {86, 364}, A::Down, C::StageTwoBelow, 4, N::Any, Pair(84, 230)},
    {LC, {156}, A::RotateRight, C::StageTwoBelow, 4, N::Any, Single(152)},
    {LC, {289}, A::RotateRight, C::TutorialState, 8, N::Any, Explorer(22, 54)},
};

// The counter is tested first, then the block count. StageTwoBelow is the one test against a
// bound: with a value of 4, states 0 to 3 pass and 4 fails, while the other counters must equal
// the value exactly.
bool Holds(const Row& row, const TipCounters& counters) {
    switch (row.counter) {
        case Counter::TutorialState:
            if (counters.tutorialState != row.value) return false;
            break;
        case Counter::StageOne:
            if (counters.levelOneStageOneTutorialState != row.value) return false;
            break;
        case Counter::StageTwoBelow:
            if (counters.levelOneStageTwoTutorialState >= row.value) return false;
            break;
        case Counter::StageThree:
            if (counters.levelOneStageThreeTutorialState != row.value) return false;
            break;
    }
    switch (row.count) {
        case Count::Any:
            return true;
        case Count::Zero:
            return counters.mainPanelCount == 0;
        case Count::One:
            return counters.mainPanelCount == 1;
        case Count::NonZero:
            return counters.mainPanelCount != 0;
    }
    // Reached only by a count outside the enum's values; such a row doesn't match.
    return false;
}

// Testing any first lets a Single row answer for programs the switch doesn't name as well. For
// Pair(68, 214) the full version gets 68, the learning kit 214 and Explorer 0.
int ForProgram(const Tip& tip, ProgramType program) {
    if (tip.any != 0) return tip.any;
    switch (program) {
        case ProgramType::FullVersion:
            return tip.fullVersion;
        case ProgramType::LearningKit:
            return tip.learningKit;
        case ProgramType::Explorer:
            return tip.explorer;
        case ProgramType::HourOfCode:
            return tip.hourOfCode;
        default:
            return 0;
    }
}

// The row count is deduced from the array, so a table can grow without a size to keep in step.
// Inside this template N is that count and hides the file's short name for Count.
template <std::size_t N>
int Choose(const Row (&rows)[N], GameMode edition, ProgramType program, int stageId, CommandActions action,
           const TipCounters& counters) {
    for (const Row& row : rows) {
        if (row.edition != edition || row.action != action) continue;
        if (std::find(row.stages.begin(), row.stages.end(), stageId) == row.stages.end()) continue;
        // The first row that holds ends the search even if its tip is 0 for this program, so a
        // later row can't serve as a fallback. Take Up on stage 50 in the learning edition with
        // StageOne at 1 and two blocks placed: the Zero row fails, the NonZero row holds, and
        // Pair(71, 217) gives the full version 71.
        if (Holds(row, counters)) return ForProgram(row.tip, program);
    }
    return 0;
}

}  // namespace

// The list stays owned by the table and lasts as long as the program runs. Null covers both a
// program without a table and a stage without an entry, so callers must test for it.
const std::vector<engine::Vec2>* ArrowPositions(ProgramType program, int stageId) {
    const Positions* table = nullptr;
    switch (program) {
        case ProgramType::Explorer:
            table = &kExplorerArrows;
            break;
        case ProgramType::HourOfCode:
            table = &kHourOfCodeArrows;
            break;
        case ProgramType::FullVersion:
            table = &kFullVersionArrows;
            break;
        case ProgramType::LearningKit:
            table = &kLearningKitArrows;
            break;
        default:
            return nullptr;
    }
    const auto found = table->find(stageId);
    return found == table->end() ? nullptr : &found->second;
}

// Takes no program, because the partner edition has a single list. The pointer follows the same
// rules as that of ArrowPositions.
const std::vector<ArrowPlace>* PartnerArrowPlaces(int stageId) {
    const auto found = kPartnerArrows.find(stageId);
    return found == kPartnerArrows.end() ? nullptr : &found->second;
}

// The partner rows all use Single, so the program makes a difference only in the learning edition.
int PaletteBlockTip(GameMode edition, ProgramType program, int stageId, CommandActions action,
                    const TipCounters& counters) {
    return Choose(kPaletteTips, edition, program, stageId, action, counters);
}

int PlacedBlockTip(GameMode edition, ProgramType program, int stageId, CommandActions action,
                   const TipCounters& counters) {
    return Choose(kPlacedBlockTips, edition, program, stageId, action, counters);
}

}  // namespace tw::tutorial
