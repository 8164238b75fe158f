/*
 * Builds the room scene's panels on one canvas and gives references to them to the view, the HUD,
 * the report and the stage result, which show, hide and fill them later. Helpers in the anonymous
 * namespace each draw one repeated piece, such as an overlay, a player's bar or a report row; the
 * builder at the end places the pieces and wires their buttons. Labels with a string-table key
 * also go into the view's list, which is how a later language change reaches them. The scene's
 * game, view, HUD and report are dereferenced unchecked, so all four must exist before the build.
 */
#include "screens/classroom/rooms/CollaborationRoomPanels.h"

#include <memory>
#include <string>

#include "classroom/rooms/CollaborationCodingGameManager.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/classroom/rooms/CollaborationESportsResultPanel.h"
#include "screens/classroom/rooms/CollaborationGameSceneScreen.h"
#include "screens/classroom/rooms/CollaborationGameSceneUIManager.h"
#include "screens/classroom/rooms/LCMultiplayerManager.h"
#include "session/LCStageResult.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using engine::GameObject;
using engine::Ref;
using engine::WeakCallback;

namespace {

constexpr int kSortingOrder = 140;  // over the editor
constexpr engine::Vec2 kDesign{1920, 1080};
// The strip over the stage sits between the palette and the program panel, across the middle of
// the clear part of the screen the stage is framed in.
constexpr float kStageMiddle = -48, kBarStep = 192, kStripTop = 490;

// The label shows the key's text now and again on every language change.
void Keyed(CollaborationGameSceneUIManager& view, ui::TextLabel& label, const char* key) {
    // Without a language manager the label gets no text yet, but it is still registered below, so
    // a later pass over the view's labels can fill it.
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (language != nullptr) label.SetText(language->GetWord(key));
    view.labels.emplace_back(Ref(&label), key);
}

// A dim layer with a board and its title; closed until shown.
GameObject& Overlay(CollaborationGameSceneUIManager& view, const std::string& name, GameObject& root,
                    const char* key, engine::Vec2 board = {760, 300}) {
    GameObject& layer = ui::TouchBlocker(name, root, ui::theme::Dim);
    // Callers fetch this panel again with FindChild("Board") and dereference the result at once,
    // so the name here and in those calls must stay the same. The title's height follows the
    // board: 300 high puts it at 300 / 2 - 90 = 60, and 600 high at 210.
    GameObject& panel = ui::ColourPanel("Board", layer, board, {0, 0}, ui::theme::Board);
    Keyed(view, ui::Label("Text", panel, {board.x - 80, 120}, {0, board.y / 2 - 90}, 40), key);
    layer.SetActive(false);
    return layer;
}

// A player's bar: avatar with its offline dot, name, and the ready case on the seat's frame. The
// pictures are the seat's, set when the room's players are known; hidden until then.
CollaborationGameSceneUIManager::TeammateBar PlayerBar(CollaborationGameSceneUIManager& view,
                                                       const std::string& name, GameObject& root,
                                                       engine::Vec2 position) {
    // A row is 186 wide and the bars stand kBarStep = 192 apart, which leaves 6 between
    // neighbours. Widening the row means widening the step too.
    GameObject& row = ui::ColourPanel(name, root, {186, 76}, position, ui::theme::Board);
    CollaborationGameSceneUIManager::TeammateBar bar;
    bar.row = Ref(&row);
    bar.avatar = Ref(&ui::PictureBox("Avatar", row, {}, {62, 62}, {-57, 0}));
    bar.name = Ref(&ui::Label("Name", row, {112, 34}, {32, 16}, 24));
    engine::Image& frame =
        ui::PictureBox("ReadyCase", row, {}, {108, 34}, {32, -17}, ui::PictureFit::Stretch);
    // The text is a child of the frame, so switching the ready case on or off takes the text
    // along.
    Keyed(view, ui::Label("Text", frame.Owner(), {104, 32}, {0, 2}, 20, ui::theme::LightInk), "READY");
    frame.Owner().SetActive(false);
    // Both references lead to the same object: readyCase switches it on and off, readyFrame
    // changes its picture to the seat's.
    bar.readyCase = Ref(&frame.Owner());
    bar.readyFrame = Ref(&frame);
    bar.disconnectedImage =
        Ref(&ui::PictureBox("Offline", row, "Images/Classroom/RedDot", {20, 20}, {-34, -24}).Owner());
    bar.disconnectedImage.Get()->SetActive(false);
    row.SetActive(false);
    return bar;
}

// A row of the team report: the rank on its plate, the team's name, its missions and its time.
CollaborationESportsResultPanel::TeamRowUI TeamRow(const std::string& name, GameObject& board, float y) {
    // The row starts hidden, so a place in the report that no team fills stays blank. It is 72
    // high, and the report sets its top rows 80 apart.
    GameObject& base = ui::ColourPanel(name, board, {800, 72}, {0, y}, ui::theme::hue::White);
    CollaborationESportsResultPanel::TeamRowUI row;
    row.baseObject = Ref(&base);
    engine::Image& plate = ui::PictureBox("RankPlate", base, {}, {64, 64}, {-360, 0});
    row.rankingBaseImage = Ref(&plate);
    row.rankingText = Ref(&ui::Label("Rank", plate.Owner(), {60, 56}, {0, 2}, 34));
    row.teamText = Ref(
        &ui::Label("Team", base, {380, 60}, {-110, 0}, 32, ui::theme::Ink, engine::TextAnchor::MiddleLeft));
    row.completedMissionNoText = Ref(&ui::Label("Missions", base, {120, 60}, {190, 0}, 32));
    row.usedTimeText = Ref(&ui::Label("Time", base, {150, 60}, {320, 0}, 32));
    base.SetActive(false);
    return row;
}

// Larger than the default board because the pause and observer menus list the members under the
// title. At 600 high the title sits at 210, above the own row at 110 and the member list centred
// at -120.
constexpr engine::Vec2 kMenuBoard{900, 600};

// An online mark: a round dot the HUD colours green or red.
engine::Image& OnlineMark(const std::string& name, GameObject& parent, engine::Vec2 position) {
    return ui::PictureBox(name, parent, "Images/Home/Round_White", {26, 26}, position);
}

// The team under a menu's title: the own avatar, name and mark and the team's name, then a row a
// member, made when the room's members are known.
LCMultiplayerManager::MemberMenu MemberMenuOn(GameObject& board) {
    // Only the widgets known in advance are made here. The rows vector stays empty until the HUD
    // calls makeRow for each other member of the room.
    LCMultiplayerManager::MemberMenu menu;
    GameObject& own = ui::ColourPanel("Self", board, {800, 110}, {0, 110}, ui::theme::hue::White);
    menu.userSpacemanImage = Ref(&ui::PictureBox("Avatar", own, {}, {92, 92}, {-340, 0}));
    menu.userStatusImage = Ref(&OnlineMark("Online", own, {-300, -36}));
    menu.userNameText = Ref(
        &ui::Label("Name", own, {300, 60}, {-120, 0}, 34, ui::theme::Ink, engine::TextAnchor::MiddleLeft));
    menu.teamNumberText = Ref(&ui::Label("Team", own, {300, 60}, {220, 0}, 34, ui::theme::LinkInk));
    GameObject& list = ui::PlacedRect("Members", board, {800, 300}, {0, -120}).Owner();
    // The function outlives this call, so it keeps a Ref to the list and looks it up each time. If
    // the list is gone it returns a row without widgets, which the HUD's helpers skip.
    menu.makeRow = [handle = Ref(&list)](int index) {
        LCMultiplayerManager::MemberRow row;
        GameObject* parent = handle.Get();
        if (parent == nullptr) return row;
        // Two columns of rows; the room holds at most four players and a few observers.
        const engine::Vec2 at{index % 2 == 0 ? -200.0f : 200.0f,
                              110.0f - 64.0f * static_cast<float>(index / 2)};
        // The index counts from zero, and its integer half picks the line: index 2 lands at (-200,
        // 46) and index 3 at (200, 46), since 110 - 64 * 1 = 46. Columns 400 apart with rows 380
        // wide leave 20 between them.
        GameObject& line = ui::ColourPanel("Member" + std::to_string(index + 1), *parent, {380, 56}, at,
                                           ui::theme::hue::White);
        row.onlineStatusImage = Ref(&OnlineMark("Online", line, {-160, 0}));
        row.usernameText = Ref(
            &ui::Label("Name", line, {300, 50}, {20, 0}, 30, ui::theme::Ink, engine::TextAnchor::MiddleLeft));
        // The row's zebId is left for the caller to set; the HUD needs it to find the row again
        // when the online list changes.
        return row;
    };
    return menu;
}

// Two of the state names are the view's own constants, so a renamed state changes here and in the
// view together.
std::shared_ptr<const engine::AnimatorController> TopButtonsAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", 0);
    controller->AddState(CollaborationGameSceneUIManager::TopButtonShowCompassAnimStateName, 0.5f);
    controller->AddState(CollaborationGameSceneUIManager::TopButtonNotShowCompassAnimStateName, 0.5f);
    return controller;
}

}  // namespace

// Meant to run once per scene: labels, teammate bars, result names and report rows are appended to
// their lists without clearing them, so a second run would leave the first set in front of the new
// one.
void BuildCollaborationRoomPanels(CollaborationGameSceneScreen& screen) {
    classroom::CollaborationCodingGameManager& game = *screen.game.game.Get();
    CollaborationGameSceneUIManager& view = *screen.view.Get();
    LCMultiplayerManager& hud = *screen.hud.Get();
    CollaborationESportsResultPanel& report = *screen.report.Get();
    GameObject& root = ui::FittedCanvas("RoomCanvas", kSortingOrder, kDesign).Owner();

    // Ready is the editor's run button of a room game.
    if (engine::Button* ready = screen.game.editor.parts.runButtonCollaboration.Get()) {
        ready->onClick.AddListener(
            WeakCallback(game, &classroom::CollaborationCodingGameManager::OnReadyBtnClick));
        // The button is the editor's and may be missing; then neither the listener nor this
        // reference is set, and the view skips the button.
        view.runButton = Ref(&ready->Owner());
        Keyed(view, ui::Label("ReadyText", ready->Owner(), {280, 100}, {0, 0}, 44, ui::theme::LightInk),
              "READY");
    }

    // The top strip: the profile, then the players' bars, the own one first. It fades in at the
    // start.
    GameObject& top = ui::PlacedRect("TopButtons", root, kDesign, {0, 0}).Owner();
    // The animator sits on the parent of the profile and the players' bars, so they fade as one.
    // The e-sports panel hangs on the root and takes no part in it.
    top.AddComponent<engine::Animator>(TopButtonsAnimation());
    view.topButtonsAnimator = Ref(top.GetComponent<engine::Animator>());
    GameObject& profile = ui::ColourPanel("UserProfile", top, {300, 76}, {-282, kStripTop}, ui::theme::Board);
    view.userGenderImage =
        Ref(&ui::PictureBox("UserGenderImage", profile, view.maleAstronautSprite, {62, 62}, {-108, 0}));
    view.missionNumberText = Ref(&ui::Label("MissionNumberText", profile, {200, 60}, {30, 0}, 30));
    // The four bars are centred on kStageMiddle: the own one at -48 - 1.5 * 192 = -336, the
    // teammates at -144, 48 and 240, all at height 490 - 90 = 400.
    view.selfBar = PlayerBar(view, "SelfBar", top, {kStageMiddle - 1.5f * kBarStep, kStripTop - 90});
    // Must follow the line above, because it copies the reference that PlayerBar has just filled
    // in.
    view.selfUserPanelReadyObject = view.selfBar.readyCase;
    // Three teammates and the own bar make up the four seats that have pictures. The order of this
    // list matters, as the view hands the bars out in the room's order.
    for (int i = 0; i < 3; ++i) {
        view.teammateBars.push_back(
            PlayerBar(view, "Teammate" + std::to_string(i + 1), top,
                      {kStageMiddle + (static_cast<float>(i) - 0.5f) * kBarStep, kStripTop - 90}));
    }

    GameObject& waiting = Overlay(view, "WaitingOverlay", root, "WAITING_FOR_TEAMMATES");
    // Cancel goes to the game, not to the view: the overlay is not closed here, and the game's
    // handler decides what follows.
    Keyed(view,
          ui::TintedButton(
              "CancelButton", *waiting.FindChild("Board"), {300, 90}, {0, -80}, ui::theme::ButtonFace,
              WeakCallback(game, &classroom::CollaborationCodingGameManager::OnCancelReadyBtnClick))
              .label,
          "CANCEL");
    view.waitingOverlayPanel = Ref(&waiting);

    GameObject& readyGo = ui::ColourPanel("ReadyGoCanvas", root, {620, 220}, {0, 120}, ui::theme::ButtonFace);
    Keyed(view, ui::Label("Text", readyGo, {580, 180}, {0, 0}, 96), "READY");
    readyGo.SetActive(false);
    // The panel has no button; the view opens it for a number of seconds and a routine closes it.
    view.readyGoCanvas = Ref(&readyGo);

    ui::ButtonParts tryAgain =
        ui::TintedButton("TryAgainButton", root, {340, 100}, {0, -420}, ui::theme::ButtonFace,
                         WeakCallback(game, &classroom::CollaborationCodingGameManager::OnTryAgainBtnClick));
    Keyed(view, tryAgain.label, "TRY_AGAIN");
    tryAgain.object.SetActive(false);
    view.tryAgainButton = Ref(&tryAgain.object);

    // Pause and observer each get a menu of their own, with separate widgets and a separate
    // makeRow. The HUD therefore fills and marks both, whichever one is open.
    GameObject& pause = Overlay(view, "PauseOverlay", root, "PAUSED", kMenuBoard);
    hud.pauseMenu = MemberMenuOn(*pause.FindChild("Board"));
    hud.pauseOverlay = Ref(&pause);
    GameObject& observer = Overlay(view, "ObserverOverlay", root, "WAIT_FOR_NEXT_TURN", kMenuBoard);
    hud.observerMenu = MemberMenuOn(*observer.FindChild("Board"));
    hud.observerOverlay = Ref(&observer);
    // This overlay has a title and no button, so the player cannot dismiss it; the HUD closes it
    // on reconnecting.
    hud.reconnectingPanel = Ref(&Overlay(view, "ReconnectingPanel", root, "ROOM_RECONNECTING"));

    // Shares the strip's height with the profile: the profile ends at -282 + 150 = -132 and this
    // panel begins at 130 - 200 = -70, so 62 stays clear between them.
    GameObject& eSports =
        ui::ColourPanel("ESportsPanel", root, {400, 76}, {130, kStripTop}, ui::theme::Board);
    view.eSportsTeamNameText = Ref(&ui::Label("TeamName", eSports, {280, 60}, {-50, 0}, 30));
    engine::Image& medal = ui::PictureBox("Rank", eSports, {}, {96, 96}, {150, -6});
    view.eSportsRankingText = Ref(&ui::Label("Text", medal.Owner(), {60, 60}, {0, 5}, 34));
    // The medal stays hidden until there is a rank to show. The rank's text is its child and is
    // hidden with it.
    medal.Owner().SetActive(false);
    view.eSportsCurrentRankingImage = Ref(&medal);
    eSports.SetActive(false);
    view.eSportsInGamePanel = Ref(&eSports);

    // The room's result after a win: the stage result shows it.
    GameObject& result = Overlay(view, "RoomResult", root, "MISSION_SUCCESS", {900, 480});
    GameObject& resultBoard = *result.FindChild("Board");
    hud.collaborationTeamNumber =
        Ref(&ui::Label("TeamName", resultBoard, {700, 50}, {0, 90}, 34, ui::theme::LinkInk));
    // The slots start at x = -300, -100, 100 and 300, hidden. The HUD shows one for each player
    // and centres the shown ones again.
    for (int slot = 0; slot < 4; ++slot) {
        GameObject& holder =
            ui::ColourPanel("Player" + std::to_string(slot + 1), resultBoard, {190, 56},
                            {-300.0f + 200.0f * static_cast<float>(slot), 10}, ui::theme::hue::White);
        // The HUD reaches the holder as the parent of this label, so the label must stay a direct
        // child of it.
        hud.resultPlayerNames.push_back(Ref(&ui::Label("Name", holder, {180, 50}, {0, 0}, 28)));
        holder.SetActive(false);
    }
    Keyed(view,
          ui::TintedButton("HomeButton", resultBoard, {300, 90}, {0, -150}, ui::theme::ButtonFace,
                           WeakCallback(hud, &LCMultiplayerManager::EndGameButton))
              .label,
          "OK");
    // The stage result is optional; without one the overlay is still built and the HUD can still
    // fill its names.
    if (session::LCStageResult* stageResult = screen.game.result.Get())
        stageResult->resultPanelParent = Ref(&result);

    GameObject& teams = Overlay(view, "ESportsReport", root, "RESULT", {900, 640});
    GameObject& board = *teams.FindChild("Board");
    // Three rows land at 150, 70 and -10 and clear the own team's row at -110. A fourth would land
    // at -90 and overlap it.
    for (int row = 0; row < report.topTeamRows; ++row)
        report.topTeamRowUIs.push_back(
            TeamRow("Team" + std::to_string(row + 1), board, 150.0f - 80.0f * row));
    report.selfTeamRowUI = TeamRow("OwnTeam", board, -110);
    Keyed(view,
          ui::TintedButton("HomeButton", board, {300, 90}, {0, -240}, ui::theme::ButtonFace,
                           WeakCallback(report, &CollaborationESportsResultPanel::OnHomeBtnClicked))
              .label,
          "QUIT");
    report.panel = Ref(&teams);
}

}  // namespace tw::screens
