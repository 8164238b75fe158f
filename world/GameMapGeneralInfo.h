// The vocabulary every part of the stage world shares: the world enums (their values travel in
// map JSON and in command outcomes), a character's logical cell and facing, the outcome of one
// command, and the direction arithmetic. Constants and pure functions only; any thread.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/Math.h"
#include "world/Position.h"

namespace tw::world {

class GameMapGeneralInfo {
public:
    enum class TileTypeV2 : int32_t {
        None = -1,  // never stored: the answer of a look-up for a cell without a tile
        Normal = 1,
        Broken = 2,
        Obstacle = 3,
        SingleModeEndPoint = 4,
        SwitchAndDoor = 5,
    };

    enum class CollectableType : int32_t {
        GoodCrystal = 1,
        None = 2,
        Fire = 3,
        MagicBox = 4,
        BadCrystal = 5
    };

    // Clockwise from Up; Up is y+1, Right x+1, Down y-1, Left x-1. 0 does not occur.
    enum class Direction : int32_t { Up = 1, Right = 2, Down = 3, Left = 4 };

    enum class PlayerActionSituation : int32_t {
        Forward = 0,
        FallToWater = 1,
        FallToGround = 2,
        HitWall = 3,
        RotateLeft = 4,
        RotateRight = 5,
        JumpUp = 6,
        JumpDown = 7,
        JumpToSameLevel = 8,
        CollectGoodCrystal = 9,
        CollectBadCrystal = 10,
        Idle = 11,
    };

    // A character's logical state: its cell and where it faces.
    struct PlayerPositionAndDirection {
        Position position;
        Direction direction = Direction::Up;

        friend bool operator==(const PlayerPositionAndDirection&,
                               const PlayerPositionAndDirection&) = default;
        // x + y + z + direction.
        std::size_t GetHashCode() const {
            return position.GetHashCode() + static_cast<std::size_t>(static_cast<int32_t>(direction));
        }
    };

    // The outcome of one player command, made by the grid rules and acted out by a character.
    // Built once and never changed.
    class PlayerActionDetails {
    public:
        PlayerActionDetails(PlayerPositionAndDirection destination, PlayerActionSituation what)
            : destPos(destination), situation(what) {}

        // The cell and facing after the command; for a failure, the cell moved or fallen towards.
        const PlayerPositionAndDirection& GetDestPos() const { return destPos; }
        PlayerActionSituation GetSituation() const { return situation; }
        friend bool operator==(const PlayerActionDetails&, const PlayerActionDetails&) = default;

    private:
        PlayerPositionAndDirection destPos;
        PlayerActionSituation situation;
    };

    // A stand-alone tile record; nothing in the running game builds one.
    struct MapTileInfo {
        MapTileInfo(int32_t x, int32_t y, int32_t z, int32_t typeId);

        engine::Vec3 position;
        int32_t tileTypeId = 0;
        std::vector<int32_t> walkableTilesArray{1, 2};  // Normal and Broken
        bool isTileWalkable = false;                    // tileTypeId is in walkableTilesArray
    };

    GameMapGeneralInfo() = delete;

    // Direction to degrees about the vertical axis: Up 0, Right 90, Down 180, Left 270.
    static const std::map<Direction, float>& DirectionRotateAngleDict();
    // The rotation about the world's vertical axis that faces a placed or turning character.
    static engine::Quat GetRotationByDirection(Direction direction);
    // One step anticlockwise when turning left, clockwise when turning right, wrapping 1..4.
    static Direction GetRotatedDirection(Direction current, bool isTurnLeft);
    // Angles above 360 are first reduced modulo 360; [45,135) Right, [135,225) Down,
    // [225,315) Left, anything else (negative angles too) Up.
    static Direction GetDirectionByAngleFloat(float angle);
    // Map JSON rotation code to Direction: 1 Up, 2 Down, 3 Left, 4 Right, anything else Right.
    static Direction ConvertDirectionFromQuestionJSON(int32_t value);
    // The inverse: Up 1, Down 2, Left 3, Right 4, anything else 1.
    static int32_t ConvertJSONRotationFromDirection(Direction direction);
    // The cell one step away in `direction` at the same level; the cell itself for a stranger value.
    static Position GetAdjacentTilePosition(const Position& position, Direction direction);
    // "Up", "Right", "Down", "Left"; "Unknown" for a stranger value.
    static const char* DirectionName(Direction direction);
};

}  // namespace tw::world
