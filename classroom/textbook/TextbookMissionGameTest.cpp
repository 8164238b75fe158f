// A textbook mission's games against the local game server: with the reading book left for a
// game, the single-player and the shared-device games play the map the reader cached for the
// mission, and send their result under the mission's id, not under the shared-device question the
// classroom menu chose last.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "account/testing/AccountFlowFixture.h"
#include "classroom/game/testing/ClassroomGameFixture.h"
#include "classroom/textbook/TextbookDownloadManager.h"
#include "classroom/textbook/TextbookMissionPlay.h"
#include "classroom/textbook/TextbookRecords.h"
#include "core/GameDataCtx.h"
#include "net/APICallHandler.h"
#include "net/ConverterHooks.h"
#include "session/SessionHooks.h"
#include "session/testing/SingleGameFixture.h"

namespace tw::classroom {
namespace {

using Mode = core::GameDataCtx::InGameGameMode;
constexpr const char* kResultPath = "api/classroom/result/entireRoundAnswer";

// What the reader leaves for the game: the book marked (or not) and the mission kept.
void LeaveTheBookFor(const std::string& missionUuid, int players, bool marked = true) {
    // The book and the mission are both replaced by new objects, so nothing set on the previous
    // ones carries over into the next case.
    core::GameDataCtx& state = core::GameDataCtx::Current();
    state.InteractiveLessonReadingBook = std::make_shared<ILReadingBook>("book-68-1", "bookName", 3, 2);
    state.InteractiveLessonReadingBook->isBackFromGame = marked;
    state.SelectedClassroomQuestionDetails = std::make_shared<CRMaterialQuestionDetails>();
    state.SelectedClassroomQuestionDetails->uuid = missionUuid;
    state.SelectedClassroomQuestionDetails->noOfPlayers = players;
}

// Stores the map through the same call that caches a fetched one. A map that already parses under
// this id is kept, so a second call with other rows would change nothing: each test uses its own
// mission id. The assertion ends only this helper, not the calling test.
void CacheMap(const std::string& missionUuid, const std::vector<std::string>& rows) {
    CRMaterialQuestionDetails mission;
    mission.uuid = missionUuid;
    ASSERT_TRUE(
        TextbookDownloadManager::SaveQuestionJsonToCache(mission, session::testing::DrawMapJson(rows)).Ok());
}

// Runs shared-device games against the local server with a logged-in guest and the textbook hooks
// installed. It also plants a competing menu question with a four-lane map, so a game that ignored
// the mission would show up by its id and its player count.
class TextbookSharedDeviceMissionTest
    : public testing::ClassroomGameFixtureOf<account::testing::AccountFlowFixture> {
protected:
    void SetUp() override {
        ClassroomGameFixtureOf::SetUp();
        // A fatal failure in the base SetUp returns only from that call, so without this check the
        // lines below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        Tamblewood::Networking::APICallHandler::Instance()->Init(core::GameConfigEnum::GameMode::Classroom);
        LogInAGuest();
        InstallTextbookMissionGameHooks();
        // The classroom menu's last question, which a textbook mission must not play or report.
        core::GameDataCtx::Current().CRCollabQuestionUuid = "collab-4-easy";
        account::AccountManager::Instance()->classroomCollabMapDataInfo =
            std::make_shared<world::LCMapDataInfo>(DrawMap(Lanes(4)));
    }
};

// Walks the states of book and mission, and checks that the session hook and the request converter
// give the same answer in each.
TEST_F(TextbookSharedDeviceMissionTest, TheGamesAskForTheMissionOnlyWhileTheBookIsLeftForIt) {
    struct Case {
        const char* name;
        bool book;
        bool marked;
        std::string uuid;
        bool back;
        std::optional<std::string> played;
    };
    // In the last case the book counts as left for a game, yet no mission is reported: "../tq-1"
    // contains "." and "/", which an id may not have, so it never becomes a path.
    const std::vector<Case> cases = {
        {"no book", false, false, "tq-1", false, std::nullopt},
        {"a book being read", true, false, "tq-1", false, std::nullopt},
        {"a book left for a game", true, true, "tq-1", true, "tq-1"},
        {"a mission id that names no file", true, true, "../tq-1", true, std::nullopt},
    };
    // Fetched once before the loop: the installed functions read the current state on each call,
    // so they follow every case without being installed again.
    const auto& hooks = session::SessionHooks::Get();
    const auto& converter = Tamblewood::Networking::ConverterHooks::GetClassroomQuestionUuidSource();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeaveTheBookFor(c.uuid, 2, c.marked);
        // The helper always creates a book, so the case without one has to remove it afterwards.
        if (!c.book) core::GameDataCtx::Current().InteractiveLessonReadingBook.reset();
        EXPECT_EQ(IsBackFromTextbookGame(), c.back);
        EXPECT_EQ(hooks.classroomQuestionUuid(), c.played);
        EXPECT_EQ(converter(), c.played);
        const std::optional<std::string> path = hooks.classroomQuestionMapPath();
        // The path is built from the id, so one must be there exactly when the other is.
        EXPECT_EQ(path.has_value(), c.played.has_value());
        if (path) {
            EXPECT_EQ(
                std::filesystem::path(*path),
                std::filesystem::path(TextbookDownloadManager::GetTextbookFolder()) / "tq-1" / "tq-1.json");
        }
    }
    // The last case left the book marked, so from here only the missing mission can make the
    // answer empty.
    core::GameDataCtx::Current().SelectedClassroomQuestionDetails.reset();
    EXPECT_EQ(hooks.classroomQuestionUuid(), std::nullopt) << "a marked book without a mission";
}

// Starts the same mission twice, first without and then with its cached map, then plays it to the
// end and reads the request the server received.
TEST_F(TextbookSharedDeviceMissionTest, TheCachedMapIsPlayedAndTheResultGoesUnderTheMissionsId) {
    LeaveTheBookFor("tq-shared-2", 2);
    BuildScene(2);
    // With no file cached for this id, Init must log the error and leave zero players. Falling
    // back to the menu's map would hide the failure behind the wrong game.
    Game().Init();
    Frames(2);
    EXPECT_TRUE(LoggedError("the textbook mission's map does not read")) << "nothing cached yet";
    EXPECT_EQ(Game().GetCurrentInGamePlayerNo(), 0) << "no game rather than the menu's question";

    // Only the cache changes between the two starts, so the two players that follow can come only
    // from this file.
    CacheMap("tq-shared-2", Lanes(2));
    Game().Init();
    Frames(2);
    ASSERT_EQ(Game().GetCurrentInGamePlayerNo(), 2) << "the mission's two lanes, not the menu's four";
    JoinAll();
    for (int player = 0; player < 2; ++player) SetProgram(player, R"([{"type":7},{"type":7}])");
    ReadyAll();
    ASSERT_TRUE(PlayOut());
    ASSERT_TRUE(Game().GetIsGameFinished());

    bool sent = false;
    // The request finishes through its callback, so frames are run until the flag is set; looking
    // for the request earlier could miss it.
    Result().SendClassroomCollabEntireTrialsToServer([&] { sent = true; });
    RunUntil([&] { return sent; });
    const std::optional<net::testing::SeenRequest> seen = Seen(kResultPath);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->body["questionId"], "tq-shared-2");
    EXPECT_EQ(seen->body["status"], "complete");
    EXPECT_EQ(seen->body["trialsList"].size(), 2u);
}

// The single-player counterpart: it sets the classroom mode and the in-game mode that
// MissionGameOf picks for a one-player mission, then installs the same hooks.
class TextbookSingleMissionTest
    : public session::testing::SingleGameFixtureOf<account::testing::AccountFlowFixture> {
protected:
    void SetUp() override {
        SingleGameFixtureOf::SetUp();
        if (HasFatalFailure()) return;
        core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::Classroom);
        Tamblewood::Networking::APICallHandler::Instance()->Init(core::GameConfigEnum::GameMode::Classroom);
        core::GameDataCtx::Current().CurrentInGameGameMode = Mode::ClassroomQuestion;
        LogInAGuest();
        InstallTextbookMissionGameHooks();
    }
};

// Follows a one-player mission from its cached map to the reported result, which must carry the
// mission's id.
TEST_F(TextbookSingleMissionTest, TheCachedMapIsPlayedAndTheResultGoesUnderTheMissionsId) {
    LeaveTheBookFor("tq-single", 1);
    // "E" and "S" lie two rows apart, matching the two commands set below; a different map would
    // not be won by this program.
    CacheMap("tq-single", {"E", ".", "S"});
    Game().Init();
    Frames(2);
    SetProgram(R"([{"type":7},{"type":7}])");
    bool won = false;
    // Added before the run starts, so the finishing event cannot be missed.
    Game().gameFinishedEvent.AddListener([&] { won = true; });
    Game().OnRunCommandBtnClick();
    ASSERT_TRUE(PlayUntil([&] { return won; })) << "two steps reach the cached map's end";

    bool sent = false;
    Result().SendEntireTrialsToServer(false, [&] { sent = true; });
    RunUntil([&] { return sent; });
    const std::optional<net::testing::SeenRequest> seen = Seen(kResultPath);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->body["questionId"], "tq-single");
    EXPECT_EQ(seen->body["status"], "complete");
}

}  // namespace
}  // namespace tw::classroom
