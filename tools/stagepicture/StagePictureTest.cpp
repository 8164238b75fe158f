/*
 * Renders small maps written as JSON and checks the pictures pixel by pixel. A map passes through
 * the game's reader, so a layout the reader refuses fails the test before any pixel is judged. The
 * fixture then keeps the map, its picture and a layout computed from the same map, and the tests
 * use that layout to turn a point within a cell into the pixel to sample. The remaining tests
 * cover the PNG round trip, the two ways a map file can fail, and the largest stage the
 * coordinates can describe.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/engine/testing/EngineFixture.h"
#include "tools/stagepicture/StagePicture.h"
#include "world/stage/StagePalette.h"

namespace tw::tools {
namespace {

using nlohmann::json;
using world::LCMapDataInfo;
using world::Position;
using Pixel = Canvas::Pixel;
namespace Palette = world::StagePalette;

// As used below, typeId 1 is a plain tile, 2 a broken tile and 3 an obstacle; z is the level the
// tile stands on.
json Tile(int x, int y, int z = 0, int type = 1) {
    return {{"posX", x}, {"posY", y}, {"posZ", z}, {"typeId", type}};
}

// As used below, type 1 is a good crystal, 2 a switch, 3 fire, 4 a magic box and 5 a bad crystal.
// The second position matters for the switch, where it names the door's cell; the others leave it
// at 0, 0.
json Extra(int type, int x, int y, int x2 = 0, int y2 = 0) {
    return {{"typeId", type}, {"pos1X", x},  {"pos1Y", y}, {"pos1Z", 0},
            {"pos2X", x2},    {"pos2Y", y2}, {"pos2Z", 0}};
}

// The end belongs to the player's entry, not to the tile list. For the rotation numbers see the
// arrow test: 1 is up, 2 down, 3 left, 4 right.
json Player(int x, int y, int rotation, int endX, int endY) {
    return {{"startPosX", x},  {"startPosY", y},  {"startPosZ", 0}, {"startRotation", rotation},
            {"endPosX", endX}, {"endPosY", endY}, {"endPosZ", 0}};
}

// Four columns and three rows holding one of everything the stage shows:
//   y=2: good crystal, bad crystal, magic box, end
//   y=1: broken tile, switch, its door, obstacle
//   y=0: start facing right, a tile two levels up, fire, a plain tile
json EverythingMap() {
    // Nine tiles serve twelve cells: the switch (1, 1), its door (2, 1) and the end (3, 2) are
    // placed without a tile entry. The key "additonal" must keep this spelling, since the
    // crystals, box, switch and fire sampled below come from that list.
    return {{"stageMap", json::array({Tile(0, 2), Tile(1, 2), Tile(2, 2), Tile(0, 1, 0, 2), Tile(3, 1, 0, 3),
                                      Tile(0, 0), Tile(1, 0, 2), Tile(2, 0), Tile(3, 0)})},
            {"players", json::array({Player(0, 0, 4, 3, 2)})},
            {"additonal", json::array({Extra(1, 0, 2), Extra(5, 1, 2), Extra(4, 2, 2), Extra(2, 1, 1, 2, 1),
                                       Extra(3, 2, 0)})},
            {"totalNoOfCrystal", 1}};
}

// Uses EXPECT_TRUE because gtest's ASSERT macros cannot be used in a function that returns a
// value.
LCMapDataInfo Read(const json& map) {
    tw::Result<LCMapDataInfo> read = LCMapDataInfo::FromJson(map);
    EXPECT_TRUE(read.Ok()) << read.Message();
    return std::move(read).Value();
}

// Plain sum of the channels: a tile lighter by 10 in each of r, g and b scores 30 more.
int Brightness(Pixel pixel) { return pixel.r + pixel.g + pixel.b; }

class StagePictureTest : public tw::testing::EngineFixture {
protected:
    // Must run before At, which dereferences the picture. It may run again within a test and then
    // replaces all three members together, so the layout always matches the picture being sampled.
    void Draw(const json& map) {
        mapInfo = std::make_unique<LCMapDataInfo>(Read(map));
        picture = std::make_unique<Canvas>(StagePicture::Render(*mapInfo));
        layout = StagePicture::Layout::Of(*mapInfo);
    }
    Pixel At(Position cell, float u, float v) const { return picture->At(layout.InCell(cell, u, v)); }

    std::unique_ptr<LCMapDataInfo> mapInfo;
    std::unique_ptr<Canvas> picture;
    StagePicture::Layout layout;
};

TEST_F(StagePictureTest, EveryObjectShowsInItsCellInTheStageColours) {
    Draw(EverythingMap());
    // Colours are compared exactly, so each point has to lie on a flat part of its shape, clear of
    // outlines and neighbouring parts. The door shows the idea: its light is at u = 0, its panel
    // at 0.25 and its frame at 0.44. Switch button and door light expect the same marker colour,
    // which is how a player can tell that they belong together.
    const struct {
        const char* what;
        Position cell;
        float u, v;
        engine::Colour colour;
    } cases[] = {
        {"good crystal", {0, 2}, 0.09f, -0.08f, Palette::GoodCrystal},
        {"bad crystal", {1, 2}, 0.09f, -0.08f, Palette::BadCrystal},
        {"magic box", {2, 2}, 0.16f, 0.16f, Palette::MagicBox},
        {"magic box ribbon", {2, 2}, 0, 0.2f, Palette::MagicBoxBand},
        {"end platform", {3, 2}, 0.2f, -0.25f, Palette::EndPlatform},
        {"end flag", {3, 2}, 0, 0.2f, Palette::EndFlagCloth},
        {"broken tile", {0, 1}, 0.25f, -0.05f, Palette::BrokenTile},
        {"floor switch", {1, 1}, 0.24f, 0, Palette::FloorSwitch},
        {"switch button", {1, 1}, 0, 0, Palette::SwitchMarkers[0]},
        {"door panel", {2, 1}, 0.25f, 0, Palette::DoorPanel},
        {"door frame", {2, 1}, 0.44f, 0, Palette::DoorFrame},
        {"door light", {2, 1}, 0, 0, Palette::SwitchMarkers[0]},
        {"obstacle", {3, 1}, 0.27f, 0, Palette::ObstacleMetal},
        {"obstacle spark", {3, 1}, 0, 0, Palette::ObstacleSpark},
        {"fire", {2, 0}, 0.13f, -0.05f, Palette::FireOuter},
        {"fire core", {2, 0}, 0, -0.07f, Palette::FireInner},
        {"ground tile", {3, 0}, 0.3f, 0.3f, Palette::TileTop},
        {"start arrow", {0, 0}, 0.36f, 0, Palette::PlayerAccents[0]},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(At(c.cell, c.u, c.v), Pixel::Of(c.colour)) << c.what;
    }
}

TEST_F(StagePictureTest, TheStageIsSeenAsTheCameraSeesItWithHigherTilesLighter) {
    Draw(EverythingMap());
    // The map's up is the picture's top and its x runs to the right: the end (3, 2) is top right.
    const Point start = layout.InCell({0, 0}, 0, 0), end = layout.InCell({3, 2}, 0, 0);
    // Pixel y grows downwards, so the cell higher up in the map has the smaller y.
    EXPECT_LT(end.y, start.y);
    EXPECT_GT(end.x, start.x);
    // Start and end are opposite corner cells of this map, so with both centres inside the picture
    // all the other cell centres are inside too.
    EXPECT_GT(start.x, 0);
    EXPECT_LT(end.x, StagePicture::kWidth);
    EXPECT_GT(end.y, 0);
    EXPECT_LT(start.y, StagePicture::kHeight);

    // The same offset in two plain tiles, one at level 0 and one at level 2, leaves the level as
    // the reason for the difference.
    const Pixel ground = At({3, 0}, 0.3f, 0.3f), raised = At({1, 0}, 0.3f, 0.3f);
    EXPECT_GT(Brightness(raised), Brightness(ground) + 30);
    EXPECT_GT(raised.b, raised.r) << "a raised tile keeps the tiles' blue";
}

TEST_F(StagePictureTest, TheStartArrowPointsTheWayTheCharacterFaces) {
    const struct {
        int rotation;  // as the map file writes it
        float u, v;    // a point ahead of the character
    } cases[] = {{1, 0, 0.36f}, {2, 0, -0.36f}, {3, -0.36f, 0}, {4, 0.36f, 0}};
    // The point behind the character is the mirror image of the one ahead: for rotation 3, (-0.36,
    // 0) must show the accent and (0.36, 0) must not. Without the second check a ring or a double
    // arrow would pass.
    for (const auto& c : cases) {
        Draw({{"stageMap", json::array({Tile(0, 0)})},
              {"players", json::array({Player(0, 0, c.rotation, 1, 0)})}});
        const Pixel accent = Pixel::Of(Palette::PlayerAccents[0]);
        EXPECT_EQ(At({0, 0}, c.u, c.v), accent) << "rotation " << c.rotation;
        EXPECT_NE(At({0, 0}, -c.u, -c.v), accent) << "rotation " << c.rotation << ", behind";
    }
}

TEST_F(StagePictureTest, APictureIsWrittenAsAPngOfItsPixels) {
    Draw(EverythingMap());
    const tw::Result<std::vector<std::uint8_t>> png = picture->EncodePng();
    ASSERT_TRUE(png.Ok()) << png.Message();
    const tw::Result<Canvas> read = Canvas::FromPng(png.Value());
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read.Value().Width(), StagePicture::kWidth);
    EXPECT_EQ(read.Value().Height(), StagePicture::kHeight);
    EXPECT_TRUE(read.Value() == *picture);
    // Bytes that are no PNG must come back as a failed result.
    EXPECT_FALSE(Canvas::FromPng({'P', 'N', 'G'}).Ok());
}

TEST_F(StagePictureTest, AMapTheGameRefusesGivesNoPicture) {
    const std::filesystem::path refused = DataDir() / "refused.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before RenderFile reads it. Two tiles in one cell are what makes the reader refuse the map.
    std::ofstream(refused)
        << json{{"stageMap", json::array({Tile(0, 0), Tile(0, 0)})}, {"players", json::array()}}.dump();
    const struct {
        std::filesystem::path file;
        tw::Status::Code code;
        const char* message;
    } cases[] = {{refused, tw::Status::Code::Invalid, "refused.json was refused: "},
                 {DataDir() / "absent.json", tw::Status::Code::NotFound, "cannot read the map "}};
    for (const auto& c : cases) {
        const tw::Result<Canvas> picture = StagePicture::RenderFile(c.file);
        EXPECT_FALSE(picture.Ok()) << c.file;
        EXPECT_EQ(picture.GetCode(), c.code) << c.file;
        EXPECT_NE(picture.Message().find(c.message), std::string::npos) << picture.Message();
    }
    EXPECT_TRUE(LoggedError("Map JSON refused: two 'stageMap' tiles at {0,0,0}."));
}

// The reader takes any 32-bit cells; a stage spread over all of them still draws, in cells of one
// pixel, and the picture keeps its size.
TEST_F(StagePictureTest, AStageSpreadAsFarAsTheMapAllowsStillDraws) {
    // The columns span 2147483647 - (-2147483647) = 4294967294, which does not fit a 32-bit int,
    // so layout arithmetic done in int would overflow here.
    Draw({{"stageMap", json::array({Tile(-2147483647, 2147483647), Tile(0, 0, 5, 2)})},
          {"players", json::array({Player(0, 0, 1, 2147483647, -2147483647)})},
          {"additonal", json::array({Extra(1, -2147483647, 2147483647)})}});
    // Fitting that span into 512 pixels would give a tiny fraction of a pixel per cell; the size
    // stops at 1 instead.
    EXPECT_EQ(layout.CellSize(), 1);
    EXPECT_EQ(picture->Width(), StagePicture::kWidth);
    EXPECT_EQ(picture->Height(), StagePicture::kHeight);
}

}  // namespace
}  // namespace tw::tools
