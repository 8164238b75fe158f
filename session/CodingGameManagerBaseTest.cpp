// The parts every game scene shares, on the single-player scene headless: the animation speed by
// edition and mode, the character pool reused by later games, the camera's turn and its drag block,
// and a failed map request's retry popup.
#include <gtest/gtest.h>

#include <cmath>

#include "account/AccountReplies.h"
#include "account/testing/PopupView.h"
#include "core/GameDataCtx.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "session/testing/SingleGameFixture.h"
#include "ui/UiShell.h"
#include "world/character/PlayerCtrlBase.h"

namespace tw::session {
namespace {

using GameMode = core::GameConfigEnum::GameMode;
using InGameMode = core::GameDataCtx::InGameGameMode;
using account::testing::PopupView;

class CodingGameManagerBaseTest : public testing::SingleGameFixture {};

// Level 2 gives 2.5 in both editions tried, and a level with no speed of its own, such as 7, falls
// back to 1.5. The 1.0 speed needs the Classroom edition and ClassroomMultiplayer together: the
// last two rows each change one of them and get 1.5.
TEST_F(CodingGameManagerBaseTest, TheSpeedLevelGivesTheAnimationSpeedOfTheEditionAndMode) {
    const struct {
        GameMode edition;
        InGameMode mode;
        int level;
        float speed;
    } cases[] = {
        {GameMode::LearningCenter, InGameMode::Single, 1, 1.5f},
        {GameMode::LearningCenter, InGameMode::Single, 2, 2.5f},
        {GameMode::LearningCenter, InGameMode::Single, 7, 1.5f},
        {GameMode::Classroom, InGameMode::ClassroomMultiplayer, 1, 1.0f},
        {GameMode::Classroom, InGameMode::ClassroomMultiplayer, 2, 2.5f},
        {GameMode::Classroom, InGameMode::ClassroomQuestion, 1, 1.5f},
        {GameMode::KVQ, InGameMode::ClassroomMultiplayer, 1, 1.5f},
    };
    for (const auto& c : cases) {
        // SetAnimSpeed receives only the level, so the edition and the mode have to be in place
        // before the call.
        core::GameConfig::SetGameMode(c.edition);
        core::GameDataCtx::Current().CurrentInGameGameMode = c.mode;
        Game().SetAnimSpeed(c.level);
        EXPECT_EQ(Game().GetAnimSpeed(), c.speed) << static_cast<int>(c.edition) << " level " << c.level;
    }
    // The speed left by the last row, 1.5, still applies here, so the half-second wait shrinks to
    // about 0.333. A row added at the end with another speed would change this expectation.
    EXPECT_FLOAT_EQ(Game().GetCheckGameFinishedWaitingTime(), 0.5f / 1.5f);
}

// Both maps have one player, so the second game needs no new character and the pool must stay at
// one.
TEST_F(CodingGameManagerBaseTest, ALaterGameReusesThePooledCharacterAndBindsTheEditorAgain) {
    StartGame(DrawMap({"E", "S"}));
    ASSERT_EQ(Game().GetPlayerCtrlPool().size(), 1u);
    world::PlayerCtrlBase* first = Game().GetPlayerCtrl(0);
    ASSERT_NE(first, nullptr);
    StartGame(DrawMap({"E", ".", "S"}));
    EXPECT_EQ(Game().GetPlayerCtrlPool().size(), 1u);
    // Comparing pointers shows that the same object came back, not merely a new character with the
    // same id.
    EXPECT_EQ(Game().GetPlayerCtrl(0), first);
    // The counts describe the current game, so two games of one player give 1 and not 2.
    EXPECT_EQ(Game().GetCurrentInGamePlayerNo(), 1);
    EXPECT_EQ(Game().GetCurrentInControlPlayerNo(), 1);
    EXPECT_EQ(Game().GetAllInUseCommandManagers().size(), 1u);
    // This counter does add up over games: each ready event raises it by one.
    EXPECT_EQ(sceneManager->GetGamesReady(), 2);
    EXPECT_EQ(Game().GetPlayerCtrl(1), nullptr);
}

TEST_F(CodingGameManagerBaseTest, TheCameraTurnsAboutItsPointOnlyOnceAMapWithoutTheCompassLiftedTheBlock) {
    auto& camera = engine::GameObject::Create("Eye").AddComponent<engine::Camera>();
    // The eye starts 9 units from the turning point, with the whole horizontal offset along z. A
    // quarter turn therefore moves that offset onto x and leaves the height at 6.
    camera.GetTransform().SetPosition({8.5f, 6, 0});
    sceneManager->perspectiveCamera = engine::Ref<engine::Camera>(&camera);
    const engine::Vec3 middle = HeadlessGameSceneManager::SINGLE_MODE_CAM_ROTATE_POINT;

    StartGame(DrawMap({"E", "S"}));  // the compass shows: the block stays
    sceneManager->RotateCamera(90);
    // Exact equality is right here, because a blocked RotateCamera returns before it touches the
    // transform.
    EXPECT_EQ(camera.GetTransform().Position(), (engine::Vec3{8.5f, 6, 0}));
    EXPECT_TRUE(sceneManager->GetIsBlockCameraDrag());

    // With isArModeOn set to 1 this map shows no compass, which is what lifts the block when the
    // game starts.
    tw::Result<world::LCMapDataInfo> augmented = world::LCMapDataInfo::FromJsonText(
        R"({"stageMap":[{"posX":0,"posY":0,"posZ":0,"typeId":1}],"isArModeOn":1,)"
        R"("players":[{"startPosX":0,"startPosY":0,"startPosZ":0,"startRotation":1,"endPosX":0,"endPosY":1,"endPosZ":0}]})");
    ASSERT_TRUE(augmented.Ok()) << augmented.Message();
    StartGame(augmented.Value());
    EXPECT_FALSE(sceneManager->GetIsBlockCameraDrag());
    StartGame(DrawMap({"E", "S"}));
    EXPECT_FALSE(sceneManager->GetIsBlockCameraDrag()) << "nothing sets the block again";

    sceneManager->RotateCamera(90);
    const engine::Vec3 turned = camera.GetTransform().Position();
    EXPECT_NEAR(turned.y, 6, 1e-4);
    // The turned position comes from quaternion arithmetic in floats, so these checks allow a
    // small tolerance.
    EXPECT_NEAR(std::hypot(turned.x - middle.x, turned.z - middle.z), 9, 1e-3)
        << "same distance from the point";
    EXPECT_NEAR(std::abs(turned.x - middle.x), 9, 1e-3) << "a quarter turn";
}

TEST_F(CodingGameManagerBaseTest, AFailedMapRequestOffersTryAgainExceptForTheSessionFailures) {
    ui::UiShell::Install();
    tw::testing::PointerDriver pointer(GetEngine());
    int retries = 0;
    sceneManager->APICallFailedAction(account::AccountReplies::ErrorType::TokenExpired, [&] { ++retries; });
    // Absence is checked after a frame, just as presence is below, so a popup that takes a frame
    // to appear would still be caught.
    Frames(1);
    EXPECT_FALSE(PopupView::IsShown());
    sceneManager->APICallFailedAction(account::AccountReplies::ErrorType::GeneralError, [&] { ++retries; });
    Frames(1);
    ASSERT_TRUE(PopupView::IsShown());
    EXPECT_EQ(PopupView::Content(), PopupView::Word("SERVER_CONNECTION_FAILED"));
    EXPECT_EQ(PopupView::Buttons(), std::vector<std::string>{"GeneralYellowButton_TRY_AGAIN"});
    ASSERT_TRUE(pointer.Click(PopupView::YellowButton("TRY_AGAIN")));
    // One retry in total shows that neither the ignored TokenExpired call nor opening the popup
    // ran the action; only the click did.
    EXPECT_EQ(retries, 1);
}

}  // namespace
}  // namespace tw::session
