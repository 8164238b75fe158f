// The shared-device game's result record against the local game server, on the fixed clock with
// the real game database: every player's attempts in one body, exactly as the server checks it,
// and a send given up after the refusals kept in the queue and sent with the next record.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "account/testing/AccountFlowFixture.h"
#include "classroom/game/testing/ClassroomGameFixture.h"
#include "core/GameDataCtx.h"
#include "net/APICallHandler.h"
#include "platform/engine/testing/PointerDriver.h"

namespace tw::classroom {
namespace {

using account::testing::PopupView;
using Rows = std::vector<std::string>;

constexpr const char* kPath = "api/classroom/result/entireRoundAnswer";

// The game fixture is laid over the account-flow fixture instead of its default usage-record base,
// so one test can play a game and also read the server's requests, its stored results, the
// device's queue and the popups.
class ClassroomResultTest : public testing::ClassroomGameFixtureOf<account::testing::AccountFlowFixture> {
protected:
    void SetUp() override {
        ClassroomGameFixtureOf::SetUp();
        // A fatal assertion in the base's SetUp only leaves that function, so without this check
        // the steps below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        Tamblewood::Networking::APICallHandler::Instance()->Init(core::GameConfigEnum::GameMode::Classroom);
        guest = LogInAGuest();
        // The map below is drawn here and not fetched, so no request sets the question's id. It is
        // set by hand, and it returns as questionId in the body and as the start of the queued
        // row.
        core::GameDataCtx::Current().CRCollabQuestionUuid = "collab-2-easy";
        BuildScene(2);
        // Two lanes side by side, player 1 going from 1 to A and player 2 from 2 to B. Each lane
        // takes two steps: onto the middle tile, then onto the end point.
        StartGame(DrawMap({"A B", ". .", "1 2"}));
        JoinAll();
    }

    // A failed run (player 2 one tile short), try again, then the win: two attempts each.
    void FailThenWin() {
        // Player 1 gets the two steps as two blocks. Player 2 gets them as one block repeating its
        // child, so a count of 1 stops on the middle tile and a count of 2 arrives.
        SetProgram(0, R"([{"type":7},{"type":7}])");
        SetProgram(1, R"([{"type":10,"count":1,"commands":[{"type":7}]}])");
        ReadyAll();
        ASSERT_TRUE(PlayOut());
        // Only player 2's program is replaced after this; player 1's has to survive the try again
        // for the second run to be won.
        Game().OnTryAgainBtnClick();
        SetProgram(1, R"([{"type":10,"count":2,"commands":[{"type":7}]}])");
        ReadyAll();
        ASSERT_TRUE(PlayOut());
        ASSERT_TRUE(Game().GetIsGameFinished());
    }
    bool Send() {
        bool finished = false;
        Result().SendClassroomCollabEntireTrialsToServer([&] { finished = true; });
        RunUntil([&] { return finished; });
        return finished;
    }

    void GiveUpAfterTheRefusals();

    int guest = 0;
};

TEST_F(ClassroomResultTest, EveryPlayersAttemptsGoInOneRecordAsTheServerChecksIt) {
    FailThenWin();
    ASSERT_TRUE(Send());
    const std::optional<net::testing::SeenRequest> seen = Seen(kPath);
    ASSERT_TRUE(seen.has_value());
    // The whole list is compared, so an added, dropped or reordered field fails the test.
    EXPECT_EQ(seen->fields, (Rows{"lang", "questionId", "status", "trialsList"}));
    EXPECT_EQ(seen->body["lang"], "en");
    EXPECT_EQ(seen->body["questionId"], "collab-2-easy");
    EXPECT_EQ(seen->body["status"], "complete");

    const nlohmann::ordered_json& trials = seen->body["trialsList"];
    ASSERT_EQ(trials.size(), 2u) << "one attempt list a player, in player order";
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        const auto& attempts = trials[static_cast<std::size_t>(player)];
        const auto& kept = EditorOf(player).GetEntireGameResult().trialsList;
        ASSERT_EQ(attempts.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(attempts[i]["order"], static_cast<int>(i) + 1);
            EXPECT_EQ(attempts[i]["timeSpend"], kept[i].timeSpend);
            EXPECT_EQ(attempts[i]["timeSpend"], trials[0][i]["timeSpend"])
                << "the team's time, not a player's";
        }
        // This holds for player 1 as well, whose own program reached its end point: a run the team
        // fails gives no player a star.
        EXPECT_EQ(attempts[0]["starCollected"], 0) << "the failed run";
        EXPECT_GT(attempts[1]["starCollected"].get<int>(), 0) << "the win";
    }
    EXPECT_EQ(trials[0][1]["answer"].size(), 2u);
    EXPECT_EQ(trials[0][1]["answer"][1]["actionId"], 7);
    EXPECT_EQ(trials[0][1]["answer"][1]["order"], 2);
    // The repeating block is sent as it was built, one entry with its count and one child, and is
    // not unrolled into two steps.
    const auto& loop = trials[1][1]["answer"][0];
    EXPECT_EQ(loop["actionId"], 10);
    EXPECT_EQ(loop["count"], 2);
    ASSERT_EQ(loop["child"].size(), 1u);
    EXPECT_EQ(loop["child"][0]["actionId"], 7);

    const nlohmann::ordered_json stored = Stored();
    ASSERT_EQ(stored["classroomResults"].size(), 1u) << "the server accepted the body";
    EXPECT_EQ(stored["classroomResults"][0]["body"], seen->body);
    EXPECT_GT(account::AccountStore::ResultId(), 0);
}

// The won game's send refused four times: three retries, then close.
void ClassroomResultTest::GiveUpAfterTheRefusals() {
    FailThenWin();
    tw::testing::PointerDriver pointer(GetEngine());
    // Four refusals cover the first send and the three retries clicked below.
    FailNext(kPath, "envelope", 500, 4);
    bool finished = false;
    Result().SendClassroomCollabEntireTrialsToServer([&] { finished = true; });
    // Each pass answers one refusal with a retry. The fourth refusal is left standing for the
    // close button.
    for (int refusal = 1; refusal <= 3; ++refusal) {
        RunUntil([] { return PopupView::IsShown(); });
        ASSERT_TRUE(pointer.Click(PopupView::YellowButton("TRY_AGAIN"))) << refusal;
    }
    RunUntil([] { return PopupView::IsShown(); });
    ASSERT_EQ(PopupView::Buttons(), (Rows{"GeneralYellowButton_CLOSE", "GeneralYellowButton_TRY_AGAIN"}));
    ASSERT_TRUE(pointer.Click(PopupView::YellowButton("CLOSE")));
    // Giving up calls the same callback as a successful send, so the game is not held up by a
    // server that refuses.
    EXPECT_TRUE(finished) << "the children go on";
    const std::string g = std::to_string(guest);
    EXPECT_EQ(QueuedRows(), Rows{"collab-2-easy:" + g + ":0"}) << "closing keeps the attempts on the device";
    EXPECT_TRUE(Stored()["classroomResults"].empty());
}

TEST_F(ClassroomResultTest, AResultGivenUpAfterTheRefusalsIsQueuedAndGoesWithTheNextOne) {
    GiveUpAfterTheRefusals();
    // An assertion that fails in the helper only leaves the helper, so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;

    // The next game's record reaches the server, and the queued one follows it.
    ASSERT_TRUE(Send());
    // The new record's callback does not wait for the queued one, so more frames are run until the
    // queue is empty.
    RunUntil([&] { return QueuedRows().empty(); });
    EXPECT_EQ(QueuedRows(), Rows{});
    const nlohmann::ordered_json stored = Stored();
    ASSERT_EQ(stored["classroomResults"].size(), 2u);
    // No new game was played in between, so both records carry the same attempts. This shows that
    // the queued one came through unchanged.
    EXPECT_EQ(stored["classroomResults"][1]["body"]["trialsList"],
              stored["classroomResults"][0]["body"]["trialsList"]);
    EXPECT_EQ(stored["classroomResults"][1]["body"]["status"], "complete");
}

TEST_F(ClassroomResultTest, AQueuedResultGoesWhenTheNextGameStartsWithoutWaitingForItsRecord) {
    GiveUpAfterTheRefusals();
    if (HasFatalFailure()) return;
    // The refused body is copied before the next game starts, as the reference for what the queue
    // must deliver.
    const nlohmann::ordered_json given = Seen(kPath)->body;

    // Nothing is sent by hand in this test, so the single stored result below can only be the
    // queued one.
    StartGame(DrawMap({"A B", ". .", "1 2"}));
    RunUntil([&] { return QueuedRows().empty(); });
    EXPECT_EQ(QueuedRows(), Rows{});
    const nlohmann::ordered_json stored = Stored();
    ASSERT_EQ(stored["classroomResults"].size(), 1u);
    EXPECT_EQ(stored["classroomResults"][0]["body"]["trialsList"], given["trialsList"]);
    EXPECT_EQ(stored["classroomResults"][0]["body"]["status"], "complete");
}

TEST_F(ClassroomResultTest, TheServersTwoAndFourPlayerQuestionsSeatOnePlayerForEachStart) {
    for (const int players : {2, 4}) {
        SCOPED_TRACE(players);
        std::shared_ptr<world::LCMapDataInfo> map;
        Tamblewood::Networking::APICallHandler::Instance()->GetClassroomCollaborationQuestionDetail(
            players, "hard", [&](std::shared_ptr<world::LCMapDataInfo> given) { map = std::move(given); },
            {});
        RunUntil([&] { return map != nullptr; });
        ASSERT_NE(map, nullptr);
        // Fetching a question also sets its id for the later record, which the other tests here do
        // by hand.
        EXPECT_EQ(core::GameDataCtx::Current().CRCollabQuestionUuid,
                  "collab-" + std::to_string(players) + "-hard");
        account::AccountManager::Instance()->classroomCollabMapDataInfo = map;
        Game().Init();  // the question selection's map
        Frames(2);
        EXPECT_EQ(Game().GetCurrentInGamePlayerNo(), players);
        // SetUp built only two editors. The four-player question therefore counts 4 players but
        // uses min(4, 2) = 2 editors, while the two-player one uses 2 of 2.
        EXPECT_EQ(static_cast<int>(Game().GetAllInUseCommandManagers().size()), std::min(players, Players()));
    }
}

}  // namespace
}  // namespace tw::classroom
