#include "screens/classroom/rooms/CollaborationRoomPanels.h"

#include <string>

#include "classroom/rooms/CollaborationCodingGameManager.h"
#include "core/GameDataConstant.h"
#include "editor/LCCommandManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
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

std::string Word(const char* key) {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    return language != nullptr ? language->GetWord(key) : std::string();
}

// A dim layer with a board and its text; closed until shown.
GameObject& Overlay(const std::string& name, GameObject& root, const std::string& text,
                    engine::Vec2 board = {760, 300}) {
    GameObject& layer = ui::TouchBlocker(name, root, ui::theme::Dim);
    GameObject& panel = ui::ColourPanel("Board", layer, board, {0, 0}, ui::theme::Board);
    ui::Label("Text", panel, {board.x - 80, 120}, {0, board.y / 2 - 90}, 40).SetText(text);
    layer.SetActive(false);
    return layer;
}

}  // namespace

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
        view.runButton = Ref(&ready->Owner());
        ui::Label("ReadyText", ready->Owner(), {280, 100}, {0, 0}, 44, ui::theme::LightInk)
            .SetText(Word("READY"));
    }

    // The teammates' bars across the top of the stage: name, ready case, offline mark.
    for (int i = 0; i < 3; ++i) {
        GameObject& row = ui::ColourPanel("Teammate" + std::to_string(i + 1), root, {270, 70},
                                          {-290.0f + 290.0f * static_cast<float>(i), 360}, ui::theme::Board);
        CollaborationGameSceneUIManager::TeammateBar bar;
        bar.row = Ref(&row);
        bar.name = Ref(&ui::Label("Name", row, {160, 60}, {-45, 0}, 28));
        GameObject& readyCase =
            ui::ColourPanel("ReadyCase", row, {90, 50}, {80, 0}, core::GameDataConstant::onlineGreenColor);
        ui::Label("Text", readyCase, {86, 46}, {0, 0}, 22, ui::theme::LightInk).SetText(Word("READY"));
        bar.readyCase = Ref(&readyCase);
        bar.disconnectedImage = Ref(
            &ui::ColourPanel("Offline", row, {20, 20}, {-120, 0}, core::GameDataConstant::offlineRedColor));
        row.SetActive(false);
        view.teammateBars.push_back(bar);
    }

    GameObject& waiting = Overlay("WaitingOverlay", root, Word("WAITING_FOR_TEAMMATES"));
    ui::TintedButton("CancelButton", *waiting.FindChild("Board"), {300, 90}, {0, -80}, ui::theme::ButtonFace,
                     WeakCallback(game, &classroom::CollaborationCodingGameManager::OnCancelReadyBtnClick))
        .label.SetText(Word("CANCEL"));
    view.waitingOverlayPanel = Ref(&waiting);

    GameObject& readyGo = ui::ColourPanel("ReadyGoCanvas", root, {620, 220}, {0, 120}, ui::theme::ButtonFace);
    ui::Label("Text", readyGo, {580, 180}, {0, 0}, 96).SetText(Word("READY") + "!");
    readyGo.SetActive(false);
    view.readyGoCanvas = Ref(&readyGo);

    ui::ButtonParts tryAgain =
        ui::TintedButton("TryAgainButton", root, {340, 100}, {0, -420}, ui::theme::ButtonFace,
                         WeakCallback(game, &classroom::CollaborationCodingGameManager::OnTryAgainBtnClick));
    tryAgain.label.SetText(Word("TRY_AGAIN"));
    tryAgain.object.SetActive(false);
    view.tryAgainButton = Ref(&tryAgain.object);

    hud.pauseOverlay = Ref(&Overlay("PauseOverlay", root, Word("PAUSED")));
    hud.observerOverlay = Ref(&Overlay("ObserverOverlay", root, Word("WAIT_FOR_NEXT_TURN")));
    hud.reconnectingPanel = Ref(&Overlay("ReconnectingPanel", root, Word("ROOM_RECONNECTING")));

    GameObject& eSports = ui::ColourPanel("ESportsPanel", root, {360, 130}, {0, 460}, ui::theme::Board);
    view.eSportsTeamNameText = Ref(&ui::Label("TeamName", eSports, {220, 60}, {-60, 0}, 30));
    GameObject& medal = ui::ColourPanel("Rank", eSports, {100, 100}, {115, 0}, ui::theme::ButtonFace);
    view.eSportsRankingText = Ref(&ui::Label("Text", medal, {90, 90}, {0, 0}, 48));
    medal.SetActive(false);
    view.eSportsCurrentRankingImage = Ref(&medal);
    eSports.SetActive(false);
    view.eSportsInGamePanel = Ref(&eSports);

    // The room's result after a win: the stage result shows it.
    GameObject& result = Overlay("RoomResult", root, Word("MISSION_SUCCESS"));
    ui::TintedButton("HomeButton", *result.FindChild("Board"), {300, 90}, {0, -80}, ui::theme::ButtonFace,
                     WeakCallback(hud, &LCMultiplayerManager::EndGameButton))
        .label.SetText(Word("OK"));
    if (session::LCStageResult* stageResult = screen.game.result.Get())
        stageResult->resultPanelParent = Ref(&result);

    GameObject& teams = Overlay("ESportsReport", root, Word("RESULT"), {900, 640});
    GameObject& board = *teams.FindChild("Board");
    for (int row = 0; row < report.topTeamRows; ++row) {
        report.topTeamTexts.push_back(Ref(
            &ui::Label("Team" + std::to_string(row + 1), board, {800, 60}, {0, 140.0f - 70.0f * row}, 34)));
    }
    report.selfTeamText = Ref(&ui::Label("OwnTeam", board, {800, 60}, {0, -110}, 34, ui::theme::LinkInk));
    ui::TintedButton("HomeButton", board, {300, 90}, {0, -240}, ui::theme::ButtonFace,
                     WeakCallback(report, &CollaborationESportsResultPanel::OnHomeBtnClicked))
        .label.SetText(Word("QUIT"));
    report.panel = Ref(&teams);
}

}  // namespace tw::screens
