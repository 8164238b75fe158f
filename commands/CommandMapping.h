// The read-only tables of the command vocabulary: family, label key and palette position of each
// kind of block, plus the few pure rules derived from them. Built once on first use and never
// changed, so any thread may read them.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "commands/CommandDetails.h"
#include "commands/CommandManagerDetails.h"

namespace tw::commands {

class CommandMapping {
public:
    using CommandActions = CommandDetails::CommandActions;
    using CommandType = CommandDetails::CommandType;
    using IfTypeEnum = CommandDetails::IfTypeEnum;
    using PanelType = CommandManagerDetails::PanelType;

    // How a placed block's icon is drawn: turned counter-clockwise in the screen plane by
    // `rotationDegrees`, and mirrored left to right when `mirrored`.
    struct IconOrientation {
        float rotationDegrees = 0.0f;
        bool mirrored = false;
    };

    // Codes of the panels in usage records; NotInPanel stands for a block outside every panel.
    static constexpr int usagePanelNotInPanel = 0;

    CommandMapping() = delete;

    // Action to family; TotalCommands has no entry.
    static const std::map<CommandActions, CommandType>& CommandTypeActionsDict();
    // Action to the string-table key of the block's label; TotalCommands has no entry.
    static const std::map<CommandActions, std::string_view>& CommandActionLangKeyDict();
    // The order in which the palette shows the offered blocks, whatever order the stage gives.
    static const std::vector<CommandActions>& CommandActionListInGameSceneDisplayOrder();
    // The kinds that hold other blocks.
    static const std::vector<CommandActions>& WithChildCommandActionList();
    // Condition to the string-table key of its option in the if picker.
    static const std::map<IfTypeEnum, std::string_view>& IfConditionLangKeyDict();

    // True when the character itself acts the command out: the moves and actions 1 to 9 and Stop,
    // and any value outside the enumeration; false for Loop, If, TotalCommands and the two calls.
    static bool CheckIsPlayerActionType(CommandActions action);
    static bool CheckIsWithChildAction(CommandActions action);
    // The position of the action in the palette order, or -1 when the palette never shows it.
    static int GetDisplayOrderIndex(CommandActions action);
    // What follows the looked-up label word: " 1" for FunctionOne, " 2" for FunctionTwo, else nothing.
    static std::string_view GetBlockLabelSuffix(CommandActions action);
    static IconOrientation GetIconOrientation(CommandActions action);
    // Main 1, Function1 2, Function2 3; any other value is written as Main.
    static int GetUsagePanelCode(PanelType panel);
};

}  // namespace tw::commands
