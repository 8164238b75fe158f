/*
 * Answers questions about a kind of block from fixed tables and small switches. The tables are
 * function-local statics returned by reference, so callers share one copy. The child check and the
 * palette index search the lists rather than repeat them, so a change to a list changes those
 * answers too. The maps hold nothing for a value they don't list, while the switches answer it
 * through their default.
 */
#include "commands/CommandMapping.h"

#include <algorithm>

namespace tw::commands {

using Actions = CommandDetails::CommandActions;
using Type = CommandDetails::CommandType;
using IfType = CommandDetails::IfTypeEnum;

const std::map<Actions, Type>& CommandMapping::CommandTypeActionsDict() {
    static const std::map<Actions, Type> table = {
        {Actions::Up, Type::Directional},
        {Actions::Down, Type::Directional},
        {Actions::Left, Type::Directional},
        {Actions::Right, Type::Directional},
        {Actions::Forward, Type::Directional},
        {Actions::RotateLeft, Type::Directional},
        {Actions::RotateRight, Type::Directional},
        {Actions::Collect, Type::Actions},
        {Actions::Jump, Type::Actions},
        {Actions::Stop, Type::Actions},
        {Actions::Loop, Type::Loop},
        {Actions::If, Type::If},
        {Actions::FunctionOne, Type::Function},
        {Actions::FunctionTwo, Type::Function},
    };
    return table;
}

// Both function calls share one key, so the label word alone can't tell them apart;
// GetBlockLabelSuffix supplies the difference.
const std::map<Actions, std::string_view>& CommandMapping::CommandActionLangKeyDict() {
    static const std::map<Actions, std::string_view> table = {
        {Actions::Up, "NORTH"},
        {Actions::Down, "SOUTH"},
        {Actions::Left, "WEST"},
        {Actions::Right, "EAST"},
        {Actions::RotateLeft, "TURN_LEFT"},
        {Actions::RotateRight, "TURN_RIGHT"},
        {Actions::Forward, "FORWARD"},
        {Actions::Collect, "COLLECT"},
        {Actions::Jump, "JUMP"},
        {Actions::Loop, "LOOP"},
        {Actions::If, "IF"},
        {Actions::Stop, "STOP"},
        {Actions::FunctionOne, "FUNCTION"},
        {Actions::FunctionTwo, "FUNCTION"},
    };
    return table;
}

// The position in this list is the sort key, and it differs from the enum values: Loop is 10 there
// but comes first here.
const std::vector<Actions>& CommandMapping::CommandActionListInGameSceneDisplayOrder() {
    static const std::vector<Actions> order = {
        Actions::Loop,  Actions::If,      Actions::Up,          Actions::Down,        Actions::Left,
        Actions::Right, Actions::Forward, Actions::RotateLeft,  Actions::RotateRight, Actions::Collect,
        Actions::Jump,  Actions::Stop,    Actions::FunctionOne, Actions::FunctionTwo,
    };
    return order;
}

// CommandBlockStructure::InitBlock reads this through CheckIsWithChildAction, so a kind added here
// also gets the child flag on its blocks.
const std::vector<Actions>& CommandMapping::WithChildCommandActionList() {
    static const std::vector<Actions> list = {Actions::Loop, Actions::If};
    return list;
}

const std::map<IfType, std::string_view>& CommandMapping::IfConditionLangKeyDict() {
    static const std::map<IfType, std::string_view> table = {
        {IfType::GoodCrystal, "GOOD_CRYSTAL"},
        {IfType::CanGoLeft, "CAN_GO_LEFT"},
        {IfType::CanGoRight, "CAN_GO_RIGHT"},
        {IfType::CantGoForward, "CANT_GO_FORWARD"},
    };
    return table;
}

// Lists the exceptions, so a kind newly added to the enumeration counts as a player action until
// it is named here.
bool CommandMapping::CheckIsPlayerActionType(CommandActions action) {
    switch (action) {
        case Actions::Loop:
        case Actions::If:
        case Actions::TotalCommands:
        case Actions::FunctionOne:
        case Actions::FunctionTwo:
            return false;
        default:
            return true;
    }
}

bool CommandMapping::CheckIsWithChildAction(CommandActions action) {
    const auto& list = WithChildCommandActionList();
    return std::find(list.begin(), list.end(), action) != list.end();
}

// Forward gives 6, for example. A caller that sorts by this index puts an action missing from the
// list, with its -1, ahead of Loop at 0.
int CommandMapping::GetDisplayOrderIndex(CommandActions action) {
    const auto& order = CommandActionListInGameSceneDisplayOrder();
    const auto found = std::find(order.begin(), order.end(), action);
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

std::string_view CommandMapping::GetBlockLabelSuffix(CommandActions action) {
    switch (action) {
        case Actions::FunctionOne:
            return " 1";
        case Actions::FunctionTwo:
            return " 2";
        default:
            return {};
    }
}

// The scene draws the icons of the four map moves pointing up.
CommandMapping::IconOrientation CommandMapping::GetIconOrientation(CommandActions action) {
    // Angles run counter-clockwise from up, so 90 points left and 270 points right. RotateLeft is
    // the mirror image of the unturned icon that RotateRight gets from the default.
    switch (action) {
        case Actions::Down:
            return {180.0f, false};
        case Actions::Left:
            return {90.0f, false};
        case Actions::Right:
            return {270.0f, false};
        case Actions::RotateLeft:
            return {0.0f, true};
        default:
            return {};
    }
}

// The default never yields 0, because that code is reserved for a block outside every panel.
int CommandMapping::GetUsagePanelCode(PanelType panel) {
    switch (panel) {
        case PanelType::FunctionOne:
            return 2;
        case PanelType::FunctionTwo:
            return 3;
        default:
            return 1;
    }
}

}  // namespace tw::commands
