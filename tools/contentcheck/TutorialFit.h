// What the scripted in-game tutorials expect of the missions they run on. The scripts are chosen by
// question id, and some of their hooks act on their ids even when a mission's tutorial is off, so
// the content must give each scripted id, in the program whose hints and arrows it was written
// for, a mission whose palette, preset blocks and model answer fit the script, and keep every
// other mission off those ids. Stateless; any thread.
#pragma once

#include <string>
#include <vector>

#include "learning/LCProgramDetails.h"
#include "tools/contentcheck/MissionProgram.h"
#include "world/LCMapDataInfo.h"

namespace tw::tools {

struct TutorialMission {
    core::LCEnum::ProgramType program;
    int questionId = 0;
    bool showTutorial = false;
    const world::LCMapDataInfo& map;
    const StagePresets& presets;
    const PanelPrograms& answer;
};

// The mission's problems with the scripts, one line each; empty when it fits.
std::vector<std::string> CheckTutorialFit(const TutorialMission& mission);

// The scripted question ids a program must hold, each with its tutorial on.
const std::vector<int>& TutorialQuestionIds(core::LCEnum::ProgramType program);

}  // namespace tw::tools
