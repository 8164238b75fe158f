// What the game scene's screens report as they are used: tracker events, usage records (those of
// the result panel carry the chosen level, stage and question with their names), the program on
// screen (in the game's first bound editor) for the records of a game's start, win, leave and
// reset, and the general confirm sound.
// Each does nothing while its service is absent. Main thread only.
#pragma once

#include "analytics/hosted/TrackerHelper.h"
#include "analytics/usage/MicroBehaviourManager.h"

namespace tw::session {
class CodingGameManagerBase;
}

namespace tw::screens::records {

using Trackers = analytics::TrackerHelper::Trackers;
using Usage = analytics::MicroBehaviourManager;
// A usage record of the result panel: one of Usage's Add...Log taking the six chosen values.
using ChosenQuestionRecord = void (Usage::*)(int, const std::string&, int, const std::string&, int,
                                             const std::string&);

void Track(Trackers tracker);
void GeneralAction(Usage::InGameActionType action);
void ChosenQuestion(ChosenQuestionRecord record);
// The record of a game's start, win or leave with the main panel's and the function panels' programs
// (none without a game).
void StartEndGame(const session::CodingGameManagerBase* game, Usage::StartEndStatus status);
void ResetPanels(const session::CodingGameManagerBase* game);
void PlayConfirmSound();

}  // namespace tw::screens::records
