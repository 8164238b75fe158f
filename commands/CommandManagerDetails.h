// The editor's vocabulary: the three command panels, the layout levels of placed blocks, and the
// records a program leaves the editor in (each defined in its own header: AnswerJSON.h,
// ResultTrialJSON.h, ResultStarConditionJson.h, CommandsAvailable.h, CollaborationAnswerJson.h).
// Constants and pure functions only; any thread.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

namespace tw::commands {

class CommandPanelStructure;

class CommandManagerDetails {
public:
    // The three command panels of one player.
    enum class PanelType : int32_t { MainPanel = 0, FunctionOne = 1, FunctionTwo = 2 };

    // The layout level of a placed block: directly in a panel, inside one or inside two loops or ifs.
    enum class BlockParent : int32_t { RootParent = 0, OneLoopOrIf = 1, TwoLoopOrIf = 2 };

    struct AnswerJSON;
    struct EntireAnswerJSON;
    struct ResultTrialJSON;
    struct ResultTrialsJSON;
    struct ResultStarConditionJson;
    struct CommandsAvailable;
    struct CollaborationPlayerCommands;
    struct CollaborationAnswerJson;

    CommandManagerDetails() = delete;

    // The level of the children of a loop or if placed at `blockParent`; there is no third level.
    static constexpr BlockParent GetNextLevelBlockParent(BlockParent blockParent) {
        return blockParent == BlockParent::RootParent ? BlockParent::OneLoopOrIf : BlockParent::TwoLoopOrIf;
    }

    // The layout level of a block standing at tree level `level` (a panel's own blocks are level 1).
    static constexpr BlockParent GetBlockParentFromLevel(int level) {
        switch (level) {
            case 2:
                return BlockParent::OneLoopOrIf;
            case 3:
                return BlockParent::TwoLoopOrIf;
            default:
                return BlockParent::RootParent;
        }
    }

    // "MainPanel", "FunctionOne", "FunctionTwo"; "UnknownPanel" for a value outside the three.
    static std::string_view PanelTypeName(PanelType panel);
};

// An editor's panel roots by panel. The roots belong to the editor, which outlives every
// interpreter and answer writer that reads this map.
using PanelStructureDict = std::map<CommandManagerDetails::PanelType, CommandPanelStructure*>;

}  // namespace tw::commands
