// The panels with which a device on the partner edition's level or stage map takes part in a
// teacher's room: the invitation, the waiting room with the players who joined, the offer to go
// back into a running game, and the notices while it reconnects, while the room plays its
// animation and when the round has ended. The room socket service drives them through
// ITeacherInvitation; their buttons call the service. A scene component built by Build into the
// map's canvas; lives with its scene; main thread only.
#pragma once

#include <string>
#include <vector>

#include "classroom/rooms/RoomScreens.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneInstance.h"

namespace tw::engine {
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

// One player slot of the waiting room.
class PlayerInfo : public engine::Component {
public:
    void SetInfo(int id, const std::string& name, bool isHost, bool isShowAvatar);
    int Id() const { return id; }

    engine::Ref<ui::TextLabel> nameText;
    engine::Ref<engine::GameObject> avatar;
    engine::Ref<engine::GameObject> hostMark;

private:
    int id = 0;
};

class TeacherInvitation : public engine::Component, public classroom::ITeacherInvitation {
public:
    static constexpr engine::SceneInstance<TeacherInvitation> instance{};
    static TeacherInvitation* Instance() { return instance.Get(); }
    // Object names tests press and look at, under the map's canvas.
    static constexpr const char* RootName = "TeacherInvitation";

    // Builds the panels, all hidden, as the last children of the map's canvas root.
    static TeacherInvitation& Build(engine::GameObject& root);

    void SetInviteDetails(const InviteDetails& details, bool isShowPanel) override;
    void SetUsersInRoom() override;
    void ShowReconnectPanel() override;
    void ShowWaitingAnimationPanel() override;
    void HideWaitingAnimationPanel() override;
    void ShowRoundEndPanel() override;

    // The invitation's join button: "join_room", then the waiting room.
    void JoinRoom();
    // The reconnect panel's button: back into the running game.
    void ReconnectToGame();
    void OpenReconnectPanel();
    void CloseReconnectPanel();
    void RoundEndButton();

    engine::Ref<engine::GameObject> overlay;
    engine::Ref<engine::GameObject> invitePanel;
    engine::Ref<engine::GameObject> waitingRoom;
    engine::Ref<engine::GameObject> reconnectPanel;
    engine::Ref<engine::GameObject> reconnectingPanel;
    engine::Ref<engine::GameObject> waitingAnimationPanel;
    engine::Ref<engine::GameObject> roundEndPanel;
    engine::Ref<ui::TextLabel> teacherName;
    engine::Ref<ui::TextLabel> mapName, mapNameWaitingRoom;
    engine::Ref<ui::TextLabel> levelName, levelNameWaitingRoom;
    std::vector<engine::Ref<ui::TextLabel>> missionTexts, waitingRoomMissionTexts;
    engine::Ref<ui::TextLabel> roomId;
    engine::Ref<engine::GameObject> waitingRoomPlayerList;  // its children: the invitation's player marks
    engine::Ref<engine::GameObject> playersList;            // its children: the slots, each with a PlayerInfo
    engine::Ref<engine::GameObject> waitingText;

protected:
    void Awake() override { instance.Set(*this); }
    void OnDestroy() override { instance.Clear(*this); }
};

}  // namespace tw::screens
