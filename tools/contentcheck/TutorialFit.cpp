/*
 * Decides whether a mission suits the tutorial script tied to its question id. CheckTutorialFit
 * compares the id and the tutorial switch with the lists in HomeIds, and for an id at home in the
 * mission's program goes on to the stage checks in Fits. Those look at the palette, the preset
 * blocks and the model answer through a few small block searches, and return either nothing or the
 * words that finish the problem's sentence. The tables are constant statics built on first use, so
 * calls share no changing state.
 */
#include "tools/contentcheck/TutorialFit.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace tw::tools {

namespace {

using Program = core::LCEnum::ProgramType;
using Actions = ProgramBlock::Actions;
using IfType = ProgramBlock::IfType;

// The scripted ids of each program: those whose hint texts, tips and arrow positions were written
// for it (the learning kit mirrors the full version under ids of its own).
const std::map<Program, std::vector<int>>& HomeIds() {
    // An id may be at home in several programs: 289 is listed under Explorer, HourOfCode and
    // Tinkerweek. An empty list, as for Pebblerun, means that a mission there with its tutorial on
    // is reported whatever its id.
    static const std::map<Program, std::vector<int>> ids = {
        {Program::FullVersion, {1,  6,  8,   10,  11,  21,  50,  51,  67,  69,  71,  81,  86,  87,
                                88, 98, 105, 106, 155, 156, 157, 158, 159, 182, 184, 191, 206, 360}},
        {Program::LearningKit,
         {363, 364, 365, 366, 383, 391, 401, 418, 421, 440, 441, 462, 495, 497, 504, 520}},
        {Program::Explorer, {289, 290, 291, 293, 299, 302}},
        {Program::HourOfCode, {289, 290, 291, 293}},
        {Program::Tinkerweek, {289}},
        {Program::Pebblerun, {}},
    };
    return ids;
}

// Ids on which some tutorial hook or opening-animation rule acts in any edition, tutorial on or off.
bool IsScriptedId(int id) {
    // These ids are in none of the home lists, so no mission can take one without a problem: with
    // the tutorial on it has no script, and with it off the id is reserved. An id added to a home
    // list should leave this set.
    static const std::set<int> others = {42, 97, 102, 107, 119, 161, 163, 164, 181, 216};
    if (others.contains(id)) {
        return true;
    }
    // The lists of all programs are searched, not just the mission's own. Id 363 is at home in
    // LearningKit, yet a FullVersion mission without a tutorial may not use it either.
    for (const auto& [program, ids] : HomeIds()) {
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            return true;
        }
    }
    return false;
}

// Compares the action of each palette entry and nothing else about it.
bool Offers(const world::LCMapDataInfo& map, Actions action) {
    const auto& palette = map.GetCommandsAvailableList();
    return std::any_of(palette.begin(), palette.end(),
                       [action](const auto& entry) { return entry.commandAction == action; });
}

// All three panels must be empty, since a block placed in either function panel counts as a preset
// too.
bool HasNoPresets(const StagePresets& presets) {
    return presets.blocks.main.empty() && presets.blocks.functionOne.empty() &&
           presets.blocks.functionTwo.empty();
}

// Searches depth first, testing a block before its children: in Loop{If} If the inner If is found
// before the outer one. The pointer leads into the caller's list and holds only as long as that
// list is alive and unchanged.
const ProgramBlock* FindBlock(const BlockList& blocks,
                              const std::function<bool(const ProgramBlock&)>& wanted) {
    for (const ProgramBlock& block : blocks) {
        if (wanted(block)) {
            return &block;
        }
        if (const ProgramBlock* inside = FindBlock(block.children, wanted)) {
            return inside;
        }
    }
    return nullptr;
}

// Matches the whole list in order, so {Up, Up} accepts Up Up but neither Up nor Up Up Up, and a
// block with children is refused. The sizes are compared first because this form of std::equal
// reads as many actions as there are blocks and would run past the end of a shorter list.
bool IsOnly(const BlockList& blocks, std::initializer_list<Actions> actions) {
    return blocks.size() == actions.size() && std::equal(blocks.begin(), blocks.end(), actions.begin(),
                                                         [](const ProgramBlock& block, Actions action) {
                                                             return block.action == action &&
                                                                    block.children.empty();
                                                         });
}

using Fit = std::function<std::string(const TutorialMission&)>;

// An empty string means the stage fits; otherwise the text continues the phrase "a mission that"
// in CheckTutorialFit, so it must start with a verb.
std::string Need(bool holds, const char* what) { return holds ? std::string() : std::string(what); }

// Each script's expectations of its stage.
const std::vector<std::pair<std::vector<int>, Fit>>& Fits() {
    // Each entry pairs the ids that share a script with its check. The entries don't name a
    // program, so a check holds for its ids wherever they are at home. A home id without an entry,
    // such as 1 or 8, is tested on its id and tutorial switch alone. Each id stands in one entry;
    // a second one would add a second problem line.
    static const std::vector<std::pair<std::vector<int>, Fit>> fits = {
        {{50, 363},  // two Up blocks, the second after the first, then run; no third block is taken
         [](const TutorialMission& m) {
             // The answer must be exactly these two blocks, because the script takes no third one
             // and the stage has to be won when it runs.
             return Need(Offers(m.map, Actions::Up) && HasNoPresets(m.presets) &&
                             IsOnly(m.answer.main, {Actions::Up, Actions::Up}),
                         "offers Up, places nothing and is won by Up Up");
         }},
        {{155},
         [](const TutorialMission& m) {
             return Need(Offers(m.map, Actions::Forward) && HasNoPresets(m.presets) &&
                             IsOnly(m.answer.main, {Actions::Forward, Actions::Forward}),
                         "offers Forward, places nothing and is won by Fwd Fwd");
         }},
        {{86, 364},  // run, stop, then throw away the one block the stage placed
         [](const TutorialMission& m) {
             // The size is tested before the first block is read, so an empty panel fails the
             // check instead of being indexed. A locked block would leave the player nothing to
             // throw away.
             return Need(m.presets.blocks.main.size() == 1 &&
                             m.presets.blocks.main[0].action == Actions::Down &&
                             !m.presets.blocks.main[0].locked,
                         "places one unlocked Down block to be thrown away");
         }},
        {{156},
         [](const TutorialMission& m) {
             return Need(m.presets.blocks.main.size() == 1 &&
                             m.presets.blocks.main[0].action == Actions::RotateRight &&
                             !m.presets.blocks.main[0].locked,
                         "places one unlocked TurnR block to be thrown away");
         }},
        {{87, 365},  // two Up blocks, then reset
         [](const TutorialMission& m) {
             // The answer isn't examined here: the script ends in a reset, so its two blocks need
             // not win the stage.
             return Need(Offers(m.map, Actions::Up) && HasNoPresets(m.presets),
                         "offers Up and places nothing");
         }},
        {{157},
         [](const TutorialMission& m) {
             return Need(Offers(m.map, Actions::RotateLeft) && Offers(m.map, Actions::Forward) &&
                             HasNoPresets(m.presets),
                         "offers TurnL and Forward and places nothing");
         }},
        {{6, 418},  // the one movable Collect block goes to the second place; every other block is locked
         [](const TutorialMission& m) {
             // Only the top level of the main panel is examined. For example, locked Fwd, locked
             // Fwd, free Collect with the answer Fwd Collect Fwd fits: one free Collect, the
             // others locked, and a Forward in the second place where the answer has the Collect.
             const BlockList& placed = m.presets.blocks.main;
             const auto collects = std::count_if(placed.begin(), placed.end(), [](const ProgramBlock& block) {
                 return block.action == Actions::Collect && !block.locked;
             });
             // A locked Collect passes this test, but it isn't counted above, so there is still
             // exactly one block the player can move.
             const bool othersLocked = std::all_of(
                 placed.begin(), placed.end(),
                 [](const ProgramBlock& block) { return block.locked || block.action == Actions::Collect; });
             // Were a Collect in the second place already, the move the script asks for would have
             // no purpose. The size test guards the index.
             const bool misplaced = placed.size() > 1 && placed[1].action != Actions::Collect;
             return Need(
                 collects == 1 && othersLocked && misplaced && m.answer.main.size() > 1 &&
                     m.answer.main[1].action == Actions::Collect,
                 "places locked blocks and one misplaced Collect that the answer moves to the second place");
         }},
        {{10, 299},  // a placed loop whose count the player changes to 4
         [](const TutorialMission& m) {
             // The loop may sit at any depth. One that already counts 4 is passed over, since the
             // player would have nothing to change.
             const ProgramBlock* loop = FindBlock(m.presets.blocks.main, [](const ProgramBlock& block) {
                 return block.action == Actions::Loop && !block.locked && !block.countLocked &&
                        block.count != 4;
             });
             // Any loop of 4 in the answer will do; it isn't matched to the position of the placed
             // one.
             const ProgramBlock* four = FindBlock(m.answer.main, [](const ProgramBlock& block) {
                 return block.action == Actions::Loop && block.count == 4;
             });
             return Need(loop && four, "places an unlocked loop whose count the answer sets to 4");
         }},
        {{11},  // a loop into the empty panel, then Forward into it
         [](const TutorialMission& m) {
             // Only the start of the answer is fixed: a loop whose first child is Forward. The
             // loop's count and whatever follows are free. The tests for empty lists come before
             // the indexing they guard.
             return Need(
                 HasNoPresets(m.presets) && Offers(m.map, Actions::Loop) && Offers(m.map, Actions::Forward) &&
                     !m.answer.main.empty() && m.answer.main[0].action == Actions::Loop &&
                     !m.answer.main[0].children.empty() &&
                     m.answer.main[0].children[0].action == Actions::Forward,
                 "places nothing, offers Loop and Forward, and the answer starts with a loop of Forward");
         }},
        {{105, 440},  // a loop, TurnR into it, count 3
         [](const TutorialMission& m) {
             // Stricter than the loop of Forward above, as the loop must hold TurnR alone and
             // count 3. Loop3{TurnR} Fwd fits, Loop3{TurnR Fwd} does not.
             return Need(HasNoPresets(m.presets) && Offers(m.map, Actions::Loop) &&
                             Offers(m.map, Actions::RotateRight) && !m.answer.main.empty() &&
                             m.answer.main[0].action == Actions::Loop && m.answer.main[0].count == 3 &&
                             IsOnly(m.answer.main[0].children, {Actions::RotateRight}),
                         "places nothing, offers Loop and TurnR, and the answer starts with Loop3{TurnR}");
         }},
        {{81, 184, 497},  // the player opens a placed if's condition list
         [](const TutorialMission& m) {
             // The if may be nested. Either lock rules it out, the one on the block or the one on
             // its condition alone.
             return Need(FindBlock(m.presets.blocks.main,
                                   [](const ProgramBlock& block) {
                                       return block.action == Actions::If && !block.locked &&
                                              !block.conditionLocked;
                                   }) != nullptr,
                         "places an if whose condition can be changed");
         }},
        {{182, 495, 360},  // TurnL dropped into a placed, empty if on CanGoLeft
         [](const TutorialMission& m) {
             const auto emptyLeft = [](const ProgramBlock& block) {
                 return block.action == Actions::If && block.condition == IfType::CanGoLeft &&
                        block.children.empty();
             };
             // The TurnL may lie at any depth inside the if, for example within a loop there.
             const ProgramBlock* turning = FindBlock(m.answer.main, [](const ProgramBlock& block) {
                 return block.action == Actions::If && block.condition == IfType::CanGoLeft &&
                        FindBlock(block.children, [](const ProgramBlock& inner) {
                            return inner.action == Actions::RotateLeft;
                        });
             });
             // Id 360 is exempt from the count. For the other two ids only the main panel is
             // counted, not the function panels.
             const bool threeBlocks = m.questionId == 360 || CountBlocks(m.presets.blocks.main) == 3;
             return Need(
                 FindBlock(m.presets.blocks.main, emptyLeft) && Offers(m.map, Actions::RotateLeft) &&
                     turning && threeBlocks,
                 "places an empty if on CanGoLeft (three blocks in all on 182 and 495) that the answer "
                 "fills with TurnL");
         }},
        {{206, 520},  // the function's body is given; the player places its call
         [](const TutorialMission& m) {
             // The call may be nested, such as inside a loop, and still counts.
             const bool called = FindBlock(m.answer.main, [](const ProgramBlock& block) {
                                     return block.action == Actions::FunctionOne;
                                 }) != nullptr;
             return Need(
                 Offers(m.map, Actions::FunctionOne) && !m.presets.blocks.functionOne.empty() &&
                     m.presets.blocks.main.empty() && called,
                 "offers function 1 with its body placed, an empty main panel, and an answer that calls it");
         }},
        {{289},  // Forward, then TurnR, run, stop, throw TurnR away, reset
         [](const TutorialMission& m) {
             return Need(Offers(m.map, Actions::Forward) && Offers(m.map, Actions::RotateRight) &&
                             HasNoPresets(m.presets),
                         "offers Forward and TurnR and places nothing");
         }},
    };
    return fits;
}

}  // namespace

// Hands out a reference to a static list, valid for the rest of the run. A program without an
// entry gets the shared empty list, the same result as one whose entry is empty.
const std::vector<int>& TutorialQuestionIds(Program program) {
    static const std::vector<int> none;
    const auto found = HomeIds().find(program);
    return found == HomeIds().end() ? none : found->second;
}

std::vector<std::string> CheckTutorialFit(const TutorialMission& mission) {
    std::vector<std::string> problems;
    const std::vector<int>& home = TutorialQuestionIds(mission.program);
    const bool isHome = std::find(home.begin(), home.end(), mission.questionId) != home.end();
    // This test and the next exclude each other, as one needs the tutorial on and the other off.
    if (mission.showTutorial && !isHome) {
        problems.push_back("shows a tutorial, but no script for this program runs on its id");
    }
    // Covers home ids as well. Id 50 in FullVersion with its tutorial off gets this line and the
    // one about the switch below, and a third if its stage doesn't fit.
    if (!mission.showTutorial && IsScriptedId(mission.questionId)) {
        problems.push_back(
            "takes an id that the tutorial scripts act on; only a tutorial mission may have it");
    }
    // The checks in Fits go by id alone, so without this return an Explorer mission on id 50 would
    // be measured against the script written for FullVersion.
    if (!isHome) {
        return problems;
    }
    if (!mission.showTutorial) {
        problems.push_back("is a scripted tutorial mission with its tutorial off");
    }
    for (const auto& [ids, fit] : Fits()) {
        if (std::find(ids.begin(), ids.end(), mission.questionId) != ids.end()) {
            if (std::string problem = fit(mission); !problem.empty()) {
                problems.push_back("does not fit its tutorial script, which needs a mission that " + problem);
            }
        }
    }
    return problems;
}

}  // namespace tw::tools
