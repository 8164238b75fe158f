// The step interpreter of one player's program: hands out one block per call, walking the live
// block tree of the editor's three panels with a stack of open blocks and a stack of running
// panels, so loops, ifs and calls need no copy of the program. It neither waits nor draws.
// Made by the editor for each run and owned by the game manager that asks it for steps; reads a
// tree that the editors keep still while a run lasts. Main thread only.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "commands/CommandOperationModel.h"

namespace tw::commands {

class IIfConditionEvaluator;

class CommandOperationModel::WholeOperation {
public:
    using PanelType = CommandManagerDetails::PanelType;

    // `playerCtrl` answers the if conditions and must outlive the interpreter (null: every
    // condition is false, with a logged error). `panelStructureDict` is the editor's own map, not a copy.
    WholeOperation(IIfConditionEvaluator* playerCtrl, const PanelStructureDict& panelStructureDict);
    // The map is kept by reference, so a temporary one is refused at compile time.
    WholeOperation(IIfConditionEvaluator* playerCtrl, PanelStructureDict&& panelStructureDict) = delete;
    WholeOperation(const WholeOperation&) = delete;
    WholeOperation& operator=(const WholeOperation&) = delete;

    // Back to the start of a run: counter 0, stacks and loop counters empty, not done.
    void ResetAndReadyOperation();
    // The next step, or none once the program has ended (and none again until the next reset).
    std::optional<OperationStepDetails> GetNextOperationStepDetails();
    void ResetStepOrderCounter() { stepOrderCounter = 0; }
    void ResetAllLoopCounter() { loopCounterDict.clear(); }
    void ResetLoopCounter(const CommandBlockStructure* loop);

    // The panel's blocks at all levels; 0 when the map has no root for it.
    int GetCommandCount(PanelType panel) const;
    IIfConditionEvaluator* GetPlayerCtrl() const { return playerCtrl; }
    bool GetHasDoneAllOperation() const { return hasDoneAllOperation; }

private:
    void CheckToSwitchPanelAndPushStepStack(PanelType switchToPanel);
    void ContinueAfterEmptyPanel();
    void CheckAndPopPushStepStack(bool isBackwardTracking);
    void CheckPushNextElementToStepStack(CommandBlockStructure* currentElement, bool isNeedToPopPanelStack);
    void CheckPushFirstChildToStepStack(CommandBlockStructure* currentElement);
    bool CheckStillLoop(const CommandBlockStructure* loop);
    bool CheckIfConditionTrue(const CommandBlockStructure* ifBlock);
    bool IsPanelRunning(PanelType panel) const;
    void FinishAllOperation();

    IIfConditionEvaluator* playerCtrl;             // the character; outlives this interpreter
    const PanelStructureDict& panelStructureDict;  // the editor's; the editor outlives this interpreter
    bool hasDoneAllOperation = false;
    int stepOrderCounter = 0;  // the next step's stepOrder
    std::vector<CommandBlockStructure*>
        currentStepStack;                      // top: the current step; below: its open containers
    std::vector<PanelType> currentPanelStack;  // top: the panel being run; one entry per call being run
    std::unordered_map<const CommandBlockStructure*, int> loopCounterDict;  // body passes since last entered
};

}  // namespace tw::commands
