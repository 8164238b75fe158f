/*
 * Checks a loosely typed configuration array by length, then by the type held in each item, and
 * unpacks it into named fields or reports the first mismatch.
 */
#include "world/character/PlayerCtrlEnum.h"

#include <string>

namespace tw::world {

Result<PlayerCtrlEnum::AdditionalConfig> PlayerCtrlEnum::ReadAdditionalConfig(
    const AdditionalConfigArray& array) {
    if (array.size() != 3) {
        return Status::Invalid("additional configuration: " + std::to_string(array.size()) +
                               " items; expected {player number, head marker, collider}");
    }
    // The held type is tested without conversion, so a bool in item 0 is refused rather than read
    // as 0 or 1.
    if (!std::holds_alternative<int>(array[0])) {
        return Status::Invalid("additional configuration: item 0 (player number) is not an int");
    }
    if (!std::holds_alternative<bool>(array[1]) || !std::holds_alternative<bool>(array[2])) {
        return Status::Invalid(
            "additional configuration: items 1 and 2 (head marker, collider) must be bools");
    }
    return AdditionalConfig{std::get<int>(array[0]), std::get<bool>(array[1]), std::get<bool>(array[2])};
}

}  // namespace tw::world
