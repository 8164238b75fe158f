// The home scene against the local game server, from a fresh data folder: the start-up to the
// main panel for a guest and for an account, offline with and without the programs' content, the
// update popups, the members of the version reply, the terms check, the error screen of a failed
// preparation, and where the program buttons and the optional buttons lead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "account/AccountStore.h"
#include "account/AccountTracking.h"
#include "core/GameDataCtx.h"
#include "core/database/DBCommonManager.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Text.h"
#include "screens/home/HomeSceneLinks.h"
#include "screens/home/testing/HomeSceneFixture.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

using Tamblewood::Database::DBCommonManager;
using DBType = Tamblewood::Database::DBEnum::DBType;
using ProgramType = core::LCEnum::ProgramType;

constexpr const char* kMain = "HomeCanvas/MainPanel";
constexpr const char* kPrograms = "HomeCanvas/ProgramPanel/ProgramList";

class HomeSceneTest : public testing::HomeSceneFixture {
protected:
    // Counts entries, not occurrences: each comparison adds 0 or 1, so an entry that holds the
    // fragment twice still counts once.
    int TimesLogged(std::string_view fragment) const {
        int times = 0;
        for (const auto& entry : console.Entries())
            times += entry.message.find(fragment) != std::string::npos;
        return times;
    }
    // The text of a label of the scene.
    static std::string TextOf(const std::string& path) {
        // A missing object and an object without a Text both give an empty string. A comparison
        // with a real word then fails instead of crashing, but a check that something is not in
        // the text passes, so such a check needs another one beside it that finds the label.
        engine::GameObject* object = engine::Engine::Current().Find(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    }
    // Also false when nothing stands at the path, so an expected false cannot tell a hidden object
    // from a missing one.
    static bool IsActiveAt(const std::string& path) {
        engine::GameObject* object = engine::Engine::Current().Find(path);
        return object && object->ActiveInHierarchy();
    }
    // The forced terms accepted, and the panel out of the way.
    static void AcceptTerms() {
        // Two separate steps: the acceptance is confirmed even when the scene has no panel, and
        // hiding takes away a panel that would otherwise stay up.
        TNCPanelManager::ConfirmAccept();
        if (TNCPanelManager* terms = Home().tncPanelManager.Get()) terms->Hide();
    }
    // The result says whether the press found its target. The two frames run afterwards let the
    // game react to it, but work that waits for the server takes longer, so callers follow up with
    // AwaitRest or RunUntil.
    bool Click(const std::string& path) {
        tw::testing::PointerDriver pointer(GetEngine());
        const bool clicked = pointer.Click(path);
        Frames(2);
        return clicked;
    }
};

TEST_F(HomeSceneTest, AFreshInstallReachesTheGuestsMainPanelWithBothDatabasesAtTheirLatestVersions) {
    // Read before the first start, so that the comparison further down shows that the server's
    // reply changed the id.
    const std::optional<std::string> before = account::AccountManager::UniqueId();
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    for (DBType type : {DBType::TWLog, DBType::GameDB}) {
        ASSERT_TRUE(DBCommonManager::IsDBExistInLocal(type)) << DBCommonManager::DBTypeName(type);
        // A version that cannot be read becomes -1 and fails the comparison against the latest
        // one, with no exception thrown.
        EXPECT_EQ(DBCommonManager::GetDBVersion(type).ValueOr(-1), DBCommonManager::GetLatestVersion(type));
    }
    EXPECT_TRUE(Shown(std::string(kMain) + "/LoginButton"));
    EXPECT_FALSE(Shown(std::string(kMain) + "/UserDetailsPanel"));
    EXPECT_TRUE(Shown(std::string(kPrograms) + "/ProgramButton_FullVersion"));
    EXPECT_EQ(TextOf(std::string(kMain) + "/LoginButton/Label"),
              account::testing::PopupView::Word("BTN_LOGIN"));
    // The first reply's install id is kept and the first install is over.
    EXPECT_NE(account::AccountManager::UniqueId(), before);
    // Searching backwards from position 0 is a test for a prefix: "install-7" gives 0, while
    // "my-install-7" gives npos.
    EXPECT_EQ(account::AccountManager::UniqueId()->rfind("install-", 0), 0u);
    EXPECT_EQ(account::AccountManager::IsFirstInstall(), 0);
    EXPECT_TRUE(Shown(std::string(kMain) + "/InAppReportButton")) << "the server's configuration says so";
    EXPECT_TRUE(Shown(std::string(kMain) + "/TinkerweekEntry")) << "the server's campaign";
    EXPECT_EQ(account::AccountManager::LCSelectedProgramType(), ProgramType::Undefined);
    EXPECT_TRUE(core::GameDataCtx::Current().HasAddedSplashLog);
    // Nothing accepted yet: the installed terms are forced on the child's grown-up.
    EXPECT_TRUE(TermsForced());
    // The count is taken again after the second start below, where it must still be 1.
    EXPECT_EQ(TimesLogged("Started to sync data to server in background"), 1);

    // Accepted, the terms stay away; a later reply's install id is ignored; the upload loop
    // stays one a process.
    AcceptTerms();
    // The second start runs without RestartGame and so in the same process; the id kept here must
    // come through it unchanged.
    const std::optional<std::string> issued = account::AccountManager::UniqueId();
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    EXPECT_FALSE(TermsForced());
    EXPECT_EQ(account::AccountManager::UniqueId(), issued);
    EXPECT_EQ(TimesLogged("Started to sync data to server in background"), 1);

    // Newer terms installed than the accepted ones: forced again.
    account::AccountManager::SetUserAcceptedTNCPPVersion(std::string("1"));
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    EXPECT_TRUE(TermsForced());
    // No installed terms version: nothing to force.
    TNCPanelManager::ConfirmAccept();
    // The accepted version goes back to "1", the value with which the start above forced the
    // terms. The only thing that differs now is the missing installed version, so that alone
    // explains why nothing is forced.
    account::AccountManager::SetUserAcceptedTNCPPVersion(std::string("1"));
    account::AccountManager::SetCachedTNCPPVersion(std::nullopt);
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    EXPECT_FALSE(TermsForced());
}

TEST_F(HomeSceneTest, AnAccountsTokenIsCheckedOnceAProcessAndItsProfileShows) {
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    AcceptTerms();
    // A fatal failure inside a helper only leaves the helper; the macro makes it end this test
    // too, so the checks below never run without an account.
    ASSERT_NO_FATAL_FAILURE(SignUp("homeuser"));
    ASSERT_NE(account::AccountManager::IsGuestAccount(), 1);
    // Kept from before the restart, so the card is compared with the id given at sign-up and not
    // with whatever the new process reads back.
    const int userId = account::AccountManager::UserId();

    // Starts what counts as a new process. The token check belongs to the process, so without this
    // line the next start would not be the first one of its process.
    RestartGame();
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    EXPECT_EQ(TimesLogged("VerifyToken Finished. Token is valid."), 1);
    EXPECT_FALSE(Shown(std::string(kMain) + "/LoginButton"));
    ASSERT_TRUE(Shown(std::string(kMain) + "/UserDetailsPanel"));
    EXPECT_EQ(TextOf(std::string(kMain) + "/UserDetailsPanel/UserIdText"), "ID: " + std::to_string(userId));
    EXPECT_EQ(TextOf(std::string(kMain) + "/UserDetailsPanel/NameFrame/UserDisplayNameText"),
              account::AccountManager::DisplayName());
    // The name check above would also hold with two empty strings, since TextOf returns one for a
    // missing label; this line rules that out.
    EXPECT_FALSE(account::AccountManager::DisplayName().empty());

    // The same process as the start before, so the count of finished checks has to stay at 1 while
    // the card is still shown.
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    EXPECT_EQ(TimesLogged("VerifyToken Finished. Token is valid."), 1) << "once a process";
    EXPECT_TRUE(Shown(std::string(kMain) + "/UserDetailsPanel"));

    // Offline, the check is not answered: the main panel all the same, and the next process
    // checks again.
    RestartGame();
    Offline();
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    EXPECT_TRUE(LoggedWarning("Network Error, Cannot Version Check"));
    // The flag is still set after an unanswered check; clearing it on a network error would let
    // the process go on as if the token had been checked.
    EXPECT_TRUE(core::GameDataCtx::Current().IsNeedToVerifyToken);
    EXPECT_TRUE(Shown(std::string(kMain) + "/UserDetailsPanel"));
}

TEST_F(HomeSceneTest, OfflineWithTheProgramsContentTheMainPanelOpens) {
    // Offline before the very first start, so nothing on the device can have come from an earlier
    // visit to the server.
    Offline();
    ASSERT_EQ(StartHome(), Outcome::MainPanel) << "the shipped content is installed before the check";
    EXPECT_TRUE(LoggedWarning("Network Error, Cannot Version Check"));
    EXPECT_TRUE(Shown(std::string(kMain) + "/LoginButton"));
}

TEST_F(HomeSceneTest, OfflineWithoutTheProgramsContentThePopupRetriesOrQuitsAndRetryReachesTheMainPanel) {
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    // The online start has to come first: a fresh data folder gets its content during the start,
    // so removing the folder any earlier would leave nothing missing by the time of the offline
    // start.
    std::filesystem::remove_all(learning::LCLevelManager::GetJSONBaseFolderPath());
    Offline();
    ASSERT_EQ(StartHome(), Outcome::NetworkPopup);
    EXPECT_EQ(account::testing::PopupView::Content(),
              account::testing::PopupView::Word("SERVER_CONNECTION_FAILED"));
    // The whole list is compared, names and order, so an added close button would fail here as
    // well as a missing one.
    EXPECT_EQ(account::testing::PopupView::Buttons(),
              (std::vector<std::string>{"GeneralWhiteButton_QUIT", "GeneralYellowButton_TRY_AGAIN"}))
        << "no close, but a way out";
    EXPECT_FALSE(Home().uiManager->IsMainPanelShown());

    // Still offline: the popup again.
    ASSERT_TRUE(Click(account::testing::PopupView::YellowButton("TRY_AGAIN")));
    // Click runs only two frames, while the retry ends when its request has failed; AwaitRest
    // waits for the screen that follows.
    ASSERT_EQ(AwaitRest(), Outcome::NetworkPopup);
    // The connection is back before the press, because the press itself sends the game to the
    // server again.
    Online();
    ASSERT_TRUE(Click(account::testing::PopupView::YellowButton("TRY_AGAIN")));
    EXPECT_EQ(AwaitRest(), Outcome::MainPanel);
    EXPECT_FALSE(account::testing::PopupView::IsShown());
}

TEST_F(HomeSceneTest, TheQuitButtonOfTheOfflinePopupEndsTheGame) {
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    std::filesystem::remove_all(learning::LCLevelManager::GetJSONBaseFolderPath());
    Offline();
    ASSERT_EQ(StartHome(), Outcome::NetworkPopup);
    // The quit button is a white one, so its path is put together from the popup's content root
    // instead of coming from YellowButton.
    ASSERT_TRUE(Click(std::string(account::testing::PopupView::WholeContent) +
                      "/ButtonsContainer/GeneralWhiteButton_QUIT"));
    EXPECT_TRUE(GetEngine().QuitRequested());
}

TEST_F(HomeSceneTest, AnUpdateOffersASkipOnlyWhenItIsNotForced) {
    struct Case {
        bool isForce;
        std::vector<std::string> buttons;
    };
    // A forced update leaves a single button, so there is no way round it; a soft one adds the
    // skip. The soft case must stay last, because the steps after the loop go on with its reply.
    for (const Case& c : {Case{true, {"GeneralYellowButton_UPDATE"}},
                          Case{false, {"GeneralYellowButton_SKIP", "GeneralYellowButton_UPDATE"}}}) {
        SCOPED_TRACE(c.isForce ? "forced" : "soft");
        ReplaceVersionReply(
            {{"neeedToUpdate", true}, {"isForce", c.isForce}, {"appUrl", "https://store.example/app"}});
        ASSERT_EQ(StartHome(), Outcome::UpdatePopup);
        EXPECT_EQ(account::testing::PopupView::Buttons(), c.buttons);
        // The popup is taken away so that the next round's buttons are read from a popup of its
        // own.
        ClosePopup();
    }
    // The skip goes on to the main panel.
    ASSERT_EQ(StartHome(), Outcome::UpdatePopup);
    // The reply of the loop's last case, the soft one, is still in force here; under the forced
    // one there would be no skip button to press.
    ASSERT_TRUE(Click(account::testing::PopupView::YellowButton("SKIP")));
    EXPECT_EQ(AwaitRest(), Outcome::MainPanel);
}

TEST_F(HomeSceneTest, TheVersionRepliesMembersSetTheOptionalButtons) {
    struct Case {
        const char* name;
        // Only the members named here differ from the server's own reply: without a configuration
        // the campaign entry still shows, and without campaigns the report button does. The empty
        // list is written as json::array() because an empty pair of braces would make a null.
        nlohmann::json members;
        bool reportShown;
        bool entryShown;
        bool externalLink;
    };
    // The server's own reply shows the report, hides outside links and names the campaign.
    const Case cases[] = {
        {"no configuration", {{"configuration", nullptr}}, false, true, false},
        {"configuration",
         {{"configuration",
           {{"learningCentre", {{"showInAppReportButton", false}, {"showExternalLink", true}}}}}},
         false,
         true,
         true},
        {"another campaign", {{"active_campaigns", {"x"}}}, true, false, false},
        {"no campaigns", {{"active_campaigns", nlohmann::json::array()}}, true, false, false},
        {"no campaign member", {{"active_campaigns", nullptr}}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A process of its own: the report flag is the process's.
        RestartGame();
        // One of the cases turns this setting on while the others expect it off, so it is put back
        // each time and no case can pass or fail on what an earlier one left.
        account::AccountManager::SetIsShowExternalLink(false);
        ReplaceVersionReply(c.members);
        ASSERT_EQ(StartHome(), Outcome::MainPanel);
        EXPECT_EQ(Shown(std::string(kMain) + "/InAppReportButton"), c.reportShown);
        EXPECT_EQ(Shown(std::string(kMain) + "/TinkerweekEntry"), c.entryShown);
        if (c.entryShown) {
            EXPECT_EQ(TextOf(std::string(kMain) + "/TinkerweekEntry/DescText"), "Online Tinkerweek");
        }
        EXPECT_EQ(account::AccountManager::IsShowExternalLink(), c.externalLink);
    }
}

TEST_F(HomeSceneTest, AFailedPreparationShowsTheErrorScreenWhoseRetryGoesOnOnceTheFilesAreThere) {
    namespace fs = std::filesystem;
    const fs::path shipped = PartlyShippedFolder();
    // Set before the restart, so that the new process prepares its data from the incomplete folder
    // from the beginning.
    shippedDir = shipped;
    RestartGame();
    // Any recognisable path will do: the test only looks for this text among the details on the
    // error screen.
    HomeSceneLinks::Hooks().logFilePath = "/var/games/coding/Logs/game.log";

    ASSERT_EQ(StartHome(), Outcome::PreparationFailure);
    EXPECT_TRUE(LoggedError("the device's data could not be prepared"));
    const std::string board = std::string(HomeScene::FailureCanvasName) + "/PreparationFailurePanel/Board";
    EXPECT_EQ(TextOf(board + "/TitleText"),
              account::testing::PopupView::Word("HOME_PREPARATION_FAILED_TITLE"));
    // Finding the log's path in this text also proves that the label exists. Without that, the
    // check that the technical reason is absent would pass on the empty string of a missing label.
    const std::string details = TextOf(board + "/DetailsText");
    EXPECT_NE(details.find("/var/games/coding/Logs/game.log"), std::string::npos) << details;
    // The screen speaks in plain words; the technical reason is in the log it names.
    EXPECT_EQ(details.find(DBCommonManager::GetPreparationFailure().Message()), std::string::npos) << details;
    EXPECT_TRUE(LoggedError(DBCommonManager::GetPreparationFailure().Message()));
    EXPECT_FALSE(Home().uiManager->IsMainPanelShown());
    EXPECT_EQ(TimesLogged("Check Update"), 0) << "no version check on unprepared data";
    EXPECT_FALSE(IsActiveAt(board + "/StartFreshButton")) << "nothing to set aside";

    // The missing entries are linked into the same folder, so the running game finds them where it
    // looked before. Names already there are skipped, since create_symlink throws when its target
    // name exists.
    for (const auto& entry : fs::directory_iterator(TW_SHIPPED_DIR)) {
        if (!fs::exists(shipped / entry.path().filename()))
            fs::create_symlink(entry.path(), shipped / entry.path().filename());
    }
    // There is no restart before the press: the failed preparation has to be repeated within the
    // same process.
    ASSERT_TRUE(Click(board + "/RetryButton"));
    EXPECT_EQ(AwaitRest(), Outcome::MainPanel);
    EXPECT_FALSE(Home().uiManager->IsPreparationFailureShown());
}

TEST_F(HomeSceneTest, ADatabaseThatCannotBeBroughtUpToDateShowsTheErrorScreenAndIsKept) {
    namespace fs = std::filesystem;
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    // Read while the complete shipped folder is in use and kept for the whole test. If it is 12,
    // the file kept after the failed update must read 11, and the fresh copy at the end 12 again.
    const int latest = DBCommonManager::GetLatestVersion(DBType::GameDB);
    const fs::path shipped = ShippedFolderWithABrokenUpdate();
    shippedDir = shipped;
    RestartGame();

    ASSERT_EQ(StartHome(), Outcome::PreparationFailure);
    // An outdated file is a failure of its own kind: it has its own message on the screen and
    // brings the button for starting fresh, which the test with missing shipped files expects to
    // be hidden.
    EXPECT_EQ(DBCommonManager::GetCurrentDBStatus(), Tamblewood::Database::DBEnum::DBStatus::Outdated);
    const std::string details =
        TextOf(std::string(HomeScene::FailureCanvasName) + "/PreparationFailurePanel/Board/DetailsText");
    // An empty reason would be found at position 0 and fail here, so this line also requires that
    // a reason was recorded.
    EXPECT_EQ(details.find(DBCommonManager::GetPreparationFailure().Message()), std::string::npos) << details;
    EXPECT_TRUE(LoggedError(DBCommonManager::GetPreparationFailure().Message()));
    EXPECT_EQ(DBCommonManager::GetDBVersion(DBType::GameDB).ValueOr(-1), latest - 1) << "the file is kept";
    const std::string board = std::string(HomeScene::FailureCanvasName) + "/PreparationFailurePanel/Board";
    EXPECT_EQ(TextOf(board + "/MessageText"),
              account::testing::PopupView::Word("HOME_PREPARATION_OUTDATED_MESSAGE"));

    // A parent's way forward: the file is set aside, kept with its time in its name, and the game
    // starts from a fresh copy.
    ASSERT_TRUE(Click(board + "/StartFreshButton"));
    // The folder with the broken update is still the shipped one, so the fresh copy has to reach
    // the latest version without that update.
    EXPECT_EQ(AwaitRest(), Outcome::MainPanel);
    const fs::path live = DBCommonManager::GetDBPersistentPath(DBType::GameDB);
    // Counts the files beside the live one whose name is the live name followed by ".broken-" and
    // more. With a live file "a.db", "a.db.broken-1" counts and "a.db" itself does not. Exactly
    // one means the old file was kept, and set aside only once.
    int setAside = 0;
    for (const auto& entry : fs::directory_iterator(live.parent_path()))
        setAside += entry.path().filename().string().starts_with(live.filename().string() + ".broken-");
    EXPECT_EQ(setAside, 1);
    EXPECT_EQ(DBCommonManager::GetDBVersion(DBType::GameDB).ValueOr(-1), latest);
}

TEST_F(HomeSceneTest, WithoutASessionEveryProgramButtonLogsAGuestInFirstThenEntersItsScene) {
    std::vector<std::string> trackers;
    // Keeps the taps on the programs: "tap_hoc" passes, while a name without the prefix at its
    // start, or with "tnp" anywhere in it, is left out. AcceptTerms runs in every round, and the
    // exact list at the end must not depend on the terms.
    account::AccountTracking::Hooks().logEvent = [&trackers](std::string_view tracker) {
        if (tracker.rfind("tap_", 0) == 0 && tracker.find("tnp") == std::string_view::npos)
            trackers.emplace_back(tracker);
    };
    struct Case {
        const char* button;
        const char* scene;
        ProgramType program;
    };
    int guestLogins = 0;
    for (const Case& c : {Case{"ProgramButton_HourOfCode", "LearningCenterLevel", ProgramType::HourOfCode},
                          Case{"ProgramButton_FullVersion", "LearningCenterLevel", ProgramType::FullVersion},
                          Case{"ProgramButton_Explorer", "LearningCenterLevel", ProgramType::Explorer},
                          Case{"ProgramButton_LearningKit", "LearningKit", ProgramType::LearningKit},
                          Case{"ProgramButton_Pebblerun", "LearningCenterLevel", ProgramType::Pebblerun}}) {
        SCOPED_TRACE(c.button);
        // RunUntil below waits for this list to fill, so an entry left from the round before would
        // end the wait at once.
        loadedScenes.clear();
        // Each round leaves a guest's session behind. Unless it is dropped, the next program would
        // be entered without a login, as the part after the loop shows.
        account::AccountStore::SetToken("");  // as on a fresh install
        ASSERT_EQ(StartHome(), Outcome::MainPanel);
        AcceptTerms();
        EXPECT_EQ(account::AccountManager::LCSelectedProgramType(), ProgramType::Undefined)
            << "reset on return";
        ASSERT_TRUE(Click(std::string(kPrograms) + "/" + c.button));
        // The scene follows only after the login's answer, which takes no fixed number of frames,
        // so the wait is for the scene itself.
        RunUntil([&] { return !loadedScenes.empty(); });
        // The log is counted over the whole test: the first round expects 1 and the fifth 5, so
        // every tap must log in exactly once.
        EXPECT_EQ(TimesLogged("Play as guest"), ++guestLogins);
        EXPECT_TRUE(account::AccountManager::GetHasToken());
        EXPECT_EQ(account::AccountManager::IsGuestAccount(), 1);
        EXPECT_EQ(loadedScenes, std::vector<std::string>{c.scene});
        EXPECT_EQ(account::AccountManager::LCSelectedProgramType(), c.program);
    }

    // With the guest's session kept, a program is entered at once.
    loadedScenes.clear();
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    ASSERT_TRUE(Click(std::string(kPrograms) + "/ProgramButton_FullVersion"));
    // With a session there is no answer to wait for, so two frames must be enough; a wait until
    // the scene loads would hide a needless login.
    Frames(2);
    EXPECT_EQ(loadedScenes, std::vector<std::string>{"LearningCenterLevel"});
    EXPECT_EQ(TimesLogged("Play as guest"), guestLogins);

    // Six taps on programs leave five events. The fifth round adds none, and the second
    // "tap_full_ver" comes from the entry with the kept session.
    EXPECT_EQ(trackers,
              (std::vector<std::string>{"tap_hoc", "tap_full_ver", "tap_explorer", "tap_lk", "tap_full_ver"}))
        << "the daily challenge has no event of its own";

    loadedScenes.clear();
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    // Set to a different scene beforehand, so that the value checked after the press can only come
    // from the press.
    core::GameDataCtx::Current().IAREntryScene = core::SceneMapping::Scene::LearningKit;
    ASSERT_TRUE(Click(std::string(kMain) + "/InAppReportButton"));
    Frames(2);
    EXPECT_EQ(loadedScenes, std::vector<std::string>{"InAppReport"});
    EXPECT_EQ(core::GameDataCtx::Current().IAREntryScene, core::SceneMapping::Scene::VerifyAppData);
}

TEST_F(HomeSceneTest, AFailedGuestLoginOffersCloseAndRetryAndTheLoginButtonReachesTheLoginPanel) {
    int opened = 0;
    // The hook stands in for opening the panel, so the press is counted and the home scene stays
    // in front for the rest of the test.
    HomeSceneLinks::Hooks().openLoginPanel = [&opened] { ++opened; };
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    AcceptTerms();
    ASSERT_TRUE(Click(std::string(kMain) + "/LoginButton"));
    EXPECT_EQ(opened, 1);

    // Arranged before the tap, because the tap sends the login at once. The failure is not
    // arranged again, so the retry gets its answer.
    FailNext("api/user/login/guest", "drop", 0);
    ASSERT_TRUE(Click(std::string(kPrograms) + "/ProgramButton_HourOfCode"));
    ASSERT_EQ(AwaitRest(Outcome::NetworkPopup), Outcome::NetworkPopup);
    EXPECT_EQ(account::testing::PopupView::Buttons(),
              (std::vector<std::string>{"GeneralYellowButton_CLOSE", "GeneralYellowButton_TRY_AGAIN"}));
    EXPECT_EQ(Home().currentAPIType, VerifyAppData::APIType::PlayAsGuest);
    ASSERT_TRUE(Click(account::testing::PopupView::YellowButton("TRY_AGAIN")));
    RunUntil([&] { return !loadedScenes.empty(); });
    EXPECT_EQ(loadedScenes, std::vector<std::string>{"LearningCenterLevel"});
    // The retry was the only press after the failure, so the program chosen by the first tap must
    // have outlived the failed login.
    EXPECT_EQ(account::AccountManager::LCSelectedProgramType(), ProgramType::HourOfCode);
}

// Behind a panel opened over the home screen the astronaut and its animation hold still, so the
// screen stops changing; once the panel is gone it floats on.
TEST_F(HomeSceneTest, TheAstronautHoldsStillBehindAPanelOverTheHomeScreen) {
    ASSERT_EQ(StartHome(), Outcome::MainPanel);
    AcceptTerms();
    engine::GameObject* avatar = engine::Engine::Current().Find("VerifyAppData/FlyingAvatar");
    ASSERT_TRUE(avatar && !avatar->Children().empty());
    // A reference, not a copy, so each later read gives the current position and turn.
    const engine::Transform& astronaut = avatar->Children().front()->GetTransform();
    std::vector<engine::Animator*> animators;
    avatar->GetComponentsInChildren(animators);
    ASSERT_FALSE(animators.empty());
    // Whether the astronaut moved over a few frames, and whether its animation runs.
    const auto floating = [&] {
        // Position and turn are copied before the frames run and compared exactly afterwards. A
        // change in either counts as moving, so holding still means that neither was touched at
        // all.
        const engine::Vec3 before = astronaut.LocalPosition();
        const float turn = astronaut.LocalRotation().y;
        Frames(4);
        const bool moved = astronaut.LocalPosition().y != before.y || astronaut.LocalRotation().y != turn;
        // Checked at each call, so the animation has to stop and start together with the movement
        // and not merely at some point.
        EXPECT_EQ(animators.front()->Enabled(), moved);
        return moved;
    };
    const auto press = [this](const std::string& path) { EXPECT_TRUE(Click(path)) << path; };
    // The button is looked up by its bare name and pressed by its full path. The assertion leaves
    // only this lambda, which is enough to keep a null button from being used; the test itself
    // goes on.
    const auto pressShown = [&press](const char* name) {
        engine::GameObject* button = engine::Engine::Current().Find(name);
        ASSERT_NE(button, nullptr) << name;
        press(button->PathName());
    };
    struct Case {
        const char* panel;
        std::function<void()> open, close;
    };
    const Case cases[] = {
        {"the terms", [] { Home().tncPanelManager.Get()->Show(false); },
         [] { Home().tncPanelManager.Get()->Hide(); }},
        {"the settings", [&] { press("LCSettingsPanelCanvas/LCSettingsPanel/SettingsButton"); },
         [&] { pressShown("CloseButton"); }},
    };
    EXPECT_TRUE(floating()) << "on the main panel";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        c.open();
        // One frame for the home screen to notice the panel. Without it, a last step of the float
        // could fall into the measured frames.
        Frames(1);
        EXPECT_FALSE(floating()) << "behind the panel";
        // Another four frames, to show that the stillness lasts while the panel is open.
        EXPECT_FALSE(floating()) << "still behind the panel";
        c.close();
        EXPECT_TRUE(floating()) << "once the panel is gone";
    }
}

TEST(HomeSceneCameras, TheAstronautsPictureIsCentredOnWiderScreens) {
    struct Case {
        float aspect;
        float viewportX;
        float secondCameraX;
    };
    // The second camera's place does not simply grow with the aspect: 1.25 gives 1.4, 1.2833334
    // and 4:3 give -1, and the two wider ones give 1.4 again. The cases therefore stand on both
    // sides of each change.
    for (const Case& c :
         {Case{4.0f / 3, 0, -1}, Case{16.0f / 9, -0.125f, 1.4f}, Case{1.25f, 0.0333333f, 1.4f},
          Case{1.7277778f, -0.1141479f, 1.4f}, Case{1.2833334f, 0.0194805f, -1}}) {
        SCOPED_TRACE(c.aspect);
        const engine::Rect viewport = VerifyAppDataUIManager::SpacemenCamViewport(c.aspect);
        // The expected values follow (4/3 / aspect - 1) / 2. For 16:9 that is (0.75 - 1) / 2 =
        // -0.125, for 4:3 it is 0, and for 1.25 it is (1.0666667 - 1) / 2 = 0.0333333. They are
        // written to seven places, hence the tolerance.
        EXPECT_NEAR(viewport.x, c.viewportX, 1e-5);
        EXPECT_EQ(viewport.y, 0);
        EXPECT_EQ(viewport.width, 1);
        EXPECT_EQ(viewport.height, 1);
        EXPECT_EQ(VerifyAppDataUIManager::TempSpacemenCamLocalX(c.aspect), c.secondCameraX);
    }
}

}  // namespace
}  // namespace tw::screens
