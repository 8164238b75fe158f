/*
 * Draws the report view: fixed captions, one level's figures and the page on show. FillReport
 * writes the figures and starts the grade disk, but only stores the target of the knowledge point
 * bar; ShowPage switches, slides and fades the pages and lets that bar grow once page 3 has slid
 * in. A level is therefore filled before its pages are shown. Each animation keeps a routine
 * handle, and its previous run is stopped before a new one starts, so that two runs do not compete
 * for one object.
 */
#include "screens/report/IARUIManager.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "account/AccountStore.h"
#include "core/GameDataConstant.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/report/IARAssetRef.h"
#include "screens/report/IARManager.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

using Grade = IAREnum::Grade;
using engine::Ref;

constexpr int kMillisecondsPerHour = 3'600'000;
constexpr int kMillisecondsPerMinute = 60'000;

void SetText(const IARUIManager::Label& label, std::string_view text) {
    if (ui::TextLabel* shown = label.Get()) shown->SetText(text);
}

void SetActive(const IARUIManager::Object& object, bool active) {
    if (engine::GameObject* shown = object.Get()) shown->SetActive(active);
}

}  // namespace

// --- Formatting rules ---------------------------------------------------------------------------

const std::map<Grade, float>& IARUIManager::GradeColorMaskTargetFillAmountDict() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The steps are uneven: about 0.083 a grade from Grade1 up to 0.75 at Grade7, then a
    // jump to 1.0 for Grade8.
    static const std::map<Grade, float> fills = {
        {Grade::None, 0.0f},     {Grade::Grade1, 0.248f}, {Grade::Grade2, 0.332f},
        {Grade::Grade3, 0.415f}, {Grade::Grade4, 0.499f}, {Grade::Grade5, 0.583f},
        {Grade::Grade6, 0.667f}, {Grade::Grade7, 0.75f},  {Grade::Grade8, 1.0f},
    };
    return fills;
}

float IARUIManager::GradeFill(Grade grade) {
    const auto& fills = GradeColorMaskTargetFillAmountDict();
    auto found = fills.find(grade);
    return found == fills.end() ? 0.0f : found->second;
}

std::string IARUIManager::ScoreText(int score) { return std::to_string(std::max(score, 0)); }

IARUIManager::TimeSpentText IARUIManager::TimeSpent(int timeSpentMilliseconds) {
    // Zero or less returns before the one-minute minimum below can apply. Otherwise seconds are
    // dropped: 5,430,000 ms is 1 hour and 90 - 60 = 30 minutes, giving 1 and 30, while 20,000 ms
    // gives 0 and 01.
    if (timeSpentMilliseconds <= 0) return {"0", "00"};
    const int hours = timeSpentMilliseconds / kMillisecondsPerHour;
    int minutes = timeSpentMilliseconds / kMillisecondsPerMinute - hours * 60;
    // A short play still reads as a minute; a whole hour reads as such.
    if (hours == 0) minutes = std::max(minutes, 1);
    char text[16];
    std::snprintf(text, sizeof text, "%02d", minutes);
    return {std::to_string(hours), text};
}

std::string IARUIManager::OutOf(int part, int whole) {
    return std::to_string(part) + " / " + std::to_string(whole);
}

std::string IARUIManager::Percentage(int percentage) { return std::to_string(percentage) + "%"; }

float IARUIManager::KnowledgePointFill(int gained, int total) {
    // A total of 0 returns first, since 0 / 0 would give NaN and the clamp would pass it on. The
    // casts precede the division because 3 / 4 in integers is 0, not 0.75; 5 of 4 is held at a
    // full bar.
    if (total == 0) return 0.0f;
    return std::clamp(static_cast<float>(gained) / static_cast<float>(total), 0.0f, 1.0f);
}

std::string IARUIManager::LastUpdatedText(std::int64_t lastUpdateAt, const Tamblewood::Core::DateTime& now) {
    std::string when;
    // The converter writes its text to `when`, and its result decides whether that text goes
    // inside the IAR_TIME_AGO phrase or stands alone. Without a language manager the bare text is
    // returned with no caption.
    const bool relative = core::GameManager::TryConvertToLocalizedComparativeDateTimeDisplay(
        lastUpdateAt, false, now, core::GameManager::DateTimeDisplayUnit::Minute, false, "", -1, when);
    ui::LanguageManager* languages = ui::LanguageManager::Instance();
    if (!languages) return when;
    const std::string shown = relative ? languages->GetWord("IAR_TIME_AGO", {when}) : when;
    return languages->GetWord("IAR_LAST_UPDATED") + " " + shown;
}

std::string IARUIManager::PageText(int page, int pageCount) { return OutOf(page, pageCount); }

// --- Labels -------------------------------------------------------------------------------------

void IARUIManager::ApplyCurrentFont() {
    ui::LanguageManager* languages = ui::LanguageManager::Instance();
    engine::GameObject* root = viewRoot.Get();
    if (!languages || !root) return;
    const std::string font = languages->GetFont();
    std::vector<engine::Text*> texts;
    // ShowPage keeps the other pages inactive, so the search must include inactive objects for
    // their texts to get the font too.
    root->GetComponentsInChildren(texts, true);
    for (engine::Text* text : texts) text->font = font;
}

void IARUIManager::SetLabels() {
    ui::LanguageManager* languages = ui::LanguageManager::Instance();
    if (!languages) return;
    // The pairs point to the label members, not to the widgets, so a label that is not set is
    // noticed in the loop below and left out of the list.
    const std::pair<const Label*, const char*> captions[] = {
        {&gradeTextTxt, "IAR_GRADE"},
        {&overallScoreTxt, "IAR_OVERALL_SCORE"},
        {&timeSpentTxt, "IAR_TIME_SPENT"},
        {&timeSpentHrUnitTxt, "IAR_HOUR"},
        {&timeSpentMinUnitTxt, "IAR_MIN"},
        {&missionPlayedTxt, "IAR_MISSION_PLAYED"},
        {&starCollectedTxt, "IAR_COLLECTED"},
        {&recommendationTxt, "IAR_RECOMMENDATION"},
        {&missionCompletenessTxt, "IAR_MISSION_COMPLETENESS"},
        {&knowledgePointTxt, "IAR_KNOWLEDGE_POINT_GAIN"},
        {&gradeBreakdownTxt, "IAR_GRADE_BREAKDOWN"},
        {&tryImproveTxt, "IAR_TRY_TO_IMPROVE"},
        {&noDataTitleTxt, "IAR_NO_DATA"},
        {&noDataContentTxt, "IAR_NO_DATA_CONTENT"},
        {&playMissionBtnTxt, "IAR_PLAY_MISSION"},
        {&orLessTxt, "IAR_OR_LESS"},
        {&completedTxt, "IAR_THREE_STARS"},
        {&attemptedTxt, "IAR_TWO_STARS"},
        {&notPlayedTxt, "IAR_NOT_YET_PLAYED"},
    };
    ui::LanguageManager::LabelKeyList labels;
    for (const auto& [label, key] : captions) {
        if (ui::TextLabel* shown = label->Get()) labels.emplace_back(shown, key);
    }
    languages->SetWord(labels);
    SetText(scoreDenominatorTxt, " / " + std::to_string(overallScoreTotal));
    SetText(userNameTxt, account::AccountStore::ShownDisplayName());
}

// --- The level's figures ------------------------------------------------------------------------

void IARUIManager::FillReport(const InAppReportJson::LevelTab& level, core::LCEnum::ProgramType program,
                              int levelOrder, const Tamblewood::Core::DateTime& now) {
    const InAppReportJson::Report& report = level.report;
    const bool played = level.played;
    const Grade grade = IARManager::LevelGrade(report);
    // An unplayed level shows the no-data panel in place of the page controls. Its figures are
    // still written below, so the labels do not keep the previous level's values.
    SetActive(noDataObj, !played);
    SetPageControllerActive(played);

    const IARAssetRef* table = assets.Get();
    if (engine::Image* avatar = avatarImg.Get(); avatar && table)
        avatar->sprite = table->GetAvatarSprite(grade);
    StartGradeDiskAnimation(grade);
    SetText(gradeTxt, report.grade);
    // An earlier fade is stopped first, or both would drive the same label. An unplayed level gets
    // a step of 1.0, the whole range from 0 to 1 at once.
    StopRoutineIfRunning(gradeFadeRoutine);
    if (ui::TextLabel* gradeLabel = gradeTxt.Get()) {
        gradeFadeRoutine = StartRoutine(core::GameManager::FadeInOutCoroutine(
            0, 1, played ? fadeInStep : 1.0f, Ref<engine::GameObject>(&gradeLabel->Owner()), {}));
    }
    SetText(scoreTxt, ScoreText(report.score));
    SetText(lastUpdateTxt, LastUpdatedText(report.lastUpdateAt, now));
    // The avatar keeps its picture when there is no asset table, but the icon is assigned even
    // then, so it cannot go on showing the previous level's.
    if (engine::Image* icon = levelIconImg.Get()) {
        icon->sprite = table ? table->GetLevelIconSprite(program, levelOrder).value_or("") : "";
    }

    const TimeSpentText time = TimeSpent(report.timeSpent);
    SetText(timeSpentHrTxt, time.hours);
    SetText(timeSpentMinTxt, time.minutes);
    SetText(missionPlayedNumTxt, OutOf(report.missionPlayed, report.missionTotal));
    SetText(starCollectedNumTxt, OutOf(report.starCollected, report.starTotal));

    // The texts are written only to the plain labels, so their _RTL twins are switched off;
    // otherwise an unfilled twin could stay on screen.
    for (const Object* twin :
         {&recommendationContentTxt_RTL, &tryImproveNameTxt_RTL, &tryImproveDescriptionTxt_RTL}) {
        SetActive(*twin, false);
    }
    for (const Label* plain : {&recommendationContentTxt, &tryImproveNameTxt, &tryImproveDescriptionTxt}) {
        if (ui::TextLabel* shown = plain->Get()) shown->Owner().SetActive(true);
    }
    SetText(recommendationContentTxt, report.recommendation);
    SetText(tryImproveNameTxt, report.tryToImprove.name);
    SetText(tryImproveDescriptionTxt, report.tryToImprove.description);

    const InAppReportJson::Completeness& completeness = report.completeness;
    SetText(completedNumTxt, std::to_string(completeness.complete.numOfMission));
    SetText(completedPercentageTxt, Percentage(completeness.complete.percentage));
    SetText(attemptedNumTxt, std::to_string(completeness.attempted.numOfMission));
    SetText(attemptedPercentageTxt, Percentage(completeness.attempted.percentage));
    SetText(notPlayedNumTxt, std::to_string(completeness.notPlayedYet.numOfMission));
    SetText(notPlayedPercentageTxt, Percentage(completeness.notPlayedYet.percentage));

    SetText(knowledgePointNumTxt, OutOf(report.kpGained, report.kpTotal));
    // Only the target is stored: with 3 of 4 points it is 0.75 while the bar goes back to 0. The
    // routine is stopped before that reset, because a running one would raise the bar again.
    kpBarTargetFill = KnowledgePointFill(report.kpGained, report.kpTotal);
    StopRoutineIfRunning(barRoutine);
    if (engine::Image* bar = knowledgePointBarImg.Get()) bar->fillAmount = 0;
}

// --- Pages --------------------------------------------------------------------------------------

void IARUIManager::ShowPage(int page, bool animate) {
    StopRoutineIfRunning(barRoutine);
    if (engine::Image* bar = knowledgePointBarImg.Get()) bar->fillAmount = 0;
    for (int i = 0; i < static_cast<int>(pageObjsDrawer.size()); ++i)
        SetActive(pageObjsDrawer[i], i + 1 == page);
    // The old slide must stop before a new page starts, or its closing callback could start the
    // bar after page 3 has been left.
    StopRoutineIfRunning(slideRoutine);
    StopRoutineIfRunning(fadeRoutine);
    // Pages count from 1 and the list from 0. A page outside the list leaves all pages hidden and
    // starts no slide or fade, but the page number and arrows are still set.
    engine::GameObject* shown = page >= 1 && page <= static_cast<int>(pageObjsDrawer.size())
                                    ? pageObjsDrawer[page - 1].Get()
                                    : nullptr;
    if (shown) {
        Ref<engine::RectTransform> rect(shown->GetComponent<engine::RectTransform>());
        if (animate) {
            // The callback runs later, so it looks the view up through a Ref instead of using a
            // raw this. The bar was reset to 0 above, so it grows afresh whenever page 3 slides
            // in.
            Ref<IARUIManager> self(this);
            slideRoutine = StartRoutine(core::GameManager::SlideInOutCoroutine(
                pageSlideAnchoredPoses[0], pageSlideAnchoredPoses[1], pageSlideStep, rect, [self, page] {
                    if (IARUIManager* view = self.Get(); view && page == 3)
                        view->StartKnowledgePointBarAnimation();
                }));
        } else if (engine::RectTransform* placed = rect.Get()) {
            placed->SetAnchoredPosition(pageSlideAnchoredPoses[1]);
        }
        fadeRoutine = StartRoutine(core::GameManager::FadeInOutCoroutine(
            0, 1, animate ? fadeInStep : 1.0f, Ref<engine::GameObject>(shown), {}, fadeInExceptionObjs));
    }
    SetText(pageNumTxt, PageText(page, static_cast<int>(pageObjsDrawer.size())));
    const int last = static_cast<int>(pageObjsDrawer.size());
    const std::pair<engine::Button*, engine::Image*> arrows[] = {{prevPageBtn.Get(), prevPageArrowImg.Get()},
                                                                 {nextPageBtn.Get(), nextPageArrowImg.Get()}};
    // Index 0 leads back and is off on page 1; index 1 leads on and is off on the last page. The
    // arrow's colour follows the same flag, so picture and button agree.
    for (int i = 0; i < 2; ++i) {
        const bool interactable = i == 0 ? page != 1 : page != last;
        if (arrows[i].first) arrows[i].first->SetInteractable(interactable);
        if (arrows[i].second) {
            arrows[i].second->colour = interactable ? core::GameDataConstant::BlueColor_BtnIcon
                                                    : core::GameDataConstant::LightGreyColor;
        }
    }
}

void IARUIManager::SetPageControllerActive(bool active) { SetActive(pageControllerObj, active); }

void IARUIManager::SetPlayMissionInteractable(bool interactable) {
    if (engine::Button* button = playMissionBtn.Get()) button->SetInteractable(interactable);
}

// --- Animations ---------------------------------------------------------------------------------

void IARUIManager::StartGradeDiskAnimation(Grade grade) {
    // When tabs change quickly, two fills with different targets would otherwise take turns
    // writing the same mask.
    StopRoutineIfRunning(diskRoutine);
    diskRoutine = StartRoutine(FillRoutine(gradeColorMaskImg, GradeFill(grade)));
}

void IARUIManager::StartKnowledgePointBarAnimation() {
    StopRoutineIfRunning(barRoutine);
    barRoutine = StartRoutine(FillRoutine(knowledgePointBarImg, kpBarTargetFill));
}

// The image reference is taken by value because the coroutine outlives the call. It is looked up
// again at each step, and the routine ends if the image is gone.
engine::Routine IARUIManager::FillRoutine(Ref<engine::Image> image, float target) {
    // The share is counted in whole steps, so ten steps of 0.1 reach the target exactly.
    for (int step = 0;; ++step) {
        engine::Image* filled = image.Get();
        if (!filled) co_return;
        // With a speed of 0.1 and Grade5's target of 0.583, step 5 sets about 0.29 and step 10
        // sets 0.583.
        const float share = std::min(1.0f, static_cast<float>(step) * gradeColorDishAnimSpeed);
        filled->fillAmount = share * target;
        // A target of 0 ends on the first pass. So does a speed of 0 or less, with the fill left
        // at 0, since the share would never grow and the loop would not end.
        if (share * target >= target || gradeColorDishAnimSpeed <= 0) co_return;
        co_await engine::NextFrame{};
    }
}

// Takes the handle by reference to reset it, so a second stop finds it empty and does nothing.
void IARUIManager::StopRoutineIfRunning(engine::RoutineHandle& handle) {
    if (!handle.IsNone()) StopRoutine(handle);
    handle = {};
}

void IARUIManager::OnDestroy() {
    // The routines end with this component; the handles would name nothing.
    diskRoutine = barRoutine = slideRoutine = fadeRoutine = gradeFadeRoutine = {};
}

}  // namespace tw::screens
