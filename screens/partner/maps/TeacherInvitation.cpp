/*
 * Builds the room panels in code and switches them as the room changes. Build leaves every panel
 * hidden and keeps references to their parts; SetInviteDetails fills and shows the invitation,
 * JoinRoom swaps it for the waiting room, and SetUsersInRoom redraws the slots from the user list
 * saved in LCGameSocket. Several panels share one dim overlay, which is switched apart from them,
 * so a change to showing or hiding a panel has to consider the overlay too.
 */
#include "screens/partner/maps/TeacherInvitation.h"

#include <algorithm>
#include <string>

#include "account/AccountStore.h"
#include "classroom/rooms/LCGameSocket.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::screens {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::WeakCallback;

constexpr int kMissionLines = 3;
constexpr int kPlayerSlots = 4;
constexpr const char* kPictures = "Images/Partner/";

std::string Picture(const std::string& name) { return kPictures + name; }
std::string Word(const char* key) { return LanguageManager::Instance()->GetWord(key); }

// An empty reference is passed over here and in Write, so the methods below can run while a part
// of the panels is missing.
void Show(const Ref<GameObject>& object, bool isShown) {
    if (GameObject* live = object.Get()) live->SetActive(isShown);
}
void Write(const Ref<ui::TextLabel>& label, const std::string& text) {
    if (ui::TextLabel* live = label.Get()) live->SetText(text);
}

// A notice with its text and, when given, one button, on a dim layer of its own: it may come over
// the invitation or the waiting room.
GameObject& Notice(const std::string& name, GameObject& root, const char* textKey, const char* buttonKey,
                   std::function<void()> onClick) {
    // The layer is returned and not the board, so showing or hiding a notice takes its dim
    // background along.
    GameObject& layer = ui::TouchBlocker(name, root, ui::theme::Dim);
    GameObject& board = ui::ColourPanel("Board", layer, {720, 320}, {0, 0}, ui::theme::Board);
    // Without a button the text sits in the middle of the board; with one it moves up by 50 to
    // leave room below.
    ui::Label("Text", board, {640, 160}, {0, buttonKey ? 50.0f : 0.0f}, 32).SetText(Word(textKey));
    if (buttonKey) {
        ui::TintedButton("Button", board, {320, 80}, {0, -95}, ui::theme::ButtonFace, std::move(onClick))
            .label.SetText(Word(buttonKey));
    }
    layer.SetActive(false);
    return layer;
}

std::vector<Ref<ui::TextLabel>> MissionLines(GameObject& board, float top) {
    std::vector<Ref<ui::TextLabel>> lines;
    for (int i = 0; i < kMissionLines; ++i) {
        // Lines lie 36 apart from top downward, so a top of -40 gives -40, -76 and -112.
        lines.emplace_back(&ui::Label("Mission" + std::to_string(i + 1), board, {640, 34},
                                      {0, top - static_cast<float>(i) * 36}, 24));
    }
    return lines;
}

void BuildInvitePanel(TeacherInvitation& panels, GameObject& root) {
    GameObject& board = ui::ColourPanel("InvitePanel", root, {820, 580}, {0, 0}, ui::theme::Board);
    ui::PictureBox("Rocket", board, Picture("Rocket"), {70, 92}, {-330, 215});
    panels.teacherName = Ref(&ui::Label("TeacherName", board, {560, 50}, {0, 240}, 36, ui::theme::Ink));
    ui::Label("Invites", board, {700, 40}, {0, 195}, 26).SetText(Word("ROOM_INVITES_YOU"));
    panels.mapName = Ref(&ui::Label("MapName", board, {700, 44}, {0, 140}, 32));
    panels.levelName = Ref(&ui::Label("LevelName", board, {700, 36}, {0, 100}, 26));
    panels.roomId = Ref(&ui::Label("RoomId", board, {300, 30}, {280, -265}, 20, ui::theme::PlaceholderInk));
    GameObject& marks = ui::PlacedRect("PlayerMarks", board, {440, 90}, {0, 30}).Owner();
    for (int i = 0; i < kPlayerSlots; ++i) {
        // Centres 110 apart, from -165 to 165, keep the four marks in the middle. Each starts
        // hidden, and SetInviteDetails shows as many as the room has places.
        ui::PictureBox("Player" + std::to_string(i + 1), marks, Picture("Astronaut_Boy"), {80, 80},
                       {static_cast<float>(i) * 110 - 165, 0})
            .Owner()
            .SetActive(false);
    }
    // Despite its name this holds the invitation's player marks; the waiting room's slots are in
    // playersList.
    panels.waitingRoomPlayerList = Ref(&marks);
    panels.missionTexts = MissionLines(board, -40);
    ui::TintedButton("JoinButton", board, {300, 84}, {0, -210}, ui::theme::ButtonFace,
                     WeakCallback(panels, &TeacherInvitation::JoinRoom))
        .label.SetText(Word("JOIN_NOW"));
    board.SetActive(false);
    panels.invitePanel = Ref(&board);
}

PlayerInfo& BuildSlot(GameObject& parent, int index) {
    GameObject& slot = ui::ColourPanel("Slot" + std::to_string(index + 1), parent, {170, 210},
                                       {static_cast<float>(index) * 185 - 277.5f, 0}, ui::theme::hue::White);
    auto& info = slot.AddComponent<PlayerInfo>();
    info.avatar = Ref(&ui::PictureBox("Avatar", slot, Picture("Astronaut_Boy"), {110, 110}, {0, 30}).Owner());
    info.nameText = Ref(&ui::Label("Name", slot, {160, 36}, {0, -55}, 24));
    GameObject& host = ui::PlacedRect("Host", slot, {160, 30}, {0, -88}).Owner();
    ui::PictureBox("Star", host, Picture("Star_On"), {26, 26}, {-40, 0});
    ui::Label("Text", host, {100, 28}, {15, 0}, 20, ui::theme::Ink).SetText(Word("ROOM_HOST"));
    info.hostMark = Ref(&host);
    slot.SetActive(false);
    return info;
}

void BuildWaitingRoom(TeacherInvitation& panels, GameObject& root) {
    GameObject& board = ui::ColourPanel("WaitingRoom", root, {860, 600}, {0, 0}, ui::theme::Board);
    ui::Label("Title", board, {700, 50}, {0, 250}, 36, ui::theme::Ink).SetText(Word("ROOM_WAITING_ROOM"));
    panels.mapNameWaitingRoom = Ref(&ui::Label("MapName", board, {700, 40}, {0, 200}, 30));
    panels.levelNameWaitingRoom = Ref(&ui::Label("LevelName", board, {700, 34}, {0, 162}, 24));
    GameObject& slots = ui::PlacedRect("PlayersList", board, {760, 220}, {0, 20}).Owner();
    for (int i = 0; i < kPlayerSlots; ++i) BuildSlot(slots, i);
    panels.playersList = Ref(&slots);
    panels.waitingRoomMissionTexts = MissionLines(board, -125);
    ui::TextLabel& waiting = ui::Label("WaitingText", board, {700, 40}, {0, -250}, 28, ui::theme::Ink);
    waiting.SetText(Word("WAITING_FOR_TEAMMATES"));
    panels.waitingText = Ref(&waiting.Owner());
    board.SetActive(false);
    panels.waitingRoom = Ref(&board);
}

}  // namespace

// Serves filled and empty places alike: SetUsersInRoom clears a slot by passing id 0, an empty
// name and two false flags.
void PlayerInfo::SetInfo(int userId, const std::string& name, bool isHost, bool isShowAvatar) {
    id = userId;
    Write(nameText, name);
    Show(hostMark, isHost);
    Show(avatar, isShowAvatar);
}

TeacherInvitation& TeacherInvitation::Build(GameObject& root) {
    GameObject& holder = ui::PlacedRect(RootName, root, {1280, 720}, {0, 0}).Owner();
    // The component is added before any panel is built, since the builders store their references
    // in it and the buttons bind to its methods.
    auto& panels = holder.AddComponent<TeacherInvitation>();
    GameObject& dim = ui::TouchBlocker("Overlay", holder, ui::theme::Dim);
    dim.SetActive(false);
    panels.overlay = Ref(&dim);
    BuildInvitePanel(panels, holder);
    BuildWaitingRoom(panels, holder);
    // This notice offers the way back into a running game and so has a button. ReconnectingPanel
    // below only tells of a reconnection and passes an empty callback, which Notice leaves unused
    // when there is no button key.
    panels.reconnectPanel =
        Ref(&Notice("ReconnectPanel", holder, "ROOM_GAME_STILL_RUNNING", "ROOM_BACK_TO_GAME",
                    WeakCallback(panels, &TeacherInvitation::ReconnectToGame)));
    panels.reconnectingPanel = Ref(&Notice("ReconnectingPanel", holder, "ROOM_RECONNECTING", nullptr, {}));
    panels.waitingAnimationPanel =
        Ref(&Notice("WaitingAnimationPanel", holder, "ROOM_PLAYING_ANIMATION", nullptr, {}));
    panels.roundEndPanel = Ref(&Notice("RoundEndPanel", holder, "ROOM_ROUND_ENDED", "OK",
                                       WeakCallback(panels, &TeacherInvitation::RoundEndButton)));
    return panels;
}

// The names go to the invitation and the waiting room alike, so JoinRoom has nothing to copy. With
// isShowPanel false the texts are still written, while the invitation and the overlay are hidden.
void TeacherInvitation::SetInviteDetails(const InviteDetails& details, bool isShowPanel) {
    Write(teacherName, details.teacherName);
    Write(mapName, details.mapName);
    Write(mapNameWaitingRoom, details.mapName);
    Write(levelName, details.levelName);
    Write(levelNameWaitingRoom, details.levelName);
    std::string room = Word("ROOM_NUMBER");
    // Only the first {1} gives way to the room id, 3 being the length of that mark; a translation
    // without it is shown unchanged.
    if (auto at = room.find("{1}"); at != std::string::npos) room.replace(at, 3, details.roomId);
    Write(roomId, room);
    Show(invitePanel, isShowPanel);
    Show(overlay, isShowPanel);
    if (GameObject* marks = waitingRoomPlayerList.Get()) {
        int count = 1;
        for (GameObject* child : marks->Children()) {
            // count is raised after the comparison: for 2 players the tests are 1 > 2, 2 > 2 and 3
            // > 2, so two marks come on before the break.
            if (count++ > details.numberOfPlayers) break;
            child->SetActive(true);
        }
    }
    std::string logged;
    for (const std::string& mission : details.mission) logged += (logged.empty() ? "" : ", ") + mission;
    engine::Console::Log("mission::" + logged);
    // Missions beyond the scene's lines are not shown.
    for (std::size_t i = 0; i < details.mission.size(); ++i) {
        engine::Console::Log("mission ctr::" + details.mission[i]);
        if (i < missionTexts.size()) Write(missionTexts[i], details.mission[i]);
        if (i < waitingRoomMissionTexts.size()) Write(waitingRoomMissionTexts[i], details.mission[i]);
    }
}

void TeacherInvitation::SetUsersInRoom() {
    classroom::LCGameSocket* socket = classroom::LCGameSocket::Instance();
    GameObject* slots = playersList.Get();
    if (!socket || !slots) return;
    const int total = socket->GetTotalUserInRoom();
    const std::vector<classroom::UserJSON>& users = socket->GetSavedUserJsonList();
    const std::vector<GameObject*> children = slots->Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& slot = *children[i];
        // Every slot is cleared before the users are written, so a player who left does not
        // linger. The first total slots are shown: with 3 places and 2 users the third is visible
        // but has no name or avatar.
        if (auto* info = slot.GetComponent<PlayerInfo>()) info->SetInfo(0, "", false, false);
        slot.SetActive(static_cast<int>(i) < total);
    }
    // Users beyond the scene's slots are not shown.
    for (std::size_t i = 0; i < users.size() && i < children.size(); ++i) {
        const classroom::UserJSON& user = users[i];
        engine::Console::Log("user.id :: " + std::to_string(user.id) + "   username::" + user.name +
                             "    ishost::" + (user.isHost ? "True" : "False"));
        if (auto* info = children[i]->GetComponent<PlayerInfo>())
            info->SetInfo(user.id, user.name, user.isHost, true);
    }
    // Two users for 3 places keep the text and a third removes it. The whole user list is counted,
    // even the part beyond the slots.
    Show(waitingText, total != static_cast<int>(users.size()));
}

void TeacherInvitation::ShowReconnectPanel() {
    Show(overlay, true);
    Show(reconnectPanel, true);
}

void TeacherInvitation::ShowWaitingAnimationPanel() {
    Show(overlay, true);
    Show(waitingAnimationPanel, true);
}

// The overlay is left as it is, since another panel may still stand on it.
void TeacherInvitation::HideWaitingAnimationPanel() { Show(waitingAnimationPanel, false); }

void TeacherInvitation::ShowRoundEndPanel() {
    Show(overlay, true);
    Show(roundEndPanel, true);
}

// The room opens at once, without waiting for the server's answer; its slots fill when
// SetUsersInRoom runs. The overlay shown with the invitation stays on.
void TeacherInvitation::JoinRoom() {
    if (classroom::LCGameSocket* socket = classroom::LCGameSocket::Instance()) socket->EnterRoom();
    Show(invitePanel, false);
    Show(waitingRoom, true);
}

void TeacherInvitation::ReconnectToGame() {
    AccountStore::SetDisconnectedStatus(2);
    classroom::LCGameSocket* socket = classroom::LCGameSocket::Instance();
    GameDataCtx& context = GameDataCtx::Current();
    // No socket or fewer than two saved users makes this a single-player game; the pilot and one
    // teammate make 2 and so a shared one. The flags are set before the load so that they are in
    // place when the scene starts.
    context.isSinglePlayer = !socket || socket->GetSavedUserJsonList().size() < 2;
    context.isDeveloperMode = false;
    context.isShowTutorial = false;
    if (socket) socket->ReconnectToGame();
    // A failed load is only logged; the status, the flags and the call to the socket are not taken
    // back.
    if (!GameManager::LoadGameScene(GameDataCtx::InGameGameMode::Single)) {
        engine::Console::Error("TeacherInvitation.ReconnectToGame : the game scene cannot be loaded.");
    }
}

// The shared overlay is not needed for this notice or its closing, as each Notice brings a dim
// layer of its own.
void TeacherInvitation::OpenReconnectPanel() { Show(reconnectingPanel, true); }

void TeacherInvitation::CloseReconnectPanel() { Show(reconnectingPanel, false); }

void TeacherInvitation::RoundEndButton() {
    Show(roundEndPanel, false);
    Show(overlay, false);
}

}  // namespace tw::screens
