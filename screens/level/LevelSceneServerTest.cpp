// The level scene against the local game server: the server's progress on the cards and tiles,
// a tile's description panel and Play, a won question bringing the player back to the same card
// with its stars and the next tile open, the level fallback rules and the failure path of the
// progress request (the cached progress, else the network popup and its retry).
#include <gtest/gtest.h>

#include "account/AccountStore.h"
#include "core/GameDataCtx.h"
#include "platform/engine/ui/Button.h"
#include "screens/level/testing/LevelSceneFixture.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

using account::testing::PopupView;
using ProgramType = core::LCEnum::ProgramType;

// Adds just a label reader. Entering the scene, clicking by path, running frames and reading back
// tracked events come from the base fixture.
class LevelSceneServerTest : public testing::LevelSceneFixture {
protected:
    // A missing label reads as an empty string, so a text comparison fails with a message where a
    // plain dereference would crash the run.
    static std::string TextOf(const engine::Ref<ui::TextLabel>& label) {
        return label.Get() ? label.Get()->Value() : std::string();
    }
};

// Enters with no stored choice and checks the defaults: level 1, card index 0, stage 12. The
// second half taps an open and a locked tile and compares what was tracked.
TEST_F(LevelSceneServerTest, TheServersProgressOpensTheFirstTileOfEachCard) {
    EnterScene(ProgramType::FullVersion);
    ASSERT_TRUE(Scene()->IsCardBuildingDone());
    EXPECT_EQ(account::AccountStore::ChosenLevelId(), 1) << "no level chosen before: the first";
    EXPECT_EQ(TextOf(Scene()->levelNumberText), "Lv 1");
    ASSERT_EQ(Carousel().PanelCount(), 2);
    EXPECT_EQ(Carousel().PanelIndex(), 0);
    EXPECT_EQ(FocusedCard()->GetStageDetails().id, 12);
    EXPECT_TRUE(Tile(1)->isUnlocked);
    EXPECT_FALSE(Tile(2)->isUnlocked);
    // The lock is checked on the button as well as on the tile's flag, since the button is what a
    // finger meets.
    EXPECT_FALSE(Tile(2)->Owner().FindChild("SelectButton")->GetComponent<engine::Button>()->Interactable());
    EXPECT_FALSE(IsShown("ChapterDragArea/LeftArrow")) << "the first card hides the left arrow";
    EXPECT_TRUE(IsShown("RightArrow"));
    EXPECT_EQ(Scene()->ShownPlanet(), 1);
    EXPECT_EQ(Scene()->GetCurrentLevelInfo().stageId, 12) << "the focus is remembered";

    Click(MaskedTilePath(1));
    Click(std::string(kScreen) + "/StageDescriptionPanel/Board/CloseButton");
    EXPECT_FALSE(IsShown("StageDescriptionPanel"));
    // Called directly because the locked tile's button is not interactable; this reaches the
    // handler and shows that it tests the lock too.
    Tile(2)->OnSelectBtnClick();
    EXPECT_FALSE(IsShown("StageDescriptionPanel")) << "a locked tile opens nothing";
    // Comparing the whole list also proves the count: one tap on tile 1 gives exactly one entry,
    // its question id 101. The locked tile 2 reports 102 under its own event.
    EXPECT_EQ(Tracked("tap_full_ver_mission"), std::vector<std::string>{"101"});
    EXPECT_EQ(Tracked("tap_full_ver_mission_close"), std::vector<std::string>{"101"});
    EXPECT_EQ(Tracked("tap_full_ver_mission_locked"), std::vector<std::string>{"102"});
}

TEST_F(LevelSceneServerTest, PlayFromATileAndComeBackToTheSameCardWithItsStars) {
    EnterScene(ProgramType::HourOfCode);
    // Turns from the first card to the second, stage 52, so that the return further down cannot
    // pass by landing on the default card.
    Click(std::string(kScreen) + "/RightArrow");
    Frames(30);
    ASSERT_EQ(FocusedCard()->GetStageDetails().id, 52);
    // Copied, not referenced: the card belongs to a scene that is left below, while the question's
    // id is still needed after Play.
    const learning::QuestionInLCStageDetails first = FocusedCard()->GetStageDetails().questions.front();

    Click(MaskedTilePath(1));
    ASSERT_TRUE(IsShown("StageDescriptionPanel")) << "the question has a picture: the large panel";
    EXPECT_EQ(account::AccountStore::ChosenStageNum(), 1);
    auto* panel = Scene()->stageDescriptionPanel.Get();
    EXPECT_EQ(TextOf(panel->stageNumText), "Mission 1");
    const std::string objective = first.info.objective.en_US.value_or("");
    // Ten frames must land in the middle of the typing: the text is neither blank nor complete.
    // The 120 frames that follow are enough to finish it.
    Frames(10);
    EXPECT_NE(TextOf(panel->stageObjectiveText), "") << "the objective is being typed";
    EXPECT_NE(TextOf(panel->stageObjectiveText), objective);
    Frames(120);
    EXPECT_EQ(TextOf(panel->stageObjectiveText), objective);

    Click(std::string(kScreen) + "/StageDescriptionPanel/Board/Row/Goals/PlayButton");
    Frames(2);
    EXPECT_EQ(gameSceneLoads, 1) << "Play loads the single-player game scene";
    EXPECT_EQ(account::AccountStore::ChosenChapterId(), 52);
    EXPECT_EQ(account::AccountStore::ChosenStageId(), first.id);
    // The game scene depends on these flags and on the chosen ids above, so Play must have stored
    // them by the time the scene loads.
    EXPECT_TRUE(core::GameDataCtx::Current().isSinglePlayer);
    EXPECT_EQ(core::GameDataCtx::Current().CurrentInGameGameMode, core::GameDataCtx::InGameGameMode::Single);
    const std::vector<std::string> played{std::to_string(first.id)};
    EXPECT_EQ(Tracked("tap_hoc_mission"), played);
    EXPECT_EQ(Tracked("tap_hoc_mission_start"), played);
    EXPECT_TRUE(Tracked("tap_full_ver_next_chapter").empty()) << "the Hour of Code's turns are not tracked";

    // The win is recorded with three stars before the scene is entered again, because the new
    // cards have to show it.
    WinChosenQuestion(3);
    EnterScene(ProgramType::HourOfCode);
    ASSERT_EQ(FocusedCard()->GetStageDetails().id, 52) << "back on the card of the question played";
    EXPECT_EQ(Carousel().PanelIndex(), 1);
    EXPECT_EQ(Tile(1)->noOfStarsCollected, 3);
    EXPECT_TRUE(Tile(1)->isQuestionPerfectlyCompleted);
    // Fatal on failure, since the next line dereferences the tile.
    ASSERT_NE(Tile(2), nullptr);
    EXPECT_TRUE(Tile(2)->isUnlocked) << "the next tile is open";
    EXPECT_TRUE(
        FocusedCard()->Owner().FindChild("MissionMask/MissionParent/MissionTile1/Star3")->ActiveSelf());
}

// Level 3 is not part of the full version, so both the level id and its key go back to 1. Chapter
// 31 is not in level 1 either and becomes -1, the value for no chosen chapter, and the carousel
// starts at index 0.
TEST_F(LevelSceneServerTest, ALevelOfAnotherProgramFallsBackToTheFirstLevel) {
    account::AccountStore::SetChosenLevelId(3);  // an Explorer level
    account::AccountStore::SetChosenChapterId(31);
    EnterScene(ProgramType::FullVersion);
    EXPECT_EQ(account::AccountStore::ChosenLevelId(), 1);
    EXPECT_EQ(account::AccountStore::ChosenLevelKey(), 1);
    EXPECT_EQ(Carousel().PanelIndex(), 0);
    EXPECT_EQ(account::AccountStore::ChosenChapterId(), -1) << "the stored stage is not in the level";
}

// Chooses level 2 from the list, then chooses it again, to tell a real change, which rebuilds the
// cards, from a choice that changes nothing.
TEST_F(LevelSceneServerTest, ALevelChosenInTheListOpensAtItsFirstCard) {
    EnterScene(ProgramType::FullVersion);
    Click(std::string(kScreen) + "/LevelFrame/LevelSelectionPanel/LevelSelectionDownButton");
    ASSERT_TRUE(IsShown("LevelSelectionOverlay"));
    Click(std::string(kScreen) + "/LevelSelectionOverlay/LevelList/LevelSelect2/ChooseButton");
    EXPECT_FALSE(IsShown("LevelSelectionOverlay"));
    // The cards of the new level are built over several frames, so the checks wait for the end of
    // the build and not for a fixed count.
    RunUntil([] { return Scene()->IsCardBuildingDone(); });
    Frames(1);
    EXPECT_EQ(account::AccountStore::ChosenLevelId(), 2);
    // The stored chapter is cleared with the change of level, which is why the first card, stage
    // 21, gets the focus.
    EXPECT_EQ(account::AccountStore::ChosenChapterId(), -1);
    EXPECT_EQ(FocusedCard()->GetStageDetails().id, 21);
    EXPECT_EQ(TextOf(Scene()->levelNumberText), "Lv 2");

    // The level already chosen only closes the list.
    Click(std::string(kScreen) + "/LevelFrame/LevelSelectionPanel/LevelSelectionDownButton");
    Click(std::string(kScreen) + "/LevelSelectionOverlay/LevelList/LevelSelect2/ChooseButton");
    EXPECT_FALSE(IsShown("LevelSelectionOverlay"));
    EXPECT_TRUE(Scene()->IsCardBuildingDone()) << "no rebuild";
}

// The order of the two halves matters: the first needs an empty cache, and its successful retry
// fills the cache that the second half relies on.
TEST_F(LevelSceneServerTest, AFailedProgressRequestShowsTheCacheOrOffersARetry) {
    // No cache yet: the network popup; its retry reaches the server.
    FailNext("api/global/userProgress", "drop", 0);
    // The failure is set up before entering, as the scene sends its progress request on entry.
    EnterScene(ProgramType::Explorer);
    ASSERT_TRUE(PopupView::IsShown());
    EXPECT_EQ(PopupView::Content(), PopupView::Word("SERVER_CONNECTION_FAILED"));
    Click(PopupView::YellowButton("TRY_AGAIN"));
    RunUntil([] { return Scene()->IsCardBuildingDone(); });
    EXPECT_EQ(FocusedCard()->GetStageDetails().id, 31);
    EXPECT_TRUE(Tile(1)->isUnlocked);

    // Now the progress is cached: a failure shows it without a popup.
    FailNext("api/global/userProgress", "drop", 0);
    EnterScene(ProgramType::Explorer);
    EXPECT_FALSE(PopupView::IsShown());
    // The log line proves that the open tile came from the cache and not from a request that got
    // through after all.
    EXPECT_TRUE(Logged("Applied cached status."));
    EXPECT_TRUE(Tile(1)->isUnlocked);
}

TEST_F(LevelSceneServerTest, ADailyQuestionStartsAtOnceAndTheProgramNeverUsesTheCache) {
    EnterScene(ProgramType::Pebblerun);
    ASSERT_TRUE(Scene()->IsCardBuildingDone());
    EXPECT_TRUE(IsShown("StatusPanel_PBRN"));
    EXPECT_FALSE(IsShown("LevelFrame/LevelSelectionPanel")) << "only the main program offers a level choice";
    EXPECT_EQ(Scene()->ShownPlanet(), 0);
    // Read before the click, because the click leaves for the game scene.
    const int first = FocusedCard()->GetStageDetails().questions.front().id;
    ASSERT_TRUE(Tile(1)->isUnlocked);
    Click(MaskedTilePath(1));
    Frames(2);
    // Here a tap on the tile does the work of both the tile and the Play button of the other
    // programs, and stores the id in the daily program's own field.
    EXPECT_EQ(gameSceneLoads, 1) << "no description panel first";
    EXPECT_EQ(account::AccountStore::ChosenQuestionId_PBRN(), first);

    FailNext("api/global/userProgress", "drop", 0);
    // The first entry succeeded, so a program using the cache would show its cards here; this one
    // must ask through the popup.
    EnterScene(ProgramType::Pebblerun);
    EXPECT_TRUE(PopupView::IsShown());
}

// The event's progress comes from the device, so its first card opens with question 289 playable
// without the server being asked.
TEST_F(LevelSceneServerTest, TheEventPlaysOnTheDevicesProgressFromItsOpeningStage) {
    const auto before = Seen("api/global/userProgress");
    EnterScene(ProgramType::Tinkerweek);
    ASSERT_TRUE(Scene()->IsCardBuildingDone());
    const auto after = Seen("api/global/userProgress");
    EXPECT_EQ(before.has_value(), after.has_value()) << "no progress request";
    EXPECT_EQ(FocusedCard()->GetStageDetails().id, 96);
    EXPECT_TRUE(Tile(1)->isUnlocked) << "question 289 is the event's first";
    EXPECT_FALSE(Tile(2)->isUnlocked);
    // The lock is looked up by the card's place under the parent: the second card stays locked
    // while the first is open.
    EXPECT_TRUE(Scene()->chapterParent.Get()->FindChild("ChapterPanel2/ImgLock")->ActiveSelf());
}

}  // namespace

}  // namespace tw::screens
