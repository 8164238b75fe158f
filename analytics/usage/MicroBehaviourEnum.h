// The enumerations that only usage records use, with the values the log service knows them by.
// Callers (editor, game scenes, tutorials) pass them to MicroBehaviourManager. Constants only; any
// thread.
#pragma once

#include <cstdint>

#include "analytics/usage/TutorialTipList.h"

namespace tw::analytics {

class MicroBehaviourEnum {
public:
    // Default: something was shown or chosen without a tap.
    enum class GeneralActionType : int32_t { Default = 0, Click = 1 };

    enum class InGameActionType : int32_t {
        GetCommand = 0,
        PutCommand = 1,
        OpenLoopIf = 2,
        SelectLoopIf = 3,
        SwitchToMain = 4,
        SwitchToF1 = 5,
        SwitchToF2 = 6,
        Reset = 7,
        Run = 8,
        Stop = 9,
        Pause = 10,
        Resume = 11,
        FastForward = 12,
        AR = 13,
    };

    // Where a block is; NotInPanel stands for the palette (a block taken from it has no position).
    enum class Panel : int32_t { NotInPanel = 0, Main = 1, Function1 = 2, Function2 = 3 };

    enum class RejectedReason : int32_t {
        None = 0,
        Tutorial_Get = 1,   // the tutorial refused the pick-up
        UsedUp = 2,         // no block of that kind left
        Tutorial_Put = 3,   // the tutorial refused the drop
        TooMuchLayers = 4,  // a loop or condition would be nested too deep
    };

    enum class SpecialTarget : int32_t { OpenLoopList = 0, OpenIfList = 1, UnselectLoopIfList = 2 };

    enum class StartEndStatus : int32_t { StartGame = 0, WinGame = 1, LeaveGame = 2 };

    // None, then the 297 tips numbered 1 to 297 in the order of TutorialTipList.h.
    enum class Tutorial : int32_t {
        None = 0,
#define TW_TUTORIAL_MEMBER(name, code) name,
        TW_TUTORIAL_TIPS(TW_TUTORIAL_MEMBER)
#undef TW_TUTORIAL_MEMBER
    };
    static constexpr int32_t TutorialTipCount = 297;

    MicroBehaviourEnum() = delete;
};

}  // namespace tw::analytics
