// The logic of the learning edition's level scene: brings the selected program's progress up to
// date (or falls back to the cached progress), chooses the level, fills the level list, builds one
// chapter card per stage with its mission tiles, follows the carousel's focus, opens a tile's
// description panel and starts the single-player game. A scene component made by the scene's
// builder; it listens to the tiles' and the carousel's events while it lives, and hands itself to
// the level entries it lists. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AccountErrorType.h"
#include "core/LCEnum.h"
#include "learning/LCLevelDetails.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneInstance.h"
#include "screens/level/ChapterPanel.h"
#include "screens/level/SelectQuestionPanel.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
class Animator;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
namespace tw::screens {

class LearningCenterLevelUIManager;
class LevelSelect;
class StageDescriptionPanel;
class ChapterPanelPaging;

class LearningCenterLevelManager : public engine::Component {
public:
    using ProgramType = core::LCEnum::ProgramType;
    using ErrorType = core::AccountErrorType;
    using CardTemplate = std::function<ChapterPanel&(engine::GameObject& parent)>;
    using LevelEntryTemplate = std::function<LevelSelect&(engine::GameObject& parent)>;

    // The current selection as the menus see it; copied into the account store when a tile is chosen.
    struct CurrentLevelInfo {
        int levelId = 0;
        std::string levelName;  // the level's number as text
        int stageId = 0;
        std::string stageName;
        int questionId = 0;
        std::string questionName;  // the question's order text

        // Overwrites only the fields given a non-zero id or a non-empty text.
        void Set(int newLevelId, const std::string& newLevelName, int newStageId,
                 const std::string& newStageName, int newQuestionId, const std::string& newQuestionName);
    };
    // A question order read as a whole number; 0 for text that is not one (the catalogue holds numbers).
    static int QuestionOrderNumber(const std::string& order);

    // The scene's manager, set when it wakes; none once its scene is unloaded.
    static constexpr engine::SceneInstance<LearningCenterLevelManager> instance{};
    static LearningCenterLevelManager* Find() { return instance.Get(); }

    // --- Progress and levels --------------------------------------------------------------------
    void GetLevelList_LC();
    void GetStageList_LC(bool isManuallyClicked, int chosenLevelId, const std::string& chosenLevelNumber,
                         bool isTryMatchStageId);
    void UpdateLevelFrameDetail(int levelOrder, const learning::LCLevelDetails& levelDetails);
    // The level to show: the tried id when it is a level of the selected program, else its first.
    void SetChosenLevel(bool isFirstLevel, int tryChosenLevelId);
    void SetLevelDetails(const std::vector<learning::LCLevelDetails>& levelDetailsList);

    // --- Buttons and events ---------------------------------------------------------------------
    void OnClickOpenLevelSelection();
    void OnClickCloseLevelSelection();
    void ChangeLevelSelectionPanelVisibility(bool isShowPanel);
    void OnSelectQuestionPanelBtnClicked(const SelectQuestionPanelBase::SelectQuestionPanelInfo& info,
                                         const learning::QuestionInStagePopupInfo& questionStageInfo);
    void OnFocusChapterChanged(const learning::LCStageDetails& stageDetails, bool isManuallyClicked);
    void OpenDescriptionPanel(const learning::QuestionInStagePopupInfo& stageInfo);
    void OnClickCloseStageDescription();
    void OnClickCloseStageDescriptionSmall();
    void OnClickStageDescriptionPlayButton();
    void GoIntoSingleModeGame();
    void ShowCollaborationPanel();
    void OnCloseCollaborationPanelBtnClick();
    void OnBackToSelectProgramBtnClick();
    void OnInAppReportBtnClick();
    // The single-player or collaboration tile template of the selected program; empty when none.
    ChapterPanel::TileTemplate GetMissionPanelTemplate(bool isCollaboration) const;
    // Overwrites only the fields given a non-zero id or a non-empty text.
    void SetCurrentLevelInfo(int levelId, const std::string& levelName, int stageId = 0,
                             const std::string& stageName = {}, int questionId = 0,
                             const std::string& questionName = {});

    // --- Program extras (LearningCenterLevelExtras.cpp) ----------------------------------------
    void OnHOCGetCertBtnClick();
    void OnHOCCannotGetCertPanelCrossBtnClick();
    void OnHOCCanGetCertPanelConfirmBtnClick();
    void OnTWGetCertBtnClick();
    void OnTWCannotGetCertPanelCrossBtnClick();
    void OnTWCanGetCertPanelConfirmBtnClick();
    void SetTinkerweekUI(bool hasEnrolled);
    void OnEnrollInfoFieldValueChanged(const std::string& input);
    void OnEnrollTinkerweekBtnClick();
    void OnTWLogoutBtnClick();
    void ShowConfirmTWLogoutPopup();
    void OnConfirmTWLogoutBtnClick();
    void TWLogout();

    // --- Queries for the screen and its tests ---------------------------------------------------
    const CurrentLevelInfo& GetCurrentLevelInfo() const { return currentLevelInfo; }
    int CurrentLevelOrder() const { return currentLevelOrder; }
    const learning::LCLevelDetails* CurrentLevelDetails() const { return currentLevelDetails.get(); }
    bool IsCardBuildingDone() const { return cardsReady; }
    // The index of the planet shown; -1 before one is.
    int ShownPlanet() const { return shownPlanet; }
    const std::string& IslandAnimation() const { return islandAnimation; }

    // References set by the scene's builder; they live with the scene.
    engine::Ref<engine::GameObject> chapterParent;
    CardTemplate chapterTemplate;
    engine::Ref<engine::GameObject> levelSelectionParent;
    LevelEntryTemplate levelSelectTemplate;
    engine::Ref<engine::GameObject> levelSelectionOverlay;
    engine::Ref<engine::GameObject> levelSelectionUpBtn;
    engine::Ref<engine::GameObject> levelSelectionDownBtn;
    engine::Ref<ui::TextLabel> levelNumberText;
    engine::Ref<ui::TextLabel> levelNameText;
    engine::Ref<engine::Animator> planetAnimator;             // optional
    std::vector<engine::Ref<engine::GameObject>> planetList;  // 0: Explorer and Pebblerun
    engine::Ref<StageDescriptionPanel> stageDescriptionPanel;
    engine::Ref<StageDescriptionPanel> stageDescriptionPanelSmall;
    engine::Ref<ChapterPanelPaging> chapterPanelPaging;
    engine::Ref<LearningCenterLevelUIManager> uiManager;
    // The certificate panels of the Hour of Code and of the branded event.
    engine::Ref<engine::GameObject> hocCannotGetCertPanel;
    engine::Ref<engine::GameObject> hocCanGetCertPanel;
    engine::Ref<ui::TextLabel> hocCanGetCertPanelText;
    engine::Ref<engine::GameObject> hocCanGetCertPanelText_arab;
    engine::Ref<engine::GameObject> cannotGetTWCertPanel;
    engine::Ref<engine::GameObject> canGetTWCertPanel;

    // The programs' done flags, overwritten by each card built (the last card decides).
    bool isHOCProgramDone = false;
    bool isTWProgramDone = false;

protected:
    void Awake() override { instance.Set(*this); }
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelListReady();
    void OnLevelListFailed(ErrorType errorType);
    void InitUI();
    void SetCurrentLevelDetails(int levelOrder, const learning::LCLevelDetails& levelDetails);
    void OnLangChanged();
    // Right to left, the level's number and its name trade places, so the number starts the line.
    void MirrorLevelFrame(bool rightToLeft);
    bool isLevelFrameMirrored = false;
    engine::Routine BuildCards(std::shared_ptr<const std::vector<learning::LCStageDetails>> stages);
    void OpenCarousel(int matchedIndex, bool isMatching);
    void SetCorrectPlanet();
    void SetChapterAreaShown(bool shown);
    void CloseDescription(StageDescriptionPanel* panel);
    void TrackDescription(bool isPlay) const;
    void ShowCertificates();
    void ShowHOCCanGetCertText();
    void OnLangChangedForHOCPanel();
    void Enroll(const std::string& schoolName, const std::string& studentName);
    void OnEnrolled(const std::string& schoolName, const std::string& studentName);

    CurrentLevelInfo currentLevelInfo;
    std::shared_ptr<const learning::LCLevelDetails> currentLevelDetails;
    int currentLevelOrder = 0;
    ui::LanguageListener langListener;
    int tileListener = 0;
    int focusListener = 0;
    bool cardsReady = false;
    int shownPlanet = -1;
    std::string islandAnimation;
    engine::RoutineHandle cardBuilding;
    ui::LanguageListener hocPanelLangListener;  // while the certificate panel shows
};

}  // namespace tw::screens
