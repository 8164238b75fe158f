// The room collaboration game played headless: the real stage, grid rules, characters and editor
// on the fixed clock, with the room's programs handed over as the server sends them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "analytics/usage/testing/UsageLogFixture.h"
#include "classroom/rooms/CollaborationCodingGameManager.h"
#include "classroom/rooms/CollaborationGameScene.h"
#include "classroom/rooms/LCGameSocket.h"
#include "commands/CommandPanelStructure.h"
#include "core/GameConfig.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/socketio/SocketEvent.h"
#include "world/LCMapDataInfo.h"
#include "world/character/PlayerCtrlBase.h"

namespace tw::classroom {
namespace {

using json = nlohmann::json;
using Position = world::Position;

constexpr int kLocal = 101;
constexpr int kTeammate = 202;

// The scene's view as far as the game drives it: what it was last told.
class RecordingScene : public engine::Component, public ICollaborationScene {
public:
    void InitGameType(GameType, const std::string&) override {}
    void InitCamera(int playerIndex) override { cameraSeat = playerIndex; }
    bool CheckIsAbleToDragCommands() override { return true; }
    void ResetStarCollected() override {}
    void APICallFailedAction(core::AccountErrorType, std::function<void()>) override {}
    void SetReadyUI(bool isReady) override { ready = isReady; }
    void ShowReadyGoCanvas(float seconds) override { readyGoSeconds = seconds; }
    void ShowTryAgainButton(bool isShown) override { tryAgainShown = isShown; }
    void SetAllPlayersNotReady() override { readyMarks.clear(); }
    void SetSelfReady() override { readyMarks.push_back(kLocal); }
    void SetOtherPlayerReady(int playerId) override { readyMarks.push_back(playerId); }
    void SetAllOtherPlayersDisconnected() override {}
    void SetOtherPlayerConnected(int) override {}
    void UpdateUsersOnlineStatus(const std::vector<int>&) override {}
    void OpenObserverOverlay(bool isOpen) override { observerOpen = isOpen; }
    void UpdateESportsRanking(const InGameRankingJson&) override {}
    void ShowESportsReport(const ESportsFullReportJson&) override {}

    int cameraSeat = -1;
    bool ready = false;
    float readyGoSeconds = 0;
    bool tryAgainShown = false;
    bool observerOpen = false;
    std::vector<int> readyMarks;
};

// Rows from the top (the last row is y = 0): '.' a tile, 'A' to 'D' the start cells of seats 0 to
// 3 facing up, 'a' to 'd' their end points, ' ' water. Every player action and the loop are in the
// palette, unlimited.
world::LCMapDataInfo RoomMap(const std::vector<std::string>& rows) {
    json map{{"stageMap", json::array()}, {"additonal", json::array()}, {"limitation", json::array()}};
    json seats[4];
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const int y = static_cast<int>(rows.size() - 1 - row);
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const int x = static_cast<int>(column);
            const char cell = rows[row][column];
            if (cell == ' ') continue;
            if (cell >= 'a' && cell <= 'd') {
                json& seat = seats[cell - 'a'];
                seat["endPosX"] = x, seat["endPosY"] = y, seat["endPosZ"] = 0;
                continue;
            }
            map["stageMap"].push_back({{"posX", x}, {"posY", y}, {"posZ", 0}, {"typeId", 1}});
            if (cell >= 'A' && cell <= 'D') {
                json& seat = seats[cell - 'A'];
                seat["startPosX"] = x, seat["startPosY"] = y, seat["startPosZ"] = 0,
                seat["startRotation"] = 1;
            }
        }
    }
    map["players"] = json::array();
    for (const json& seat : seats) {
        if (!seat.is_null()) map["players"].push_back(seat);
    }
    for (int action : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        map["limitation"].push_back({{"typeId", action}, {"limitCount", -1}});
    }
    map["totalNoOfCrystal"] = 0;
    tw::Result<world::LCMapDataInfo> info = world::LCMapDataInfo::FromJson(map);
    EXPECT_TRUE(info.Ok()) << info.Message();
    return info.Ok() ? std::move(info.Value()) : world::LCMapDataInfo::FromTables({}).Value();
}

UsersInRoomJson Member(int id, const std::string& role = "player") {
    return {id, "p" + std::to_string(id), "M", "true", role};
}

// {"playerCommands":[..]} from player id and top-level action ids (a loop carries one Up inside).
json Simulation(const std::vector<std::pair<int, std::vector<int>>>& programs) {
    json players = json::array();
    for (const auto& [id, actions] : programs) {
        json answers = json::array();
        for (std::size_t i = 0; i < actions.size(); ++i) {
            json block{{"id", 0},    {"order", i + 1}, {"actionId", actions[i]},
                       {"count", 0}, {"condition", 0}, {"child", json::array()}};
            if (actions[i] == 10) {
                block["count"] = 2;
                block["child"].push_back({{"id", 0},
                                          {"order", 1},
                                          {"actionId", 1},
                                          {"count", 0},
                                          {"condition", 0},
                                          {"child", json::array()}});
            }
            answers.push_back(block);
        }
        players.push_back({{"zebID", id}, {"answers", answers}});
    }
    return {{"playerCommands", players}};
}

// Action ids as the server sends them.
constexpr int Up = 1, Down = 2, Left = 3, Right = 4, Loop = 10;

class CollaborationGameTest : public analytics::testing::UsageLogFixture {
protected:
    void SetUp() override {
        SignIn(7, 1, 1, 1);
        UsageLogFixture::SetUp();
        if (HasFatalFailure()) return;
        core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::LearningCenter);
        account::AccountStore::SetZebId(kLocal);
        // No room server here: each event the game sends is logged as not sent, by name.
        LCGameSocket::Instance()->CloseSocket();
        scene = CollaborationGameScene::Build();
        view = &engine::GameObject::Create("View").AddComponent<RecordingScene>();
        Game().scene = world::InterfaceRef<ICollaborationScene>(view);
        Game().gameFinishedEvent.AddListener([this] { ++wins; });
        Frames(1);
    }

    CollaborationCodingGameManager& Game() { return *scene.game.Get(); }
    editor::LCCommandManager& Editor() { return *scene.editor.editor.Get(); }

    void StartGame(const world::LCMapDataInfo& map, const std::vector<UsersInRoomJson>& players) {
        bool ready = false;
        const int listener = Game().gameReadyEvent.AddListener([&] { ready = true; });
        Game().SetUpGame(map, players);
        Frames(2);
        EXPECT_TRUE(ready);
        Game().gameReadyEvent.RemoveListener(listener);
    }
    void ReceiveRoomEvent(std::string_view name, const std::string& argsText) {
        const json args = json::parse(argsText);
        const std::string packet = json::array({name}).dump();
        LCGameSocket::Instance()->Receive(socketio::SocketEvent{name, args, packet, std::nullopt});
    }
    template <class Condition>
    bool PlayUntil(Condition condition, double seconds = 60) {
        const double end = GetEngine().GetTime().GameTime() + seconds;
        while (!condition()) {
            if (GetEngine().GetTime().GameTime() >= end) return false;
            Frames(1);
        }
        return true;
    }
    // Plays the run to its end: the win, or Try Again.
    bool PlayRun() {
        return PlayUntil([this] { return wins > 0 || view->tryAgainShown; });
    }
    Position Cell(int playerId) {
        world::PlayerCtrlBase* character = Game().GetPlayerCtrl(playerId);
        EXPECT_NE(character, nullptr) << "player " << playerId;
        return character != nullptr ? character->GetCurrentPos().position : Position{-1, -1, -1};
    }
    std::size_t MainPanelBlocks() {
        return Editor()
            .GetPanelStructureDict()
            .at(commands::CommandManagerDetails::PanelType::MainPanel)
            ->GetCommandStructureChildList()
            .size();
    }
    bool LoggedInfo(std::string_view fragment) const {
        return console.Contains(engine::Console::Severity::Info, fragment);
    }
    bool NotSent(std::string_view event) { return LoggedWarning("\"" + std::string(event) + "\" not sent"); }

    CollaborationGameScene scene;
    RecordingScene* view = nullptr;
    int wins = 0;
};

//   "a.b"   the end points of seat 0 at (0,1) and seat 1 at (2,1)
//   "A.B"   seat 0 starts at (0,0), seat 1 at (2,0)
const std::vector<std::string> kTwoSeats = {"a.b", "A.B"};

TEST_F(CollaborationGameTest, DifferentLengthsEarlyArrivalDropsTheRestAndTheTeamWins) {
    StartGame(RoomMap(kTwoSeats), {Member(kLocal), Member(kTeammate)});
    EXPECT_EQ(view->cameraSeat, 0);
    // The local player arrives in turn 1; its four Rights would lead it off the end point again.
    // The teammate's three steps end on its end point in turn 3.
    Game().StartCollaborationSimulation(
        Simulation({{kLocal, {Up, Right, Right, Right, Right}}, {kTeammate, {Left, Up, Right}}}));
    EXPECT_FLOAT_EQ(view->readyGoSeconds, 3.2f);
    EXPECT_EQ(MainPanelBlocks(), 5U) << "the empty local panel takes the local program";
    Frames(1);
    EXPECT_EQ(Cell(kLocal), (Position{0, 0, 0})) << "nobody moves during the ready-go";

    ASSERT_TRUE(PlayRun());
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(view->tryAgainShown);
    EXPECT_EQ(Cell(kLocal), (Position{0, 1, 0}));
    EXPECT_EQ(Cell(kTeammate), (Position{2, 1, 0}));
    EXPECT_EQ(Game().GetCurrentStep(), 3) << "the run ends with the longest remaining program";
    EXPECT_EQ(Game().GetArrivedPlayerIds(), (std::set<int>{kLocal, kTeammate}));
    EXPECT_TRUE(LoggedInfo("All command has been run."));
}

TEST_F(CollaborationGameTest, CharactersActOutEachTurnTogether) {
    // Both step into the middle cell in turn 1: each outcome comes from its own start, and the
    // teammate does not wait for the local character to finish.
    StartGame(RoomMap({"a..b", "A.B."}), {Member(kLocal), Member(kTeammate)});
    Game().StartCollaborationSimulation(Simulation({{kLocal, {Right, Right}}, {kTeammate, {Left}}}));
    ASSERT_TRUE(PlayUntil([this] { return Cell(kLocal) == Position{1, 0, 0}; }));
    EXPECT_EQ(Cell(kTeammate), (Position{1, 0, 0}));
    ASSERT_TRUE(PlayRun());
    EXPECT_EQ(Cell(kLocal), (Position{2, 0, 0}));
    EXPECT_EQ(Cell(kTeammate), (Position{1, 0, 0}));
    EXPECT_EQ(wins, 0);
}

TEST_F(CollaborationGameTest, MissingArrivalFailsAndTryAgainResets) {
    StartGame(RoomMap(kTwoSeats), {Member(kLocal), Member(kTeammate)});
    Game().StartCollaborationSimulation(Simulation({{kLocal, {Up}}, {kTeammate, {Left}}}));
    // The local character reports twice (it re-enters the end point's trigger): still one player.
    ASSERT_TRUE(PlayUntil([this] { return Game().GetGameEndCounter() > 0; }));
    Game().EndPointReached(kLocal);
    ASSERT_TRUE(PlayRun());
    EXPECT_EQ(wins, 0) << "one character reported twice must not win for a teammate short of the goal";
    EXPECT_TRUE(view->tryAgainShown);
    EXPECT_TRUE(NotSent("mission_fail"));
    EXPECT_EQ(Game().GetArrivedPlayerIds(), std::set<int>{kLocal});
    EXPECT_FALSE(Game().CheckIsAbleToDragCommands()) << "the editor stays closed until Try Again";

    Game().OnTryAgainBtnClick();
    EXPECT_TRUE(NotSent("cancel_cmd"));
    EXPECT_FALSE(view->tryAgainShown);
    EXPECT_FALSE(Game().GetIsRunningInControlPlayersCommands());
    EXPECT_TRUE(Game().CheckIsAbleToDragCommands());
    EXPECT_EQ(Cell(kLocal), (Position{0, 0, 0}));
    EXPECT_EQ(Cell(kTeammate), (Position{2, 0, 0}));
    EXPECT_EQ(Editor().GetEntireGameResult().trialsList.size(), 0U) << "Try Again saves no attempt";
}

TEST_F(CollaborationGameTest, EmptyOrAbsentProgramsEndTheRunInFailure) {
    const std::pair<const char*, json> cases[] = {
        {"no programs", json{{"playerCommands", json::array()}}},
        {"empty programs", Simulation({{kLocal, {}}, {kTeammate, {}}})},
        {"teammate absent", Simulation({{kLocal, {Up}}})},
    };
    StartGame(RoomMap(kTwoSeats), {Member(kLocal), Member(kTeammate)});
    for (const auto& [what, simulation] : cases) {
        SCOPED_TRACE(what);
        Game().StartCollaborationSimulation(simulation);
        ASSERT_TRUE(PlayRun());
        EXPECT_TRUE(view->tryAgainShown);
        EXPECT_EQ(wins, 0);
        EXPECT_EQ(Cell(kTeammate), (Position{2, 0, 0}));
        Game().CollaborationTryAgain();
    }
}

TEST_F(CollaborationGameTest, LoopAtTheTopCompletesItsTurnAtOnce) {
    // The grid rules give a loop no outcome; the run goes on and the team still wins.
    StartGame(RoomMap(kTwoSeats), {Member(kLocal), Member(kTeammate)});
    Game().StartCollaborationSimulation(Simulation({{kLocal, {Loop, Up}}, {kTeammate, {Left, Up, Right}}}));
    ASSERT_TRUE(PlayRun());
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Cell(kLocal), (Position{0, 1, 0}));
    EXPECT_FALSE(LoggedError("Input command is not player action type"));
}

TEST_F(CollaborationGameTest, FourPlayersMeetOnTheShippedRoomMap) {
    // The four-player room question as the local game server serves it: seats in the corners, each
    // end point one diagonal step inwards.
    tw::Result<world::LCMapDataInfo> map = session::CodingGameManagerBase::GetMapDataInfoByCacheFile(
        std::string(TW_SOURCE_DIR) + "/data/maps/rooms/room_four_players.json");
    ASSERT_TRUE(map.Ok()) << map.Message();
    StartGame(map.Value(), {Member(kLocal), Member(kTeammate), Member(303), Member(404)});
    EXPECT_EQ(Game().GetCurrentInGamePlayerNo(), 4);
    Game().StartCollaborationSimulation(Simulation(
        {{kLocal, {Up, Right}}, {kTeammate, {Up, Left}}, {303, {Down, Left}}, {404, {Down, Right, Right}}}));
    ASSERT_TRUE(PlayRun());
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Cell(404), (Position{1, 3, 0})) << "its last Right was dropped on arrival";
}

TEST_F(CollaborationGameTest, RejoinReplaysTheSavedSimulation) {
    // The player was ready before the re-join: the set-up makes it not ready ("cancel_cmd").
    ReceiveRoomEvent("user_ready", R"([{"playerList":[101,202]}])");
    ReceiveRoomEvent(
        "simulation_start",
        Simulation({{kLocal, {Up}}, {kTeammate, {Left, Up, Right}}}).dump().insert(0, "[") + "]");
    StartGame(RoomMap(kTwoSeats), {Member(kLocal), Member(kTeammate)});
    EXPECT_TRUE(LoggedInfo("User Ready status cancelled due to reconnection"));
    EXPECT_TRUE(NotSent("cancel_cmd"));
    EXPECT_FALSE(view->ready);
    EXPECT_EQ(view->readyMarks, (std::vector<int>{kLocal, kTeammate}));

    const json* saved = LCGameSocket::Instance()->GetSimulateAllUserJson();
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(MainPanelBlocks(), 0U);
    Game().StartCollaborationSimulation(*saved);
    EXPECT_EQ(MainPanelBlocks(), 1U) << "the local panel is rebuilt from the saved simulation";
    ASSERT_TRUE(PlayRun());
    EXPECT_EQ(wins, 1);
}

TEST_F(CollaborationGameTest, SeatsCountPlayersNotObserversAndStopAtTheMapsStarts) {
    // An observer first, then two players, then a third the two-seat map has no start for.
    StartGame(RoomMap(kTwoSeats), {Member(303, "observer"), Member(kTeammate), Member(kLocal), Member(404)});
    EXPECT_EQ(Cell(kTeammate), (Position{0, 0, 0}));
    EXPECT_EQ(Cell(kLocal), (Position{2, 0, 0}));
    EXPECT_EQ(Game().GetPlayerCtrl(303), nullptr);
    EXPECT_EQ(Game().GetPlayerCtrl(404), nullptr);
    EXPECT_TRUE(LoggedError("no start position for player 404"));
    EXPECT_EQ(Game().GetCurrentInGamePlayerNo(), 2);
    EXPECT_EQ(view->cameraSeat, 1);
    EXPECT_EQ(Game().GetInControlPlayerId(), kLocal);
    EXPECT_FALSE(view->observerOpen);
}

TEST_F(CollaborationGameTest, ObserverDeviceHasNoCharacterAndNoEditor) {
    StartGame(RoomMap(kTwoSeats), {Member(kLocal, "observer"), Member(kTeammate)});
    EXPECT_TRUE(view->observerOpen);
    EXPECT_EQ(Game().GetInControlPlayerId(), -1);
    EXPECT_EQ(Game().GetCurrentInUseCommandManager(), nullptr);
    Game().OnReadyBtnClick();
    EXPECT_FALSE(view->ready);
    // The room's run still plays for display.
    Game().StartCollaborationSimulation(Simulation({{kTeammate, {Up}}}));
    ASSERT_TRUE(PlayRun());
    EXPECT_EQ(wins, 1);
}

TEST_F(CollaborationGameTest, ReadyAndCancelSendTheRoomEvents) {
    StartGame(RoomMap(kTwoSeats), {Member(kLocal), Member(kTeammate)});
    Game().OnReadyBtnClick();
    EXPECT_TRUE(view->ready);
    EXPECT_TRUE(NotSent("submit_cmd"));
    Game().OnCancelReadyBtnClick();
    EXPECT_FALSE(view->ready);
    EXPECT_TRUE(NotSent("cancel_cmd"));
}

}  // namespace
}  // namespace tw::classroom
