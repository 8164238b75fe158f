// Small pieces every stage script uses: the stage and program being played, the main panel's block
// count, the editor's position and drop-target checks, the animated hands and a drop refusal that
// also clears the editor's drop lines. Main thread only.
#pragma once

#include "commands/CommandDetails.h"
#include "core/LCEnum.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class Animator;
}
namespace tw::editor {
class LCActionBlocksAnswer;
}

namespace tw::tutorial {

class LCInGameTutorial;

// A step's tip: one id whatever the program, a full version / learning kit pair, or an Explorer /
// Hour of Code pair; 0 logs nothing.
struct Tip {
    enum class Kind { Any, FullOrKit, ExplorerOrHour };
    Kind kind = Kind::Any;
    int first = 0;
    int second = 0;

    static constexpr Tip Any(int id) { return {Kind::Any, id, 0}; }
    static constexpr Tip Pair(int fullVersion, int learningKit) {
        return {Kind::FullOrKit, fullVersion, learningKit};
    }
    static constexpr Tip Explorer(int explorer, int hourOfCode) {
        return {Kind::ExplorerOrHour, explorer, hourOfCode};
    }
    void LogTo(LCInGameTutorial& tutorial) const;
};

int StageId();
bool IsProgram(core::LCEnum::ProgramType program);
int MainPanelCount(const LCInGameTutorial& tutorial);
// Whether a new block dropped now lands directly after the first one.
bool LandsSecond(const LCInGameTutorial& tutorial);
// Whether the block is being dropped into a placed block of `container` (a Loop or an If).
bool DropsInto(const editor::LCActionBlocksAnswer& block, commands::CommandDetails::CommandActions container);
// A drop the script refuses: the editor's drop lines go too. Always false, for the hook's answer.
bool RefuseDrop(LCInGameTutorial& tutorial);
void SetAnimatorEnabled(const engine::Ref<engine::Animator>& animator, bool enabled);
void HideMainHand(LCInGameTutorial& tutorial);
// The second hand (loops, conditions, functions) playing `state`, or hidden.
void PlaySecondHand(LCInGameTutorial& tutorial, const char* state);
void HideSecondHand(LCInGameTutorial& tutorial);

}  // namespace tw::tutorial
