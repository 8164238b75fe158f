// What the room collaboration game asks of its scene: the scene flow (camera seat, drag block,
// crystal reset, failure popup) and its view (game type, ready look, ready-go count, Try Again,
// the teammates' ready and online marks, the observer overlay). The scene sits above this
// library, so its components implement the interface and hand it to the game manager, which holds
// it as an InterfaceRef. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/AccountErrorType.h"

namespace tw::classroom {

struct InGameRankingJson;
struct ESportsFullReportJson;

class ICollaborationScene {
public:
    enum class GameType { Collaboration = 0, ESports = 1 };

    // Shows the e-sports panel (with the team's name) or hides it.
    virtual void InitGameType(GameType type, const std::string& teamName) = 0;
    // The camera preset and rotation point of the local player's seat.
    virtual void InitCamera(int playerIndex) = 0;
    // Not blocked by the reconnecting panel, the pause overlay or the observer overlay.
    virtual bool CheckIsAbleToDragCommands() = 0;
    virtual void ResetStarCollected() = 0;
    // A network-error popup whose Try Again runs retry (login errors are the account layer's).
    virtual void APICallFailedAction(core::AccountErrorType error, std::function<void()> retry) = 0;

    // The Ready button, or the waiting look with Cancel.
    virtual void SetReadyUI(bool isReady) = 0;
    // The running look: waiting overlay closed, run button hidden, the ready-go count shown.
    virtual void ShowReadyGoCanvas(float seconds) = 0;
    virtual void ShowTryAgainButton(bool isShown) = 0;
    virtual void SetAllPlayersNotReady() = 0;
    virtual void SetSelfReady() = 0;
    virtual void SetOtherPlayerReady(int playerId) = 0;
    virtual void SetAllOtherPlayersDisconnected() = 0;
    virtual void SetOtherPlayerConnected(int playerId) = 0;
    // The HUD's online marks of the team members.
    virtual void UpdateUsersOnlineStatus(const std::vector<int>& onlineIds) = 0;
    virtual void OpenObserverOverlay(bool isOpen) = 0;
    virtual void UpdateESportsRanking(const InGameRankingJson& ranking) = 0;
    virtual void ShowESportsReport(const ESportsFullReportJson& report) = 0;

protected:
    ~ICollaborationScene() = default;
};

}  // namespace tw::classroom
