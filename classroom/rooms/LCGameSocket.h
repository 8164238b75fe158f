// The room socket service: the application's one connection to the Socket.IO room server (or an
// intranet classroom's), its receive table, the room state that survives scene changes, and the
// operations that send events. Received payloads are read strictly (RoomPayloads.h): one that
// does not read abandons only its own event, with a logged error. The screens it drives are
// looked up after every scene load through RoomScreenLinks. A Singleton component on a
// persistent object, created on first use, kept for the process; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "classroom/rooms/RoomPayloads.h"
#include "classroom/rooms/RoomScreens.h"
#include "core/GameConfigEnum.h"
#include "core/Singleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "world/GameSessionLinks.h"

namespace tw::socketio {
class SocketClient;
struct SocketEvent;
}  // namespace tw::socketio
namespace Tamblewood::Core {
class AlertPopupController;
}

namespace tw::classroom {

class LCGameSocket : public Tamblewood::Core::Singleton<LCGameSocket> {
public:
    enum class ReconnectionStatus {
        UNKNOWN = 0,
        IN_GAME = 1,
        IN_GAME_RUNNING = 2,
        IN_GAME_WAITING = 3,
        IN_GAME_READY = 4
    };
    using TransportType = core::GameConfigEnum::SocketTransportType;
    using StudentList = std::vector<CollaborativeClassroomStudentDetails>;

    LCGameSocket();
    ~LCGameSocket() override;

    // The finders of the screens; filled at start-up, read after every scene load.
    static RoomScreenLinks& Links();
    // Raised by "list_selected_students" with the students now connected.
    engine::Event<const StudentList&>& CollabClassroomStudentSelectedEvent() { return studentSelectedEvent; }

    // --- Connection ------------------------------------------------------------------------------
    // Creates and opens the connection to the configured server, unless one exists.
    void InitManagerSocket();
    // The same for a given endpoint URL (path included) and transport; an existing connection is
    // kept as it is (CloseSocket first to change server).
    void InitManagerSocket(const std::string& socketUrl, TransportType socketTransportType);
    // Creates the connection from the configuration when there is none; whether it is open.
    bool IsManagerOpen();
    // Waits until the socket is open, checking every 0.5 s, then sends "login". Only one login
    // waits at a time: a call while one waits is folded into it.
    void StartSocketAndLogin();
    // Drops the connection without calling any handler; the next use makes a new one.
    void CloseSocket();
    void DisconnectRoom();
    // Sends one event; false (and logged) without a connection or for a refused call.
    bool Emit(std::string_view eventName, const nlohmann::json& args);
    // Hands one received event to the receive table, as the connection does.
    void Receive(const socketio::SocketEvent& event);

    // --- Sending -----------------------------------------------------------------------------
    void RegisterSocket();
    void LoginUser();
    void LogoutUser();
    void EnterRoom();
    void ReconnectToGame();
    void LeaveRoom();
    void SendCommandToServer(int questionId, int64_t timeSpent, const std::string& answerJson);
    void CompleteSimulationSuccess();
    void CompleteSimulationFail();
    void ArrangeMoves();
    void GetGroupStatus();
    void UpdateWebPortalQuestion(const std::string& groupUniqueId);
    void StartGame();
    void ReconnectToSocket();
    void SendCommandsToServer(const std::string& token, int questionId, int starsCollected,
                              int collectablesCollected, int64_t timeSpent, const std::string& answerJson);

    // --- Room game -----------------------------------------------------------------------------
    // Enters the room game of the saved start-game details, loading the collaboration game scene.
    void SaveGameDetailsAndGoIntoGame();
    void ResetSavedGameJson() { savedStartGameJson.reset(); }
    // Loading overlay, forced logout, intranet off (which returns to the home scene).
    void ExitIntranet();

    // --- Reading -------------------------------------------------------------------------------
    const std::optional<RoomDetailsJson>& GetRoomDetailsJson() const { return savedStartGameJson; }
    std::vector<UsersInRoomJson> GetUsersInRoomJson() const;
    int GetUserInRoomCount() const;
    ReconnectionStatus GetReconnectionStatus() const;
    const std::optional<InGameRankingJson>& GetSavedInGameRankingJson() const {
        return savedInGameRankingJson;
    }
    const UserReadyList& GetUserReadyList() const { return userReadyList; }
    const OnlinePlayerList& GetUserOnlineList() const { return onlinePlayerList; }
    bool GetIsGamePaused() const { return isGamePaused; }
    // The last "simulation_start" argument, or none.
    const nlohmann::json* GetSimulateAllUserJson() const { return simulateUserJsonObject.get(); }
    const std::vector<UserJSON>& GetSavedUserJsonList() const { return savedUserJsonList; }
    int GetTotalUserInRoom() const { return totalUserInRoom; }
    int GetQuestionId() const { return questionId; }
    const std::optional<AskToJoinRoom>& GetRoomDetails() const { return roomDetails; }
    const std::vector<PlayerReadyStatus>& GetAllPlayerReadyStatus() const { return allPlayerReadyStatus; }
    bool IsAllowEmitMissionComplete() const { return isAllowEmitMissionComplete; }
    bool IsWaitingForAnimation() const { return isWaitingForAnimation; }
    bool IsRegistered() const { return isRegistered; }
    bool IsLoginPending() const { return isLoginPending; }
    bool HasDisconnectPopup() const;
    // The connection, or none; for tests and benchmarks that watch it.
    socketio::SocketClient* Connection() const { return Manager.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    using Handler = void (LCGameSocket::*)(const socketio::SocketEvent&);

    void BuildReceiveTable();
    void OnSceneLoaded();
    engine::Routine WaitForOpenThenLogin();
    engine::Routine SendGroupStatusLater();
    bool InGameScene() const;
    bool InCollaborationScene() const;
    bool IsESportsRoom() const;
    ITeacherInvitation* Invitation() const { return teacherInvitation.Get(); }
    IRoomHud* Hud() const { return multiplayerManager.Get(); }
    ICollaborationGame* Collaboration() const { return collaborationCodingGameManager.Get(); }
    // Stores the room and fills the invitation; refuses a totalPlayer that is no whole number.
    Status SetRoomDetails(const AskToJoinRoom& room, bool isShowPanel);
    void SetGamePaused(bool isPaused);
    // Replaces the stored ready or online list; in a game scene the collaboration game shows it.
    void StorePlayerList(const socketio::SocketEvent& event, PlayerIdList& stored,
                         void (ICollaborationGame::*show)(const PlayerIdList&), const char* showName);

    // The receive table's handlers, one per event.
    void SaveUserIdListener(const socketio::SocketEvent& event);
    void RoomFullListener(const socketio::SocketEvent& event);
    void SyncUsersToClient(const socketio::SocketEvent& event);
    void AddNewUserThatEntered(const socketio::SocketEvent& event);
    void UserLeaveRoomListener(const socketio::SocketEvent& event);
    void UpdateHostInRoomListener(const socketio::SocketEvent& event);
    void StartGameListener(const socketio::SocketEvent& event);
    void UpdateUserReadyStatus(const socketio::SocketEvent& event);
    void SimulationStartListener(const socketio::SocketEvent& event);
    void EndGameListener(const socketio::SocketEvent& event);
    void AskForJoinRoomListener(const socketio::SocketEvent& event);
    void ReconnectListener(const socketio::SocketEvent& event);
    void ListOnlinePlayersListener(const socketio::SocketEvent& event);
    void CheckReconnectListener(const socketio::SocketEvent& event);
    void UserReconnectedToGameListener(const socketio::SocketEvent& event);
    void DisconnectListener(const socketio::SocketEvent& event);
    void PauseRoomListener(const socketio::SocketEvent& event);
    void UnPauseRoomListener(const socketio::SocketEvent& event);
    void KickUserListener(const socketio::SocketEvent& event);
    void GetGameStatusListener(const socketio::SocketEvent& event);
    void CheckInGameStatusListener(const socketio::SocketEvent& event);
    void CollabClassroomStudentSelectListener(const socketio::SocketEvent& event);
    void CollabClassroomStoppedListener(const socketio::SocketEvent& event);
    void UpdateESportsRanking(const socketio::SocketEvent& event);
    void ShowESportsReport(const socketio::SocketEvent& event);
    void SetClassroomQRCodeListener(const socketio::SocketEvent& event);
    void ClassroomLoginListener(const socketio::SocketEvent& event);

    // Drops the connection; one dropped by a handler while it polls is kept until the poll returns.
    void DropManager();

    std::unique_ptr<socketio::SocketClient> Manager;  // none before the first and after a close
    std::vector<std::unique_ptr<socketio::SocketClient>> droppedWhilePolling;
    bool isPolling = false;
    bool isRegistered = false;  // "connection" was sent; never cleared
    std::vector<std::pair<std::string, Handler>> eventReceivedActionMapping;
    engine::Event<const StudentList&> studentSelectedEvent;
    world::InterfaceRef<ITeacherInvitation> teacherInvitation;
    world::InterfaceRef<ICollaborationGame> collaborationCodingGameManager;
    world::InterfaceRef<IRoomHud> multiplayerManager;
    world::InterfaceRef<IClassroomSignInPanel> classroomCommonUIMang;
    int totalUserInRoom = 0;
    int questionId = 0;
    std::vector<UserJSON> savedUserJsonList;
    std::vector<PlayerReadyStatus> allPlayerReadyStatus;  // never filled
    std::optional<AskToJoinRoom> roomDetails;
    std::optional<RoomDetailsJson> savedStartGameJson;
    UserReadyList userReadyList;
    OnlinePlayerList onlinePlayerList;
    std::optional<InGameRankingJson> savedInGameRankingJson;
    bool isWaitingForAnimation = false;
    bool isGamePaused = false;
    std::shared_ptr<const nlohmann::json> simulateUserJsonObject;
    engine::Ref<Tamblewood::Core::AlertPopupController> collabClassroomDisconnectPopup;
    bool isAllowEmitMissionComplete = false;
    bool isLoginPending = false;  // a StartSocketAndLogin routine is waiting for the socket
    engine::RoutineHandle loginRoutine;
    int sceneListener = 0;
};

}  // namespace tw::classroom
