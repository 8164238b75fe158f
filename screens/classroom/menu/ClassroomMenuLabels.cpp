/*
 * Turns pairs of label and text key into visible text. ClassroomLabelView drives it: its start and
 * each language change lead to Relabel, which asks the subclass's Labels() for the pairs and hands
 * the live ones to the language manager in one call. The subclasses here supply just their pairs,
 * so their label references have to be filled in before Start runs. The assignment panel's opening
 * and closing and the shared confirm sound are here too.
 */
#include "screens/classroom/menu/ClassroomMenuLabels.h"

#include "platform/engine/GameObject.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

using Type = CSClassroomSceneButtonBehaviour::ClassroomScnBtnType;

void PlayClassroomConfirmSound() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

void ClassroomLabelView::Start() {
    Relabel();
    langListener.Listen(*this, &ClassroomLabelView::Relabel);
}

void ClassroomLabelView::Relabel() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!language) return;
    ui::LanguageManager::LabelKeyList list;
    for (const auto& [label, key] : Labels()) {
        // A label that was not built or has gone is left out, and the rest of the list is still
        // set.
        if (ui::TextLabel* live = label.Get()) list.emplace_back(live, key);
    }
    language->SetWord(list);
}

ClassroomLabelView::KeyedLabels ClassroomSceneUIManager::Labels() const {
    return {{logoSubtitleText, "CS_LOGO_SUBTITLE"}, {comingSoonText, "COMING_SOON"}};
}

std::pair<std::string, std::string> CSClassroomSceneButtonBehaviour::KeysOf(ClassroomScnBtnType type) {
    switch (type) {
        case Type::Lesson:
            return {"CS_CLASSROOM_BTN_TITLE_LESSON", "CS_CLASSROOM_BTN_DESC_LESSON"};
        case Type::Collaboration:
            return {"CS_CLASSROOM_BTN_TITLE_COLLAB", "CS_CLASSROOM_BTN_DESC_COLLAB"};
        case Type::CreativeSpace:
            return {"CS_CLASSROOM_BTN_TITLE_CS", "CS_CLASSROOM_BTN_DESC_CS"};
        case Type::Assignment:
            return {"CS_CLASSROOM_BTN_TITLE_ASSIGNMENT", "CS_CLASSROOM_BTN_DESC_ASSIGNMENT"};
    }
    // Reached just for a value outside the four entries; both keys are then empty strings.
    return {};
}

ClassroomLabelView::KeyedLabels CSClassroomSceneButtonBehaviour::Labels() const {
    auto [title, description] = KeysOf(btnType);
    return {{titleText, std::move(title)}, {descText, std::move(description)}};
}

ClassroomLabelView::KeyedLabels ClassroomGeneralBottomBarManager::Labels() const {
    return {{logoSubtitleText, "CS_LOGO_SUBTITLE"}};
}

ClassroomLabelView::KeyedLabels CRAssignmentPanelUIManager::Labels() const {
    // The objective keys follow the rows that BuildAssignmentPanel lays out from top to bottom, so
    // index 0 is the top row.
    return {{titleText, "CR_ASSIGNMENT_TITLE"},
            {comingSoonText, "COMING_SOON"},
            {objectiveTexts[0], "CR_ASSIGNMENT_SELF_LEARNING"},
            {objectiveTexts[1], "CR_ASSIGNMENT_CREATIVE_ASSIGNMENT"},
            {objectiveTexts[2], "CR_ASSIGNMENT_SHOWCASE"}};
}

void CRAssignmentPanelManager::Show() { Owner().SetActive(true); }

void CRAssignmentPanelManager::OnCloseBtnClick() {
    Owner().SetActive(false);
    PlayClassroomConfirmSound();
}

}  // namespace tw::screens
