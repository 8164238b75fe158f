/*
 * Turns a live block tree into nested answer records by two functions that call each other:
 * WriteBody goes through one child list, and WritePanel enters a function's panel when a call is
 * met. They share a bit mask of the panels now being written, which is what ends the recursion
 * when functions call each other. Each public call starts a new walk with an empty mask. A walk
 * that begins below a panel root must have that panel marked before it writes.
 */
#include "commands/ProgramAnswerWriter.h"

#include <string>

#include "commands/CommandBlockStructure.h"
#include "commands/CommandPanelStructure.h"
#include "platform/engine/Console.h"

namespace tw::commands {

using AnswerJSON = CommandManagerDetails::AnswerJSON;
using PanelType = CommandManagerDetails::PanelType;
using Actions = CommandDetails::CommandActions;

namespace {

// One walk over the panels, remembering which panels it is inside so calls cannot recurse.
class AnswerWalk {
public:
    AnswerWalk(const PanelStructureDict& panelRoots, const CommandStructureBase* skipped)
        : panels(panelRoots), leftOut(skipped) {}

    std::vector<AnswerJSON> WriteBody(const CommandStructureBase& parent);
    std::vector<AnswerJSON> WritePanel(PanelType panel);
    // Marks the panel whose root holds `node`, when it is one of the map's.
    void EnterPanelOf(const CommandStructureBase& node);

private:
    // The panel's number is the shift distance, so it must stay below the number of bits in an
    // unsigned.
    static unsigned Bit(PanelType panel) { return 1u << static_cast<unsigned>(panel); }

    const PanelStructureDict& panels;     // the caller's; outlives the walk
    const CommandStructureBase* leftOut;  // written nowhere; may be null
    unsigned writingPanels = 0;           // one bit per panel being written
};

std::vector<AnswerJSON> AnswerWalk::WriteBody(const CommandStructureBase& parent) {
    std::vector<AnswerJSON> blocks;
    // An upper bound, since skipped nodes take no slot.
    blocks.reserve(parent.GetCommandStructureChildList().size());
    int order = 0;
    for (const CommandStructureBase* node : parent.GetCommandStructureChildList()) {
        // Skipping before `order` advances leaves no gap: "Up Down Left" without Down is numbered
        // 1, 2. A container left out takes its body with it, as the walk never enters it.
        if (node == leftOut) {
            continue;
        }
        const CommandBlockStructure* block = node->AsBlock();
        if (block == nullptr) {
            tw::engine::Console::Error("CreateAnswer: a panel root stands inside a block list; skipping it.");
            continue;
        }
        // Count, condition and child start empty, and just the kinds that use them fill them in
        // below.
        AnswerJSON answer(0, ++order, static_cast<int>(block->GetCommandAction()), 0, 0, {});
        switch (block->GetCommandAction()) {
            case Actions::Loop:
                answer.count = block->GetLoopCount();
                answer.child = WriteBody(*block);
                break;
            case Actions::If:
                answer.condition = static_cast<int>(block->GetCurrentIfType());
                answer.child = WriteBody(*block);
                break;
            case Actions::FunctionOne:
                answer.child = WritePanel(PanelType::FunctionOne);
                break;
            case Actions::FunctionTwo:
                answer.child = WritePanel(PanelType::FunctionTwo);
                break;
            default:
                break;
        }
        blocks.push_back(std::move(answer));
    }
    return blocks;
}

// Expands a panel for one call. If Fn1 calls Fn2 and Fn2 calls Fn1, the second arrival at Fn1
// finds its bit set and returns no blocks, so that call is still written, with an empty child.
std::vector<AnswerJSON> AnswerWalk::WritePanel(PanelType panel) {
    if ((writingPanels & Bit(panel)) != 0) {
        tw::engine::Console::Error("CreateAnswer: the panel (" +
                                   std::string(CommandManagerDetails::PanelTypeName(panel)) +
                                   ") calls itself; its call is written without blocks.");
        return {};
    }
    const auto found = panels.find(panel);
    // A panel without a root counts as an empty program and logs nothing.
    if (found == panels.end() || found->second == nullptr) {
        return {};
    }
    writingPanels |= Bit(panel);
    std::vector<AnswerJSON> blocks = WriteBody(*found->second);
    // Cleared on the way out so that a later call beside this one is written in full; otherwise
    // the second call in "Fn1 Fn1" would be taken for recursion.
    writingPanels &= ~Bit(panel);
    return blocks;
}

void AnswerWalk::EnterPanelOf(const CommandStructureBase& node) {
    const CommandStructureBase* root = &node;
    // Climbs to the topmost node; a panel root given directly is its own top. A tree whose top is
    // not in the map leaves the mask unchanged.
    while (root->GetCommandStructureParent() != nullptr) {
        root = root->GetCommandStructureParent();
    }
    for (const auto& [panel, panelRoot] : panels) {
        if (panelRoot == root) {
            writingPanels |= Bit(panel);
        }
    }
}

}  // namespace

std::vector<AnswerJSON> ProgramAnswerWriter::CreateAnswer(const CommandStructureBase& parent,
                                                          const PanelStructureDict& panels,
                                                          const CommandStructureBase* leftOut) {
    AnswerWalk walk(panels, leftOut);
    // Without this, a loop inside Fn1 that calls Fn1 would write the whole panel once more before
    // the recursion was noticed.
    walk.EnterPanelOf(parent);
    return walk.WriteBody(parent);
}

CommandManagerDetails::EntireAnswerJSON ProgramAnswerWriter::GetAnswerJson(
    PanelType panel, const PanelStructureDict& panels, const CommandStructureBase* leftOut) {
    AnswerWalk walk(panels, leftOut);
    // No EnterPanelOf here: WritePanel sets the bit itself, and setting it beforehand would make
    // the panel look as if it called itself.
    return EntireAnswerJSON(walk.WritePanel(panel));
}

std::string ProgramAnswerWriter::GetAnswerJSONString(PanelType panel, const PanelStructureDict& panels,
                                                     const CommandStructureBase* leftOut) {
    return GetAnswerJson(panel, panels, leftOut).ToJsonText();
}

}  // namespace tw::commands
