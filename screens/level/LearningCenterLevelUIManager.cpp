/*
 * Switches the level scene's panels, labels and buttons to suit the running program, and fills and
 * handles the entries of the level list. InitUI stores the program, shows its panels and then runs
 * the same text refresh that a language change triggers, so the first fill and later ones share
 * one path. A list entry works the same way: SetLevelDetail stores the level, and its refresh
 * builds the name through LocalizedLevelName. ChooseLevel sends the choice to the account store
 * and the scene's manager. Label and image references are tested before use, so a part that is not
 * there is skipped.
 */
#include "screens/level/LearningCenterLevelUIManager.h"

#include "account/AccountStore.h"
#include "core/GameSetting.h"
#include "learning/LCLevelManager.h"
#include "learning/LCProgramDetails.h"
#include "platform/engine/Console.h"
#include "platform/engine/ui/Image.h"
#include "screens/level/LearningCenterLevelManager.h"
#include "screens/level/LevelSceneRecords.h"
#include "screens/level/ShowObject.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageManager.h"
#include "ui/OWJLocaleUtil.h"
#include "ui/TextLabel.h"

namespace tw::screens {

using ProgramType = core::LCEnum::ProgramType;
using engine::Console;
using ui::TextLabel;

namespace {

// Puts the word for a key into a label, together with the font of the current language, so that
// text and font change as a pair. A label that is gone, or a missing language manager, leaves
// everything as it was.
void SetWord(const engine::Ref<TextLabel>& label, std::string_view key) {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (TextLabel* live = label.Get(); live && language) {
        live->SetFontName(language->GetFont());
        live->SetText(language->GetWord(key));
    }
}

}  // namespace

// The program must be stored before OnLangChanged runs, because that refresh reads programType to
// decide about the collaboration texts.
void LearningCenterLevelUIManager::InitUI(ProgramType program, bool isShowInAppReportBtn,
                                          bool isShowCollabClassroomUI) {
    programType = program;
    // These three start hidden, so a second call with another program does not keep the panels of
    // the previous one; the switch then shows what the program needs.
    SetShown(levelSelectionPanel, false);
    SetShown(programTitlePanel_PBRN, false);
    SetShown(statusPanel_PBRN, false);
    switch (program) {
        case ProgramType::FullVersion:
            SetShown(levelSelectionPanel, true);
            // The classroom student's name belongs to the classroom subsystem, absent from this build.
            SetShown(userPanel, isShowCollabClassroomUI);
            break;
        case ProgramType::Explorer:
        case ProgramType::HourOfCode:
        case ProgramType::Tinkerweek:
            break;
        case ProgramType::Pebblerun:
            ShowProgram_PBRN();
            break;
        // An unlisted program only logs a warning; the language, report button and enrolment
        // set-up after the switch still runs for it.
        default:
            Console::Warning("program type UI initialization has not been defined. ProgramType : " +
                             learning::LCProgramDetails::ProgramTypeName(program));
            break;
    }
    // The guard keeps a repeated InitUI from subscribing twice. The direct call that follows fills
    // the labels now, without waiting for a language change.
    if (!langListener.Listening()) langListener.Listen(*this, &LearningCenterLevelUIManager::OnLangChanged);
    OnLangChanged();
    SetShown(inAppReportBtn, isShowInAppReportBtn);
    // Enrolment starts out of reach until SetEnrollTinkerweekBtnInteractable is called again with
    // true.
    SetEnrollTinkerweekBtnInteractable(false);
}

// An empty template means the program has no such tile, so a caller must be ready for one.
// Pebblerun and FullVersion return it silently for collaboration; only programs that fall to the
// default case log a warning.
ChapterPanel::TileTemplate LearningCenterLevelUIManager::GetMissionPanelTemplate(ProgramType program,
                                                                                 bool isCollaboration) const {
    switch (program) {
        case ProgramType::Explorer:
        case ProgramType::HourOfCode:
        case ProgramType::Tinkerweek:
            return isCollaboration ? collaborationMissionPanelTemplate : singleMissionPanelTemplate;
        case ProgramType::Pebblerun:
            if (!isCollaboration) return pebblerunMissionPanelTemplate;
            break;
        case ProgramType::FullVersion:
            if (!isCollaboration) return singleMissionPanelTemplate;
            break;
        default:
            if (!isCollaboration) return singleMissionPanelTemplate;
            // Reached only with isCollaboration true, which is why the message can spell the value
            // out.
            Console::Warning("Mission panel template has not been defined. ProgramType : " +
                             learning::LCProgramDetails::ProgramTypeName(program) +
                             " , isCollaboration : True");
            break;
    }
    return {};
}

// An index outside the colour list, a negative one included, keeps the present colour: with 5
// colours, 0 to 4 are taken and 5 is ignored.
void LearningCenterLevelUIManager::SetBackgroundAuraColor(int colorIndex) {
    engine::Image* aura = auraImage.Get();
    if (!aura || colorIndex < 0 || colorIndex >= static_cast<int>(auraColours.size())) return;
    aura->colour = auraColours[static_cast<std::size_t>(colorIndex)];
}

void LearningCenterLevelUIManager::SetChapterPanelComponentsActive(bool isActive) {
    for (const auto& arrow : chapterArrows) {
        if (engine::GameObject* live = arrow.Get()) live->SetActive(isActive);
    }
}

void LearningCenterLevelUIManager::ShowCollaborationPanel() { SetShown(collaborationPanel, true); }
void LearningCenterLevelUIManager::HideCollaborationPanel() { SetShown(collaborationPanel, false); }

// Fills the labels before the two panels are shown. The counts are read once per call, so new
// results appear only when this runs again; without a level manager both read 0.
void LearningCenterLevelUIManager::ShowProgram_PBRN() {
    SetWord(programTitleText_PBRN, "PBRN_TITLE");
    SetWord(statusTitleText_PBRN, "PBRN_STATUS_PANEL_TITLE");
    SetWord(notCompletedTitleText_PBRN, "PBRN_STATUS_PANEL_NOT_COMPLETED_TITLE");
    SetWord(completedTitleText_PBRN, "PBRN_STATUS_PANEL_COMPLETED_TITLE");
    learning::LCLevelManager* levels = learning::LCLevelManager::OfAccountManager();
    if (TextLabel* count = notCompletedCountText_PBRN.Get())
        count->SetText(std::to_string(levels ? levels->notCompletedQuestionsCount_PBRN : 0));
    if (TextLabel* count = completedCountText_PBRN.Get())
        count->SetText(std::to_string(levels ? levels->completedQuestionsCount_PBRN : 0));
    SetShown(programTitlePanel_PBRN, true);
    SetShown(statusPanel_PBRN, true);
}

// Runs from InitUI and again on each language change, so it must stay safe to repeat.
void LearningCenterLevelUIManager::OnLangChanged() {
    // Only Explorer gets words here; under another program the two labels keep the text they had.
    if (programType == ProgramType::Explorer) {
        SetWord(collaborationPanelTitle, "START_COLLABORATION_PANEL_TITLE");
        SetWord(collaborationPanelDescription, "START_COLLABORATION_PANEL_DESCRIPTION");
    }
    SetWord(inAppReportBtnText, "IAR_REPORT");
    SetWord(hocCertBtnText, "HOC_GET_CERT");
    SetWord(hocCanGetTitleText, "HOC_CAN_GET_CERT_PANEL_TITLE");
    SetWord(hocCanGetContentText, "HOC_CAN_GET_CERT_PANEL_CONTENT");
    SetWord(hocCanGetButtonText, "OK");
    SetWord(hocCannotGetTitleText, "HOC_CANNOT_GET_CERT_PANEL_TITLE");
    SetWord(hocCannotGetContentText, "HOC_CANNOT_GET_CERT_PANEL_CONTENT");
}

// The light and the text go with an earned certificate, the padlock with a locked one, so text and
// padlock are never both switched on here. With isActive false only the whole button is hidden and
// its parts keep their last state, whatever canGetCert says.
void LearningCenterLevelUIManager::SetCertBtnActive(const CertButton& button, bool isActive,
                                                    bool canGetCert) {
    if (isActive) {
        SetShown(button.light, canGetCert);
        SetShown(button.text, canGetCert);
        SetShown(button.padlock, !canGetCert);
        if (engine::Image* image = button.image.Get())
            image->sprite = canGetCert ? button.unlockedSprite : button.lockedSprite;
    }
    SetShown(button.object, isActive);
}

void LearningCenterLevelUIManager::SetHOCCertBtnActive(bool isActive, bool canGetCert) {
    SetCertBtnActive(hocCertBtn, isActive, canGetCert);
}

void LearningCenterLevelUIManager::SetTWCertBtnActive(bool isActive, bool canGetCert) {
    SetCertBtnActive(twCertBtn, isActive, canGetCert);
}

void LearningCenterLevelUIManager::ShowTWEnrollInfo(const std::string& schoolName,
                                                    const std::string& studentName, bool withLogoutBtn) {
    // Exactly one of the two bases is chosen, and the names are filled in before the whole block
    // is shown.
    SetShown(enrollInfoBaseWithLogout, withLogoutBtn);
    SetShown(enrollInfoBaseWithoutLogout, !withLogoutBtn);
    if (TextLabel* school = enrollSchoolNameText.Get()) school->SetText(schoolName);
    if (TextLabel* student = enrollStudentNameText.Get()) student->SetText(studentName);
    SetShown(enrollInfoObject, true);
}

void LearningCenterLevelUIManager::HideTWEnrollInfo() { SetShown(enrollInfoObject, false); }

void LearningCenterLevelUIManager::SetEnrollTinkerweekBtnInteractable(bool isInteractable) {
    if (ui::CustomBtnBase* button = enrollTinkerweekBtn.Get()) button->SetIsInteractable(isInteractable);
}

// --- Level list entry -----------------------------------------------------------------------------

std::string LevelSelect::ShownLevelName(const std::string& name) {
    // The last dash decides: "Level 3 - Basic Loops " leaves " Basic Loops ", whose first and last
    // non-blank positions are 1 and 11, giving the 11 letters of "Basic Loops". A name without a
    // dash is only trimmed; one ending in a dash gives an empty string.
    const std::size_t dash = name.rfind('-');
    std::string part = dash == std::string::npos ? name : name.substr(dash + 1);
    const std::size_t first = part.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const std::size_t last = part.find_last_not_of(" \t");
    return part.substr(first, last - first + 1);
}

std::string LocalizedLevelName(const ui::LocalizationJSONClass& levelName, std::string& font) {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    std::optional<std::string> name = levelName.GetCurrentLangValue();
    font = language ? ContentFont(language->Lang()) : std::string();
    // A missing or empty translation falls back to the root language, and the font must change
    // with it, or the root text would be drawn in the other language's font.
    if (!name || name->empty()) {
        const core::LangType root = core::GameSetting::GetRootLanguage();
        name = levelName.GetValue(root);
        font = ContentFont(root);
    }
    std::string shown = LevelSelect::ShownLevelName(name.value_or(""));
    if (language && !shown.empty()) {
        // The cut name itself is looked up to find a word key. If there is no key, or its word is
        // empty, the cut name stays.
        if (auto key = ui::OWJLocaleUtil::getLanKey(shown, ui::OWJLocaleUtil::levelNameLocalDic())) {
            if (std::string word = language->GetWord(*key); !word.empty()) shown = std::move(word);
        }
    }
    return shown;
}

// Order and details are stored first because OnLangChanged reads both. An entry can be filled
// again with another level; it subscribes only once.
void LevelSelect::SetLevelDetail(int order, bool isShowSeparator, const learning::LCLevelDetails& details) {
    levelOrder = order;
    levelDetails = details;
    SetShown(separator, isShowSeparator);
    if (!langListener.Listening()) langListener.Listen(*this, &LevelSelect::OnLangChanged);
    OnLangChanged();
}

void LevelSelect::OnLangChanged() {
    if (TextLabel* number = levelNumber.Get()) number->SetText("Lv " + std::to_string(levelOrder));
    if (TextLabel* name = levelName.Get()) {
        std::string font;
        name->SetText(LocalizedLevelName(levelDetails.levelName, font));
        name->SetFontName(font);
    }
}

// The tap is tracked before anything else, so it counts even when the manager is gone or the level
// was already chosen.
void LevelSelect::ChooseLevel() {
    LevelSceneRecords::TrackText(LevelSceneRecords::Trackers::tap_full_ver_select_level,
                                 analytics::TrackerHelper::LEVEL_ID, std::to_string(levelOrder));
    LearningCenterLevelManager* manager = levelManager.Get();
    if (!manager) return;
    // Tapping the level already chosen just closes the list, with no new stage request.
    if (levelDetails.id == account::AccountStore::ChosenLevelId()) {
        manager->OnClickCloseLevelSelection();
        return;
    }
    // The new id is stored before the manager is asked for the stages, so the store already names
    // this level while the manager works.
    account::AccountStore::SetChosenLevelId(levelDetails.id);
    manager->GetStageList_LC(true, levelDetails.id, std::to_string(levelOrder), false);
    manager->UpdateLevelFrameDetail(levelOrder, levelDetails);
}

}  // namespace tw::screens
