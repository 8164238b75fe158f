// The two small enums used around the characters, and the three-item configuration array every
// spawned character gets ({player number, head marker, collider}), with its reader. Constants and
// plain values; any thread.
#pragma once

#include <variant>
#include <vector>

#include "platform/base/Result.h"

namespace tw::world {

class PlayerCtrlEnum {
public:
    // In a spawn record: driven by the local player's program, or by another source.
    enum class ControlType { InControl = 0, Robot = 1 };
    // A status a character may report through a status callback.
    enum class AnimFinishStatus { GoNext = 0, Stop = 1, Reset = 2 };

    using AdditionalConfigValue = std::variant<int, bool>;
    // Exactly three items: an int, then two bools.
    using AdditionalConfigArray = std::vector<AdditionalConfigValue>;

    // The array read into its meaning.
    struct AdditionalConfig {
        int playerNum = 0;  // compared with the local account's player number for the crystal sound
        bool showHeadMarker = false;
        bool colliderActive = false;  // the character's trigger-volume contacts

        AdditionalConfigArray ToArray() const { return {playerNum, showHeadMarker, colliderActive}; }
    };

    PlayerCtrlEnum() = delete;

    // Refuses any other form than {int, bool, bool}, saying which item is wrong.
    static Result<AdditionalConfig> ReadAdditionalConfig(const AdditionalConfigArray& array);
};

}  // namespace tw::world
