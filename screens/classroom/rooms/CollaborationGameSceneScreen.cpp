/*
 * Builds the collaboration scene in code and wires its parts by reference. The room game comes
 * first, because the flow component borrows its game manager, result and camera; the flow, view,
 * HUD and report are then created and linked, and the panels are added last. The links must be in
 * place before the flow's first frame, when StartGame reads them.
 */
#include "screens/classroom/rooms/CollaborationGameSceneScreen.h"

#include "classroom/rooms/CollaborationCodingGameManager.h"
#include "classroom/rooms/LCGameSocket.h"
#include "core/SceneMapping.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/classroom/rooms/CollaborationESportsResultPanel.h"
#include "screens/classroom/rooms/CollaborationGameSceneManager.h"
#include "screens/classroom/rooms/CollaborationGameSceneUIManager.h"
#include "screens/classroom/rooms/CollaborationRoomPanels.h"
#include "screens/classroom/rooms/LCMultiplayerManager.h"
#include "session/SessionHooks.h"
#include "world/stage/LCStageScene.h"

namespace tw::screens {

using engine::GameObject;
using engine::Ref;

CollaborationGameSceneScreen CollaborationGameSceneScreen::Build() {
    CollaborationGameSceneScreen screen;
    screen.game = classroom::CollaborationGameScene::Build();
    GameObject& flow = GameObject::Create("SceneManager");
    auto& manager = flow.AddComponent<CollaborationGameSceneManager>();
    // View, HUD and report are children of the flow object, so they share its lifetime.
    auto& view = GameObject::Create("SceneUIManager", &flow).AddComponent<CollaborationGameSceneUIManager>();
    auto& hud = GameObject::Create("MultiplayerManager", &flow).AddComponent<LCMultiplayerManager>();
    auto& report =
        GameObject::Create("ESportsResultPanel", &flow).AddComponent<CollaborationESportsResultPanel>();
    manager.uiManager = Ref(&view);
    manager.multiplayerManager = Ref(&hud);
    manager.eSportsResultPanel = Ref(&report);
    manager.codingGameManager = screen.game.game;
    manager.stageResult = screen.game.result;
    manager.perspectiveCamera = screen.game.stage.camera;
    // The stage frames the camera on the room's map; the seat presets are for a hand-placed stage.
    manager.isUsingCameraPresets = false;
    report.multiplayerManager = Ref(&hud);
    // A room that is shown its result again (a re-join after the win) is told of the success again.
    session::SessionHooks::Get().completeSimulationSuccess = [] {
        if (classroom::LCGameSocket* rooms = classroom::LCGameSocket::Instance())
            rooms->CompleteSimulationSuccess();
    };
    screen.manager = Ref(&manager);
    screen.view = Ref(&view);
    screen.hud = Ref(&hud);
    screen.report = Ref(&report);
    // Takes the finished handle struct, so it has to come after the handles are filled in.
    BuildCollaborationRoomPanels(screen);
    return screen;
}

// The handles returned by Build are dropped here; the objects live on in the scene.
void CollaborationGameSceneScreen::Register(engine::SceneManager& scenes) {
    scenes.Register(core::SceneMapping::GetSceneName(core::SceneMapping::Scene::ARGameMode_Collaboration),
                    [](engine::Engine&) { Build(); });
}

}  // namespace tw::screens
