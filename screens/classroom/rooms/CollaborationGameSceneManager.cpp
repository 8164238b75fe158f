/*
 * Connects the room game to the scene's view, HUD and report panel. StartGame subscribes to the
 * game's events, hands the game this object as its scene, fills the player bars and only then
 * calls Init. From there control comes back through the two events and the scene interface, whose
 * calls are mostly passed on to the view or the HUD. A player's seat is the position among the
 * room's non-observers; the player bars and the camera's rotation point both count it from the
 * socket's user list, so the two counts must skip the same members.
 */
#include "screens/classroom/rooms/CollaborationGameSceneManager.h"

#include "account/AccountStore.h"
#include "classroom/rooms/CollaborationCodingGameManager.h"
#include "classroom/rooms/LCGameSocket.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "screens/classroom/rooms/CollaborationESportsResultPanel.h"
#include "screens/classroom/rooms/CollaborationGameSceneUIManager.h"
#include "screens/classroom/rooms/LCMultiplayerManager.h"
#include "session/LCStageResult.h"

namespace tw::screens {

using engine::Console;
using Status = classroom::LCGameSocket::ReconnectionStatus;

namespace {

// The test is a case-sensitive substring search, so an empty or unknown role counts as a player.
bool IsPlayer(const classroom::UsersInRoomJson& user) {
    return user.role.find("observer") == std::string::npos;
}

// Returns the whole user list, observers included; callers filter it with IsPlayer. Without a
// socket the list is empty, and the loops over it simply do nothing.
std::vector<classroom::UsersInRoomJson> RoomPlayers() {
    const classroom::LCGameSocket* rooms = classroom::LCGameSocket::Instance();
    return rooms != nullptr ? rooms->GetUsersInRoomJson() : std::vector<classroom::UsersInRoomJson>{};
}

}  // namespace

void CollaborationGameSceneManager::StartGame() {
    classroom::CollaborationCodingGameManager* game = codingGameManager.Get();
    if (game == nullptr) {
        Console::Error("CollaborationGameSceneManager : the scene has no collaboration game.");
        return;
    }
    // The listeners capture a Ref instead of this, so an event that arrives after the component is
    // gone finds null and does nothing.
    const engine::Ref<CollaborationGameSceneManager> self(this);
    // Both listeners are added before Init, so an event raised during Init is not missed. The
    // returned ids are kept because OnDestroy needs them to unsubscribe.
    readyListener = game->gameReadyEvent.AddListener([self] {
        if (CollaborationGameSceneManager* scene = self.Get()) scene->CheckForReconnectionStatus();
    });
    finishedListener = game->gameFinishedEvent.AddListener([self] {
        if (CollaborationGameSceneManager* scene = self.Get()) scene->OnCodingGameFinished();
    });
    game->SetAnimSpeed(1);
    // Set before Init, so that the game already has a scene to call while it initialises.
    game->scene = world::InterfaceRef<classroom::ICollaborationScene>(this);
    if (CollaborationGameSceneUIManager* view = uiManager.Get()) {
        // Seats count the players only; only a capital F marks a girl.
        std::vector<CollaborationGameSceneUIManager::Teammate> teammates;
        // With the list observer, Ann, Ben the seats are Ann 0 and Ben 1. The local player uses up
        // a seat too, so teammates keep their true seat numbers: if Ann is the local player, Ben
        // is still drawn as seat 1.
        int seat = 0;
        for (const auto& user : RoomPlayers()) {
            if (!IsPlayer(user)) continue;
            const bool isFemale = user.gender.find('F') != std::string::npos;
            if (user.zebID == account::AccountStore::ZebId()) {
                view->SetSelf(seat, isFemale, user.name);
            } else {
                // Online is read from text: only a value containing lower-case "true" counts,
                // anything else marks the teammate as disconnected.
                teammates.push_back(
                    {user.zebID, user.name, user.online.find("true") != std::string::npos, seat, isFemale});
            }
            ++seat;
        }
        view->SetTeammates(teammates);
    }
    InitUserProfile();
    game->Init();
    SetCameraRotatePoint();
    // False hides the compass and lifts the camera block, so the player starts with camera drags
    // allowed.
    SetCompassAndBlockCameraDrag(false);
}

void CollaborationGameSceneManager::OnDestroy() {
    // The game may already have been destroyed, in which case there is nothing to unsubscribe
    // from. The base clean-up still has to run either way.
    if (classroom::CollaborationCodingGameManager* game = codingGameManager.Get()) {
        game->gameReadyEvent.RemoveListener(readyListener);
        game->gameFinishedEvent.RemoveListener(finishedListener);
    }
    CodingGameSceneManagerBase::OnDestroy();
}

// Needs two passes, because the number of players picks the table before the seat picks the entry.
// In a room of two, seat 1 gets (11.5, 1, 8); in a room of three, seat 2 gets (11.5, 1, 10.5) from
// the four-player table. middlePosition keeps its value if the local user is an observer, is not
// listed, or sits past the table.
void CollaborationGameSceneManager::SetCameraRotatePoint() {
    const std::vector<classroom::UsersInRoomJson> users = RoomPlayers();
    int players = 0;
    for (const auto& user : users) players += IsPlayer(user) ? 1 : 0;
    // The seat counts playing members only, so observers listed first move no one off the table.
    int seat = 0;
    for (const auto& user : users) {
        if (!IsPlayer(user)) continue;
        if (user.zebID == account::AccountStore::ZebId()) {
            const auto index = static_cast<std::size_t>(seat);
            if (players == 2 && index < twoPlayerPositionArray.size()) {
                middlePosition = twoPlayerPositionArray[index];
            } else if (players != 2 && index < fourPlayerPositionArray.size()) {
                middlePosition = fourPlayerPositionArray[index];
            }
            return;
        }
        ++seat;
    }
}

void CollaborationGameSceneManager::InitUserProfile() {
    if (CollaborationGameSceneUIManager* view = uiManager.Get())
        view->SetUserProfile(account::AccountStore::UserGender(),
                             account::AccountStore::CollaborationMissionNum());
}

// One flag drives both parts: showing the compass also blocks camera drags, and hiding it allows
// them.
void CollaborationGameSceneManager::SetCompassAndBlockCameraDrag(bool isShowCompass) {
    if (CollaborationGameSceneUIManager* view = uiManager.Get()) view->ShowCompassWithAnim(isShowCompass);
    UpdateCameraBlock(isShowCompass);
}

void CollaborationGameSceneManager::InitCamera(int playerIndex) {
    // The range check comes before the preset switch, so a bad seat is logged even in a scene that
    // does not use the presets.
    if (playerIndex < 0 || playerIndex >= static_cast<int>(perspectiveCameraInitialLocalPosList.size())) {
        Console::Error("CollaborationGameSceneManager.InitCamera : no camera preset for seat " +
                       std::to_string(playerIndex) + ".");
        return;
    }
    engine::Camera* camera = perspectiveCamera.Get();
    if (camera == nullptr || !isUsingCameraPresets) return;
    const auto index = static_cast<std::size_t>(playerIndex);
    engine::Transform& placement = camera->Owner().GetTransform();
    // Position and rotation are local, so the presets hold relative to the camera's parent. Seats
    // 0 and 1 look along the stage from one side, seats 2 and 3 from the opposite side with a yaw
    // of 180.
    placement.SetLocalPosition(perspectiveCameraInitialLocalPosList[index]);
    placement.SetLocalRotation(engine::Quat::Euler(perspectiveCameraInitialLocalEulerAnglesList[index]));
}

// Without a HUD nothing can block dragging, so the answer is yes.
bool CollaborationGameSceneManager::CheckIsAbleToDragCommands() {
    const LCMultiplayerManager* hud = multiplayerManager.Get();
    return hud == nullptr || !hud->CheckIsBlockedDraging();
}

// Runs when the game reports ready, not at scene start, since a replay needs an initialised game.
// A status without a case of its own leaves the normal game untouched.
void CollaborationGameSceneManager::CheckForReconnectionStatus() {
    const classroom::LCGameSocket* rooms = classroom::LCGameSocket::Instance();
    if (rooms == nullptr) return;
    session::LCStageResult* result = stageResult.Get();
    switch (rooms->GetReconnectionStatus()) {
        case Status::IN_GAME_RUNNING:
            // The pointer is null when the socket holds no simulation; that case is told apart
            // from a missing game, which is passed over silently.
            if (const nlohmann::json* simulation = rooms->GetSimulateAllUserJson()) {
                if (classroom::CollaborationCodingGameManager* game = codingGameManager.Get())
                    game->StartCollaborationSimulation(*simulation);
            } else {
                // Nothing to replay: the player edits as in a new game and the room's next start runs.
                Console::Warning(
                    "CollaborationGameSceneManager : the room runs, but no simulation was kept.");
            }
            return;
        case Status::IN_GAME_WAITING:
        case Status::IN_GAME_READY:
            if (result != nullptr) {
                // The editing canvas goes away before the result comes up. The two statuses differ
                // only in the flag: true for IN_GAME_WAITING, false for IN_GAME_READY.
                result->HideUICanvas();
                result->ShowResultPanel(rooms->GetReconnectionStatus() == Status::IN_GAME_WAITING);
            }
            return;
        default:
            return;
    }
}

void CollaborationGameSceneManager::OnCodingGameFinished() {
    if (session::LCStageResult* result = stageResult.Get()) result->GameEnd();
}

// --- The view's and the HUD's parts -------------------------------------------------------------

void CollaborationGameSceneManager::InitGameType(GameType type, const std::string& teamName) {
    // The calls below do nothing when their target is absent, so the game can run in a scene
    // without a view, HUD or report panel.
    if (CollaborationGameSceneUIManager* view = uiManager.Get()) view->InitGameType(type, teamName);
}

void CollaborationGameSceneManager::SetReadyUI(bool isReady) {
    if (CollaborationGameSceneUIManager* view = uiManager.Get()) view->SetReadyUI(isReady);
}

void CollaborationGameSceneManager::ShowReadyGoCanvas(float seconds) {
    if (CollaborationGameSceneUIManager* view = uiManager.Get()) view->ShowReadyGoCanvas(seconds);
}

void CollaborationGameSceneManager::ShowTryAgainButton(bool isShown) {
    if (CollaborationGameSceneUIManager* view = uiManager.Get()) view->ShowTryAgainButton(isShown);
}

void CollaborationGameSceneManager::SetAllPlayersNotReady() {
    if (CollaborationGameSceneUIManager* view = uiManager.Get()) view->SetAllPlayersNotReady();
}

void CollaborationGameSceneManager::SetSelfReady() {
    if (CollaborationGameSceneUIManager* view = uiManager.Get()) view->SetSelfReady();
}

void CollaborationGameSceneManager::SetOtherPlayerReady(int playerId) {
    if (CollaborationGameSceneUIManager* view = uiManager.Get()) view->SetOtherPlayerReady(playerId);
}

void CollaborationGameSceneManager::SetAllOtherPlayersDisconnected() {
    if (CollaborationGameSceneUIManager* view = uiManager.Get()) view->SetAllOtherPlayersDisconnected();
}

void CollaborationGameSceneManager::SetOtherPlayerConnected(int playerId) {
    if (CollaborationGameSceneUIManager* view = uiManager.Get()) view->SetOtherPlayerConnected(playerId);
}

void CollaborationGameSceneManager::UpdateUsersOnlineStatus(const std::vector<int>& onlineIds) {
    if (LCMultiplayerManager* hud = multiplayerManager.Get()) hud->UpdateUsersOnlineStatus(onlineIds);
}

void CollaborationGameSceneManager::OpenObserverOverlay(bool isOpen) {
    if (LCMultiplayerManager* hud = multiplayerManager.Get()) hud->OpenObserverOverlay(isOpen);
}

void CollaborationGameSceneManager::UpdateESportsRanking(const classroom::InGameRankingJson& ranking) {
    // The view takes only the rank number, not the whole ranking message.
    if (CollaborationGameSceneUIManager* view = uiManager.Get()) view->UpdateESportsRanking(ranking.ranking);
}

void CollaborationGameSceneManager::ShowESportsReport(const classroom::ESportsFullReportJson& report) {
    // Showing the report also stops game time, which stays stopped until the panel is destroyed.
    if (CollaborationESportsResultPanel* panel = eSportsResultPanel.Get()) panel->Show(report);
}

}  // namespace tw::screens
