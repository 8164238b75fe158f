// The created-map editor in a real window, driven by the pointer: the introduction, a small
// mission built by finger (a start turned right, a crystal and an end), verified, and the creator
// panel it opens; an unsolvable board with its message; the quit popup. A screenshot of every
// screen passed goes to the build folder, named after the screen, and the pixels are checked where
// the screens show something of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/desktop/Screenshot.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/render/MeshRenderer.h"
#include "screens/creative/editor/testing/EditorSceneFixture.h"
#include "ui/UiShell.h"

namespace tw::world {
namespace {

using desktop::PixelImage;
using engine::Colour;
using engine::Vec2;
using Type = CSBoardSnapshot::Type;

class CreativeSpaceWindowTest : public screens::testing::EditorSceneFixtureOf<tw::testing::WindowFixture> {
protected:
    void SetUp() override {
        OpenOnShippedFolder(TW_SHIPPED_DIR);
        if (!host) return;
        ui::UiShell::Install();
        BuildScene();
    }

    PixelImage::Pixel PixelOfBox(const PixelImage& image, const char* path) {
        const Box box = BoxOf(path);
        return image.At(box.CentreX(), box.top + 4);
    }
};

TEST_F(CreativeSpaceWindowTest, MissionBuiltByFingerIsVerifiedAndOpensTheCreatorPanel) {
    if (!host) GTEST_SKIP() << "no display";
    const PixelImage intro = Screenshot("CreativeSpaceIntroduction");
    ExpectColour(
        PixelOfBox(intro,
                   "CreativeSpaceCanvas/BuildYourMissionPanel/BuildYourMissionOverlay/BuildYourMissionBox"),
        Colour::FromHex(0xFFF4D6), 6);

    PressStart();
    const PixelImage board = Screenshot("CreativeSpaceEditorBoard");
    EXPECT_FALSE(Shown(View().buildYourMissionOverlayObj));
    EXPECT_TRUE(Shown(View().topTextBoxObj));
    // The board's tiles are drawn where the camera shows them: blue, lit or shaded.
    for (const Position cell : {Position(5, 5), Position(8, 8), Position(11, 11)}) {
        const PixelImage::Pixel tile = PixelAt(board, TileScreen(cell));
        EXPECT_GT(tile.b, tile.r + 30) << cell.ToString();
    }

    // Each thing of the palette is a drawn picture with the game's dark outline, not a square.
    for (const char* kind : {"StartPoint", "EndPoint", "Obstacle", "Crystal"}) {
        EXPECT_GT(InkIn(board, BoxOf(std::string("CreativeSpaceCanvas/Button_Create") + kind + "/TypeImage")),
                  40)
            << kind;
    }
    EXPECT_GT(InkIn(board, BoxOf("CreativeSpaceCanvas/Button_ResetCamera")), 40) << "its frame icon";
    EXPECT_FALSE(LoggedWarning("Resources: no picture"));

    TapPalette(Type::StartPoint);
    auto* start = dynamic_cast<screens::CSStartPointBehaviour*>(Editor().GetSelectedAdditionalObject());
    ASSERT_NE(start, nullptr);
    if (start->GetParentTile() != Editor().GetTile({5, 5})) DragSelectedTo(TileScreen({5, 5}));
    TapRelocationButton("RotateRightButton");
    Frames(12);  // the relocation buttons fade in
    const PixelImage relocating = Screenshot("CreativeSpaceRelocating");
    EXPECT_TRUE(Shown(View().additionalObjTypeIntroPanelObj));
    EXPECT_TRUE(Shown(View().relocatingModeGridObj));
    // Each button is a badge in its colour with its drawn white symbol, not a plain coloured ball;
    // the confirm one is green over the selected start point.
    struct Badge {
        const char* button;
        std::function<bool(Pixel)> colour;
    };
    const auto yellow = [](Pixel p) { return p.r > 200 && p.g > 160 && p.b < 90; };
    for (const Badge& badge :
         {Badge{"ConfirmButton", [](Pixel p) { return p.g > p.r + 40 && p.g > p.b + 40; }},
          Badge{"RemoveButton", [](Pixel p) { return p.r > p.g + 80 && p.r > p.b + 80; }},
          Badge{"RotateLeftButton", yellow}, Badge{"RotateRightButton", yellow}}) {
        const engine::Vec2 at = ScreenOf(*scene.relocationButtons->Owner().FindChild(badge.button));
        const Box around{static_cast<int>(at.x) - 12, kHeight - static_cast<int>(at.y) - 12,
                         static_cast<int>(at.x) + 12, kHeight - static_cast<int>(at.y) + 12};
        EXPECT_GT(CountIn(relocating, around, badge.colour), 60) << badge.button;
        EXPECT_GT(CountIn(relocating, around, [](Pixel p) { return p.r > 225 && p.g > 225 && p.b > 225; }),
                  15)
            << badge.button << "'s symbol";
    }
    Confirm();
    PlaceAt(Type::Crystal, {8, 5});
    PlaceAt(Type::EndPoint, {8, 7});
    Frames(12);  // the verify button fades in
    const PixelImage built = Screenshot("CreativeSpaceMissionBuilt");
    ASSERT_TRUE(Shown(View().verifyQuestionBtnObj));
    EXPECT_EQ(Editor().TakeBoardSnapshot().GetSolverInputs().startDirection,
              GameMapGeneralInfo::Direction::Right);
    ExpectColour(PixelOfBox(built, "CreativeSpaceCanvas/Button_Verify"), Colour::FromHex(0xF2C12E), 8);

    Finger().Click("CreativeSpaceCanvas/Button_Verify");
    Screenshot("CreativeSpaceValidating");
    EXPECT_TRUE(Shown(View().validatingSetupOverlayObj));
    AwaitValidation();
    const PixelImage creator = Screenshot("CreativeSpaceCreatorPanel");
    ASSERT_TRUE(Shown(Flow().creatorInfoInputPanel));
    ExpectColour(PixelOfBox(creator, "CreativeSpaceMissionsCanvas/CreatorPanel/Board"),
                 Colour::FromHex(0xFFF4D6), 6);
    EXPECT_EQ(SolutionSet::GetStringFromCmdList(Flow().GetValidatedSolution()->GetSolutionCmdList()),
              "FFFLFF");
}

TEST_F(CreativeSpaceWindowTest, UnsolvableMissionShowsItsMessageAndQuitAsksFirst) {
    if (!host) GTEST_SKIP() << "no display";
    PressStart();
    PlaceAt(Type::StartPoint, {5, 5});
    PlaceAt(Type::EndPoint, {7, 7});
    PlaceAt(Type::Obstacle, {6, 7});
    PlaceAt(Type::Obstacle, {7, 6});
    PlaceAt(Type::Obstacle, {8, 7});
    PlaceAt(Type::Obstacle, {7, 8});
    Frames(12);
    Finger().Click("CreativeSpaceCanvas/Button_Verify");
    AwaitValidation();
    const PixelImage invalid = Screenshot("CreativeSpaceInvalidSetup");
    ASSERT_TRUE(Shown(View().invalidSetupOverlayObj));
    EXPECT_GT(
        InkIn(invalid, BoxOf("CreativeSpaceCanvas/InvalidSetupOverlay/InvalidSetupBox/InvalidSetupDesc")),
        20);
    Finger().Click("CreativeSpaceCanvas/InvalidSetupOverlay/InvalidSetupBox/InvalidSetupCloseButton");
    EXPECT_FALSE(Shown(View().invalidSetupOverlayObj));

    Finger().Click("CreativeSpaceCanvas/Button_Quit");
    Frames(20);
    Screenshot("CreativeSpaceQuitPopup");
    EXPECT_NE(GetEngine().Find("LCGeneralPopupCanvas_Type2"), nullptr);
    EXPECT_TRUE(Editor().GetIsAnyOverlayActive());
}

}  // namespace
}  // namespace tw::world
