// Every received event of the room socket, from a payload fixture to the room state and the calls
// on the screens of the scene it arrives in, unreadable payloads included. The screens are a
// recorder of our own behind the interfaces the service drives; no connection is opened (sends
// are checked against the room server in the partner maps' room tests).
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/AccountStore.h"
#include "classroom/rooms/LCGameSocket.h"
#include "classroom/rooms/RoomPayloads.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "core/SceneMapping.h"
#include "core/testing/CoreFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneInstance.h"
#include "platform/engine/SceneManager.h"
#include "platform/socketio/SocketEvent.h"

namespace tw::classroom {
namespace {

using nlohmann::json;
using Scene = SceneMapping::Scene;

// Every screen of a scene at once, writing down each call it gets.
class ScreenRecorder : public engine::Component,
                       public ITeacherInvitation,
                       public IRoomHud,
                       public ICollaborationGame,
                       public IClassroomSignInPanel {
public:
    // Set in Awake and cleared in OnDestroy, so a lookup gives the recorder of the loaded scene.
    // The fixture's links ask it anew on each call and keep no pointer across a scene load.
    static constexpr engine::SceneInstance<ScreenRecorder> instance{};
    // One text per call, in the order made. Tests compare the whole list, so an extra, missing or
    // reordered call fails as surely as a wrong argument.
    std::vector<std::string> calls;

    // Writes the fields in a fixed order split by bars, which shows up two swapped strings. The
    // thumbnail is left out; the InvitationShown case checks it in the stored room details
    // instead.
    void SetInviteDetails(const InviteDetails& d, bool isShowPanel) override {
        std::string missions;
        // Each mission gets a leading slash, so two missions read "/Find the key/Open the door"
        // and an empty list leaves nothing between the last bar and "shown" or "hidden".
        for (const std::string& m : d.mission) missions += "/" + m;
        calls.push_back("SetInviteDetails " + d.teacherName + "|" + d.mapName + "|" + d.levelName + "|" +
                        d.roomId + "|" + std::to_string(d.numberOfPlayers) + "|" + missions +
                        (isShowPanel ? " shown" : " hidden"));
    }
    void SetUsersInRoom() override { calls.push_back("SetUsersInRoom"); }
    void ShowReconnectPanel() override { calls.push_back("ShowReconnectPanel"); }
    void ShowWaitingAnimationPanel() override { calls.push_back("ShowWaitingAnimationPanel"); }
    void HideWaitingAnimationPanel() override { calls.push_back("HideWaitingAnimationPanel"); }
    void ShowRoundEndPanel() override { calls.push_back("ShowRoundEndPanel"); }
    void EndGame() override { calls.push_back("EndGame"); }
    void SelfReconnected() override { calls.push_back("SelfReconnected"); }
    void SelfDisconnected() override { calls.push_back("SelfDisconnected"); }
    // The flag is part of the text, so opening and closing the overlay cannot be mistaken for each
    // other.
    void OpenPauseOverlay(bool isOpen) override {
        calls.push_back(isOpen ? "OpenPauseOverlay on" : "OpenPauseOverlay off");
    }
    void SetPlayerReadyStatus(const PlayerIdList& list) override {
        calls.push_back("SetPlayerReadyStatus " + Ids(list));
    }
    void SetPlayerConnectionStatus(const PlayerIdList& list) override {
        calls.push_back("SetPlayerConnectionStatus " + Ids(list));
    }
    // dump writes compact JSON with the keys in sorted order, so an expected text must have no
    // spaces and must list its keys that way.
    void StartCollaborationSimulation(const json& simulation) override {
        calls.push_back("StartCollaborationSimulation " + simulation.dump());
    }
    // Ranking and version are both written, so a case can tell which of two messages reached the
    // screen.
    void UpdateESportsRanking(const InGameRankingJson& r) override {
        calls.push_back("UpdateESportsRanking " + std::to_string(r.ranking) + " v" +
                        std::to_string(r.version));
    }
    // Only the number of teams is written; the content of the report is not compared here.
    void ShowESportsReport(const ESportsFullReportJson& r) override {
        calls.push_back("ShowESportsReport " + std::to_string(r.teams.size()) + " teams");
    }
    void CheckAndResendSimulationSuccessEvent() override {
        calls.push_back("CheckAndResendSimulationSuccessEvent");
    }
    void ShowQRCodeImageByBase64Data(const std::string& data) override {
        calls.push_back("ShowQRCode " + data);
    }
    void OnLoginSuccessEventReceived(const std::string& token, const std::string& name) override {
        calls.push_back("OnLoginSuccess " + token + "|" + name);
    }

protected:
    // Awake and OnDestroy bracket the time in which the links can find this recorder. Outside it a
    // lookup finds none.
    void Awake() override { instance.Set(*this); }
    void OnDestroy() override { instance.Clear(*this); }

private:
    // Joins the ids with commas and no spaces, as in "50011,50012". An empty list gives an empty
    // text, so the recorded call then ends in a space.
    static std::string Ids(const PlayerIdList& list) {
        std::string text;
        for (int id : list.playerList) text += (text.empty() ? "" : ",") + std::to_string(id);
        return text;
    }
};

// One received event: the scene and state it meets, earlier events, and what it must leave.
struct EventCase {
    // Becomes the name of the generated test, so it must be unique and made of letters and digits
    // only. The cases name their fields in the order declared here, which C++ requires; a new
    // field with a default can be added without touching them.
    const char* name;
    // Most handlers act by scene. The stage map is the default, so a case names its scene only
    // when it needs a game or the classroom.
    Scene scene = Scene::StageMap;
    std::function<void()> arrange = {};                       // before the scene loads
    // Received in the loaded scene after arrange. The calls they cause are wiped before the event
    // under test, but the state they leave stays.
    std::vector<std::pair<const char*, const char*>> before;  // events received first
    // The event and argument texts are plain pointers and own nothing, so what they point to must
    // outlive the list of cases. Literals do; built texts need a lasting home.
    const char* event = "";
    // Parsed as JSON before it is handed over, so it must be valid and must be the outer array,
    // even for one argument. The default is an event without arguments.
    const char* args = "[]";         // the argument array as the server sends it
    // Left empty, this states that no screen is called; it does not mean that the calls go
    // unchecked.
    std::vector<std::string> calls;  // on the scene's screens, for this event only
    // Compared both ways: a case that leaves it false also fails if its event is refused.
    bool refused = false;            // the payload is refused with a logged error
    // Runs last, on the service that received the event, for state that no screen call shows.
    std::function<void(const LCGameSocket&)> check = {};
};

// Two waiting-room users whose names nest ("A" in "AB"), the local player being "A" with id 11.
const char* kTwoUsers =
    R"([{"total":2,"question_id":305,"userList":[{"id":11,"name":"A","isHost":true,"playerNum":1},
    {"id":12,"name":"AB","isHost":false,"playerNum":2}]}])";
// An invitation to a room for two. The player count is text, as the reader expects. Status() below
// swaps the status to make the reconnect answers.
const char* kInvite =
    R"([{"groupId":"room-7","teacherDisplayName":"Ms Lee","questionDetails":{"mapName":"Moon",
    "levelName":"Level 1","totalPlayer":"2","thumbnail":"t.png"},"mission":["Find the key","Open the door"],"status":"WAITING"}])";
// Two players and one observer. The observer separates the two counts: two users in the room, but
// three entries when the level is chosen.
const char* kStart =
    R"([{"roomNum":3,"teamName":"","gameType":"collaboration","roomID":"room-7","roomInfo":{"map":"Moon",
    "level":"Level 1"},"roomStatus":"in_game_waiting","playerList":[{"zebID":50011,"name":"A","gender":"F","online":"true",
    "role":"player"},{"zebID":50012,"name":"AB","gender":"M","online":"true","role":"player"},{"zebID":9,"name":"Mr T",
    "gender":"M","online":"true","role":"observer"}],"questionID":305,"missionNum":2}])";
// The least an e-sports start needs here: the game type, the room, the stage and the players. It
// is received before end_game to put the service in an e-sports room.
const char* kESportsStart =
    R"([{"gameType":"esports","roomID":"room-7","questionID":305,"playerList":[{"zebID":1},{"zebID":2}]}])";

// Gives the kInvite arguments with only the status replaced, so the reconnect cases differ in
// nothing but the branch they take.
std::string Status(const char* status) {
    json args = json::parse(kInvite);
    args[0]["status"] = status;
    return args.dump();
}

// Builds the table with one row per situation. Rows for the same event stand together, the
// accepted payload usually before the refused or ignored ones. Some rows rely on stored account
// values being fresh in each test, for example the room id "null" or a disconnected status of 0.
std::vector<EventCase> Cases() {
    // Three answers for the same room, one for each status that takes its own path through the
    // reconnect check.
    const std::string inGame = Status("IN_GAME"), animation = Status("PLAYING_ANIMATION"),
                      ended = Status("ROUND_ENDED");
    // The texts are static because the rows keep only c_str() pointers; with ordinary locals those
    // would dangle once the function returns. The order matters: keep[0] is IN_GAME, keep[1]
    // PLAYING_ANIMATION and keep[2] ROUND_ENDED.
    static const std::vector<std::string> keep = {inGame, animation, ended};  // the cases point into these
    return {
        {.name = "LoginCallbackNumber",
         .event = "login_callback",
         .args = "[4711]",
         .check = [](const LCGameSocket&) { EXPECT_EQ(AccountStore::UserId(), 4711); }},
        {.name = "LoginCallbackDigits",
         .event = "login_callback",
         .args = R"(["4712"])",
         .check = [](const LCGameSocket&) { EXPECT_EQ(AccountStore::UserId(), 4712); }},
        {.name = "LoginCallbackObjectRefused",
         .event = "login_callback",
         .args = R"([{"id":1}])",
         .refused = true},
        {.name = "RoomFullOnlyLogged", .event = "room_full", .args = R"(["room-7"])"},
        {.name = "UsersInRoomFindsOwnNumberById",
         .arrange = [] { AccountStore::SetUserId(11); },
         .event = "users_in_room",
         .args = kTwoUsers,
         .calls = {"SetUsersInRoom"},
         .check =
             [](const LCGameSocket& s) {
                 // Arrange set the user id to 11, and only the first entry carries it. Its
                 // playerNum is 1; a match on the second entry would give 2.
                 EXPECT_EQ(AccountStore::PlayerNumber(), 1) << "the own entry is A by id, not AB by name";
                 // The payload's total is 2, the one value that gives level key 1.
                 EXPECT_EQ(AccountStore::ChosenLevelKey(), 1);
                 EXPECT_EQ(AccountStore::ChosenStageId(), 305);
                 EXPECT_EQ(s.GetTotalUserInRoom(), 2);
                 // Both users are stored, the player's own entry included.
                 EXPECT_EQ(s.GetSavedUserJsonList().size(), 2U);
             }},
        {.name = "UsersInRoomOfFourTakesLevelTwo",
         .event = "users_in_room",
         .args = R"([{"total":4,"question_id":9,"userList":[]}])",
         .calls = {"SetUsersInRoom"},
         .check = [](const LCGameSocket&) { EXPECT_EQ(AccountStore::ChosenLevelKey(), 2); }},
        {.name = "UsersInRoomNameAsNumberRefused",
         .before = {{"users_in_room", kTwoUsers}},
         .event = "users_in_room",
         .args = R"([{"total":2,"question_id":1,"userList":[{"id":13,"name":7}]}])",
         .refused = true,
         .check =
             [](const LCGameSocket& s) {
                 // The refused payload names only one user, so a list cleared too early would show
                 // up as a size of 0 or 1.
                 EXPECT_EQ(s.GetSavedUserJsonList().size(), 2U) << "the list as it was";
             }},
        {.name = "UsersInRoomTotalAsTextRefused",
         .event = "users_in_room",
         .args = R"([{"total":"2"}])",
         .refused = true},
        {.name = "UsersInRoomTooManyUsersRefused",
         .event = "users_in_room",
         .args = R"([{"total":2,"userList":[)"
                 "{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{"
                 "},{},"
                 "{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{"
                 "},{},{}"
                 "]}]",
         .refused = true},
        {.name = "UsersInRoomWithoutArgumentIgnored", .event = "users_in_room", .args = "[]"},
        {.name = "NewUserAppendsWithoutRefresh",
         .before = {{"users_in_room", kTwoUsers}},
         .event = "new_user_arrived",
         .args = R"([{"id":13,"name":"C","playerNum":3}])",
         .check = [](const LCGameSocket& s) { EXPECT_EQ(s.GetSavedUserJsonList().back().name, "C"); }},
        {.name = "UserLeftRemovesById",
         .before = {{"users_in_room", kTwoUsers}},
         .event = "user_left_room",
         .args = R"([{"id":11,"name":"A"}])",
         .calls = {"SetUsersInRoom"},
         .check =
             [](const LCGameSocket& s) {
                 // Asserted, not just expected, because the next line reads the first entry.
                 ASSERT_EQ(s.GetSavedUserJsonList().size(), 1U);
                 EXPECT_EQ(s.GetSavedUserJsonList()[0].name, "AB") << "A left, not AB whose name holds A";
             }},
        {.name = "UserLeftWithEmptyNameRemovesOnlyThatUser",
         .before = {{"users_in_room", kTwoUsers}},
         .event = "user_left_room",
         .args = R"([{"id":99,"name":""}])",
         .calls = {"SetUsersInRoom"},
         .check = [](const LCGameSocket& s) { EXPECT_EQ(s.GetSavedUserJsonList().size(), 2U); }},
        {.name = "UserLeftInGameOnlyLogged",
         .scene = Scene::ARGameMode_Collaboration,
         .before = {{"users_in_room", kTwoUsers}},
         .event = "user_left_room",
         .args = R"([{"id":11}])",
         .check = [](const LCGameSocket& s) { EXPECT_EQ(s.GetSavedUserJsonList().size(), 2U); }},
        {.name = "UpdateHostReplacesTheOldHost",
         .before = {{"users_in_room", kTwoUsers}},
         .event = "update_host",
         .args = R"([{"id":12}])",
         .check =
             [](const LCGameSocket& s) {
                 // The users keep the order of the payload: entry 0 is id 11, host until now, and
                 // entry 1 is id 12. Checking both shows that the old mark is removed as well as
                 // the new one set.
                 EXPECT_FALSE(s.GetSavedUserJsonList()[0].isHost);
                 EXPECT_TRUE(s.GetSavedUserJsonList()[1].isHost);
             }},
        {.name = "StartGameEntersTheRoomGame",
         .event = "start_game",
         .args = kStart,
         .check =
             [](const LCGameSocket& s) {
                 // The service had no room before this event, so the id comes from the start
                 // payload itself.
                 EXPECT_EQ(AccountStore::RoomId(), "room-7");
                 // A started room game leaves 2, where an invitation or end_game leaves 1. Both
                 // count as non-zero when the connection returns.
                 EXPECT_EQ(AccountStore::DisconnectedStatus(), 2);
                 EXPECT_EQ(AccountStore::CollaborationMissionNum(), 2);
                 EXPECT_EQ(AccountStore::ChosenLevelKey(), 1) << "three entries, observer included";
                 EXPECT_FALSE(GameDataCtx::Current().isSinglePlayer);
                 // The observer in the player list is not counted, so three entries give two
                 // users.
                 EXPECT_EQ(s.GetUserInRoomCount(), 2);
                 // The payload spells the status in lower case; the comparison ignores case.
                 EXPECT_EQ(s.GetReconnectionStatus(), LCGameSocket::ReconnectionStatus::IN_GAME_WAITING);
                 // Allowed from the start of a game until end_game takes it away.
                 EXPECT_TRUE(s.IsAllowEmitMissionComplete());
             }},
        {.name = "StartGameOfTheRunningGameResends",
         .scene = Scene::ARGameMode_Collaboration,
         .arrange =
             [] {
                 // Room and stage are set to those of kStart before the event, which makes it a
                 // repeat of the running game. With either one different, the event would enter a
                 // game instead of resending.
                 AccountStore::SetRoomId("room-7");
                 AccountStore::SetChosenStageId(305);
             },
         .event = "start_game",
         .args = kStart,
         .calls = {"OpenPauseOverlay off", "CheckAndResendSimulationSuccessEvent"}},
        {.name = "StartGameRoomIdAsNumberRefused",
         .event = "start_game",
         .args = R"([{"roomID":7}])",
         .refused = true,
         .check = [](const LCGameSocket& s) { EXPECT_FALSE(s.GetRoomDetailsJson()); }},
        {.name = "UserReadyInGame",
         .scene = Scene::ARGameMode_Collaboration,
         .event = "user_ready",
         .args = R"([{"playerList":[50011,50012]}])",
         .calls = {"SetPlayerReadyStatus 50011,50012"},
         .check = [](const LCGameSocket& s) { EXPECT_EQ(s.GetUserReadyList().playerList.size(), 2U); }},
        {.name = "UserReadyOnMapOnlyStored",
         .event = "user_ready",
         .args = R"([{"playerList":[5]}])",
         .check =
             [](const LCGameSocket& s) { EXPECT_EQ(s.GetUserReadyList().playerList, std::vector<int>{5}); }},
        {.name = "UserReadyTextIdsRefused",
         .event = "user_ready",
         .args = R"([{"playerList":["5"]}])",
         .refused = true},
        {.name = "SimulationStartInCollaboration",
         .scene = Scene::ARGameMode_Collaboration,
         .event = "simulation_start",
         .args = R"([{"players":[1]}])",
         .calls = {R"(StartCollaborationSimulation {"players":[1]})"},
         .check = [](const LCGameSocket& s) { ASSERT_TRUE(s.GetSimulateAllUserJson()); }},
        {.name = "EndGameInGame",
         .scene = Scene::ARGameMode_Collaboration,
         .event = "end_game",
         .calls = {"EndGame"},
         .check =
             [](const LCGameSocket& s) {
                 // The value comes from the handler: nothing in this case sets a status
                 // beforehand.
                 EXPECT_EQ(AccountStore::DisconnectedStatus(), 1);
                 EXPECT_FALSE(s.IsAllowEmitMissionComplete());
             }},
        {.name = "EndGameOfESportsRoomIgnored",
         .scene = Scene::ARGameMode_Collaboration,
         .before = {{"start_game", kESportsStart}},
         .event = "end_game",
         .check =
             [](const LCGameSocket& s) {
                 // The 2 is what the earlier start_game left. A handler that did not stop for
                 // e-sports would have set it to 1.
                 EXPECT_EQ(AccountStore::DisconnectedStatus(), 2);
                 // The ignored event still clears this flag, because that happens before the
                 // e-sports check.
                 EXPECT_FALSE(s.IsAllowEmitMissionComplete());
             }},
        {.name = "InvitationShown",
         .event = "ask_for_join_room",
         .args = kInvite,
         .calls = {"SetInviteDetails Ms Lee|Moon|Level 1|room-7|2|/Find the key/Open the door shown"},
         .check =
             [](const LCGameSocket& s) {
                 EXPECT_EQ(AccountStore::RoomId(), "room-7");
                 EXPECT_EQ(AccountStore::DisconnectedStatus(), 1);
                 // Asserted because the next line dereferences the stored details, which are empty
                 // until a room has been read.
                 ASSERT_TRUE(s.GetRoomDetails());
                 // The recorder leaves the thumbnail out of its text, so this is where its way
                 // into the stored room is checked.
                 EXPECT_EQ(s.GetRoomDetails()->questionDetails.thumbnail, "t.png");
             }},
        {.name = "InvitationTotalPlayerAsNumberRefused",
         .event = "ask_for_join_room",
         .args = R"([{"groupId":"r","teacherDisplayName":"T","questionDetails":{"totalPlayer":2}}])",
         .refused = true,
         .check = [](const LCGameSocket&) { EXPECT_EQ(AccountStore::RoomId(), "null"); }},
        {.name = "InvitationTotalPlayerNotWholeNotShown",
         .event = "ask_for_join_room",
         .args = R"([{"groupId":"r","teacherDisplayName":"T","questionDetails":{"totalPlayer":"two"}}])",
         .refused = true,
         .check = [](const LCGameSocket&) { EXPECT_EQ(AccountStore::RoomId(), "r"); }},
        {.name = "InvitationWithoutArgumentIgnored",
         .event = "ask_for_join_room",
         .args = "[]",
         .check = [](const LCGameSocket&) { EXPECT_EQ(AccountStore::DisconnectedStatus(), 0); }},
        {.name = "ReconnectStatusWaiting",
         .event = "check_reconnect_status",
         .args = kInvite,
         .calls = {"HideWaitingAnimationPanel",
                   "SetInviteDetails Ms Lee|Moon|Level 1|room-7|2|/Find the key/Open the door shown"}},
        {.name = "ReconnectStatusInGame",
         .event = "check_reconnect_status",
         .args = keep[0].c_str(),
         .calls = {"HideWaitingAnimationPanel",
                   "SetInviteDetails Ms Lee|Moon|Level 1|room-7|2|/Find the key/Open the door hidden",
                   "ShowReconnectPanel"}},
        {.name = "ReconnectStatusAnimationThenRoundEnded",
         .before = {{"check_reconnect_status", keep[1].c_str()}},
         .event = "check_reconnect_status",
         .args = keep[2].c_str(),
         .calls = {"HideWaitingAnimationPanel", "ShowRoundEndPanel"},
         .check = [](const LCGameSocket& s) { EXPECT_FALSE(s.IsWaitingForAnimation()); }},
        {.name = "ReconnectStatusAnimation",
         .event = "check_reconnect_status",
         .args = keep[1].c_str(),
         .calls = {"HideWaitingAnimationPanel", "ShowWaitingAnimationPanel"},
         .check = [](const LCGameSocket& s) { EXPECT_TRUE(s.IsWaitingForAnimation()); }},
        {.name = "ReconnectStatusRoundEndedAloneShowsNothing",
         .event = "check_reconnect_status",
         .args = keep[2].c_str(),
         .calls = {"HideWaitingAnimationPanel"}},
        {.name = "ReconnectStatusInGameSceneIgnored",
         .scene = Scene::ARGameMode_Collaboration,
         .event = "check_reconnect_status",
         .args = kInvite,
         .check = [](const LCGameSocket&) { EXPECT_EQ(AccountStore::DisconnectedStatus(), 0); }},
        {.name = "ReconnectStatusMissionAsTextRefused",
         .event = "check_reconnect_status",
         .args = R"([{"groupId":"r","mission":"one"}])",
         .refused = true},
        {.name = "ReconnectInGameTellsTheHud",
         .scene = Scene::ARGameMode_Collaboration,
         .arrange =
             [] {
                 // Both values are needed to get as far as the HUD: a status of 0 or a room id of
                 // "null" ends the reconnect handler earlier. The case after this one leaves the
                 // room out and expects no call.
                 AccountStore::SetDisconnectedStatus(2);
                 AccountStore::SetRoomId("room-7");
             },
         .event = "reconnect",
         .calls = {"SelfReconnected"}},
        {.name = "ReconnectWithoutRoomStops",
         .scene = Scene::ARGameMode_Collaboration,
         .arrange = [] { AccountStore::SetDisconnectedStatus(2); },
         .event = "reconnect"},
        {.name = "OnlinePlayersInGame",
         .scene = Scene::ARGameMode_Collaboration,
         .event = "list_online_players",
         .args = R"([{"playerList":[50012]}])",
         .calls = {"SetPlayerConnectionStatus 50012"}},
        {.name = "UserReconnectedOnlyLogged",
         .scene = Scene::ARGameMode_Collaboration,
         .event = "user_reconnect_to_game",
         .args = R"(["AB"])"},
        {.name = "DisconnectInMultiplayerGame",
         .scene = Scene::ARGameMode_Collaboration,
         .arrange =
             [] {
                 // Needed because the disconnect handler takes another path for a single player.
                 // The case below leaves the flag alone and expects neither a HUD call nor a
                 // popup.
                 GameDataCtx::Current().isSinglePlayer = false;
                 AccountStore::SetDisconnectedStatus(2);
             },
         .event = "disconnect",
         .args = R"(["transport close"])",
         .calls = {"SelfDisconnected"}},
        {.name = "DisconnectOfSinglePlayerWithoutIntranetQuiet",
         .scene = Scene::ARGameMode_Collaboration,
         .event = "disconnect",
         .args = R"(["transport close"])",
         .check = [](const LCGameSocket& s) { EXPECT_FALSE(s.HasDisconnectPopup()); }},
        {.name = "PauseInGame",
         .scene = Scene::ARGameMode_Collaboration,
         .event = "pause_room",
         .calls = {"OpenPauseOverlay on"},
         .check = [](const LCGameSocket& s) { EXPECT_TRUE(s.GetIsGamePaused()); }},
        {.name = "UnpauseInGame",
         .scene = Scene::ARGameMode_Collaboration,
         .before = {{"pause_room", "[]"}},
         .event = "unpause_room",
         .calls = {"OpenPauseOverlay off"},
         .check = [](const LCGameSocket& s) { EXPECT_FALSE(s.GetIsGamePaused()); }},
        {.name = "KickOutInGame",
         .scene = Scene::ARGameMode_Collaboration,
         .event = "kick_out",
         .calls = {"EndGame"}},
        {.name = "KickOutOnMapNothing", .event = "kick_out"},
        {.name = "GameStatusWithoutSingleGameSendsNothing", .event = "game_status"},
        {.name = "InGameStatusFalseEndsMultiplayer",
         .scene = Scene::ARGameMode_Collaboration,
         .arrange = [] { GameDataCtx::Current().isSinglePlayer = false; },
         .event = "in_game_status",
         .args = "[false]",
         .calls = {"EndGame"}},
        {.name = "InGameStatusTrueNothing",
         .scene = Scene::ARGameMode_Collaboration,
         .arrange = [] { GameDataCtx::Current().isSinglePlayer = false; },
         .event = "in_game_status",
         .args = "[true]"},
        {.name = "InGameStatusTextRefused",
         .scene = Scene::ARGameMode_Collaboration,
         .arrange = [] { GameDataCtx::Current().isSinglePlayer = false; },
         .event = "in_game_status",
         .args = R"(["false"])",
         .refused = true},
        {.name = "StudentsSelected",
         .event = "list_selected_students",
         .args = R"([{"studentList":[{"uuid":"ana","zebID":7001,"name":"Ana","online":true}]}])"},
        {.name = "StudentsOnlineAsTextRefused",
         .event = "list_selected_students",
         .args = R"([{"studentList":[{"online":"yes"}]}])",
         .refused = true},
        {.name = "ClassroomStoppedOutsideIntranetNothing", .event = "classroom_stopped"},
        {.name = "RankingSameVersionDropped",
         .scene = Scene::ARGameMode_Collaboration,
         .before = {{"ranking_changed", R"([{"ranking":2,"version":5}])"}},
         .event = "ranking_changed",
         .args = R"([{"ranking":1,"version":5}])",
         .check = [](const LCGameSocket& s) { EXPECT_EQ(s.GetSavedInGameRankingJson()->ranking, 2); }},
        {.name = "RankingNewerVersionShown",
         .scene = Scene::ARGameMode_Collaboration,
         .arrange = [] { AccountStore::SetRoomId("room-7"); },
         .before = {{"ranking_changed", R"([{"ranking":2,"version":5}])"}},
         .event = "ranking_changed",
         .args = R"([{"ranking":1,"version":6000000000}])",
         .calls = {"UpdateESportsRanking 1 v6000000000"},
         .check = [](const LCGameSocket& s) { EXPECT_EQ(s.GetSavedInGameRankingJson()->roomID, "room-7"); }},
        {.name = "RankingOnMapOnlySaved",
         .event = "ranking_changed",
         .args = R"([{"ranking":3,"version":1}])",
         .check = [](const LCGameSocket& s) { EXPECT_TRUE(s.GetSavedInGameRankingJson()); }},
        {.name = "ReportShown",
         .scene = Scene::ARGameMode_Collaboration,
         .event = "report_ready",
         .args = R"([{"teams":[{"roomNum":1,"ranking":1},{"roomNum":2,"ranking":2}]}])",
         .calls = {"ShowESportsReport 2 teams"}},
        {.name = "UnreadableReportEndsMultiplayerGame",
         .scene = Scene::ARGameMode_Collaboration,
         .arrange = [] { GameDataCtx::Current().isSinglePlayer = false; },
         .event = "report_ready",
         .args = R"([{"teams":[{"ranking":"first"}]}])",
         .calls = {"EndGame"},
         .refused = true},
        {.name = "QRCodeOutsideClassroomEditionIgnored",
         .scene = Scene::Classroom,
         .event = "qrcode",
         .args = R"(["aGk="])"},
        {.name = "QRCodeInClassroomScene",
         .scene = Scene::Classroom,
         .arrange = [] { GameConfig::SetGameMode(GameConfigEnum::GameMode::Classroom); },
         .event = "qrcode",
         .args = R"(["aGk="])",
         .calls = {"ShowQRCode aGk="}},
        {.name = "ClassroomLoginSuccess",
         .scene = Scene::Classroom,
         .arrange = [] { GameConfig::SetGameMode(GameConfigEnum::GameMode::Classroom); },
         .event = "loginSuccess",
         .args = R"(["{\"userToken\":\"tok-1\",\"userDisplayName\":\"Mia\"}"])",
         .calls = {"OnLoginSuccess tok-1|Mia"}},
        {.name = "ClassroomLoginNotJsonRefused",
         .scene = Scene::Classroom,
         .arrange = [] { GameConfig::SetGameMode(GameConfigEnum::GameMode::Classroom); },
         .event = "loginSuccess",
         .args = R"(["{not json"])",
         .refused = true},
        {.name = "UnknownEventIgnored", .event = "no_such_event", .args = "[1]"},
    };
}

// Sets up scenes with recording screens and a service that stays offline, then hands events
// straight to Receive. The single tests further down reuse it without a parameter.
class LCGameSocketEventsTest : public tw::testing::CoreFixture,
                               public ::testing::WithParamInterface<EventCase> {
protected:
    void SetUp() override {
        // Starts outside the classroom edition; the rows that need that edition switch to it in
        // arrange.
        GameConfig::SetGameMode(GameConfigEnum::GameMode::DUNRA);
        // A port nothing listens on: the service stays unconnected.
        GameConfig::SetSocketURL("http://127.0.0.1:9/socket.io/");
        // Each scene the tests load must be registered here. Each one gets the full recorder, so
        // when a screen is not called, it is the handler's check of the scene that stopped it and
        // not a missing screen.
        for (Scene scene : {Scene::StageMap, Scene::LevelMap, Scene::ARGameMode_Collaboration,
                            Scene::ARGameMode_Single, Scene::Classroom}) {
            GetEngine().Scenes().Register(SceneMapping::GetSceneName(scene), [](engine::Engine&) {
                // Runs when the scene loads, so every load makes a new recorder with an empty list
                // of calls.
                engine::GameObject::Create("Screens").AddComponent<ScreenRecorder>();
            });
        }
        // Links() gives the service's own set of lookup functions, and these assignments replace
        // them. All four find the same recorder, which is why calls to different screens appear in
        // one ordered list.
        RoomScreenLinks& links = LCGameSocket::Links();
        links.findTeacherInvitation = [] { return ScreenRecorder::instance.Get(); };
        links.findRoomHud = [] { return ScreenRecorder::instance.Get(); };
        links.findCollaborationGame = [] { return ScreenRecorder::instance.Get(); };
        links.findClassroomSignInPanel = [] { return ScreenRecorder::instance.Get(); };
    }

    // Returns with the scene running, so the service and the recorder can be fetched straight
    // after it. A recorder pointer taken before this call belongs to the previous scene.
    void LoadScene(Scene scene) {
        GetEngine().Scenes().Load(SceneMapping::GetSceneName(scene));
        // The load is completed by running a frame; without it the new scene's objects would not
        // be there yet.
        Frames(1);
    }
    // Plays the part of the connection: it turns the text into arguments and calls the service
    // directly, so the handler has finished when this returns.
    void Receive(LCGameSocket& socket, std::string_view name, const std::string& argsText) {
        // Parsing throws on malformed text, so payloads meant to be unreadable must be valid JSON
        // of the wrong shape. The row with broken JSON keeps it inside a string.
        const json args = json::parse(argsText);
        // The packet text holds only the event name, not the arguments. Handlers use it just for
        // logging, so no result depends on it.
        const std::string packet = json::array({name}).dump();
        socket.Receive(socketio::SocketEvent{name, args, packet, std::nullopt});
    }
};

// The order is fixed: arrange, load the scene, receive the earlier events, clear the record,
// receive the event under test, compare. Arrange comes before the load so that the service and the
// scene start with that state.
TEST_P(LCGameSocketEventsTest, EventLeavesItsStateAndCalls) {
    const EventCase& c = GetParam();
    if (c.arrange) c.arrange();
    LoadScene(c.scene);
    LCGameSocket* socket = LCGameSocket::Instance();
    // Asserted because everything below dereferences the service.
    ASSERT_NE(socket, nullptr);
    for (const auto& [name, args] : c.before) Receive(*socket, name, args);
    // Fetched after the load, since loading replaces the recorder.
    ScreenRecorder* screens = ScreenRecorder::instance.Get();
    ASSERT_NE(screens, nullptr);
    // Drops the calls made by loading and by the earlier events, so only those of the tested event
    // are compared. The service's state is not reset.
    screens->calls.clear();

    Receive(*socket, c.event, c.args);

    // Compares count, order and text at once. For IN_GAME, for instance, hiding the waiting panel,
    // filling the invitation and showing the reconnect panel must come in that order.
    EXPECT_EQ(screens->calls, c.calls);
    // Searches for the wording that Refused logs, with the event's name in quotes. An ignored
    // event must leave no such line.
    EXPECT_EQ(LoggedError("\"" + std::string(c.event) + "\" refused"), c.refused);
    if (c.check) c.check(*socket);
}

INSTANTIATE_TEST_SUITE_P(AllEvents, LCGameSocketEventsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<EventCase>& info) {
                             // Gives each test the name of its row instead of a running number, so
                             // a failure names the situation.
                             return std::string(info.param.name);
                         });

// A class of its own, so that plain TEST_F tests can share the fixture; gtest does not allow
// TEST_F and TEST_P in one suite. These tests have no parameter and must not call GetParam.
class LCGameSocketTest : public LCGameSocketEventsTest {};

// Covers the scene change that the start_game rows cannot see, as they look only at the state
// right after the event.
TEST_F(LCGameSocketTest, StartGameLoadsTheCollaborationSceneOnce) {
    LoadScene(Scene::StageMap);
    LCGameSocket& socket = *LCGameSocket::Instance();
    Receive(socket, "start_game", kStart);
    // The handler only asks for the scene; the change shows after frames have run.
    Frames(2);
    EXPECT_EQ(GetEngine().Scenes().ActiveScene(),
              SceneMapping::GetSceneName(Scene::ARGameMode_Collaboration));
    // The same game again, inside it: the scene stays, the result is offered again.
    Receive(socket, "start_game", kStart);
    // A second load would be pending right after the call, since no frame has run in between.
    EXPECT_FALSE(GetEngine().Scenes().LoadPending());
}

// Both payloads are valid JSON and differ from an accepted one only in depth or length, so the
// refusal comes from the bounds and not from parsing.
TEST_F(LCGameSocketTest, PayloadsPastTheBoundsAreRefused) {
    LoadScene(Scene::StageMap);
    LCGameSocket& socket = *LCGameSocket::Instance();
    std::string deep = R"({"total":2})";
    // Wraps the object in 40 arrays, to which the outer argument array adds one more.
    for (int i = 0; i < 40; ++i) deep = "[" + deep + "]";
    // One character past the limit, the shortest text that must be refused.
    const std::string longName(PayloadLimits::MaxText + 1, 'x');
    for (const std::string& args : {"[" + deep + "]", R"([{"id":1,"name":")" + longName + "\"}]"}) {
        Receive(socket, "new_user_arrived", args);
    }
    // Neither event may add a user. The two log checks after it make sure that each payload was
    // refused for its own reason.
    EXPECT_TRUE(socket.GetSavedUserJsonList().empty());
    EXPECT_TRUE(LoggedError("nested deeper than"));
    EXPECT_TRUE(LoggedError("a text longer than"));
}

// Plays the same start payload with different numbers of players and checks the level key and the
// single-player flag that follow.
TEST_F(LCGameSocketTest, SavedGameDetailsSetTheLevelByPlayerCount) {
    struct Count {
        int players;
        int levelKey;
        bool single;
    };
    // Chosen around the limits: one player is a single game, three is the last count on level 1
    // and four the first on level 2. This differs from users_in_room, where only a total of 2
    // gives level key 1.
    for (const Count c : {Count{1, 1, true}, Count{3, 1, false}, Count{4, 2, false}}) {
        // Adds the player count to any failure message, since all three rounds share the same
        // checks.
        SCOPED_TRACE(c.players);
        // Takes the object out of the argument array to edit its list; it is wrapped in an array
        // again when sent.
        json details = json::parse(kStart)[0];
        // Emptied first, so the two players and the observer of kStart do not count.
        details["playerList"] = json::array();
        for (int i = 0; i < c.players; ++i)
            details["playerList"].push_back({{"zebID", i}, {"role", "player"}});
        // Back to the map in every round. In the game scene, with room and stage already stored,
        // the next start would count as a repeat and the new player count would never be applied.
        LoadScene(Scene::StageMap);
        Receive(*LCGameSocket::Instance(), "start_game", json::array({details}).dump());
        EXPECT_EQ(AccountStore::ChosenLevelKey(), c.levelKey);
        EXPECT_EQ(GameDataCtx::Current().isSinglePlayer, c.single);
    }
}

// A ranking is marked with the room it arrived in, here "room-6", and kStart belongs to "room-7".
// Were it kept, its version could also hold back the first rankings of the new room.
TEST_F(LCGameSocketTest, ARankingOfAnotherRoomIsForgottenWhenANewRoomGameStarts) {
    LoadScene(Scene::StageMap);
    LCGameSocket& socket = *LCGameSocket::Instance();
    AccountStore::SetRoomId("room-6");
    // On the map the ranking is only saved, which is all this test needs.
    Receive(socket, "ranking_changed", R"([{"ranking":1,"version":1}])");
    Receive(socket, "start_game", kStart);
    EXPECT_FALSE(socket.GetSavedInGameRankingJson());
}

// Feeds one status text after another through start_game and reads back the status the service
// derives from it.
TEST_F(LCGameSocketTest, ReconnectionStatusComparesWholeNamesInAnyCase) {
    LoadScene(Scene::ARGameMode_Collaboration);
    LCGameSocket& socket = *LCGameSocket::Instance();
    // With the room and stage of kStart already stored, each start counts as a repeat of the
    // running game. The details are still saved but no scene is loaded, so one service can take
    // all four texts.
    AccountStore::SetRoomId("room-7");
    AccountStore::SetChosenStageId(305);
    // The texts mix upper and lower case on purpose. "WAITING" is the telling row: it is a part of
    // "in_game_waiting" and must still give UNKNOWN, and "In_Game" must not be taken for one of
    // the longer names that begin with it.
    for (const auto& [text, status] : std::vector<std::pair<std::string, LCGameSocket::ReconnectionStatus>>{
             {"in_game_waiting", LCGameSocket::ReconnectionStatus::IN_GAME_WAITING},
             {"IN_GAME_RUNNING", LCGameSocket::ReconnectionStatus::IN_GAME_RUNNING},
             {"In_Game", LCGameSocket::ReconnectionStatus::IN_GAME},
             {"WAITING", LCGameSocket::ReconnectionStatus::UNKNOWN}}) {
        // Parsed afresh in each round, so nothing but the status differs from kStart.
        json details = json::parse(kStart);
        details[0]["roomStatus"] = text;
        Receive(socket, "start_game", details.dump());
        EXPECT_EQ(socket.GetReconnectionStatus(), status) << text;
    }
}

}  // namespace
}  // namespace tw::classroom
