// The command vocabulary: kinds and families of blocks, loop counts and if conditions. The values
// travel in answer JSON, stage files and usage records, so they are part of the external format.
// Constants only; any thread.
#pragma once

#include <cstdint>

namespace tw::commands {

class CommandDetails {
public:
    // The kind of a block; also the "actionId" of answer JSON.
    enum class CommandActions : int32_t {
        Up = 1,
        Down = 2,
        Left = 3,
        Right = 4,
        RotateLeft = 5,
        RotateRight = 6,
        Forward = 7,
        Collect = 8,
        Jump = 9,
        Loop = 10,
        If = 11,
        Stop = 12,
        TotalCommands = 13,  // never a block: the stage data's key for the main panel's total limit
        FunctionOne = 14,
        FunctionTwo = 15,
    };

    // The family of a block; picks its templates.
    enum class CommandType : int32_t { Directional = 0, Actions = 1, Loop = 2, If = 3, Function = 4 };

    // A loop's repeat count; the value is the count itself, and 999 repeats until the run is stopped.
    enum class LoopTypeEnum : int32_t {
        LoopCountOne = 1,
        LoopCountTwo = 2,
        LoopCountThree = 3,
        LoopCountFour = 4,
        LoopCountFive = 5,
        LoopCountInfinity = 999,
    };

    // The condition of an if block, evaluated against the character's cell and facing.
    enum class IfTypeEnum : int32_t { GoodCrystal = 1, CanGoLeft = 2, CanGoRight = 3, CantGoForward = 4 };

    CommandDetails() = delete;

    // True for the values that name a block (1 to 12, 14, 15); false for TotalCommands and strangers.
    static constexpr bool IsBlockAction(int32_t value) {
        return (value >= 1 && value <= 12) || value == 14 || value == 15;
    }
};

}  // namespace tw::commands
