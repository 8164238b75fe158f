/*
 * Holds the direction arithmetic of the grid: turning, stepping to a neighbour, and converting to
 * and from angles and map codes. Two numberings meet here: the enum runs clockwise, which the
 * turning sum relies on, while map JSON counts Up, Down, Left, Right. Pass between them through
 * the two conversion functions, never by a cast.
 */
#include "world/GameMapGeneralInfo.h"

#include <algorithm>
#include <cmath>

namespace tw::world {

using Direction = GameMapGeneralInfo::Direction;

GameMapGeneralInfo::MapTileInfo::MapTileInfo(int32_t x, int32_t y, int32_t z, int32_t typeId)
    : position{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}, tileTypeId(typeId) {
    // The list's default initialiser has run before this body, so it can be searched: type 2 is
    // walkable, 3 is not. The flag is worked out once and does not follow later changes to the
    // type or the list.
    isTileWalkable = std::find(walkableTilesArray.begin(), walkableTilesArray.end(), tileTypeId) !=
                     walkableTilesArray.end();
}

const std::map<Direction, float>& GameMapGeneralInfo::DirectionRotateAngleDict() {
    static const std::map<Direction, float> table{{Direction::Up, 0.0f},
                                                  {Direction::Right, 90.0f},
                                                  {Direction::Down, 180.0f},
                                                  {Direction::Left, 270.0f}};
    return table;
}

engine::Quat GameMapGeneralInfo::GetRotationByDirection(Direction direction) {
    const auto& table = DirectionRotateAngleDict();
    const auto found = table.find(direction);
    // A value outside the enum is not in the table and faces like Up, at 0 degrees.
    const float angle = found == table.end() ? 0.0f : found->second;
    return engine::Quat::AngleAxis(angle, {0.0f, 1.0f, 0.0f});
}

Direction GameMapGeneralInfo::GetRotatedDirection(Direction current, bool isTurnLeft) {
    // Relies on the enum's clockwise values: Up turned left gives 0 and wraps to Left, Left turned
    // right gives 5 and wraps to Up.
    int32_t next = static_cast<int32_t>(current) + (isTurnLeft ? -1 : 1);
    if (next < 1) {
        next = static_cast<int32_t>(Direction::Left);
    } else if (next > 4) {
        next = static_cast<int32_t>(Direction::Up);
    }
    return static_cast<Direction>(next);
}

Direction GameMapGeneralInfo::GetDirectionByAngleFloat(float angle) {
    if (angle > 360.0f) {
        // 450 becomes 90 and so Right. Exactly 360 is not reduced but still ends as Up. Negative
        // angles are not wrapped, so -90 gives Up; add 360 first where Left is meant.
        angle = std::fmod(angle, 360.0f);
    }
    if (angle >= 45.0f && angle < 135.0f) {
        return Direction::Right;
    }
    if (angle >= 135.0f && angle < 225.0f) {
        return Direction::Down;
    }
    if (angle >= 225.0f && angle < 315.0f) {
        return Direction::Left;
    }
    return Direction::Up;
}

Direction GameMapGeneralInfo::ConvertDirectionFromQuestionJSON(int32_t value) {
    switch (value) {
        case 1:
            return Direction::Up;
        case 2:
            return Direction::Down;
        case 3:
            return Direction::Left;
        // Code 4 has no case of its own and lands here with the unknown codes, so an unknown code
        // is written back as 4.
        default:
            return Direction::Right;
    }
}

int32_t GameMapGeneralInfo::ConvertJSONRotationFromDirection(Direction direction) {
    switch (direction) {
        case Direction::Down:
            return 2;
        case Direction::Left:
            return 3;
        case Direction::Right:
            return 4;
        default:
            return 1;
    }
}

// Only works out the cell, without asking whether a tile exists there: (2, 3, 1) to the Left is
// (1, 3, 1).
Position GameMapGeneralInfo::GetAdjacentTilePosition(const Position& position, Direction direction) {
    switch (direction) {
        case Direction::Up:
            return position.Add(0, 1, 0);
        case Direction::Right:
            return position.Add(1, 0, 0);
        case Direction::Down:
            return position.Add(0, -1, 0);
        case Direction::Left:
            return position.Add(-1, 0, 0);
    }
    return position;
}

const char* GameMapGeneralInfo::DirectionName(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return "Up";
        case Direction::Right:
            return "Right";
        case Direction::Down:
            return "Down";
        case Direction::Left:
            return "Left";
    }
    // Reached only by a value cast from outside the enum.
    return "Unknown";
}

}  // namespace tw::world
