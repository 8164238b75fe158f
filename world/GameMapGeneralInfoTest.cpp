/*
 * Pins down the value types and pure look-ups that the grid rules build on: turns, angles,
 * rotation codes, neighbouring cells, and the arithmetic, equality and hashing of positions. The
 * checks call static functions and small value objects, so no engine, scene or map is set up and
 * the tests share no state. Several cases sit on a boundary or pass a number outside the enum,
 * because the fallback answers are part of what callers rely on.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "world/GameMapGeneralInfo.h"

namespace tw::world {
namespace {

using Info = GameMapGeneralInfo;
using Direction = Info::Direction;

TEST(GameMapGeneralInfoTest, TurnsWrapAroundTheFourDirections) {
    EXPECT_EQ(Info::GetRotatedDirection(Direction::Up, true), Direction::Left);
    EXPECT_EQ(Info::GetRotatedDirection(Direction::Left, false), Direction::Up);
    EXPECT_EQ(Info::GetRotatedDirection(Direction::Right, true), Direction::Up);
    EXPECT_EQ(Info::GetRotatedDirection(Direction::Down, false), Direction::Left);
    // Four quarter turns the same way must lead back to the start, which also covers the links of
    // both cycles that the single checks above leave out.
    for (bool left : {true, false}) {
        Direction facing = Direction::Down;
        for (int i = 0; i < 4; ++i) {
            facing = Info::GetRotatedDirection(facing, left);
        }
        EXPECT_EQ(facing, Direction::Down);
    }
}

// A quarter includes its lower bound and stops short of the next: 44.9 is still Up, 45 is already
// Right. Angles past a full turn wrap, so 405 counts as 45, but negative ones do not: -90 answers
// Up, while 270 lies in the Left quarter.
TEST(GameMapGeneralInfoTest, AnglesPickTheNearestQuarter) {
    const struct {
        float angle;
        Direction expected;
    } cases[] = {{0, Direction::Up},         {44.9f, Direction::Up}, {45, Direction::Right},
                 {134.9f, Direction::Right}, {135, Direction::Down}, {225, Direction::Left},
                 {314.9f, Direction::Left},  {315, Direction::Up},   {360, Direction::Up},
                 {405, Direction::Right},    {-90, Direction::Up}};
    for (const auto& c : cases) {
        EXPECT_EQ(Info::GetDirectionByAngleFloat(c.angle), c.expected) << c.angle;
    }
}

TEST(GameMapGeneralInfoTest, JsonRotationCodesDifferFromDirections) {
    const struct {
        int code;
        Direction direction;
    } cases[] = {{1, Direction::Up}, {2, Direction::Down}, {3, Direction::Left}, {4, Direction::Right}};
    for (const auto& c : cases) {
        EXPECT_EQ(Info::ConvertDirectionFromQuestionJSON(c.code), c.direction);
        EXPECT_EQ(Info::ConvertJSONRotationFromDirection(c.direction), c.code);
    }
    // The fallbacks of the two conversions are not inverses: an unknown code reads as Right, while
    // an unknown direction is written as 1, the code of Up.
    EXPECT_EQ(Info::ConvertDirectionFromQuestionJSON(0), Direction::Right);
    EXPECT_EQ(Info::ConvertDirectionFromQuestionJSON(7), Direction::Right);
    EXPECT_EQ(Info::ConvertJSONRotationFromDirection(static_cast<Direction>(0)), 1);
}

TEST(GameMapGeneralInfoTest, RotationTurnsAboutTheVerticalAxis) {
    EXPECT_EQ(Info::DirectionRotateAngleDict().at(Direction::Left), 270.0f);
    // Facing Right is a quarter turn about y that carries the forward axis +z onto +x; the
    // tolerance below absorbs the rounding.
    const engine::Vec3 ahead = Info::GetRotationByDirection(Direction::Right) * engine::Vec3{0, 0, 1};
    EXPECT_NEAR(ahead.x, 1.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.z, 0.0f, 1e-5f);
}

TEST(GameMapGeneralInfoTest, NeighboursFollowTheGridAxes) {
    const Position cell{3, 4, 2};
    EXPECT_EQ(Info::GetAdjacentTilePosition(cell, Direction::Up), Position(3, 5, 2));
    EXPECT_EQ(Info::GetAdjacentTilePosition(cell, Direction::Right), Position(4, 4, 2));
    EXPECT_EQ(Info::GetAdjacentTilePosition(cell, Direction::Down), Position(3, 3, 2));
    EXPECT_EQ(Info::GetAdjacentTilePosition(cell, Direction::Left), Position(2, 4, 2));
    // 9 names no direction, so no step is taken and the cell itself comes back.
    EXPECT_EQ(Info::GetAdjacentTilePosition(cell, static_cast<Direction>(9)), cell);
}

TEST(GameMapGeneralInfoTest, PositionsAreValuesKeyedByAllThreeLevels) {
    const Position a{1, 2, 0};
    const Position b{1, 2, 0};
    const Position c{1, 2, 1};
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<Position>{}(a), std::hash<Position>{}(b));
    EXPECT_NE(a, c);
    EXPECT_TRUE(Position::CheckIsSameXYCoor(a, c));
    // Different cells may share a hash code, so tables must still tell keys apart by equality,
    // which includes the level.
    EXPECT_EQ(Position(1, 0, 0).GetHashCode(), Position(0, 1, 0).GetHashCode());
    std::unordered_map<Position, int> table{{a, 1}, {c, 2}, {Position(0, 3, 0), 3}};
    EXPECT_EQ(table.at(b), 1);
    EXPECT_EQ(table.at(c), 2);

    const Position moved = a.Add(1, -1, 2);
    EXPECT_EQ(a, Position(1, 2, 0));
    EXPECT_EQ(moved, Position(2, 1, 2));
    EXPECT_EQ(moved - a, Position(1, -1, 2));
    EXPECT_EQ(a + c, Position(2, 4, 1));
    EXPECT_EQ(Position(3, 4).ToString(), "{3,4,0}");
    EXPECT_EQ(Position(-1, -1).ToString(), "{-1,-1,0}");
}

TEST(GameMapGeneralInfoTest, CharacterStatesCompareCellAndFacing) {
    const Info::PlayerPositionAndDirection a{{1, 2, 0}, Direction::Left};
    EXPECT_EQ(a, (Info::PlayerPositionAndDirection{{1, 2, 0}, Direction::Left}));
    EXPECT_NE(a, (Info::PlayerPositionAndDirection{{1, 2, 0}, Direction::Up}));
    // The hash is the plain sum of the coordinates and the direction's number, 4 for Left.
    EXPECT_EQ(a.GetHashCode(), 1u + 2u + 0u + 4u);
}

TEST(GameMapGeneralInfoTest, TileRecordsKnowTheWalkableTypes) {
    EXPECT_TRUE(Info::MapTileInfo(0, 0, 0, 1).isTileWalkable);
    EXPECT_TRUE(Info::MapTileInfo(0, 0, 0, 2).isTileWalkable);
    EXPECT_FALSE(Info::MapTileInfo(0, 0, 0, 3).isTileWalkable);
    EXPECT_EQ(Info::MapTileInfo(1, 2, 3, 1).position, (engine::Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace tw::world
