/*
 * Advances through a block program one position per request, using two stacks. The block handed
 * out last stays on top of the step stack until the next request, which replaces it by its next
 * sibling, puts its first child above it, or falls back to the container below when a body has run
 * out. A called panel puts an entry on the panel stack, which goes when the call is left. Loop
 * counters are kept between requests by block address, so the tree's blocks must stay in place
 * during a run. The run is over when no step is left to return to.
 */
#include "commands/WholeOperation.h"

#include <algorithm>
#include <string>

#include "commands/CommandBlockStructure.h"
#include "commands/CommandPanelStructure.h"
#include "commands/IIfConditionEvaluator.h"
#include "platform/engine/Console.h"

namespace tw::commands {

using tw::engine::Console;
using WholeOperation = CommandOperationModel::WholeOperation;
using Actions = CommandDetails::CommandActions;

namespace {

// The block a tree link stands for; a panel root in a child list breaks the tree's invariant and
// is treated as no block at all.
CommandBlockStructure* BlockOf(CommandStructureBase* node) {
    if (node == nullptr) {
        return nullptr;
    }
    CommandBlockStructure* block = node->AsBlock();
    if (block == nullptr) {
        Console::Error("A panel root stands inside a block list; skipping it.");
    }
    return block;
}

}  // namespace

WholeOperation::WholeOperation(IIfConditionEvaluator* controller, const PanelStructureDict& panels)
    : playerCtrl(controller), panelStructureDict(panels) {
    ResetAndReadyOperation();
}

void WholeOperation::ResetAndReadyOperation() {
    stepOrderCounter = 0;
    currentStepStack.clear();
    currentPanelStack.clear();
    loopCounterDict.clear();
    hasDoneAllOperation = false;
}

std::optional<CommandOperationModel::OperationStepDetails> WholeOperation::GetNextOperationStepDetails() {
    if (hasDoneAllOperation) {
        return std::nullopt;
    }
    if (currentStepStack.empty()) {
        // Nothing has been handed out yet, so there is no block to advance from and the main panel
        // is opened instead.
        CheckToSwitchPanelAndPushStepStack(PanelType::MainPanel);
    } else {
        CheckAndPopPushStepStack(false);
    }
    if (currentStepStack.empty()) {
        hasDoneAllOperation = true;
        return std::nullopt;
    }
    // The first step after a reset has order 0. A call block is reported under the caller's panel,
    // because the called panel is entered only on the following request.
    return OperationStepDetails{stepOrderCounter++, currentStepStack.back(), currentPanelStack.back()};
}

void WholeOperation::ResetLoopCounter(const CommandBlockStructure* loop) {
    const auto found = loopCounterDict.find(loop);
    // A loop that has not been tested yet has no entry and needs none, since its counter starts at
    // 0.
    if (found != loopCounterDict.end()) {
        found->second = 0;
    }
}

int WholeOperation::GetCommandCount(PanelType panel) const {
    const auto found = panelStructureDict.find(panel);
    if (found == panelStructureDict.end() || found->second == nullptr) {
        return 0;
    }
    return found->second->GetAllLevelChildCount();
}

void WholeOperation::CheckToSwitchPanelAndPushStepStack(PanelType switchToPanel) {
    const std::string panelName(CommandManagerDetails::PanelTypeName(switchToPanel));
    // A function that calls itself, directly or through the other one, would never return.
    if (IsPanelRunning(switchToPanel)) {
        Console::Error("The panel (" + panelName +
                       ") is called while it is already running; the call does nothing.");
        ContinueAfterEmptyPanel();
        return;
    }
    const auto found = panelStructureDict.find(switchToPanel);
    if (found == panelStructureDict.end() || found->second == nullptr) {
        Console::Error("otherPanelElementDict do not contain the panel (" + panelName +
                       ") which it have been called. Please check.");
        ContinueAfterEmptyPanel();
        return;
    }
    CommandBlockStructure* first = BlockOf(found->second->GetFirstCommandStructureChild());
    if (first == nullptr) {
        Console::Log("No element for this panel : " + panelName);
        ContinueAfterEmptyPanel();
        return;
    }
    // The call block stays below `first` as the place to come back to. Both stacks are pushed
    // together, so the panel on top is the one the new step belongs to.
    currentStepStack.push_back(first);
    currentPanelStack.push_back(switchToPanel);
}

// An empty main panel ends the run at once; an empty called panel makes its call a block that
// does nothing, so the program goes on after the call in the caller's panel.
void WholeOperation::ContinueAfterEmptyPanel() {
    if (currentStepStack.empty()) {
        FinishAllOperation();
        return;
    }
    // The called panel was not pushed, so popping here would remove the caller's own entry.
    CheckPushNextElementToStepStack(currentStepStack.back(), false);
}

// With false, the top is the step handed out last and may be entered; with true, the body or
// called panel of the top has just run out. Going backward climbs through finished ifs and calls
// until a sibling or a loop turns up: in Loop2{IfLeft{Fwd}}, after Fwd the if has no sibling, so
// Loop2 is on top again.
void WholeOperation::CheckAndPopPushStepStack(bool isBackwardTracking) {
    if (currentStepStack.empty()) {
        FinishAllOperation();
        return;
    }
    CommandBlockStructure* top = currentStepStack.back();
    const Actions action = top->GetCommandAction();
    if (isBackwardTracking) {
        if (action == Actions::Loop) {
            return;  // its body ran out: the loop is handed out again and tested on the next advance
        }
        // Leaving a finished call also drops its panel entry; an if has none to drop.
        CheckPushNextElementToStepStack(top,
                                        action == Actions::FunctionOne || action == Actions::FunctionTwo);
        return;
    }
    switch (action) {
        case Actions::Loop:
        case Actions::If: {
            // Testing a loop moves its counter, so it must happen just once per advance.
            const bool enterBody = action == Actions::Loop ? CheckStillLoop(top) : CheckIfConditionTrue(top);
            if (enterBody) {
                CheckPushFirstChildToStepStack(top);
            } else {
                CheckPushNextElementToStepStack(top, false);
            }
            return;
        }
        case Actions::FunctionOne:
            CheckToSwitchPanelAndPushStepStack(PanelType::FunctionOne);
            return;
        case Actions::FunctionTwo:
            CheckToSwitchPanelAndPushStepStack(PanelType::FunctionTwo);
            return;
        default:
            CheckPushNextElementToStepStack(top, false);
            return;
    }
}

// `currentElement` must be the top of the stack, as the top is what gets popped. The pop comes
// before the search for a sibling, so that the backward step finds the enclosing container on top,
// or an empty stack at the end of the main panel.
void WholeOperation::CheckPushNextElementToStepStack(CommandBlockStructure* currentElement,
                                                     bool isNeedToPopPanelStack) {
    currentStepStack.pop_back();
    if (isNeedToPopPanelStack && !currentPanelStack.empty()) {
        currentPanelStack.pop_back();
    }
    CommandStructureBase* parent = currentElement->GetCommandStructureParent();
    CommandBlockStructure* next =
        parent == nullptr ? nullptr : BlockOf(parent->FindNextCommandStructureChild(currentElement));
    if (next == nullptr) {
        CheckAndPopPushStepStack(true);
        return;
    }
    currentStepStack.push_back(next);
}

void WholeOperation::CheckPushFirstChildToStepStack(CommandBlockStructure* currentElement) {
    CommandBlockStructure* first = BlockOf(currentElement->GetFirstCommandStructureChild());
    // An empty body counts as one that has run out: an empty loop is handed out again, an empty if
    // is left at once.
    if (first == nullptr) {
        CheckAndPopPushStepStack(true);
        return;
    }
    currentStepStack.push_back(first);
}

// Counts a pass before it starts. For a count of 2 the counter goes 0 to 1, then 1 to 2, and the
// third test ends the loop, so the loop block is handed out three times. Going back to 0 at the
// end gives an inner loop its full count again on the outer loop's next pass.
bool WholeOperation::CheckStillLoop(const CommandBlockStructure* loop) {
    if (loop->GetIsCurrentlyLoopInfinitely()) {
        return true;
    }
    int& counter = loopCounterDict[loop];
    if (counter >= loop->GetLoopCount()) {
        counter = 0;
        return false;
    }
    ++counter;
    return true;
}

// Asked on the request after the one that handed out the if, so the answer is the one that holds
// at that later moment.
bool WholeOperation::CheckIfConditionTrue(const CommandBlockStructure* ifBlock) {
    if (playerCtrl == nullptr) {
        Console::Error(
            "CheckIfConditionTrue: the interpreter has no character to ask; the condition is false.");
        return false;
    }
    return playerCtrl->CheckCurrentIfCondition(ifBlock->GetCurrentIfType());
}

bool WholeOperation::IsPanelRunning(PanelType panel) const {
    return std::find(currentPanelStack.begin(), currentPanelStack.end(), panel) != currentPanelStack.end();
}

void WholeOperation::FinishAllOperation() {
    Console::Log("All command operation has been done.");
    hasDoneAllOperation = true;
}

}  // namespace tw::commands
