/*
 * Fills the result panel in one call: first the time and the player heads, which need no
 * translation, then the titles through the language manager. Labels and heads that are not set are
 * skipped.
 */
#include "screens/classroom/shared/ClassroomCollaborationResultPanelBehaviour.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "screens/classroom/shared/ClassroomCollabRules.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

void ClassroomCollaborationResultPanelBehaviour::Init(int playMode, int difficulty, float timeUsedSeconds) {
    if (ui::TextLabel* time = usedTimeText.Get()) time->SetText(collab::FormatTimeUsed(timeUsedSeconds));
    // The play mode is the player count itself: 2 turns on heads 0 and 1 and turns off the others.
    for (std::size_t i = 0; i < playerHeadObjArr.size(); ++i) {
        if (engine::GameObject* head = playerHeadObjArr[i].Get())
            head->SetActive(static_cast<int>(i) < playMode);
    }
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    // Without a language manager the titles keep the text they had, but time and heads are already
    // right.
    if (language == nullptr) return;
    const auto set = [](const engine::Ref<ui::TextLabel>& label, const std::string& text) {
        if (ui::TextLabel* l = label.Get()) l->SetText(text);
    };
    set(resultTitleText, language->GetWord("RESULT"));
    set(missionSuccessTitleText, language->GetWord("MISSION_SUCCESS"));
    set(timeUsedTitleText, language->GetWord("CS_TIME_USED"));
    set(playModeTitleText, language->GetWord("CS_COLLAB_INTRO_PLAYMODE_TITLE",
                                             {std::to_string(playMode),
                                              collab::CapitalizeFirst(collab::DifficultyName(difficulty))}));
}

}  // namespace tw::screens
