/*
 * Runs the room's overlays during a game and the way out of it. Outside classroom mode, Start
 * fills the member menus and the result panel from the room's details, places the stage for the
 * number of players and opens the pause overlay if the room is already paused. Later calls switch
 * overlays and recolour online marks; whether an overlay is open is read from its object, with no
 * separate flag to keep in step. The panels must be handed over before Start, because filling a
 * missing widget does nothing. Pausing also stops the engine's time, so both EndGame and OnDestroy
 * set it running again.
 */
#include "screens/classroom/rooms/LCMultiplayerManager.h"

#include "account/AccountStore.h"
#include "classroom/rooms/LCGameSocket.h"
#include "core/GameConfig.h"
#include "core/GameDataConstant.h"
#include "core/GameDataCtx.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/classroom/rooms/CollaborationGameSceneUIManager.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

using engine::Console;
using Scene = core::SceneMapping::Scene;

namespace {

// Reads the object's own switch, not its parents'; an unset or destroyed object counts as hidden.
bool IsShown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* live = object.Get();
    return live != nullptr && live->ActiveSelf();
}

void Show(const engine::Ref<engine::GameObject>& object, bool isShown) {
    if (engine::GameObject* live = object.Get()) live->SetActive(isShown);
}

void MarkOnline(const engine::Ref<engine::Image>& mark, bool isOnline) {
    if (engine::Image* live = mark.Get())
        live->colour =
            isOnline ? core::GameDataConstant::onlineGreenColor : core::GameDataConstant::offlineRedColor;
}

// For names that come from the room or the account. They have no string-table key, so only the
// font is taken from the current language.
void SetLabel(const engine::Ref<ui::TextLabel>& label, const std::string& text) {
    if (ui::TextLabel* live = label.Get()) {
        if (ui::LanguageManager* language = ui::LanguageManager::Instance())
            live->SetFontName(language->GetFont());
        live->SetText(text);
    }
}

constexpr float kResultSlotStep = 200;  // across the room result, from one player's name to the next

}  // namespace

// The scale is 0 or 1, so resuming sets normal speed and does not bring back an earlier scale.
// Without an engine the call does nothing.
void LCMultiplayerManager::SetGameTimeRunning(bool isRunning) {
    if (engine::Engine* current = engine::Engine::TryCurrent())
        current->GetTime().SetTimeScale(isRunning ? 1 : 0);
}

// The game mode decides first, then the intranet login, then the program. With an intranet login
// even LearningKit ends in LearningCenterLevel; without one it ends in LearningKit. A program not
// listed goes to VerifyAppData, and a mode not listed to LevelMap.
Scene LCMultiplayerManager::EndGameScene() {
    using Mode = core::GameConfigEnum::GameMode;
    using Program = core::LCEnum::ProgramType;
    switch (core::GameConfig::GameMode()) {
        case Mode::LearningCenter:
            if (account::AccountStore::IsUseIntranetLogin()) return Scene::LearningCenterLevel;
            switch (account::AccountStore::LCSelectedProgramType()) {
                case Program::FullVersion:
                case Program::Explorer:
                case Program::HourOfCode:
                case Program::Tinkerweek:
                case Program::Pebblerun:
                    return Scene::LearningCenterLevel;
                case Program::LearningKit:
                    return Scene::LearningKit;
                default:
                    return Scene::VerifyAppData;
            }
        case Mode::Classroom:
            return Scene::Classroom;
        default:
            return Scene::LevelMap;
    }
}

void LCMultiplayerManager::Start() {
    const classroom::LCGameSocket* rooms = classroom::LCGameSocket::Instance();
    // FillMemberMenus and FillResultPanel use the socket without checking it, so this return has
    // to stay ahead of them.
    if (rooms == nullptr) return;
    if (core::GameConfig::GameMode() != core::GameConfigEnum::GameMode::Classroom) {
        FillMemberMenus();
        FillResultPanel();
        // The count comes from the saved user list, while the menus and the result panel read the
        // room's details.
        PlaceStageBase(static_cast<int>(rooms->GetSavedUserJsonList().size()));
        if (rooms->GetIsGamePaused()) OpenPauseOverlay(true);
    }
}

void LCMultiplayerManager::FillMemberMenus() {
    const classroom::LCGameSocket* rooms = classroom::LCGameSocket::Instance();
    const auto& details = rooms->GetRoomDetailsJson();
    if (!details) return;
    // Counts the players without the observers, in list order, as the avatar pictures go by seat.
    // For a player, an observer and a player the seats are 0, none and 1.
    int seat = 0;
    // The account's name is a fallback; the loop below replaces it with the room's name once the
    // own entry is found.
    for (MemberMenu* menu : {&pauseMenu, &observerMenu}) {
        SetLabel(menu->userNameText, account::AccountStore::UserName());
        SetLabel(menu->teamNumberText, details->GetTeamName());
    }
    for (const classroom::UsersInRoomJson& user : details->playerList) {
        const bool isObserver = user.role.find("observer") != std::string::npos;
        const bool isFemale = user.gender.find('F') != std::string::npos;
        for (MemberMenu* menu : {&pauseMenu, &observerMenu}) {
            // The own entry fills the menu's header and gets no row, so the rows hold the other
            // members only.
            if (user.zebID == account::AccountStore::ZebId()) {
                MarkOnline(menu->userStatusImage, true);
                SetLabel(menu->userNameText, user.name);
                if (engine::Image* avatar = menu->userSpacemanImage.Get()) {
                    if (isObserver) {
                        avatar->sprite = isFemale ? femaleObserverSprite : maleObserverSprite;
                    } else {
                        avatar->sprite = CollaborationGameSceneUIManager::AvatarSprite(seat, isFemale);
                    }
                }
            } else if (menu->makeRow) {
                // The number of rows so far is the new row's index, which sets its place. Rows are
                // never cleared here, so filling twice would list every member twice.
                MemberRow row = menu->makeRow(static_cast<int>(menu->rows.size()));
                row.zebId = user.zebID;
                SetLabel(row.usernameText, user.name);
                MarkOnline(row.onlineStatusImage, user.online.find("true") != std::string::npos);
                menu->rows.push_back(row);
            }
        }
        // Advances after both menus are done, so that both show the same seat's avatar.
        if (!isObserver) ++seat;
    }
}

void LCMultiplayerManager::FillResultPanel() {
    const auto& details = classroom::LCGameSocket::Instance()->GetRoomDetailsJson();
    if (!details) return;
    // Room number 0 leaves the team's name blank.
    SetLabel(collaborationTeamNumber, details->roomNum != 0 ? details->GetTeamName() : std::string());
    std::size_t slot = 0;
    for (const classroom::UsersInRoomJson& user : details->playerList) {
        if (user.role.find("observer") != std::string::npos) continue;
        if (slot >= resultPlayerNames.size()) break;  // more players than the panel's slots
        SetLabel(resultPlayerNames[slot], user.name);
        if (ui::TextLabel* name = resultPlayerNames[slot].Get()) {
            // The builder hides the name's holder; it is shown only for a slot that has a player.
            if (engine::GameObject* holder = name->Owner().Parent()) holder->SetActive(true);
        }
        ++slot;
    }
    // The shown slots are centred under the team's name.
    for (std::size_t i = 0; i < slot; ++i) {
        ui::TextLabel* name = resultPlayerNames[i].Get();
        engine::GameObject* holder = name != nullptr ? name->Owner().Parent() : nullptr;
        auto* rect = holder != nullptr ? holder->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) continue;
        // Offsets run evenly around zero: two players give -0.5 and 0.5, so x = -100 and 100;
        // three give -200, 0 and 200. With no players the loop does not run, so slot - 1 is never
        // taken from zero.
        const float offset = static_cast<float>(i) - static_cast<float>(slot - 1) / 2;
        rect->SetAnchoredPosition({kResultSlotStep * offset, rect->AnchoredPosition().y});
    }
}

void LCMultiplayerManager::UpdateUsersOnlineStatus(const std::vector<int>& onlineIds) {
    onlinePlayerIds = onlineIds;
    for (MemberMenu* menu : {&pauseMenu, &observerMenu}) {
        // The list is the complete set of who is online, so every row turns offline first and the
        // listed ones are turned back. An empty list leaves all rows offline.
        for (const MemberRow& row : menu->rows) MarkOnline(row.onlineStatusImage, false);
        for (const int id : onlineIds) {
            if (id == account::AccountStore::ZebId()) {
                // The own mark only ever turns green here. A list without the own id leaves it as
                // it was; SelfDisconnected is what turns it red.
                isOwnStatusOnline = true;
                MarkOnline(menu->userStatusImage, true);
                continue;
            }
            for (const MemberRow& row : menu->rows) {
                if (row.zebId == id) MarkOnline(row.onlineStatusImage, true);
            }
        }
    }
}

void LCMultiplayerManager::OnDestroy() {
    instance.Clear(*this);
    // Game time is the engine's: a scene left while paused must not leave the next one frozen.
    if (GetIsPauseOverlayOpen()) SetGameTimeRunning(true);
}

void LCMultiplayerManager::PlaceStageBase(int playerCount) {
    // Only four and two players move anything; any other count keeps the layout the scene came
    // with.
    if (playerCount == 4) {
        for (const auto* base : {&levelOneBase, &levelTwoBase}) {
            if (engine::GameObject* live = base->Get())
                live->GetTransform().SetLocalPosition(fourPlayerbasePosition);
        }
        Show(levelOneCrystal, false);
        Show(levelTwoCrystal, false);
    } else if (playerCount == 2) {
        if (engine::GameObject* all = allBaseObjects.Get()) {
            // Only z changes, so the position is read first to keep x and y.
            engine::Vec3 position = all->GetTransform().LocalPosition();
            position.z = -1;
            all->GetTransform().SetLocalPosition(position);
        }
        for (const auto* base : {&levelOneBase, &levelTwoBase}) {
            if (engine::GameObject* live = base->Get())
                live->GetTransform().SetLocalPosition(twoPlayerbasePosition);
        }
    }
}

void LCMultiplayerManager::OpenPauseOverlay(bool isOpen) {
    // Time and overlay change together, because OnDestroy looks at the overlay to decide whether
    // time must be restarted.
    SetGameTimeRunning(!isOpen);
    Show(pauseOverlay, isOpen);
}

// Unlike the pause, this leaves game time running.
void LCMultiplayerManager::OpenObserverOverlay(bool isOpen) { Show(observerOverlay, isOpen); }

bool LCMultiplayerManager::GetIsPauseOverlayOpen() const { return IsShown(pauseOverlay); }
bool LCMultiplayerManager::GetIsObserverOpen() const { return IsShown(observerOverlay); }
bool LCMultiplayerManager::GetIsReconnectingShown() const { return IsShown(reconnectingPanel); }

bool LCMultiplayerManager::CheckIsBlockedDraging() const {
    return GetIsReconnectingShown() || GetIsPauseOverlayOpen() || GetIsObserverOpen();
}

void LCMultiplayerManager::SelfDisconnected() {
    // With the pause or observer overlay open, the loss shows as a red own mark in the menus and
    // the reconnecting panel stays closed.
    if (!GetIsPauseOverlayOpen() && !GetIsObserverOpen()) {
        Show(reconnectingPanel, true);
    } else {
        isOwnStatusOnline = false;
        for (MemberMenu* menu : {&pauseMenu, &observerMenu}) MarkOnline(menu->userStatusImage, false);
    }
}

// Leaves the own mark alone; it turns green with the next online list that holds the own id.
void LCMultiplayerManager::SelfReconnected() { Show(reconnectingPanel, false); }

void LCMultiplayerManager::EndGame() {
    if (classroom::LCGameSocket* rooms = classroom::LCGameSocket::Instance()) rooms->ResetSavedGameJson();
    core::GameDataCtx::Current().isSinglePlayer = true;
    // The game may end while paused, and the time scale belongs to the engine, so it is reset
    // before the next scene loads.
    SetGameTimeRunning(true);
    const Scene scene = EndGameScene();
    Console::Log("LCMultiplayerManager.EndGame : back to " + core::SceneMapping::GetSceneName(scene));
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->LoadScene(scene);
}

}  // namespace tw::screens
