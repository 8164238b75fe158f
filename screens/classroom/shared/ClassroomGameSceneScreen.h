// The shared-device classroom game's scene ("ARGameMode_ClassroomCollab") built in code: the
// game's stage, editors, result bookkeeping and game manager for the chosen number of players,
// with the scene flow and its view, the mission description, the tag bar, each player's pending
// list and hold-to-join picture, the try-again button and the result panel wired to them. The
// objects belong to the current scene; the handles read none once they are gone. Main thread only.
#pragma once

#include <vector>

#include "classroom/game/ClassroomGameScene.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class SceneManager;
}

namespace tw::screens {

class ClassroomCollaborationAllTagManager;
class ClassroomCollaborationResultPanelBehaviour;
class ClassroomGameSceneManager;
class ClassroomGameSceneUIManager;
class CRCollabMissionDescriptionPanelManager;
class CRCollabPendingCommandListController;

struct ClassroomGameSceneScreen {
    // Makes the scene for `players` (2 or 4; the chosen play mode when 0).
    static ClassroomGameSceneScreen Build(int players = 0);
    static void Register(engine::SceneManager& scenes);

    classroom::ClassroomGameScene game;
    engine::Ref<ClassroomGameSceneManager> manager;
    engine::Ref<ClassroomGameSceneUIManager> view;
    engine::Ref<ClassroomCollaborationAllTagManager> tags;
    engine::Ref<CRCollabMissionDescriptionPanelManager> description;
    engine::Ref<ClassroomCollaborationResultPanelBehaviour> result;
    std::vector<engine::Ref<CRCollabPendingCommandListController>> pendingLists;
};

}  // namespace tw::screens
