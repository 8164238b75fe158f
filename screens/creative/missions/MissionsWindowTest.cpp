// The created missions' screen in a real window against the local game server, driven by a finger
// and the window's keyboard: the latest list dragged to its next page, the popular list with its
// fire pictures, the detail panel closed and played, and the creator panel's warning and upload.
// Each screen is saved as a screenshot in the build folder, named after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/GameDataCtx.h"
#include "platform/desktop/testing/QrReader.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ScrollRect.h"
#include "screens/creative/missions/CSMapCreatorInfoInputPanelManager.h"
#include "screens/creative/missions/CreativeSpaceQuestionDetailPanelManager.h"
#include "screens/creative/missions/SelectCreativeLevelInfo.h"
#include "screens/creative/missions/SelectCreativeLevelScrollManager.h"
#include "screens/creative/missions/testing/MissionsServerFixture.h"

namespace tw::screens {
namespace {

// Paths from the canvas down to each list's content and each panel's board. The tests add item
// names to the list paths, and those names come from SelectCreativeLevelInfo::Init, which calls an
// item "Mission_" plus its id; a change there breaks the lookups here.
constexpr const char* kLatest = "MissionsCanvas/LatestList/Content";
constexpr const char* kPopular = "MissionsCanvas/PopularList/Content";
constexpr const char* kDetail = "MissionsCanvas/DetailPanel/Board";
constexpr const char* kCreator = "MissionsCanvas/CreatorPanel/Board";

// The drags below use fixed offsets of up to 240 from the list's centre, which suit a window 720
// high. A change of size here means checking those offsets again.
class MissionsWindowTest : public tw::testing::WindowTestOf<testing::MissionsServerFixture, 1280, 720> {
protected:
    static constexpr int kSettle = 10;     // frames before a screenshot
    static constexpr int kTolerance = 40;  // of a colour's share

    void SetUp() override {
        WindowTestOf::SetUp();
        // The detail panel's play link starts with this base, and the QR check compares the whole
        // decoded text, so the two must change together.
        core::GameDataCtx::Current().CreativeSpaceQRCodeBaseURL = "https://play.example/cs";
    }

    // Waits until neither list is downloading. Item counts and request counts are read after this,
    // since a page still on its way would change them.
    bool Idle(MissionsScreen& screen) {
        return WaitFor([&] {
            return !screen.latestList.Get()->IsDownloading() && !screen.popularList.Get()->IsDownloading();
        });
    }
};

TEST_F(MissionsWindowTest, TheListsAreScrolledAndTheirMissionsOpenedByFinger) {
    // Seven missions are more than the five of a first page, so two are left for the next one. The
    // checks below rely on ids being given in order of submission, M00001 to M00007.
    for (int i = 1; i <= 7; ++i) Submit("Kid" + std::to_string(i), i % 3, i);
    // Two completions put M00003 at the top of the popular list. The better time, 83500
    // milliseconds, is the one the detail panel should show: 83 whole seconds, or 1 minute 23.
    Complete("M00003", "Bo", 83500);
    Complete("M00003", "Cy", 95000);
    Complete("M00006", "Di", 42000);
    MissionsScreen& screen = OpenScreen();
    tw::testing::PointerDriver pointer(GetEngine());
    Screenshot("MissionsLatestList", kSettle);
    EXPECT_GT(InkIn(std::string(kLatest) + "/Mission_M00007/UniqueId"), 20) << "\"# M00007\" is drawn";
    EXPECT_GT(InkIn(std::string(kLatest) + "/Mission_M00007/CreateInfo"), 20);
    EXPECT_GT(InkIn(std::string(kLatest) + "/Mission_M00007/Logo"), 40) << "a drawn map, not a square";

    // A finger sweeps the list up past its end: the next page joins the bottom.
    SelectCreativeLevelScrollManager& latest = *screen.latestList.Get();
    const std::optional<engine::Vec2> centre = pointer.ScreenPointOf("MissionsCanvas/LatestList");
    ASSERT_TRUE(centre);
    // A pull down past the top reloads the first page.
    const int before = RequestsTo(kListPath);
    // Screen y grows upwards here, so going from 100 above the centre to 200 below it is a pull
    // down. The sweeps further on go the other way, from 220 below to 240 above.
    pointer.Drag({centre->x, centre->y + 100}, {centre->x, centre->y - 200}, 12);
    ASSERT_TRUE(Idle(screen));
    // The count was taken before the drag, so this fails both when the pull asks for nothing and
    // when one pull asks twice.
    EXPECT_EQ(RequestsTo(kListPath), before + 1) << "the pull refreshed the list";
    EXPECT_EQ(latest.Items().size(), 5u);
    // One sweep may not carry the list to its end, so up to three are tried, stopping as soon as
    // the two older missions have joined the five. Waiting for idle after each sweep keeps the
    // next size check from running ahead of the download.
    for (int sweep = 0; sweep < 3 && latest.Items().size() < 7; ++sweep) {
        pointer.Drag({centre->x, centre->y - 220}, {centre->x, centre->y + 240}, 12);
        ASSERT_TRUE(Idle(screen));
    }
    ASSERT_EQ(latest.Items().size(), 7u);
    // The last page is marked by the text "null", not by an empty address.
    EXPECT_EQ(latest.CurrentContent().nextPageUrl, "null");
    Screenshot("MissionsLatestListNextPage", kSettle);

    ASSERT_TRUE(pointer.Click("MissionsCanvas/PopularTab"));
    Frames(2);
    Screenshot("MissionsPopularList", kSettle);
    // M00003 has index 0, which has a fire picture, so its number is hidden; an item shows one or
    // the other. M00005 has index 3, beyond the pictures, and shows "4".
    EXPECT_TRUE(Shown(std::string(kPopular) + "/Mission_M00003/Fire"));
    EXPECT_FALSE(Shown(std::string(kPopular) + "/Mission_M00003/OrderNum"));
    EXPECT_GT(InkIn(std::string(kPopular) + "/Mission_M00003/Fire"), 40) << "a drawn flame, not a square";
    EXPECT_TRUE(Shown(std::string(kPopular) + "/Mission_M00005/OrderNum")) << "the fourth shows its number";
    EXPECT_GT(InkIn(std::string(kPopular) + "/Mission_M00005/OrderNum"), 5);

    ASSERT_TRUE(pointer.Click(std::string(kPopular) + "/Mission_M00003"));
    Frames(2);
    ASSERT_TRUE(Shown("MissionsCanvas/DetailPanel"));
    // The QR check below reads the code back from this saved picture, so the screenshot has to be
    // taken first and keep its name.
    Screenshot("MissionDetailPanel", kSettle);
    // A phone reads the play link from the panel's code.
    EXPECT_EQ(tw::testing::ReadQRCode(std::filesystem::path(TW_BINARY_DIR) / "MissionDetailPanel.png"),
              "https://play.example/cs?qid=M00003");
    EXPECT_TRUE(Shown(std::string(kDetail) + "/PlayInfo"));
    EXPECT_GT(InkIn(std::string(kDetail) + "/PlayInfo/BestTime"), 10) << "1\u201923\u201D";
    EXPECT_GT(InkIn(std::string(kDetail) + "/PlayInfo/Completed"), 10) << "the count has its label";
    ASSERT_TRUE(pointer.Click(std::string(kDetail) + "/CloseButton"));
    Frames(2);
    EXPECT_FALSE(Shown("MissionsCanvas/DetailPanel"));

    ASSERT_TRUE(pointer.Click("MissionsCanvas/LatestTab"));
    Frames(2);
    // Where the list came to rest depends on when its last page arrived: a finger sweeps it to its
    // end, and the tap waits for the spring-back to end.
    pointer.Drag({centre->x, centre->y - 220}, {centre->x, centre->y + 240}, 12);
    engine::RectTransform& content = *latest.quesitonScrollRect.Get()->content.Get();
    engine::Vec2 last = content.AnchoredPosition();
    // The list counts as at rest when two readings in a row are exactly equal. Each poll stores
    // its reading for the next one to compare with.
    ASSERT_TRUE(WaitFor([&] {
        const engine::Vec2 now = content.AnchoredPosition();
        const bool still = now == last;
        last = now;
        return still;
    }));
    const std::string oldest = std::string(kLatest) + "/Mission_M00001";
    engine::ScrollRect& scroll = *latest.quesitonScrollRect.Get();
    // A scroll rect may have no viewport of its own; its own rectangle then bounds what can be
    // seen.
    engine::RectTransform* view = scroll.viewport.Get();
    if (!view) view = scroll.Owner().GetComponent<engine::RectTransform>();
    const auto item = GetEngine().Find(oldest)->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const auto box = view->GetWorldCorners();
    // Corner 0 gives the lower edge and corner 2 the upper one, with one unit of slack for
    // rounding. Checking this before the tap makes a list that stopped short fail here, with its
    // numbers, and not as a tap that missed.
    ASSERT_TRUE(item[0].y >= box[0].y - 1 && item[2].y <= box[2].y + 1)
        << "the list's end is in view: " << item[0].y << ".." << item[2].y << " in " << box[0].y << ".."
        << box[2].y;
    ASSERT_TRUE(pointer.Click(oldest));
    // The panel opens with the mission's details, which a loaded machine may delay.
    ASSERT_TRUE(WaitFor([&] { return Shown(std::string(kDetail) + "/StartButton"); }));
    ASSERT_TRUE(pointer.Click(std::string(kDetail) + "/StartButton"));
    ASSERT_TRUE(WaitFor([&] { return ActiveScene() == "ARGameMode_CreativeSpace"; }));
    // The panel showed M00003 earlier in this test, so this also proves that the second opening
    // replaced the mission to be played.
    EXPECT_EQ(core::GameDataCtx::Current().SelectedCreativeSpaceQuestionUniqueId, "M00001");
}

TEST_F(MissionsWindowTest, TheCreatorPanelWarnsThenUploadsAndShowsTheNewMission) {
    MissionsScreen& screen = OpenScreen();
    CSMapCreatorInfoInputPanelManager& creator = *screen.creatorPanel.Get();
    creator.InitAndShow({MapJson(2), AnswerJson(3), 1, 2});
    Frames(2);
    tw::testing::PointerDriver pointer(GetEngine());
    ASSERT_TRUE(pointer.Click(std::string(kCreator) + "/NameField"));
    // The exclamation mark is typed like any other key; the field itself has to drop it, leaving
    // "Ana".
    TypeText("Ana!", 2);
    EXPECT_EQ(creator.uiManager.Get()->nameInputField.Get()->GetText(), "Ana") << "the mark goes at once";
    ASSERT_TRUE(pointer.Click(std::string(kCreator) + "/EmailField"));
    // The address stops at the at sign, so pressing Create must bring up the warning and send
    // nothing to the server.
    TypeText("grown.up@", 2);
    ASSERT_TRUE(pointer.Click(std::string(kCreator) + "/CreateButton"));
    Frames(2);
    ASSERT_TRUE(Shown(std::string(kCreator) + "/Warning"));
    Screenshot("MissionCreatorPanelWarning", kSettle);
    EXPECT_GT(ShareOf(std::string(kCreator) + "/Warning", engine::Colour::FromHex(0xC0392B), kTolerance),
              0.01f)
        << "the red warning line";
    EXPECT_EQ(RequestsTo(kSubmitPath), 0);

    ASSERT_TRUE(pointer.Click(std::string(kCreator) + "/EmailField"));
    // Only the missing domain is typed. The upload check below expects both halves joined, so the
    // field must keep its text through the warning and take new keys at its end.
    TypeText("example.org", 2);
    ASSERT_TRUE(pointer.Click(std::string(kCreator) + "/CreateButton"));
    ASSERT_TRUE(WaitFor([&] { return Shown("MissionsCanvas/DetailPanel"); }));
    Screenshot("MissionDetailAfterCreate", kSettle);
    // After an upload the panel offers its own set of buttons in place of Start, which is for
    // missions opened from a list.
    EXPECT_TRUE(Shown(std::string(kDetail) + "/AfterCreatedButtons/QuitButton"));
    EXPECT_FALSE(Shown(std::string(kDetail) + "/StartButton"));
    EXPECT_GT(ShareOf(std::string(kDetail) + "/PlayLinkUrl", engine::Colour::FromHex(0x2F6FD6), kTolerance),
              0.01f)
        << "the blue play link";
    const auto seen = Seen(kSubmitPath);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->body["email"], "grown.up@example.org");
    EXPECT_EQ(seen->body["name"], "Ana");

    ASSERT_TRUE(pointer.Click(std::string(kDetail) + "/AfterCreatedButtons/QuitButton"));
    ASSERT_TRUE(WaitFor([&] { return ActiveScene() == "ClassroomSelectLevel"; }));
}

TEST_F(MissionsWindowTest, OfflineTheListsPopupClosesByFingerAndTheDetailsPopupToo) {
    // With one mission on the server, an empty latest list can come only from the failed request.
    Submit("Ana", 0, 1);
    // Set before the screen is built, so that the failure is already waiting when the list makes
    // its first request.
    FailNext(kListPath, "drop", 0);
    MissionsScreen& screen = MissionsScreen::Build();
    const std::string buttons =
        "LCGeneralPopupCanvas/PanelBase/LCGeneralPanel/ContentContainer/WholeContent/ButtonsContainer";
    ASSERT_TRUE(WaitFor([&] { return Shown(buttons + "/GeneralYellowButton_CLOSE"); }));
    Screenshot("MissionsListOffline", kSettle);
    tw::testing::PointerDriver pointer(GetEngine());
    ASSERT_TRUE(pointer.Click(buttons + "/GeneralYellowButton_CLOSE"));
    ASSERT_TRUE(WaitFor([&] { return !Shown("LCGeneralPopupCanvas"); }));
    // A failed download must also end the downloading state, or this wait would never be met.
    ASSERT_TRUE(Idle(screen));
    EXPECT_TRUE(screen.latestList.Get()->Items().empty());

    ASSERT_TRUE(pointer.Click("MissionsCanvas/PopularTab"));
    // The popular list still gets its one mission, so the failure of one list must not hold back
    // the other.
    ASSERT_TRUE(WaitFor([&] { return screen.popularList.Get()->Items().size() == 1; }));
    Frames(2);
    ASSERT_TRUE(pointer.Click(std::string(kPopular) + "/Mission_M00001"));
    // Set after the list requests are over and just before Start is pressed, so that the press
    // runs into it.
    FailNext(kDetailPath, "drop", 0);
    ASSERT_TRUE(pointer.Click(std::string(kDetail) + "/StartButton"));
    ASSERT_TRUE(WaitFor([&] { return Shown(buttons + "/GeneralYellowButton_CLOSE"); }));
    Screenshot("MissionDetailOffline", kSettle);
    ASSERT_TRUE(pointer.Click(buttons + "/GeneralYellowButton_CLOSE"));
    Frames(2);
    // The failed start leaves the player on this screen with the panel open, and the closed popup
    // must no longer take its taps.
    ASSERT_TRUE(pointer.Click(std::string(kDetail) + "/CloseButton")) << "the panel is usable again";
    Frames(2);
    EXPECT_FALSE(Shown("MissionsCanvas/DetailPanel"));
}

}  // namespace
}  // namespace tw::screens
