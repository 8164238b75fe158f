// The view of the progress report: the labels, the chosen level's figures on four pages (score
// and time; mission completeness; knowledge points with the grade breakdown; advice), the avatar
// and grade disk, the no-data layout, the page controller, and their animations. The report
// controller (IARManager) tells it what to show; the formatting rules are its static helpers.
// A scene component whose fields the scene builder fills; main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/LCEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "screens/report/InAppReportJson.h"

namespace tw::engine {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class IARAssetRef;

class IARUIManager : public engine::Component {
public:
    using Label = engine::Ref<ui::TextLabel>;
    using Object = engine::Ref<engine::GameObject>;

    struct TimeSpentText {
        std::string hours;    // plain decimal
        std::string minutes;  // at least two digits
        friend bool operator==(const TimeSpentText&, const TimeSpentText&) = default;
    };

    // --- Formatting rules --------------------------------------------------------------------
    static const std::map<IAREnum::Grade, float>& GradeColorMaskTargetFillAmountDict();
    // The disk's fill for a grade; 0 for a value outside the enumeration.
    static float GradeFill(IAREnum::Grade grade);
    // "0" for a negative score.
    static std::string ScoreText(int score);
    // Whole hours and the minutes past them. Any time above zero shows at least a minute while it
    // is under an hour; from the hour on the minutes past it are shown as they are (1 h 00 min).
    // A time of zero or less shows 0 and "00".
    static TimeSpentText TimeSpent(int timeSpentMilliseconds);
    static std::string OutOf(int part, int whole);  // "3 / 5"
    static std::string Percentage(int percentage);  // "40%"
    // gained / total, empty for a total of 0, kept within 0 and 1.
    static float KnowledgePointFill(int gained, int total);
    // "IAR_LAST_UPDATED" text, a space, then "IAR_TIME_AGO" around the amount when the time is
    // under the day limit, else the localised date.
    static std::string LastUpdatedText(std::int64_t lastUpdateAt, const Tamblewood::Core::DateTime& now);
    static std::string PageText(int page, int pageCount);  // "2 / 4"

    // --- Commands ----------------------------------------------------------------------------
    // Every text of the view, hidden ones included, in the current language's font.
    void ApplyCurrentFont();
    // The captions of the view's labels, the score denominator and the user's name.
    void SetLabels();
    // The level's figures; its pictures from the scene's table. `animate` when the level was played.
    void FillReport(const InAppReportJson::LevelTab& level, core::LCEnum::ProgramType program, int levelOrder,
                    const Tamblewood::Core::DateTime& now);
    void ShowPage(int page, bool animate);
    void SetPageControllerActive(bool active);
    void SetPlayMissionInteractable(bool interactable);
    // Fills the disk from empty towards the grade's fill, stopping a disk run still going.
    void StartGradeDiskAnimation(IAREnum::Grade grade);
    // Fills the knowledge-point bar from empty towards its target, stopping a bar run still going.
    void StartKnowledgePointBarAnimation();

    float KnowledgePointBarTarget() const { return kpBarTargetFill; }

    // --- Settings ----------------------------------------------------------------------------
    float gradeColorDishAnimSpeed = 0.1f;  // share of the target added per frame (disk and bar)
    float pageSlideStep = 10;              // canvas units a frame
    float fadeInStep = 0.1f;               // alpha added per frame
    std::array<engine::Vec2, 2> pageSlideAnchoredPoses = {engine::Vec2{60, 0}, engine::Vec2{0, 0}};
    std::array<Object, 4> pageObjsDrawer;     // the four pages, page 1 first
    std::vector<Object> fadeInExceptionObjs;  // left alone by page fades
    int overallScoreTotal = 100;

    // --- Widgets (the scene builder fills them) -------------------------------------------------
    Object viewRoot;  // every text under it takes the language's font
    // Captions by key.
    Label gradeTextTxt, overallScoreTxt, timeSpentTxt, timeSpentHrUnitTxt, timeSpentMinUnitTxt,
        missionPlayedTxt, starCollectedTxt, recommendationTxt, missionCompletenessTxt, knowledgePointTxt,
        gradeBreakdownTxt, tryImproveTxt, noDataTitleTxt, noDataContentTxt, playMissionBtnTxt, orLessTxt,
        completedTxt, attemptedTxt, notPlayedTxt;
    // Values.
    Label scoreDenominatorTxt, userNameTxt, gradeTxt, scoreTxt, lastUpdateTxt, timeSpentHrTxt,
        timeSpentMinTxt, missionPlayedNumTxt, starCollectedNumTxt, recommendationContentTxt,
        tryImproveNameTxt, tryImproveDescriptionTxt, completedNumTxt, completedPercentageTxt, attemptedNumTxt,
        attemptedPercentageTxt, notPlayedNumTxt, notPlayedPercentageTxt, knowledgePointNumTxt, pageNumTxt;
    // Right-to-left twins of the advice texts, hidden here: the plain widgets show every language.
    Object recommendationContentTxt_RTL, tryImproveNameTxt_RTL, tryImproveDescriptionTxt_RTL;
    engine::Ref<engine::Image> avatarImg, gradeColorMaskImg, levelIconImg, knowledgePointBarImg,
        prevPageArrowImg, nextPageArrowImg;
    engine::Ref<engine::Button> prevPageBtn, nextPageBtn, playMissionBtn;
    Object noDataObj, pageControllerObj;
    engine::Ref<IARAssetRef> assets;  // the avatar and level icon pictures

protected:
    void OnDestroy() override;

private:
    engine::Routine FillRoutine(engine::Ref<engine::Image> image, float target);
    void StopRoutineIfRunning(engine::RoutineHandle& handle);

    float kpBarTargetFill = 0;
    engine::RoutineHandle diskRoutine, barRoutine, slideRoutine, fadeRoutine, gradeFadeRoutine;
};

}  // namespace tw::screens
