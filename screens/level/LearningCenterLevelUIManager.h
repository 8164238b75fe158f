// The program-dependent parts of the level scene: which panels each program shows, the tile
// templates by program, the collaboration panel, the chapter arrows, the background aura and the
// daily-question panels; and one entry of the level list (LevelSelect). Scene components made by
// the scene's builder; they live with the scene. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "core/LCEnum.h"
#include "learning/LCLevelDetails.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Colour.h"
#include "screens/level/ChapterPanel.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
class Image;
class InputField;
}  // namespace tw::engine
namespace tw::ui {
class CustomBtnBase;
}  // namespace tw::ui
namespace tw::screens {

class LearningCenterLevelManager;

}  // namespace tw::screens
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class LearningCenterLevelUIManager : public engine::Component {
public:
    using ProgramType = core::LCEnum::ProgramType;

    void InitUI(ProgramType programType, bool isShowInAppReportBtn, bool isShowCollabClassroomUI);
    // The table of templates by program (a warning for a collaboration tile a program lacks).
    ChapterPanel::TileTemplate GetMissionPanelTemplate(ProgramType programType, bool isCollaboration) const;
    void SetBackgroundAuraColor(int colorIndex);
    void SetChapterPanelComponentsActive(bool isActive);
    void ShowCollaborationPanel();
    void HideCollaborationPanel();
    void ShowProgram_PBRN();
    void OnLangChanged();
    // The certificate buttons: shown when isActive, lit and unlocked when the certificate can be had.
    void SetHOCCertBtnActive(bool isActive, bool canGetCert);
    void SetTWCertBtnActive(bool isActive, bool canGetCert);
    void ShowTWEnrollInfo(const std::string& schoolName, const std::string& studentName, bool withLogoutBtn);
    void HideTWEnrollInfo();
    void SetEnrollTinkerweekBtnInteractable(bool isInteractable);

    // One certificate button's parts.
    struct CertButton {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::GameObject> light;
        engine::Ref<engine::GameObject> text;
        // Stands where the text would be while the certificate is not earned, the opposite of text.
        engine::Ref<engine::GameObject> padlock;
        engine::Ref<engine::Image> image;
        std::string lockedSprite;
        std::string unlockedSprite;
    };

    engine::Ref<engine::GameObject> levelSelectionPanel;
    ChapterPanel::TileTemplate singleMissionPanelTemplate;
    ChapterPanel::TileTemplate collaborationMissionPanelTemplate;
    ChapterPanel::TileTemplate pebblerunMissionPanelTemplate;
    engine::Ref<engine::GameObject> collaborationPanel;
    engine::Ref<ui::TextLabel> collaborationPanelTitle;
    engine::Ref<ui::TextLabel> collaborationPanelDescription;
    std::vector<engine::Ref<engine::GameObject>> chapterArrows;
    engine::Ref<engine::Image> auraImage;
    std::vector<engine::Colour> auraColours;  // indexed like the planets
    engine::Ref<engine::GameObject> userPanel;
    engine::Ref<ui::TextLabel> displayNameText;
    engine::Ref<engine::GameObject> inAppReportBtn;
    engine::Ref<ui::TextLabel> inAppReportBtnText;
    // The daily-question program's title and status panels.
    engine::Ref<engine::GameObject> programTitlePanel_PBRN;
    engine::Ref<ui::TextLabel> programTitleText_PBRN;
    engine::Ref<engine::GameObject> statusPanel_PBRN;
    engine::Ref<ui::TextLabel> statusTitleText_PBRN;
    engine::Ref<ui::TextLabel> notCompletedTitleText_PBRN;
    engine::Ref<ui::TextLabel> notCompletedCountText_PBRN;
    engine::Ref<ui::TextLabel> completedTitleText_PBRN;
    engine::Ref<ui::TextLabel> completedCountText_PBRN;

    CertButton hocCertBtn;
    CertButton twCertBtn;
    // The branded event's enrolment.
    engine::Ref<engine::GameObject> enrollTinkerweekPanel;
    engine::Ref<engine::InputField> schoolNameInputField;
    engine::Ref<engine::InputField> studentNameInputField;
    engine::Ref<ui::CustomBtnBase> enrollTinkerweekBtn;
    engine::Ref<engine::GameObject> enrollInfoObject;
    engine::Ref<engine::GameObject> enrollInfoBaseWithLogout;
    engine::Ref<engine::GameObject> enrollInfoBaseWithoutLogout;
    engine::Ref<ui::TextLabel> enrollSchoolNameText;
    engine::Ref<ui::TextLabel> enrollStudentNameText;
    // The Hour of Code texts.
    engine::Ref<ui::TextLabel> hocCertBtnText;
    engine::Ref<ui::TextLabel> hocCanGetTitleText;
    engine::Ref<ui::TextLabel> hocCanGetContentText;
    engine::Ref<ui::TextLabel> hocCanGetButtonText;
    engine::Ref<ui::TextLabel> hocCannotGetTitleText;
    engine::Ref<ui::TextLabel> hocCannotGetContentText;

protected:
private:
    static void SetCertBtnActive(const CertButton& button, bool isActive, bool canGetCert);

    ProgramType programType = ProgramType::Undefined;
    ui::LanguageListener langListener;
};

// One entry of the level list: "Lv <n>" and the level's name; a tap chooses the level.
class LevelSelect : public engine::Component {
public:
    void SetLevelDetail(int levelOrder, bool isShowSeparator, const learning::LCLevelDetails& levelDetails);
    void ChooseLevel();
    // The shown part of a level name: after its last "-", without surrounding blanks.
    static std::string ShownLevelName(const std::string& name);

    int levelOrder = 0;
    learning::LCLevelDetails levelDetails;
    engine::Ref<ui::TextLabel> levelNumber;
    engine::Ref<ui::TextLabel> levelName;
    engine::Ref<engine::GameObject> separator;
    engine::Ref<LearningCenterLevelManager> levelManager;  // set by the manager that lists the entry

protected:
private:
    void OnLangChanged();

    ui::LanguageListener langListener;
};

// The level name in the current language (or the root one), cut and translated as the level frame
// and the level list show it; `font` gets the font of the language used.
std::string LocalizedLevelName(const ui::LocalizationJSONClass& levelName, std::string& font);

}  // namespace tw::screens
