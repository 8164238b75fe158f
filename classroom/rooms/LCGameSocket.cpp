/*
 * Keeps the application's room connection alive, sends named events over it and carries the saved
 * room state into the game. Awake builds the receive table and opens the connection. Update then
 * polls it each frame, so received events run their handlers inside that poll, on the same call
 * stack. This is why a connection closed by a handler is parked until the poll has returned. The
 * send methods all go through Emit with a positional JSON array, while the saved start-game
 * details answer the room queries and set up the collaboration scene. Screen references are looked
 * up again on each scene load, as a screen may not outlive its scene.
 */
#include "classroom/rooms/LCGameSocket.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <utility>

#include "account/AccountManager.h"
#include "account/AccountStore.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/SceneMapping.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PerEngine.h"
#include "platform/engine/SceneManager.h"
#include "platform/socketio/SocketClient.h"
#include "platform/socketio/SocketEvent.h"

namespace tw::classroom {
namespace {

using engine::Console;
using nlohmann::json;

constexpr double kLoginCheckSeconds = 0.5;

// Used for the log only. None leaves the switch and shares the final return with any value outside
// the enumerators.
std::string TransportName(LCGameSocket::TransportType type) {
    switch (type) {
        case LCGameSocket::TransportType::Polling:
            return "Polling";
        case LCGameSocket::TransportType::WebSocket:
            return "WebSocket";
        case LCGameSocket::TransportType::None:
            break;
    }
    return "None";
}

// The lambda takes unsigned char because toupper is undefined for negative values, which a plain
// char holding a byte above 127 can be.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

// Constructor and destructor are defined here, not in the header, because the unique_ptr members
// need the complete SocketClient type, which the header only forward-declares.
LCGameSocket::LCGameSocket() = default;
LCGameSocket::~LCGameSocket() = default;

RoomScreenLinks& LCGameSocket::Links() {
    return engine::PerEngine<RoomScreenLinks>::Get("LCGameSocket.Links");
}

void LCGameSocket::Awake() {
    // The table must exist before the connection does: InitManagerSocket subscribes to the names
    // it finds there at that moment, and names added later would not reach that client.
    BuildReceiveTable();
    // The first use of the service anywhere connects to the configured server.
    InitManagerSocket();
}

void LCGameSocket::OnEnable() {
    sceneListener =
        engine::Engine::Current().Scenes().AddLoadedListener([this](const std::string&) { OnSceneLoaded(); });
    // The listener reports later loads only, so the scene that is already up is handled by this
    // direct call.
    OnSceneLoaded();
}

void LCGameSocket::OnDisable() {
    // Zero means no listener is registered, so a second disable does nothing.
    if (sceneListener == 0) return;
    if (engine::Engine* current = engine::Engine::TryCurrent())
        current->Scenes().RemoveLoadedListener(sceneListener);
    sceneListener = 0;
}

void LCGameSocket::OnDestroy() {
    // The connection says goodbye without calling a handler into a service that is going.
    Manager.reset();
    Singleton::OnDestroy();
}

void LCGameSocket::Update() {
    if (!Manager) return;
    // While this is set, DropManager parks the client instead of destroying it, since Poll is
    // still running on that object.
    isPolling = true;
    Manager->Poll();
    isPolling = false;
    // Poll may have run a handler that closed the connection: it is let go only now.
    droppedWhilePolling.clear();
    // Manager is tested again because a handler may have moved it away during the poll. The flag
    // keeps the following frames from sending "connection" again.
    if (Manager && Manager->IsOpen() && !isRegistered) RegisterSocket();
}

// --- Connection ------------------------------------------------------------------------------------

void LCGameSocket::InitManagerSocket() {
    InitManagerSocket(core::GameConfig::SocketURL(), core::GameConfig::SocketTransportType());
}

void LCGameSocket::InitManagerSocket(const std::string& socketUrl, TransportType socketTransportType) {
    Console::Log("Switch socketUrl to: " + socketUrl +
                 " SocketTransportType: " + TransportName(socketTransportType));
    if (Manager) return;
    socketio::SocketClient::Options options;
    // Three settings become two options: WebSocket starts on WebSocket, while Polling and None
    // both start on polling and differ only in whether an upgrade is allowed.
    options.transport = socketTransportType == TransportType::WebSocket
                            ? socketio::SocketClient::TransportType::WebSocket
                            : socketio::SocketClient::TransportType::Polling;
    // Polling named in the configuration stays on polling; only the default may move to WebSocket.
    options.upgrade = socketTransportType == TransportType::None;
    Manager = std::make_unique<socketio::SocketClient>(socketUrl, options);
    for (const auto& [name, handler] : eventReceivedActionMapping) {
        // A connection dropped by an earlier event of the same poll hands on nothing more.
        Manager->On(name, [this, client = Manager.get()](const socketio::SocketEvent& event) {
            // The captured pointer serves as an identity and is not dereferenced. After a drop,
            // Manager is null or a newer client, so the test fails. A parked client still occupies
            // its address, so a new one cannot be mistaken for it.
            if (Manager.get() == client) Receive(event);
        });
    }
    // Opened last, so that every handler is attached before the first event can arrive.
    Manager->Open();
}

// This query has a side effect: after CloseSocket, merely asking creates a new connection to the
// configured server. The login wait relies on this to get a connection at all.
bool LCGameSocket::IsManagerOpen() {
    if (!Manager) InitManagerSocket();
    return Manager && Manager->IsOpen();
}

void LCGameSocket::StartSocketAndLogin() {
    Console::Log("StartSocketAndLogin");
    // Each call used to start a routine of its own, so offline retries piled up and all sent
    // "login" at once when the socket came back: one waiting login serves them all.
    if (isLoginPending) {
        Console::Log("StartSocketAndLogin : a login is already waiting for the socket");
        return;
    }
    // Set before the routine starts. If the routine ran straight through on an open socket,
    // setting the flag afterwards would leave it stuck and block later logins.
    isLoginPending = true;
    loginRoutine = StartRoutine(WaitForOpenThenLogin());
}

engine::Routine LCGameSocket::WaitForOpenThenLogin() {
    while (!IsManagerOpen()) co_await engine::WaitSecondsUnscaled{kLoginCheckSeconds};
    // Cleared before LoginUser is called, because LoginUser stops a pending login routine and
    // would otherwise stop the very one it is running in.
    isLoginPending = false;
    loginRoutine = {};
    Console::Log("Socket is opened. Start socket login.");
    LoginUser();
}

void LCGameSocket::CloseSocket() {
    Console::Log("CloseSocket");
    DropManager();
}

// Has the same effect as CloseSocket apart from the log line. The saved room data stays, and no
// "leave_room" is sent from here.
void LCGameSocket::DisconnectRoom() {
    Console::Log("DisconnectRoom");
    DropManager();
}

void LCGameSocket::DropManager() {
    // A handler that closes the connection runs inside the connection's own poll, which goes on
    // with its members after the handler returns.
    if (isPolling) {
        // The move leaves Manager null at once, so the rest of the handler sees no connection and
        // may even open a new one during the same poll.
        if (Manager) droppedWhilePolling.push_back(std::move(Manager));
        return;
    }
    Manager.reset();
}

// Without a connection the event is dropped, not queued. The send methods below ignore the result,
// so a lost event shows up in the log and not at their callers.
bool LCGameSocket::Emit(std::string_view eventName, const nlohmann::json& args) {
    if (!Manager) {
        Console::Warning("LCGameSocket.Emit : no connection; \"" + std::string(eventName) + "\" not sent.");
        return false;
    }
    return Manager->Emit(eventName, args);
}

// --- Sending -------------------------------------------------------------------------------------

void LCGameSocket::RegisterSocket() {
    isRegistered = true;
    Emit("connection", json::array());
}

void LCGameSocket::LoginUser() {
    // A login sent (by a reconnection, say) is the one a waiting StartSocketAndLogin would send.
    if (isLoginPending) {
        StopRoutine(loginRoutine);
        isLoginPending = false;
    }
    Emit("login", json::array({account::AccountStore::Token(), device::DeviceInfo::Model(),
                               core::GameManager::GetOSAndVersionString()}));
}

void LCGameSocket::LogoutUser() { Emit("logout", json::array({account::AccountStore::Token()})); }

void LCGameSocket::EnterRoom() {
    // The text "null" marks the absence of a room. An empty id is not caught by this test.
    if (account::AccountStore::RoomId() == "null") return;
    Emit("join_room", json::array({account::AccountStore::RoomId()}));
}

void LCGameSocket::ReconnectToGame() {
    if (account::AccountStore::RoomId() == "null") return;
    Emit("user_reconnect_to_game", json::array({account::AccountStore::RoomId()}));
}

// The local state is cleared whether or not the event goes out: afterwards GetUserInRoomCount
// gives 0 and GetReconnectionStatus gives UNKNOWN. The saved ranking stays until a game in another
// room is entered.
void LCGameSocket::LeaveRoom() {
    savedUserJsonList.clear();
    savedStartGameJson.reset();
    Emit("leave_room", json::array({account::AccountStore::RoomId()}));
}

void LCGameSocket::SendCommandToServer(int questionId, int64_t timeSpent, const std::string& answerJson) {
    Emit("submit_cmd", json::array({questionId, timeSpent, answerJson}));
}

// Sends nothing until SaveGameDetailsAndGoIntoGame has opened the gate. CompleteSimulationFail has
// no such gate.
void LCGameSocket::CompleteSimulationSuccess() {
    if (!isAllowEmitMissionComplete) return;
    Emit("mission_complete", json::array());
}

void LCGameSocket::CompleteSimulationFail() { Emit("mission_fail", json::array()); }

// The stage id sent is the one SaveGameDetailsAndGoIntoGame stored from the room's questionID,
// unless it was changed since.
void LCGameSocket::ArrangeMoves() {
    Emit("cancel_cmd", json::array({account::AccountStore::ChosenStageId()}));
}

void LCGameSocket::GetGroupStatus() { Emit("get_group_status", json::array()); }

void LCGameSocket::UpdateWebPortalQuestion(const std::string& groupUniqueId) {
    Emit("web_portal_update_question", json::array({account::AccountStore::Token(), groupUniqueId}));
}

void LCGameSocket::StartGame() { Emit("start_game", json::array({account::AccountStore::ChosenLevelKey()})); }

void LCGameSocket::ReconnectToSocket() {
    Emit("user_reconnect_to_socket",
         json::array({account::AccountStore::Token(), account::AccountStore::RoomId()}));
}

// Shares the "submit_cmd" event with SendCommandToServer but sends seven arguments instead of
// three. The order is the only thing that tells them apart, so keep it. The token comes from the
// caller, the room id from the account store.
void LCGameSocket::SendCommandsToServer(const std::string& token, int questionId, int starsCollected,
                                        int collectablesCollected, int64_t timeSpent,
                                        const std::string& answerJson) {
    Emit("submit_cmd", json::array({token, questionId, starsCollected, collectablesCollected, timeSpent,
                                    answerJson, account::AccountStore::RoomId()}));
}

// --- Room game -------------------------------------------------------------------------------------

void LCGameSocket::SaveGameDetailsAndGoIntoGame() {
    if (!savedStartGameJson) {
        Console::Log("saved start game is null, cannot continue");
        return;
    }
    // A reference into the saved details, so nothing in this method may reset savedStartGameJson
    // while it is in use.
    const RoomDetailsJson& details = *savedStartGameJson;
    account::AccountStore::SetRoomId(details.roomID);
    account::AccountStore::SetChosenStageId(details.questionID);
    account::AccountStore::SetCollaborationMissionNum(details.missionNum);
    account::AccountStore::SetDisconnectedStatus(2);
    core::GameDataCtx& context = core::GameDataCtx::Current();
    context.isDeveloperMode = false;
    context.isShowTutorial = false;
    // The room id was stored above, so this compares with the room being entered. A ranking of
    // that same room is kept, one from a different room is discarded.
    if (savedInGameRankingJson && savedInGameRankingJson->roomID != account::AccountStore::RoomId()) {
        savedInGameRankingJson.reset();
    }
    isAllowEmitMissionComplete = true;
    const std::size_t players = details.playerList.size();
    context.isSinglePlayer = players <= 1;
    // Every entry of the list counts, whatever its role. One entry gives single player with key 1,
    // three give multiplayer with key 1, four give multiplayer with key 2. StartGame sends this
    // key.
    account::AccountStore::SetChosenLevelKey(players >= 4 ? 2 : 1);
    Console::Log("Active scene: " + engine::Engine::Current().Scenes().ActiveScene());
    if (!core::GameManager::LoadGameScene(core::GameDataCtx::InGameGameMode::Collaboration)) {
        Console::Error(
            "LCGameSocket.SaveGameDetailsAndGoIntoGame : the collaboration game scene cannot be loaded.");
    }
}

void LCGameSocket::ExitIntranet() {
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->ShowLoadingCanvas(nullptr, true);
    account::AccountManager* accounts = account::AccountManager::Instance();
    if (!accounts) return;
    accounts->ForceLogout();
    accounts->ToggleIntranet(false, std::nullopt);
}

// --- Reading ---------------------------------------------------------------------------------------

std::vector<UsersInRoomJson> LCGameSocket::GetUsersInRoomJson() const {
    // Hands out a copy, so a caller's changes do not reach the saved details.
    return savedStartGameJson ? savedStartGameJson->playerList : std::vector<UsersInRoomJson>{};
}

int LCGameSocket::GetUserInRoomCount() const {
    if (!savedStartGameJson) return 0;
    // Counts every role that contains "player", so "player_2" would count too. The match is
    // case-sensitive: "Player" would not.
    return static_cast<int>(std::count_if(
        savedStartGameJson->playerList.begin(), savedStartGameJson->playerList.end(),
        [](const UsersInRoomJson& user) { return user.role.find("player") != std::string::npos; }));
}

LCGameSocket::ReconnectionStatus LCGameSocket::GetReconnectionStatus() const {
    if (!savedStartGameJson) return ReconnectionStatus::UNKNOWN;
    // Upper-casing makes the comparison ignore case: "in_game_ready" gives IN_GAME_READY. A text
    // outside the table gives UNKNOWN, the same answer as having no saved details.
    const std::string status = Upper(savedStartGameJson->roomStatus);
    // Whole texts compared, so "IN_GAME_RUNNING" is never taken for IN_GAME.
    static constexpr std::pair<const char*, ReconnectionStatus> kNames[] = {
        {"IN_GAME", ReconnectionStatus::IN_GAME},
        {"IN_GAME_RUNNING", ReconnectionStatus::IN_GAME_RUNNING},
        {"IN_GAME_WAITING", ReconnectionStatus::IN_GAME_WAITING},
        {"IN_GAME_READY", ReconnectionStatus::IN_GAME_READY},
    };
    for (const auto& [name, value] : kNames) {
        if (status == name) return value;
    }
    return ReconnectionStatus::UNKNOWN;
}

bool LCGameSocket::HasDisconnectPopup() const {
    auto* popup = collabClassroomDisconnectPopup.Get();
    return popup && popup->Owner().ActiveInHierarchy();
}

// --- Scenes ----------------------------------------------------------------------------------------

void LCGameSocket::OnSceneLoaded() {
    const RoomScreenLinks& links = Links();
    // A finder that was not filled in yields null, which leaves the reference empty instead of
    // calling nothing.
    auto find = [](const auto& finder) { return finder ? finder() : nullptr; };
    const core::SceneMapping::Scene scene = Tamblewood::Core::GameUtil::GetCurrentSceneMappingScene();
    if (core::GameConfig::GameMode() == core::GameConfigEnum::GameMode::Classroom) {
        if (scene == core::SceneMapping::Scene::Classroom) {
            classroomCommonUIMang =
                world::InterfaceRef<IClassroomSignInPanel>(find(links.findClassroomSignInPanel));
        }
        // In classroom mode the three references below keep whatever they held before.
        return;
    }
    const bool gameScene = core::SceneMapping::CheckIsGameScene(scene);
    // Outside a game scene this assigns null on purpose, so that a HUD from the previous scene is
    // not kept. The collaboration game is treated alike, but for its one scene.
    multiplayerManager = world::InterfaceRef<IRoomHud>(gameScene ? find(links.findRoomHud) : nullptr);
    collaborationCodingGameManager = world::InterfaceRef<ICollaborationGame>(
        scene == core::SceneMapping::Scene::ARGameMode_Collaboration ? find(links.findCollaborationGame)
                                                                     : nullptr);
    // Looked up in every scene outside classroom mode, not just in game scenes.
    teacherInvitation = world::InterfaceRef<ITeacherInvitation>(find(links.findTeacherInvitation));
}

bool LCGameSocket::InGameScene() const { return core::GameManager::CheckIsCurrentSceneGameScene(); }

bool LCGameSocket::InCollaborationScene() const {
    return Tamblewood::Core::GameUtil::GetCurrentSceneMappingScene() ==
           core::SceneMapping::Scene::ARGameMode_Collaboration;
}

// Also false when no details are saved, for instance after LeaveRoom or ResetSavedGameJson.
bool LCGameSocket::IsESportsRoom() const {
    return savedStartGameJson && savedStartGameJson->GetGameType() == RoomDetailsJson::GameType::ESports;
}

}  // namespace tw::classroom
