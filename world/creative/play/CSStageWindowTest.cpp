// The created-map stage in a real window: each created fixture map built with its astronaut on the
// start pad, a screenshot per map in the build folder, and each kind of object looked for, by its
// palette colour, where the play camera shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/desktop/Screenshot.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/Camera.h"
#include "world/creative/play/testing/CSStageFixture.h"
#include "world/stage/StagePalette.h"
#include "world/testing/PixelColours.h"

namespace tw::world {
namespace {

using engine::Colour;
using engine::Vec3;
using TileTypeV2 = GameMapGeneralInfo::TileTypeV2;
namespace Palette = StagePalette;

// Each parameter is a fixture's bare name, which becomes both the map path and part of the
// screenshot's name. The base fixture supplies the freshly built scene, so no map carries over
// from one parameter to the next.
class CSStageWindowTest : public testing::CSStageFixtureOf<tw::testing::WindowFixture>,
                          public ::testing::WithParamInterface<std::string> {
protected:
    static constexpr int kReach = 8;  // pixels around an object's point that may show it

    // Projects the world point through the play camera and counts the matching pixels in the
    // square around it, 17 by 17 or 289 at this reach. It reads `image`, so the screenshot must be
    // taken first.
    int ColourNear(Vec3 world, Colour colour) const {
        const Vec3 screen = scene.perspectiveCamera->WorldToScreenPoint(world);
        const int cx = static_cast<int>(std::lround(screen.x));
        // Screen points count up from the bottom and image rows count down from the top, hence the
        // flip: a point 100 above the bottom is looked for in row kHeight - 100.
        const int cy = kHeight - static_cast<int>(std::lround(screen.y));
        int found = 0;
        for (int y = cy - kReach; y <= cy + kReach; ++y) {
            for (int x = cx - kReach; x <= cx + kReach; ++x) found += testing::Shows(image.At(x, y), colour);
        }
        return found;
    }
    // `above` lifts the sampled point from the cell's position to the part of the object that
    // carries the colour. Four matching pixels are enough, and a miss lets the remaining checks
    // run.
    void ExpectColourAt(const char* what, const Position& cell, float above, Colour colour) {
        EXPECT_GE(ColourNear(Stage().ConvertToGameBaseCoor(cell) + Vec3{0, above, 0}, colour), 4)
            << what << " at " << cell.ToString();
    }

    desktop::PixelImage image;
};

TEST_P(CSStageWindowTest, TheBoardItsObjectsAndTheAstronautShowWhereTheCameraSeesThem) {
    if (!host) return;
    const LCMapDataInfo map = testing::LoadMapFixture("created/" + GetParam() + ".json");
    LoadMap(map);
    const Position start = map.GetPlayerStartPosList().at(0).position;
    SpawnCharacter(map.GetPlayerStartPosList().at(0));
    // Taken once the map and the character are both in place, because every colour check below
    // reads this one picture.
    image = Screenshot("CreativePlayWindowTest_" + GetParam());

    const auto& crystals = map.GetCollectablePosTypeDict();
    for (const auto& [cell, type] : map.GetTileDict()) {
        // Something stands on these cells and may cover the middle of the tile, so they get their
        // own checks after the loop.
        if (cell == start || crystals.Contains(cell)) continue;
        if (type == TileTypeV2::Obstacle) {
            ExpectColourAt("obstacle", cell, 0.55f, Palette::ObstacleSpark);
        } else if (type == TileTypeV2::SingleModeEndPoint) {
            ExpectColourAt("end platform", cell, -0.03f, Palette::EndPlatform);
        } else {
            ExpectColourAt("board tile", cell, 0,
                           CSGameMapManager::GetIsLightColorTileBrick(cell) ? Palette::BoardLightTop
                                                                            : Palette::BoardDarkTop);
        }
    }
    for (const auto& [cell, type] : crystals) ExpectColourAt("crystal", cell, 0.5f, Palette::GoodCrystal);
    // Sampled off the cell's centre, since the astronaut stands there and would hide the pad.
    EXPECT_GE(ColourNear(Stage().ConvertToGameBaseCoor(start) + Vec3{0.35f, 0, -0.2f}, Palette::StartPad), 4)
        << "the start pad around the astronaut";
    ExpectColourAt("astronaut's suit", start, 0.42f, Palette::Suit);
}

INSTANTIATE_TEST_SUITE_P(CreatedFixtures, CSStageWindowTest,
                         ::testing::Values("created_obstacle_maze", "created_ten_crystals",
                                           "created_no_crystals"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tw::world
