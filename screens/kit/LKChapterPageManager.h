// The learning kit's chapter page: brings the kit's progress up to date (or falls back to the
// cached progress), chooses the level, builds one chapter card per stage with its mission tiles,
// follows the carousel's focus, opens a tile's description panel and starts the single-player game
// marked as opened from the kit. A scene component of the learning-kit scene (LearningKitScene
// sets its references); it listens to the tiles' and the carousel's events while it lives, and
// its card routine stops when the page is deactivated. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AccountErrorType.h"
#include "learning/LCLevelDetails.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "screens/level/ChapterPanel.h"
#include "screens/level/LearningCenterLevelManager.h"
#include "screens/level/SelectQuestionPanel.h"

namespace tw::engine {
class GameObject;
}

namespace tw::screens {

class ChapterPanelPaging;

// The chapter page's widgets that the page's manager switches.
class LKChapterPageUIManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> chapterArrowsHolder;
    engine::Ref<engine::GameObject> levelSelectionOverlay;
};

class LKChapterPageManager : public engine::Component {
public:
    using ErrorType = core::AccountErrorType;
    using Action = std::function<void()>;
    using CardTemplate = std::function<ChapterPanel&(engine::GameObject& parent)>;
    using CurrentLevelInfo = LearningCenterLevelManager::CurrentLevelInfo;

    static constexpr float CardWaitSeconds = 0.5f;  // between placing the cards and opening the carousel

    // The progress (from the server while a session token is held), the level choice and the
    // cards; onFinished once the cards are placed.
    void GetLevelList(Action onFinished);
    void GetChapterList(int chosenLevelId, const std::string& chosenLevelNumber, bool isTryMatchStageId,
                        Action onFinished);
    // Overwrites only the arguments that are not 0 and not empty.
    void SetCurrentLevelInfo(int levelId, const std::string& levelName, int stageId = 0,
                             const std::string& stageName = {}, int questionId = 0,
                             const std::string& questionName = {});

    // --- Events and buttons ----------------------------------------------------------------------
    void OnSelectQuestionPanelBtnClicked(const SelectQuestionPanelBase::SelectQuestionPanelInfo& info,
                                         const learning::QuestionInStagePopupInfo& questionStageInfo);
    void OnFocusChapterChanged(const learning::LCStageDetails& stageDetails, bool isManuallyClicked);
    void OnStageDescriptionGoToGameBtnClick();
    void OnStageDescriptionCloseBtnClick();

    const CurrentLevelInfo& GetCurrentLevelInfo() const { return currentLevelInfo; }
    bool IsCardBuildingDone() const { return cardsReady; }

    // References set by the scene's builder; they live with the scene.
    engine::Ref<LKChapterPageUIManager> uiManager;
    engine::Ref<ChapterPanelPaging> chapterPanelPaging;
    engine::Ref<engine::GameObject> chapterParent;
    CardTemplate chapterTemplate;
    ChapterPanel::TileTemplate singleTileTemplate;          // index 0
    ChapterPanel::TileTemplate collaborationTileTemplate;   // index 1
    engine::Ref<engine::GameObject> stageDescriptionPanel;  // holds a StageDescriptionPanel

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnProgressReady(Action onFinished);
    void OnProgressFailed(ErrorType errorType, Action onFinished);
    // The level to show, by the stored choice (Algorithms of the hub), written to the account store.
    static void ChooseLevel();
    engine::Routine BuildCards(std::shared_ptr<const std::vector<learning::LCStageDetails>> stages,
                               bool isTryMatchStageId, Action onFinished);

    CurrentLevelInfo currentLevelInfo;
    int tileListener = 0;
    int focusListener = 0;
    bool isSubscribed = false;
    bool cardsReady = false;
    engine::RoutineHandle cardBuilding;
};

}  // namespace tw::screens
