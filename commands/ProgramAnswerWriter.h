// Writes the programs of an editor's panels as answer records by walking the block tree: a loop
// or an if carries its body, a call carries a copy of its whole function panel as it is now.
// Stateless; main thread only, since it reads the editor's live tree.
#pragma once

#include <string>
#include <vector>

#include "commands/AnswerJSON.h"
#include "commands/CommandManagerDetails.h"

namespace tw::commands {

class CommandStructureBase;

class ProgramAnswerWriter {
public:
    using AnswerJSON = CommandManagerDetails::AnswerJSON;
    using EntireAnswerJSON = CommandManagerDetails::EntireAnswerJSON;
    using PanelType = CommandManagerDetails::PanelType;

    ProgramAnswerWriter() = delete;

    // The blocks under `parent` (a panel root, or a loop or if), with `order` from 1 in every body.
    // A call of a panel that is already being written (a function calling itself or the other
    // function that called it) gets an empty `child` and a logged error instead of recursing.
    // `leftOut` (a block being dragged, which the tree still holds) is written nowhere, with its body.
    static std::vector<AnswerJSON> CreateAnswer(const CommandStructureBase& parent,
                                                const PanelStructureDict& panels,
                                                const CommandStructureBase* leftOut = nullptr);
    // The panel's program; empty when the map has no root for it.
    static EntireAnswerJSON GetAnswerJson(PanelType panel, const PanelStructureDict& panels,
                                          const CommandStructureBase* leftOut = nullptr);
    // The same as text: {"answer":[..]}.
    static std::string GetAnswerJSONString(PanelType panel, const PanelStructureDict& panels,
                                           const CommandStructureBase* leftOut = nullptr);
};

}  // namespace tw::commands
