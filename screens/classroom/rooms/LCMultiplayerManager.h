// The room HUD of the collaboration game scene: the teacher's pause overlay (game time stands
// still while it is open), the observer overlay of a watching device, the reconnecting panel while
// the connection is down, the team members' online marks, the stage base placed for two or four
// players, the drag block while any of these is up, and the end of the room game with the choice
// of the scene to return to. The overlays and panels are the scene's objects; a missing one counts
// as closed. A scene component; main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "classroom/rooms/RoomScreens.h"
#include "core/SceneMapping.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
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

class LCMultiplayerManager : public engine::Component, public classroom::IRoomHud {
public:
    // One team member's row in a menu, with its online mark.
    struct MemberRow {
        int zebId = 0;
        engine::Ref<engine::Image> onlineStatusImage;
        engine::Ref<ui::TextLabel> usernameText;
    };
    // The pause or the observer menu: the team's name, the own avatar with its mark, and a row a
    // member. `makeRow` adds a row's widgets under the menu.
    struct MemberMenu {
        engine::Ref<ui::TextLabel> teamNumberText;
        engine::Ref<ui::TextLabel> userNameText;
        engine::Ref<engine::Image> userSpacemanImage;
        engine::Ref<engine::Image> userStatusImage;
        std::function<MemberRow(int index)> makeRow;
        std::vector<MemberRow> rows;
    };

    // The loaded scene's HUD, or none.
    static constexpr engine::SceneInstance<LCMultiplayerManager> instance{};
    static LCMultiplayerManager* Instance() { return instance.Get(); }

    // Game time stopped (time scale 0) or running (1), as the room's overlays and reports want it.
    static void SetGameTimeRunning(bool isRunning);
    // The scene the end of the room game returns to, by edition, sign-in and program.
    static core::SceneMapping::Scene EndGameScene();

    // --- The room's events (IRoomHud) -------------------------------------------------------------
    // Forgets the saved room game and returns to the menu scene of the edition.
    void EndGame() override;
    void SelfReconnected() override;
    // The reconnecting panel, unless an overlay is open (then only the own mark goes offline).
    void SelfDisconnected() override;
    // Opening stops game time (time scale 0), closing lets it run (1).
    void OpenPauseOverlay(bool isOpen) override;

    void OpenObserverOverlay(bool isOpen);
    // Every member offline, then the listed ones online (the own mark is only ever set online here).
    void UpdateUsersOnlineStatus(const std::vector<int>& onlineIds);
    bool GetIsPauseOverlayOpen() const;
    bool GetIsObserverOpen() const;
    bool GetIsReconnectingShown() const;
    bool GetIsOwnStatusOnline() const { return isOwnStatusOnline; }
    const std::vector<int>& GetOnlinePlayerIds() const { return onlinePlayerIds; }
    // While the reconnecting panel, the pause overlay or the observer overlay is up.
    bool CheckIsBlockedDraging() const;
    void EndGameButton() { EndGame(); }

    // --- Scene content ------------------------------------------------------------------------
    engine::Ref<engine::GameObject> pauseOverlay;
    engine::Ref<engine::GameObject> observerOverlay;
    engine::Ref<engine::GameObject> reconnectingPanel;
    // The stage base: moved for two players (and the whole base set back) or four players.
    engine::Ref<engine::GameObject> allBaseObjects;
    engine::Ref<engine::GameObject> levelOneBase;
    engine::Ref<engine::GameObject> levelTwoBase;
    engine::Ref<engine::GameObject> levelOneCrystal;
    engine::Ref<engine::GameObject> levelTwoCrystal;
    engine::Vec3 twoPlayerbasePosition{};
    engine::Vec3 fourPlayerbasePosition{};
    // The room result: the team's name (empty for room 0) and one name a player, each in its slot.
    engine::Ref<ui::TextLabel> collaborationTeamNumber;
    std::vector<engine::Ref<ui::TextLabel>> resultPlayerNames;
    MemberMenu pauseMenu;
    MemberMenu observerMenu;
    // A watching member's own picture: not a seat's.
    std::string femaleObserverSprite = "Images/InGame/AstronautFemale";
    std::string maleObserverSprite = "Images/InGame/AstronautMale";

protected:
    void Awake() override { instance.Set(*this); }
    // The stage base by the room's size, then the pause overlay when the teacher paused before
    // the scene loaded.
    void Start() override;
    void OnDestroy() override;

private:
    void PlaceStageBase(int playerCount);
    // The menus' members from the saved start-game details, observers included.
    void FillMemberMenus();
    void FillResultPanel();

    bool isOwnStatusOnline = true;
    std::vector<int> onlinePlayerIds;
};

}  // namespace tw::screens
