// The receive table of the room socket service: one handler per received event.
#include <nlohmann/json.hpp>
#include <string>

#include "account/AccountStore.h"
#include "classroom/rooms/LCGameSocket.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/SceneMapping.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "editor/CommandManagerBase.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/json/JsonParse.h"
#include "platform/socketio/SocketEvent.h"
#include "session/CodingGameManagerBase.h"
#include "session/SingleModeCodingGameManager.h"

namespace tw::classroom {
namespace {

using engine::Console;
using nlohmann::json;
using socketio::SocketEvent;

// Wait, in unscaled seconds, between a PLAYING_ANIMATION answer and the next call of
// GetGroupStatus.
constexpr double kGroupStatusDelaySeconds = 3.0;
// Counted in chars, so in bytes: for UTF-8 text the cut can fall inside a multi-byte character.
constexpr std::size_t kLoggedPacketChars = 400;

// Packets are logged for the record, cut short: they are the server's, and may be long.
std::string Shown(std::string_view packet) {
    // Exactly 400 characters pass whole; 401 come back as 400 plus the three dots, 403 in all.
    if (packet.size() <= kLoggedPacketChars) return std::string(packet);
    return std::string(packet.substr(0, kLoggedPacketChars)) + "...";
}

// The event's first argument, or none.
const json* FirstArgument(const SocketEvent& event) {
    // An args value that is no array, such as null or an object, counts as no argument. The
    // pointer returned below points into the event, so a handler that keeps the value past the
    // call must copy it, as SimulationStartListener does.
    if (!event.args.is_array() || event.args.empty()) return nullptr;
    return &event.args[0];
}

// Logs why the event's payload was refused; the caller abandons the event.
void Refused(const SocketEvent& event, const Status& status) {
    // Returning void lets a handler write "return Refused(...)" and leave in one step. The tests
    // search the log for the quoted event name followed by "refused", so the wording is relied on.
    Console::Error("LCGameSocket : \"" + std::string(event.name) + "\" refused: " + status.Message());
}

}  // namespace

// Fills the table that Receive searches. Handlers share one signature, so a new event needs only a
// row here and a member function.
void LCGameSocket::BuildReceiveTable() {
    // The assignment replaces the whole table, so building it again leaves no doubled rows. Names
    // must match the received ones exactly, letter case included: "loginSuccess" stands beside
    // names with underscores.
    eventReceivedActionMapping = {
        {"login_callback", &LCGameSocket::SaveUserIdListener},
        {"room_full", &LCGameSocket::RoomFullListener},
        {"users_in_room", &LCGameSocket::SyncUsersToClient},
        {"new_user_arrived", &LCGameSocket::AddNewUserThatEntered},
        {"user_left_room", &LCGameSocket::UserLeaveRoomListener},
        {"update_host", &LCGameSocket::UpdateHostInRoomListener},
        {"start_game", &LCGameSocket::StartGameListener},
        {"user_ready", &LCGameSocket::UpdateUserReadyStatus},
        {"simulation_start", &LCGameSocket::SimulationStartListener},
        {"end_game", &LCGameSocket::EndGameListener},
        {"ask_for_join_room", &LCGameSocket::AskForJoinRoomListener},
        {"reconnect", &LCGameSocket::ReconnectListener},
        {"list_online_players", &LCGameSocket::ListOnlinePlayersListener},
        {"check_reconnect_status", &LCGameSocket::CheckReconnectListener},
        {"user_reconnect_to_game", &LCGameSocket::UserReconnectedToGameListener},
        {"disconnect", &LCGameSocket::DisconnectListener},
        {"pause_room", &LCGameSocket::PauseRoomListener},
        {"unpause_room", &LCGameSocket::UnPauseRoomListener},
        {"kick_out", &LCGameSocket::KickUserListener},
        {"game_status", &LCGameSocket::GetGameStatusListener},
        {"in_game_status", &LCGameSocket::CheckInGameStatusListener},
        {"list_selected_students", &LCGameSocket::CollabClassroomStudentSelectListener},
        {"classroom_stopped", &LCGameSocket::CollabClassroomStoppedListener},
        {"ranking_changed", &LCGameSocket::UpdateESportsRanking},
        {"report_ready", &LCGameSocket::ShowESportsReport},
        {"qrcode", &LCGameSocket::SetClassroomQRCodeListener},
        {"loginSuccess", &LCGameSocket::ClassroomLoginListener},
    };
}

// Looks the event up by name, checks the size and depth of its arguments, then calls the handler
// on this object. A handler reached from here can rely on the bounds having been checked, but not
// on an argument being present or having the right type.
void LCGameSocket::Receive(const SocketEvent& event) {
    if (event.name.empty()) return;
    // The search takes the first entry whose whole name is equal, and only reads the table.
    auto entry = std::find_if(eventReceivedActionMapping.begin(), eventReceivedActionMapping.end(),
                              [&event](const auto& named) { return named.first == event.name; });
    // An unlisted name is dropped without a log line, before its arguments are looked at.
    if (entry == eventReceivedActionMapping.end()) return;
    // The check covers the whole argument array and comes before the handler, so no reader walks
    // an oversized payload.
    if (Status bounds = CheckPayloadBounds(event.args); !bounds.Ok()) {
        Refused(event, bounds);
        return;
    }
    (this->*(entry->second))(event);
}

// --- Account and room ------------------------------------------------------------------------------

void LCGameSocket::SaveUserIdListener(const SocketEvent& event) {
    // Accepts a JSON number or digits in text, so 4711 and "4712" both give an id, while an object
    // is refused. SyncUsersToClient compares against the id stored here, so this event has to come
    // first for the player's own entry to be found.
    const json* argument = FirstArgument(event);
    if (!argument) return;
    Result<int> userId = ReadWholeNumber(*argument, "the user id");
    if (!userId.Ok()) return Refused(event, userId.GetStatus());
    Console::Log("login_callback user id: " + std::to_string(userId.Value()));
    AccountStore::SetUserId(userId.Value());
}

// Logs only: neither the user list nor the stored room changes, and a missing argument logs an
// empty text.
void LCGameSocket::RoomFullListener(const SocketEvent& event) {
    const json* argument = FirstArgument(event);
    Console::Log("room full: " + Shown(argument ? argument->dump() : std::string()));
}

// Replaces the user list and the chosen stage with the server's picture of the room, then lets the
// invitation panels redraw.
void LCGameSocket::SyncUsersToClient(const SocketEvent& event) {
    Console::Log("sync all users in the list");
    const json* argument = FirstArgument(event);
    if (!argument) return;
    Result<JoinRoomJSON> room = ReadJoinRoomJSON(*argument);
    if (!room.Ok()) return Refused(event, room.GetStatus());
    // Cleared only after the payload has been read in full, so a refused one leaves the earlier
    // list and totals as they were.
    savedUserJsonList.clear();
    totalUserInRoom = room->total;
    questionId = room->question_id;
    // A total of 2 gives level key 1 and every other total gives 2, so a room of four plays level
    // 2.
    AccountStore::SetChosenLevelKey(room->total == 2 ? 1 : 2);
    // The question id serves as both the stage id and the stage number.
    AccountStore::SetChosenStageId(room->question_id);
    AccountStore::SetChosenStageNum(room->question_id);
    // The player's own entry is the one with the socket login's user id: a name could be part
    // of another's, or empty.
    const int ownId = AccountStore::UserId();
    // If no entry carries the own id, the player number keeps its previous value. The entries are
    // stored in the order they arrive.
    for (const UserJSON& user : room->userList) {
        if (user.id == ownId) AccountStore::SetPlayerNumber(user.playerNum);
        savedUserJsonList.push_back(user);
    }
    // SetUsersInRoom gets no list, so it comes after the list is complete. Without panels the
    // stored state is still updated.
    if (ITeacherInvitation* panels = Invitation()) panels->SetUsersInRoom();
}

// Appends one user to the list that users_in_room filled. The panels are not told, unlike when a
// list arrives or a user leaves.
void LCGameSocket::AddNewUserThatEntered(const SocketEvent& event) {
    const json* argument = FirstArgument(event);
    if (!argument) return;
    Result<UserJSON> user = ReadUserJSON(*argument);
    if (!user.Ok()) return Refused(event, user.GetStatus());
    // Each event adds one user, so a limit on a single payload would not stop the list from
    // growing; it is checked here against the stored size. At MaxUsers entries the next user is
    // refused and the list stays as it is.
    if (savedUserJsonList.size() >= PayloadLimits::MaxUsers) {
        Console::Error("LCGameSocket : \"new_user_arrived\" refused: the room already holds " +
                       std::to_string(PayloadLimits::MaxUsers) + " users");
        return;
    }
    // No check for an id that is already listed: the same user arriving twice has two entries, and
    // UserLeaveRoomListener removes both.
    savedUserJsonList.push_back(user.Value());
    Console::Log("users in room: " + std::to_string(savedUserJsonList.size()));
}

// Removes the user on the two map scenes only. In a game scene the event is just logged, so the
// list still holds the player who left.
void LCGameSocket::UserLeaveRoomListener(const SocketEvent& event) {
    const json* argument = FirstArgument(event);
    if (InGameScene()) {
        Console::Log("username::" + Shown(argument ? argument->dump() : std::string()));
        return;
    }
    const SceneMapping::Scene scene = Tamblewood::Core::GameUtil::GetCurrentSceneMappingScene();
    // In scenes other than the two maps the event ends here, before the payload is read.
    if (scene != SceneMapping::Scene::LevelMap && scene != SceneMapping::Scene::StageMap) return;
    if (!argument) return;
    Result<UserJSON> leaving = ReadUserJSON(*argument);
    if (!leaving.Ok()) return Refused(event, leaving.GetStatus());
    // By id: matching the name as a substring of the payload's text removed the wrong user ("A"
    // is in "AB", an empty name is in everything, a short one in the key "name").
    std::erase_if(savedUserJsonList, [&leaving](const UserJSON& user) { return user.id == leaving->id; });
    // The redraw follows even when no entry had the id, for example id 99 in a room of 11 and 12.
    if (ITeacherInvitation* panels = Invitation()) panels->SetUsersInRoom();
}

// Only the id of the payload is used, so an object such as {"id":12} is enough. If that id is not
// in the list, the loop leaves no user marked as host.
void LCGameSocket::UpdateHostInRoomListener(const SocketEvent& event) {
    const json* argument = FirstArgument(event);
    if (!argument) return;
    Result<UserJSON> host = ReadUserJSON(*argument);
    if (!host.Ok()) return Refused(event, host.GetStatus());
    // A room has one host: the new one replaces the old.
    for (UserJSON& user : savedUserJsonList) user.isHost = user.id == host->id;
}

// Takes an invitation: stores the room and shows the invite panel through SetRoomDetails.
void LCGameSocket::AskForJoinRoomListener(const SocketEvent& event) {
    Console::Log("return data:::" + Shown(event.packet));
    const json* argument = FirstArgument(event);
    if (!argument) return;
    // Set before the payload is read, so even a refused invitation leaves the status at 1; an
    // event without an argument leaves it unchanged. ReconnectListener re-enters a room only when
    // the status is not 0.
    AccountStore::SetDisconnectedStatus(1);
    Result<AskToJoinRoom> room = ReadAskToJoinRoom(*argument);
    if (!room.Ok()) return Refused(event, room.GetStatus());
    if (Status applied = SetRoomDetails(room.Value(), true); !applied.Ok()) Refused(event, applied);
}

// Shared by invitations and the reconnect check. The details and the room id are stored before the
// player count is read, so a failure status means that nothing was shown, not that nothing was
// saved: totalPlayer "two" for group "r" still leaves "r" as the room id.
Status LCGameSocket::SetRoomDetails(const AskToJoinRoom& room, bool isShowPanel) {
    roomDetails = room;
    AccountStore::SetRoomId(room.groupId);
    Console::Log("save room iddddd::" + room.groupId);
    const std::string& total = room.questionDetails.totalPlayer;
    // The count is text in the payload. Wrapped as a JSON string it goes through the same
    // whole-number reader as the user id, and an empty text counts as 0.
    Result<int> players = ReadWholeNumber(json(total.empty() ? "0" : total), "totalPlayer");
    if (!players.Ok()) return players.GetStatus();
    ITeacherInvitation* panels = Invitation();
    // No panels in this scene is a success: the room is stored and there is nothing to fill in.
    if (!panels) return Status::Success();
    // The values are given by position, so their order has to match the fields of InviteDetails.
    // Several neighbours are strings, and swapping two of them would still compile.
    ITeacherInvitation::InviteDetails details{room.teacherDisplayName,
                                              room.questionDetails.mapName,
                                              room.questionDetails.levelName,
                                              room.groupId,
                                              players.Value(),
                                              room.questionDetails.thumbnail,
                                              room.mission};
    panels->SetInviteDetails(details, isShowPanel);
    return Status::Success();
}

// Decides by the room's status what a returning player sees. A status with no branch below only
// stores the details and hides the waiting panel.
void LCGameSocket::CheckReconnectListener(const SocketEvent& event) {
    Console::Log("check reconnect status");
    // Inside a game the answer is ignored, leaving the disconnected status and the room details
    // untouched.
    if (InGameScene()) return;
    Console::Log("return data:::" + Shown(event.packet));
    const json* argument = FirstArgument(event);
    if (!argument) return;
    Result<AskToJoinRoom> room = ReadAskToJoinRoom(*argument);
    if (!room.Ok()) return Refused(event, room.GetStatus());
    // Set after the read here, so a refused payload does not change it, unlike in
    // AskForJoinRoomListener.
    AccountStore::SetDisconnectedStatus(1);
    // Stored for every status. Only the WAITING, WAITING_ROOM and IN_GAME branches go on to
    // SetRoomDetails, which also saves the room id.
    roomDetails = room.Value();
    // Hidden before the status is looked at; the PLAYING_ANIMATION branch shows it again, so the
    // two calls must keep this order.
    if (ITeacherInvitation* panels = Invitation()) panels->HideWaitingAnimationPanel();
    const std::string& status = room->status;
    if (status == "WAITING" || status == "WAITING_ROOM") {
        if (Status applied = SetRoomDetails(room.Value(), true); !applied.Ok()) Refused(event, applied);
    } else if (status == "IN_GAME") {
        // The invite details are filled in but the panel stays closed, because the reconnect panel
        // is shown instead. If they cannot be applied, the room is not entered.
        if (Status applied = SetRoomDetails(room.Value(), false); !applied.Ok())
            return Refused(event, applied);
        EnterRoom();
        if (ITeacherInvitation* panels = Invitation()) panels->ShowReconnectPanel();
    } else if (status == "PLAYING_ANIMATION") {
        // Remembered so that a later ROUND_ENDED knows the player was kept waiting.
        isWaitingForAnimation = true;
        Console::Log("currently playing animation, wait for a while");
        // The routine runs on its own, so the waiting panel goes up at once and not after the
        // delay.
        StartRoutine(SendGroupStatusLater());
        if (ITeacherInvitation* panels = Invitation()) panels->ShowWaitingAnimationPanel();
    } else if (status == "ROUND_ENDED") {
        // The round end panel is only for a player who was waiting: ROUND_ENDED after
        // PLAYING_ANIMATION shows it, ROUND_ENDED alone does not. The flag is then cleared, so a
        // repeated ROUND_ENDED shows nothing more.
        if (isWaitingForAnimation) {
            Console::Log("round ended");
            if (ITeacherInvitation* panels = Invitation()) panels->ShowRoundEndPanel();
        }
        isWaitingForAnimation = false;
    }
}

// Makes one request per start; each further PLAYING_ANIMATION answer starts another routine.
engine::Routine LCGameSocket::SendGroupStatusLater() {
    co_await engine::WaitSecondsUnscaled{kGroupStatusDelaySeconds};
    GetGroupStatus();
}

// --- Room game -------------------------------------------------------------------------------------

void LCGameSocket::StartGameListener(const SocketEvent& event) {
    Console::Log("return data ::" + Shown(event.packet));
    const json* argument = FirstArgument(event);
    if (!argument) return;
    Result<RoomDetailsJson> details = ReadRoomDetailsJson(*argument);
    if (!details.Ok()) return Refused(event, details.GetStatus());
    // A start ends any pause. It runs before the branch below, so a running game closes its pause
    // overlay before it resends.
    SetGamePaused(false);
    // Replaced only by a payload that could be read. SaveGameDetailsAndGoIntoGame takes no
    // argument, so this has to be set before the call.
    savedStartGameJson = details.Value();
    // Both the stage and the room must match: stage 305 in "room-7" started again while it runs
    // stays in its scene. The same stage in another room goes into the game anew.
    if (InGameScene() && AccountStore::ChosenStageId() == details->questionID &&
        AccountStore::RoomId() == details->roomID) {
        if (ICollaborationGame* game = Collaboration()) game->CheckAndResendSimulationSuccessEvent();
        return;
    }
    SaveGameDetailsAndGoIntoGame();
}

// Both player lists go through StorePlayerList; they differ in the member that keeps the list and
// in the screen method that shows it. The method's name is passed along for the log.
void LCGameSocket::UpdateUserReadyStatus(const SocketEvent& event) {
    StorePlayerList(event, userReadyList, &ICollaborationGame::SetPlayerReadyStatus, "SetPlayerReadyStatus");
}

void LCGameSocket::ListOnlinePlayersListener(const SocketEvent& event) {
    StorePlayerList(event, onlinePlayerList, &ICollaborationGame::SetPlayerConnectionStatus,
                    "SetPlayerConnectionStatus");
}

void LCGameSocket::StorePlayerList(const SocketEvent& event, PlayerIdList& stored,
                                   void (ICollaborationGame::*show)(const PlayerIdList&),
                                   const char* showName) {
    // The stored list is a reference to a member of this object, and it keeps its old content if
    // the argument is missing or refused.
    const json* argument = FirstArgument(event);
    if (!argument) return;
    Result<PlayerIdList> list = ReadPlayerIdList(*argument);
    if (!list.Ok()) return Refused(event, list.GetStatus());
    // The new list replaces the old one in any scene, so a list that arrives on the map can still
    // be read later.
    stored = list.Value();
    if (!InGameScene()) return;
    if (ICollaborationGame* game = Collaboration()) {
        (game->*show)(stored);
    } else {
        Console::Log(std::string("CollaborationCodingGameManager == null, cannot ") + showName);
    }
}

// Keeps the simulation data in any scene and starts the simulation only in the collaboration
// scene.
void LCGameSocket::SimulationStartListener(const SocketEvent& event) {
    Console::Log("ready to simulate all players");
    const json* argument = FirstArgument(event);
    if (!argument) return;
    // Copied because the argument belongs to the event. The fields are not checked here; the value
    // is passed on as the JSON that arrived.
    simulateUserJsonObject = std::make_shared<const json>(*argument);
    if (!InCollaborationScene()) return;
    if (ICollaborationGame* game = Collaboration()) {
        game->StartCollaborationSimulation(*simulateUserJsonObject);
    } else {
        Console::Log("CollaborationCodingGameManager == null, cannot StartCollaborationSimulation");
    }
}

// Ends the room game for this player, except in an e-sports room.
void LCGameSocket::EndGameListener(const SocketEvent&) {
    Console::Log("end game event from socket");
    // Cleared before the e-sports check, so an ignored end_game also stops the mission-complete
    // event from being allowed.
    isAllowEmitMissionComplete = false;
    if (IsESportsRoom()) {
        Console::Log(
            "ESports mode : Ignore end game event from socket. ESports player end the game manually.");
        return;
    }
    // Set outside a game scene too; only the call to the HUD needs the game.
    AccountStore::SetDisconnectedStatus(1);
    if (!InGameScene()) return;
    if (IRoomHud* hud = Hud()) hud->EndGame();
}

void LCGameSocket::UserReconnectedToGameListener(const SocketEvent& event) {
    if (!InGameScene()) return;
    const json* argument = FirstArgument(event);
    Console::Log("username::" + Shown(argument ? argument->dump() : std::string()));
}

// Start, pause and unpause all come through here. The flag is kept in every scene, while the
// overlay is touched only in a game.
void LCGameSocket::SetGamePaused(bool isPaused) {
    isGamePaused = isPaused;
    if (!InGameScene()) return;
    if (IRoomHud* hud = Hud()) hud->OpenPauseOverlay(isPaused);
}

void LCGameSocket::PauseRoomListener(const SocketEvent&) {
    Console::Log("pause was run by teacher");
    SetGamePaused(true);
}

void LCGameSocket::UnPauseRoomListener(const SocketEvent&) {
    Console::Log("unpause was run by teacher");
    SetGamePaused(false);
}

// Closes the game as end_game does, but leaves the disconnected status and the mission-complete
// flag alone and makes no exception for e-sports rooms.
void LCGameSocket::KickUserListener(const SocketEvent&) {
    Console::Log("kick user");
    if (!InGameScene()) return;
    if (IRoomHud* hud = Hud()) hud->EndGame();
}

void LCGameSocket::GetGameStatusListener(const SocketEvent&) {
    Console::Log("get game status listener");
    auto* game =
        dynamic_cast<session::SingleModeCodingGameManager*>(session::CodingGameManagerBase::Instance());
    if (!game) return;
    commands::CommandManagerBase* editor = game->GetFirstInUseCommandManager();
    if (!editor) return;
    const std::string answer =
        editor->GetAnswerJSONString(commands::CommandManagerBase::PanelType::MainPanel);
    // The answer is already JSON text and is sent as a string, not as a nested object: the
    // arguments are the stage id followed by that text.
    Emit("init_webgl", json::array({AccountStore::ChosenStageId(), answer}));
}

void LCGameSocket::CheckInGameStatusListener(const SocketEvent& event) {
    Console::Log("CheckInGameStatusListener");
    // Checked before the argument, so in an e-sports room a payload of the wrong type is not
    // refused either.
    if (IsESportsRoom()) {
        Console::Log("ESports mode : Do not force to end game. ESports player end the game manually.");
        return;
    }
    const json* argument = FirstArgument(event);
    if (!argument) return;
    // get<bool> throws on any other type, so the text "false" is refused here before it is
    // reached.
    if (!argument->is_boolean()) {
        return Refused(event, Status::Invalid("in_game_status expects a boolean"));
    }
    // Only false ends a game, and only a multiplayer one in a game scene.
    if (argument->get<bool>() || !InGameScene() || GameDataCtx::Current().isSinglePlayer) return;
    if (IRoomHud* hud = Hud()) hud->EndGame();
}

// --- Connection notices ----------------------------------------------------------------------------

void LCGameSocket::ReconnectListener(const SocketEvent&) {
    Console::Log("reconnect");
    if (AccountStore::IsUseIntranetLogin() && HasDisconnectPopup()) {
        // The popup's whole object is destroyed, then the reference is dropped so that it does not
        // go on naming a popup that is gone.
        collabClassroomDisconnectPopup.Get()->Owner().Destroy();
        collabClassroomDisconnectPopup.Reset();
    }
    // The classroom edition needs only the popup closed; it neither logs in nor enters a room from
    // here.
    if (GameConfig::GameMode() == GameConfigEnum::GameMode::Classroom) return;
    LoginUser();
    Console::Log("room id ::: " + AccountStore::RoomId());
    // Status 0 stops after the login. Invitations and end_game set 1, so those players go on.
    if (AccountStore::DisconnectedStatus() == 0) return;
    // The text "null" stands for no room; it is not an empty string or a null pointer.
    if (AccountStore::RoomId() == "null") {
        Console::Log("RoomId == null, return");
        return;
    }
    EnterRoom();
    // On a map the player is back in the room after EnterRoom, with no game to rejoin.
    if (!InGameScene()) return;
    ReconnectToGame();
    if (IRoomHud* hud = Hud()) hud->SelfReconnected();
}

// A single player on an intranet login gets a popup, and a multiplayer player in a running room
// game gets the HUD notice. A single player without intranet sees nothing.
void LCGameSocket::DisconnectListener(const SocketEvent&) {
    Console::Log("disconnect");
    const bool isSinglePlayer = GameDataCtx::Current().isSinglePlayer;
    if (isSinglePlayer && AccountStore::IsUseIntranetLogin()) {
        // One popup however often the connection drops before it comes back.
        if (HasDisconnectPopup()) return;
        // The callback holds a reference that IfAlive checks, so a press after this service is
        // gone does not reach a destroyed object.
        Tamblewood::Core::AlertPopupController* popup = GameManager::PopupGeneralNetworkErrorPanel(
            true, false, "CONNECT_TEACHER_APP_FAIL",
            engine::IfAlive(engine::Ref<LCGameSocket>(this),
                            [](LCGameSocket& socket) { socket.ExitIntranet(); }),
            {});
        // Kept so that ReconnectListener can close the popup and the check above can find it.
        collabClassroomDisconnectPopup = engine::Ref<Tamblewood::Core::AlertPopupController>(popup);
        return;
    }
    if (!isSinglePlayer && AccountStore::DisconnectedStatus() != 0 && InGameScene()) {
        if (IRoomHud* hud = Hud()) hud->SelfDisconnected();
    }
}

// --- E-sports --------------------------------------------------------------------------------------

void LCGameSocket::UpdateESportsRanking(const SocketEvent& event) {
    Console::Log("UpdateESportsRanking : data:::" + Shown(event.packet));
    const json* argument = FirstArgument(event);
    if (!argument) return;
    Result<InGameRankingJson> ranking = ReadInGameRankingJson(*argument);
    if (!ranking.Ok()) return Refused(event, ranking.GetStatus());
    // Only a higher version is taken: with 5 saved, 5 and 4 are dropped and 6 replaces it, so a
    // late or repeated message cannot bring back an older ranking. With nothing saved, any version
    // is taken.
    if (savedInGameRankingJson && savedInGameRankingJson->version >= ranking->version) return;
    savedInGameRankingJson = ranking.Value();
    // The room id comes from the stored room, not from the payload, and ties the ranking to the
    // room it was received in.
    savedInGameRankingJson->roomID = AccountStore::RoomId();
    if (!InCollaborationScene()) return;
    if (ICollaborationGame* game = Collaboration()) {
        game->UpdateESportsRanking(*savedInGameRankingJson);
    } else {
        Console::Log("CollaborationCodingGameManager == null, cannot UpdateESportsRanking");
    }
}

// Shows the final report, or leaves a multiplayer game whose report cannot be read.
void LCGameSocket::ShowESportsReport(const SocketEvent& event) {
    Console::Log("ShowESportsReport : data:::" + Shown(event.packet));
    const json* argument = FirstArgument(event);
    // Outside the collaboration scene the report is dropped unread, so an unreadable one is not
    // logged as refused there.
    if (!argument || !InCollaborationScene()) return;
    Result<ESportsFullReportJson> report = ReadESportsFullReportJson(*argument);
    if (!report.Ok()) {
        Refused(event, report.GetStatus());
        // A single player stays in the scene. In multiplayer the HUD ends the game, since there is
        // no report to show.
        if (GameDataCtx::Current().isSinglePlayer) return;
        Console::Warning(
            "Received invalid report data from socket. Do not show report and go out from game scene.");
        if (IRoomHud* hud = Hud()) hud->EndGame();
        return;
    }
    if (ICollaborationGame* game = Collaboration()) {
        game->ShowESportsReport(report.Value());
    } else {
        Console::Error("CollaborationCodingGameManager == null, cannot ShowESportsReport");
    }
}

// --- Classroom edition and intranet ----------------------------------------------------------------

void LCGameSocket::SetClassroomQRCodeListener(const SocketEvent& event) {
    if (GameConfig::GameMode() != GameConfigEnum::GameMode::Classroom) return;
    if (Tamblewood::Core::GameUtil::GetCurrentSceneMappingScene() != SceneMapping::Scene::Classroom) return;
    // The panel link may not be set yet when the code arrives, so the scene lookup is run now. It
    // may still find nothing, which is why the pointer is tested again below.
    if (!classroomCommonUIMang) OnSceneLoaded();
    const json* argument = FirstArgument(event);
    if (!argument) return;
    // get<std::string> throws on any other type, so this check has to come first.
    if (!argument->is_string()) return Refused(event, Status::Invalid("qrcode expects text"));
    if (IClassroomSignInPanel* panel = classroomCommonUIMang.Get()) {
        panel->ShowQRCodeImageByBase64Data(argument->get<std::string>());
    }
}

// Unlike the QR code handler, this does not look for the panel: without one already linked, the
// event is ignored before its payload is read.
void LCGameSocket::ClassroomLoginListener(const SocketEvent& event) {
    if (GameConfig::GameMode() != GameConfigEnum::GameMode::Classroom) return;
    IClassroomSignInPanel* panel = classroomCommonUIMang.Get();
    if (!panel) return;
    const json* argument = FirstArgument(event);
    if (!argument) return;
    if (!argument->is_string()) return Refused(event, Status::Invalid("loginSuccess expects text"));
    // The argument is text that holds a JSON document, so it is parsed a second time. "{not json"
    // passes the text check above and is refused here.
    Result<json> parsed = ::tw::json::Parse(argument->get<std::string>());
    if (!parsed.Ok()) return Refused(event, parsed.GetStatus());
    // The check in Receive saw this document only as one text; its own depth and sizes can be
    // measured only after parsing.
    if (Status bounds = CheckPayloadBounds(parsed.Value()); !bounds.Ok()) return Refused(event, bounds);
    Result<ClassroomLoginJSON> login = ReadClassroomLoginJSON(parsed.Value());
    if (!login.Ok()) return Refused(event, login.GetStatus());
    panel->OnLoginSuccessEventReceived(login->userToken, login->userDisplayName);
}

// The payload is read before listeners are counted, so an unreadable list is logged even when
// nobody listens.
void LCGameSocket::CollabClassroomStudentSelectListener(const SocketEvent& event) {
    const json* argument = FirstArgument(event);
    if (!argument) return;
    Console::Log("Login Socket: " + Shown(argument->dump()));
    Result<StudentList> students = ReadStudentList(*argument);
    if (!students.Ok()) return Refused(event, students.GetStatus());
    if (studentSelectedEvent.ListenerCount() > 0) studentSelectedEvent.Invoke(students.Value());
}

void LCGameSocket::CollabClassroomStoppedListener(const SocketEvent&) {
    Console::Log("Collab Classroom Stopped");
    // Without an intranet login there is no such session to leave, and the event is only logged.
    if (AccountStore::IsUseIntranetLogin()) ExitIntranet();
}

}  // namespace tw::classroom
