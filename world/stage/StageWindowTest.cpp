// Every stage fixture map built in a real window with its astronaut on the start cell: a
// screenshot per map goes to the build folder, and each object's colour is looked for where the
// stage camera shows that object. Colours are matched by hue and saturation, which the stage's
// white light keeps whatever the shading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/Screenshot.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/Camera.h"
#include "world/CollectableItem.h"
#include "world/character/MaterialSlots.h"
#include "world/stage/FloorSwitchesAndDoor.h"
#include "world/stage/StagePalette.h"
#include "world/testing/PixelColours.h"
#include "world/testing/StageSceneFixture.h"

namespace tw::world {
namespace {

using desktop::PixelImage;
using engine::Colour;
using engine::GameObject;
using engine::Vec3;
using testing::Shows;
using TileTypeV2 = GameMapGeneralInfo::TileTypeV2;
namespace Palette = StagePalette;

// Runs while the parameterised tests are being registered, before any fixture exists, so a missing
// directory throws here instead of failing one test. Directory order is unspecified, hence the
// sort. A file stage_if_paths.json gives the name stage_if_paths.
std::vector<std::string> StageFixtures() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TW_SOURCE_DIR) + "/data/maps/stages")) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class StageWindowTest : public testing::StageSceneFixtureOf<tw::testing::WindowFixture> {
protected:
    // The search square is 2 * 10 + 1 = 21 pixels a side, 441 in all. The minimum counts of 4 and
    // 20 below are out of that number.
    static constexpr int kReach = 10;  // pixels around an object's point that may show it

    // Builds the map at the first level with the character on its start, after two frames.
    void ShowMap(const LCMapDataInfo& map, int levelKey = 1) {
        // The level goes into the preferences before the map is built, and the picture is taken
        // last, once the character stands on the stage. A map without a start position throws at
        // at(0).
        SetChosenLevel(levelKey);
        LoadMap(map);
        character = &SpawnCharacter(map.GetPlayerStartPosList().at(0));
        Frames(2);
        image = host->Capture();
    }
    // The pixel a world point is drawn at, from the top left.
    std::pair<int, int> PixelOf(Vec3 world) const {
        // Screen y grows upwards while image rows grow downwards, so y is taken from kHeight: a
        // point 10 below the top edge lands on row 10.
        const Vec3 screen = scene.camera->WorldToScreenPoint(world);
        return {static_cast<int>(std::lround(screen.x)), kHeight - static_cast<int>(std::lround(screen.y))};
    }
    // Pixels of `colour` around where `world` is drawn.
    int ColourNear(Vec3 world, Colour colour) const {
        // The point is projected with the camera as it stands now, but the pixels come from the
        // stored image. After moving the camera, take a new image before calling this, or the two
        // no longer match.
        const auto [cx, cy] = PixelOf(world);
        int found = 0;
        for (int y = cy - kReach; y <= cy + kReach; ++y) {
            for (int x = cx - kReach; x <= cx + kReach; ++x) found += Shows(image.At(x, y), colour) ? 1 : 0;
        }
        return found;
    }
    void ExpectColourNear(const char* what, const Position& cell, Vec3 world, Colour colour) {
        // Four pixels of 441 is under one percent, so a thin or half-hidden object still passes
        // while a missing one should not.
        EXPECT_GE(ColourNear(world, colour), 4) << what << " at " << cell.ToString();
    }
    // `above` is in world units from the cell's base point; a negative value aims below it, as the
    // end platform's check does.
    Vec3 Top(const Position& cell, float above = 0) {
        return Stage().ConvertToGameBaseCoor(cell) + Vec3{0, above, 0};
    }

    LCPlayerController* character = nullptr;
    PixelImage image;
};

class StageMapWindowTest : public StageWindowTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(StageMapWindowTest, EveryTileObjectAndTheAstronautShowWhereTheCameraSeesThem) {
    // Without a window host the test ends here with nothing checked and counts as passed. ShowMap
    // would otherwise use the null host.
    if (!host) return;
    const LCMapDataInfo map = testing::LoadMapFixture("stages/" + GetParam() + ".json");
    ShowMap(map);
    // This only writes the file: its result is dropped, and the checks below read the image that
    // ShowMap captured.
    Screenshot("StageWindowTest_" + GetParam(), 0);

    // Cells that carry something on their top show that instead of the tile.
    std::vector<Position> covered = map.GetSwitchesPosList();
    covered.insert(covered.end(), map.GetDoorsPosList().begin(), map.GetDoorsPosList().end());
    covered.push_back(map.GetPlayerStartPosList().at(0).position);
    for (const auto& [cell, type] : map.GetCollectablePosTypeDict()) covered.push_back(cell);
    auto isCovered = [&covered](const Position& cell) {
        return std::find(covered.begin(), covered.end(), cell) != covered.end();
    };
    // Only the highest tile of a column is looked for, since those below it are built over. With
    // tiles at (5,2,0) and (5,2,1), the first is passed over and the second checked.
    auto isTopOfColumn = [&map](const Position& cell) {
        for (const auto& [other, type] : map.GetTileDict()) {
            if (Position::CheckIsSameXYCoor(other, cell) && other.z > cell.z) return false;
        }
        return true;
    };
    int raised = 0;
    for (const auto& [cell, type] : map.GetTileDict()) {
        if (!isTopOfColumn(cell) || isCovered(cell)) continue;
        raised += cell.z > 0 ? 1 : 0;
        if (type == TileTypeV2::SingleModeEndPoint) {
            ExpectColourNear("end platform", cell, Top(cell, -0.05f), Palette::EndPlatform);
            // The flag's point is read from the built cloth itself rather than worked out from the
            // cell. A missing tile object or a renamed "Flag/Cloth" child would crash here, not
            // fail a check.
            GameObject* cloth = ObjectAt(Stage().mapTilesParent, cell)->FindChild("Flag/Cloth");
            ExpectColourNear("end flag", cell, cloth->GetTransform().Position(), Palette::EndFlagCloth);
        } else if (type == TileTypeV2::Broken) {
            ExpectColourNear("broken tile", cell, Top(cell), Palette::BrokenTile);
        } else {
            // Every other tile type lands here. The counts for top and body are added, so two
            // pixels of each are enough when the camera sees a little of both.
            EXPECT_GE(ColourNear(Top(cell), Palette::TileTop) + ColourNear(Top(cell), Palette::TileBody), 4)
                << "tile at " << cell.ToString();
        }
    }
    if (GetParam() == "stage_every_tile") {
        // At least three tiles above the ground level must have been checked in this map. Covered
        // tiles and those under another tile were skipped before the count, so they do not help.
        EXPECT_GT(raised, 2) << "the height changes show";
    }

    // The heights aim at the body of each object rather than its foot. A collectable of a type not
    // named here is passed over without a check.
    for (const auto& [cell, type] : map.GetCollectablePosTypeDict()) {
        using Type = GameMapGeneralInfo::CollectableType;
        if (type == Type::GoodCrystal)
            ExpectColourNear("good crystal", cell, Top(cell, 0.45f), Palette::GoodCrystal);
        if (type == Type::BadCrystal)
            ExpectColourNear("bad crystal", cell, Top(cell, 0.45f), Palette::BadCrystal);
        if (type == Type::MagicBox) ExpectColourNear("magic box", cell, Top(cell, 0.5f), Palette::MagicBox);
        if (type == Type::Fire) ExpectColourNear("fire", cell, Top(cell, 0.3f), Palette::FireOuter);
    }
    // Switch i belongs with door i, so the door list must be at least as long as the switch list.
    for (std::size_t i = 0; i < map.GetSwitchesPosList().size(); ++i) {
        ExpectColourNear("switch", map.GetSwitchesPosList()[i], Top(map.GetSwitchesPosList()[i], 0.04f),
                         Palette::FloorSwitch);
        ExpectColourNear("door", map.GetDoorsPosList()[i], Top(map.GetDoorsPosList()[i], 0.6f),
                         Palette::DoorPanel);
    }
    const Position start = map.GetPlayerStartPosList().at(0).position;
    ExpectColourNear("astronaut's suit", start, Top(start, 0.42f), Palette::Suit);
}

// The map's file name becomes the test's name, so a new fixture file may use only letters, digits
// and underscores before its extension.
INSTANTIATE_TEST_SUITE_P(StageFixtures, StageMapWindowTest, ::testing::ValuesIn(StageFixtures()),
                         [](const auto& info) { return info.param; });

TEST_F(StageWindowTest, TheSecondLevelShowsItsBaseUnderItsVioletSky) {
    if (!host) return;
    ShowMap(testing::LoadMapFixture("stages/stage_every_tile.json"), 2);
    Screenshot("StageWindowTest_level_two", 0);
    EXPECT_GE(ColourNear(Stage().stageTwoBase->FindChild("Water")->GetTransform().Position(),
                         Palette::BaseTwoWater),
              4);

    // Turned up towards the horizon, the camera sees the sky: each pixel of the top row takes the
    // sky's colour for the direction it looks along (the stars aside).
    scene.camera->Owner().GetTransform().SetLocalRotation(engine::Quat::Euler({-5, 0, 0}));
    // The camera has just turned, so a new picture is needed, one frame later, before its pixels
    // can be compared with the camera's rays.
    image = Screenshot("StageWindowTest_level_two_sky", 1);
    const engine::RenderSettings::Sky sky = *scene.renderSettings->sky;
    int matching = 0, columns = 0;
    for (int x = 4; x < kWidth; x += 16, ++columns) {
        // Screen height kHeight - 1 is the image's row 0, so this ray and the pixel read below
        // belong to the same place.
        const engine::Ray ray = scene.camera->ScreenPointToRay({static_cast<float>(x), kHeight - 1.0f});
        // The blend from horizon to zenith follows the square root of the upward part of the
        // direction: 0.25 gives a share of 0.5. Directions below the horizon are held at 0, which
        // also keeps the root from giving NaN.
        const float share = std::sqrt(std::max(ray.direction.Normalized().y, 0.0f));
        const PixelImage::Pixel p = image.At(x, 0);
        auto near = [share](std::uint8_t seen, float horizon, float zenith) {
            // Compared on the 0 to 255 scale. With horizon 0.2, zenith 0.6 and share 0.5 the meant
            // value is 102, so 94 to 110 pass.
            return std::fabs(seen - (horizon + (zenith - horizon) * share) * 255) <= 8;
        };
        matching += near(p.r, sky.horizon.r, sky.zenith.r) && near(p.g, sky.horizon.g, sky.zenith.g) &&
                    near(p.b, sky.horizon.b, sky.zenith.b);
    }
    // A tenth of the columns may miss, for the stars. A width of 640 would give 40 columns, of
    // which 36 must match.
    EXPECT_GE(matching, columns * 9 / 10);
}

// Close up, in a few poses: the boy and the girl in the white suit with the player's colour.
TEST_F(StageWindowTest, TheAstronautCloseUpInItsPoses) {
    if (!host) return;
    ShowMap(testing::LoadMapFixture("stages/stage_if_paths.json"));
    engine::Transform& eye = scene.camera->Owner().GetTransform();
    using Anim = LCPlayerController::AnimationType;
    struct Pose {
        const char* name;
        int gender;
        Anim animation;
        int frames;
    };
    const Pose poses[] = {{"boy_walk", 0, Anim::Walk, 4},  {"girl_idle", 1, Anim::Idle, 1},
                          {"girl_jump", 1, Anim::Jump, 6}, {"boy_take", 0, Anim::Take, 15},
                          {"boy_win", 0, Anim::Win, 10},   {"girl_lose", 1, Anim::Lose, 30}};
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.name);
        character->Owner().Destroy();
        SetGender(pose.gender);
        // Each pose gets a new character, spawned after its gender is stored. The player index 1
        // given here is what makes PlayerAccents[1] the colour to expect on the chest.
        character = &SpawnCharacter({{0, 0, 0}, GameMapGeneralInfo::Direction::Down}, 1);
        const Vec3 at = character->GetTransform().Position();
        // The eye must be placed before it is turned, because the look direction on the next line
        // is worked out from its new position.
        eye.SetPosition(at + Vec3{0.9f, 1.1f, -2.2f});
        eye.SetRotation(engine::Quat::LookRotation(at + Vec3{0, 0.5f, 0} - eye.Position()));
        character->PlayAnimation(pose.animation, false);
        image = Screenshot("StageWindowTest_astronaut_" + std::string(pose.name), pose.frames);
        const auto& torso = character->spacemanUpper->renderers;
        // Both points are read after the pose's frames have run, so they follow the animated body
        // to where the picture shows it. They rely on the renderer order: the chest panel first,
        // the suit's body second.
        const Vec3 chest = torso[0]->Owner().GetTransform().Position();
        const Vec3 belly = torso[1]->Owner().GetTransform().TransformPoint({0, -0.35f, 0.5f});
        EXPECT_GE(ColourNear(belly, Palette::Suit), 20) << "the white suit";
        EXPECT_GE(ColourNear(chest, Palette::PlayerAccents[1]), 20)
            << "the chest panel in the player's colour";
    }
}

}  // namespace
}  // namespace tw::world
