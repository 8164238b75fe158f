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

namespace tw::engine {
class GameObject;
class Image;
class InputField;
}  // namespace tw::engine
namespace tw::ui {
class CustomBtnBase;
}  // namespace tw::ui
class LearningCenterLevelManager;
namespace tw::ui {
class TextLabel;
}

class LearningCenterLevelUIManager : public tw::engine::Component {
public:
    using ProgramType = tw::core::LCEnum::ProgramType;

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
        tw::engine::Ref<tw::engine::GameObject> object;
        tw::engine::Ref<tw::engine::GameObject> light;
        tw::engine::Ref<tw::engine::GameObject> text;
        tw::engine::Ref<tw::engine::Image> image;
        std::string lockedSprite;
        std::string unlockedSprite;
    };

    tw::engine::Ref<tw::engine::GameObject> levelSelectionPanel;
    ChapterPanel::TileTemplate singleMissionPanelTemplate;
    ChapterPanel::TileTemplate collaborationMissionPanelTemplate;
    ChapterPanel::TileTemplate pebblerunMissionPanelTemplate;
    tw::engine::Ref<tw::engine::GameObject> collaborationPanel;
    tw::engine::Ref<tw::ui::TextLabel> collaborationPanelTitle;
    tw::engine::Ref<tw::ui::TextLabel> collaborationPanelDescription;
    std::vector<tw::engine::Ref<tw::engine::GameObject>> chapterArrows;
    tw::engine::Ref<tw::engine::Image> auraImage;
    std::vector<tw::engine::Colour> auraColours;  // indexed like the planets
    tw::engine::Ref<tw::engine::GameObject> userPanel;
    tw::engine::Ref<tw::ui::TextLabel> displayNameText;
    tw::engine::Ref<tw::engine::GameObject> inAppReportBtn;
    // The daily-question program's title and status panels.
    tw::engine::Ref<tw::engine::GameObject> programTitlePanel_PBRN;
    tw::engine::Ref<tw::ui::TextLabel> programTitleText_PBRN;
    tw::engine::Ref<tw::engine::GameObject> statusPanel_PBRN;
    tw::engine::Ref<tw::ui::TextLabel> statusTitleText_PBRN;
    tw::engine::Ref<tw::ui::TextLabel> notCompletedTitleText_PBRN;
    tw::engine::Ref<tw::ui::TextLabel> notCompletedCountText_PBRN;
    tw::engine::Ref<tw::ui::TextLabel> completedTitleText_PBRN;
    tw::engine::Ref<tw::ui::TextLabel> completedCountText_PBRN;

    CertButton hocCertBtn;
    CertButton twCertBtn;
    // The branded event's enrolment.
    tw::engine::Ref<tw::engine::GameObject> enrollTinkerweekPanel;
    tw::engine::Ref<tw::engine::InputField> schoolNameInputField;
    tw::engine::Ref<tw::engine::InputField> studentNameInputField;
    tw::engine::Ref<tw::ui::CustomBtnBase> enrollTinkerweekBtn;
    tw::engine::Ref<tw::engine::GameObject> enrollInfoObject;
    tw::engine::Ref<tw::engine::GameObject> enrollInfoBaseWithLogout;
    tw::engine::Ref<tw::engine::GameObject> enrollInfoBaseWithoutLogout;
    tw::engine::Ref<tw::ui::TextLabel> enrollSchoolNameText;
    tw::engine::Ref<tw::ui::TextLabel> enrollStudentNameText;
    // The Hour of Code texts.
    tw::engine::Ref<tw::ui::TextLabel> hocCertBtnText;
    tw::engine::Ref<tw::ui::TextLabel> hocCanGetTitleText;
    tw::engine::Ref<tw::ui::TextLabel> hocCanGetContentText;
    tw::engine::Ref<tw::ui::TextLabel> hocCanGetButtonText;
    tw::engine::Ref<tw::ui::TextLabel> hocCannotGetTitleText;
    tw::engine::Ref<tw::ui::TextLabel> hocCannotGetContentText;

protected:
    void OnDestroy() override;

private:
    static void SetCertBtnActive(const CertButton& button, bool isActive, bool canGetCert);

    ProgramType programType = ProgramType::Undefined;
    bool hasAddedLangChangeEvent = false;
    int langListener = 0;
};

// One entry of the level list: "Lv <n>" and the level's name; a tap chooses the level.
class LevelSelect : public tw::engine::Component {
public:
    void SetLevelDetail(int levelOrder, bool isShowSeparator,
                        const tw::learning::LCLevelDetails& levelDetails);
    void ChooseLevel();
    // The shown part of a level name: after its last "-", without surrounding blanks.
    static std::string ShownLevelName(const std::string& name);

    int levelOrder = 0;
    tw::learning::LCLevelDetails levelDetails;
    tw::engine::Ref<tw::ui::TextLabel> levelNumber;
    tw::engine::Ref<tw::ui::TextLabel> levelName;
    tw::engine::Ref<tw::engine::GameObject> separator;
    tw::engine::Ref<LearningCenterLevelManager> levelManager;  // set by the manager that lists the entry

protected:
    void OnDestroy() override;

private:
    void OnLangChanged();

    bool isAddedLangChangeEvent = false;
    int langListener = 0;
};

// The level name in the current language (or the root one), cut and translated as the level frame
// and the level list show it; `font` gets the font of the language used.
std::string LocalizedLevelName(const tw::ui::LocalizationJSONClass& levelName, std::string& font);
