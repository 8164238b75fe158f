// The shared-device game's result after a win: the play mode and difficulty, mission success, the
// time used (2' 05") and one head per player of the game. A scene component on the panel; main
// thread only.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
}
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class ClassroomCollaborationResultPanelBehaviour : public engine::Component {
public:
    void Init(int playMode, int difficulty, float timeUsedSeconds);

    engine::Ref<ui::TextLabel> resultTitleText, playModeTitleText, missionSuccessTitleText, timeUsedTitleText,
        usedTimeText;
    std::vector<engine::Ref<engine::GameObject>> playerHeadObjArr;
};

}  // namespace tw::screens
