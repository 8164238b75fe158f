// The running game scene as the command editors and blocks see it: may blocks be dragged now,
// and are the players' programs running. The game manager of the game scene derives from this
// class and answers both; the scene hands it to its editors (CommandManagerBase::SetGame), and
// without one (an editor outside a game) everything may be edited. Also what an attempt record
// reads of the result bookkeeping (AttemptResultSource). One game manager per game scene; main
// thread only.
#pragma once

#include "platform/engine/Component.h"

namespace tw::editor {

class CommandEditorGame : public engine::Component {
public:
    // Blocks may be dragged (the game's own rules: a run, a tutorial overlay, a shown solution).
    virtual bool CheckIsAbleToDragCommands() = 0;
    // The in-control players' programs are running: no drags, no loop or if changes.
    virtual bool IsRunningInControlPlayersCommands() const = 0;
};

// The result bookkeeping of a game scene, read when an attempt is recorded: the single-player
// and classroom games' and the created-map game's bookkeeping each derive from it.
class AttemptResultSource : public engine::Component {
public:
    // 1 to 3 once the game is won; 0 before.
    virtual int GetResultStarCount() = 0;
    // Good crystals collected in the current run.
    virtual int GetCollectedGoodCrystalCount() const = 0;
    // Time spent on the question, in whole milliseconds.
    virtual int GetTimeSpent() const = 0;
};

}  // namespace tw::editor
