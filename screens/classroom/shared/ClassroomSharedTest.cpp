/*
 * Pins the shared-device game's rules and screen parts by small tables of inputs and expected
 * results, without a game server. The rules are plain functions called directly, while the tag
 * queue and the pending list's motion take their times as arguments, so exact instants can be
 * checked. The list and panel tests wire components by hand to bare engine objects, call their
 * handlers and read back what is shown. Where a component moves by itself, the test runs frames
 * between the steps. The last test sets the shared game state and asks which scene leaving would
 * lead to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "classroom/textbook/TextbookRecords.h"
#include "core/GameDataCtx.h"
#include "editor/ClassroomCommandUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/classroom/shared/CRCollabMissionDescriptionPanelManager.h"
#include "screens/classroom/shared/CRCollabPendingCommandListController.h"
#include "screens/classroom/shared/ClassroomCollabQuestionSelectionPanelManager.h"
#include "screens/classroom/shared/ClassroomCollabRules.h"
#include "screens/classroom/shared/ClassroomCollaborationResultPanelBehaviour.h"
#include "screens/classroom/shared/ClassroomCollaborationTagQueue.h"
#include "screens/classroom/shared/ClassroomGameSceneManager.h"
#include "ui/CustomBtnBase.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::screens {
namespace {

using Actions = commands::CommandDetails::CommandActions;
using Phase = ClassroomCollaborationTagQueue::Phase;

// --- The rules ------------------------------------------------------------------------------------

TEST(ClassroomCollabRulesTest, TheDifficultyShownAndTheChoiceTheGameGoesOnWith) {
    // Only choice 3, random, looks at the map: {2, "easy"} still shows Hard. For random, the map's
    // name gets a capital first letter and is otherwise kept, so "easy" shows as "Easy" but "HARD"
    // stays "HARD"; matching it to a choice ignores case.
    struct Case {
        int chosen;
        const char* mapDifficulty;
        const char* shown;
        int chosenAfter;
    } const cases[] = {
        {0, "hard", "Easy", 0},  // a chosen difficulty shows its own name
        {1, "", "Intermediate", 1},
        {2, "easy", "Hard", 2},
        {3, "HARD", "HARD", 2},  // random: the played map's, in any case
        {3, "Intermediate", "Intermediate", 1},
        {3, "easy", "Easy", 0},
        {3, "expert", "Expert", 3},  // none of the three: shown, the choice stays random
        {3, "", "Random", 3},        // a map without a difficulty
    };
    for (const Case& c : cases) {
        const collab::DisplayedDifficulty shown = collab::DisplayDifficulty(c.chosen, c.mapDifficulty);
        EXPECT_EQ(shown.name, c.shown) << c.chosen << " " << c.mapDifficulty;
        EXPECT_EQ(shown.chosenDifficulty, c.chosenAfter) << c.chosen << " " << c.mapDifficulty;
    }
}

// Seconds are cut, not rounded: 125.6 is two full minutes and 5.6 s, shown as 05, and 59.6 must
// not become a 60 in the seconds place. Minutes never carry into hours, so 3600.4 reads 60
// minutes. A negative or NaN time reads as zero.
TEST(ClassroomCollabRulesTest, TheTimeUsedReadsMinutesThenTwoDigitSeconds) {
    struct Case {
        double seconds;
        const char* text;
    } const cases[] = {
        {125.6, "2' 05\""},
        {59.6, "0' 59\""},
        {60.0, "1' 00\""},
        {0.0, "0' 00\""},
        {3600.4, "60' 00\""},
        {-3.0, "0' 00\""},
        {std::numeric_limits<double>::quiet_NaN(), "0' 00\""},
    };
    for (const Case& c : cases) EXPECT_EQ(collab::FormatTimeUsed(c.seconds), c.text) << c.seconds;
}

// Here -1 stands for nothing chosen. The difficulty is an index that must lie below the number of
// buttons, so 3 passes with four buttons and fails with three.
TEST(ClassroomCollabRulesTest, NextNeedsAPlayModeAndADifficultyAmongTheButtons) {
    struct Case {
        int playMode, difficulty, buttons;
        bool allowed;
    } const cases[] = {
        {2, 0, 4, true},   {4, 3, 4, true},  {-1, 0, 4, false},
        {2, -1, 4, false}, {2, 4, 4, false}, {2, 3, 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(collab::IsNextAllowed(c.playMode, c.difficulty, c.buttons), c.allowed)
            << c.playMode << " " << c.difficulty << " " << c.buttons;
    }
}

// Comparing whole vectors pins the order of the fields as well as their content, and that the
// player count travels as text. Random is sent by name like the other difficulties, not left out.
TEST(ClassroomCollabRulesTest, TheRequestSendsThePlayersAndTheDifficultysName) {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(collab::QuestionRequestFields(2, 0), (Fields{{"players", "2"}, {"difficulty", "easy"}}));
    EXPECT_EQ(collab::QuestionRequestFields(4, 2), (Fields{{"players", "4"}, {"difficulty", "hard"}}));
    EXPECT_EQ(collab::QuestionRequestFields(4, 1),
              (Fields{{"players", "4"}, {"difficulty", "intermediate"}}));
    EXPECT_EQ(collab::QuestionRequestFields(2, 3), (Fields{{"players", "2"}, {"difficulty", "random"}}));
}

// --- The tag queue on the fixed clock -------------------------------------------------------------

class TagQueueTest : public tw::testing::EngineFixture {
protected:
    // Three slots, 0 at the top.
    ClassroomCollaborationTagQueue queue{3, {0, -100, -200}};
    // Pops up a player's tag and gives its id, or -1 when the queue refuses it, so the tests can
    // hold plain ints.
    int Ready(int player, double now) { return queue.PopUp(false, player, "ready", now).value_or(-1); }
};

// All four tags arrive before the first would expire by itself at 3.5, so only the full queue can
// push it out.
TEST_F(TagQueueTest, AFourthTagPushesTheOldestOutAndTheOthersMoveUpASlot) {
    const int first = Ready(0, 0.0);
    const int second = Ready(1, 0.1);
    const int third = Ready(2, 0.2);
    EXPECT_FLOAT_EQ(queue.HeightAt(third, 0.2), -200);
    // With three slots taken, the new tag is not refused: the oldest leaves the queue and starts
    // to fade in the same call.
    const int fourth = Ready(3, 1.0);
    EXPECT_EQ(queue.GetQueue(), (std::vector<int>{second, third, fourth}));
    // A fading tag is no longer in GetQueue but Find still returns it, so its object can finish
    // the animation.
    EXPECT_EQ(queue.Find(first)->phase, Phase::FadingOut);
    // The second and third move up over 0.3 s; the fourth shows at once in the last slot.
    struct Case {
        // The move is linear and starts when the fourth tag arrives at 1.0. At 1.15, half of the
        // 0.3 s has passed, so the second tag is half way from -100 to 0, at -50. After 1.3 the
        // heights stay put.
        double at;
        float second, third;
    } const moves[] = {{1.0, -100, -200}, {1.15, -50, -150}, {1.3, 0, -100}, {2.0, 0, -100}};
    for (const auto& m : moves) {
        EXPECT_NEAR(queue.HeightAt(second, m.at), m.second, 1e-3) << m.at;
        EXPECT_NEAR(queue.HeightAt(third, m.at), m.third, 1e-3) << m.at;
        EXPECT_FLOAT_EQ(queue.HeightAt(fourth, m.at), -200);
    }
    // The evicted tag is gone one second after its fade-out animation.
    queue.Update(1.0 + ClassroomCollaborationTagQueue::kFadeOutAnimationSeconds + 0.99);
    // The fade began at 1.0, so the tag must survive until the animation length plus one full
    // second after that; at 0.99 it is still held, and at exactly 1.0 it goes.
    EXPECT_NE(queue.Find(first), nullptr);
    queue.Update(1.0 + ClassroomCollaborationTagQueue::kFadeOutAnimationSeconds + 1.0);
    EXPECT_EQ(queue.Find(first), nullptr);
    // The ids removed by an update are reported for that update, which lets a caller drop the
    // matching objects.
    EXPECT_EQ(queue.GetDestroyedInLastUpdate(), std::vector<int>{first});
}

TEST_F(TagQueueTest, ATagLeftAloneFadesAfterItsPeriodAndTheYoungerMoveUp) {
    const int first = Ready(0, 0.0);
    const int second = Ready(1, 1.0);
    queue.Update(3.49);
    EXPECT_EQ(queue.GetQueue().size(), 2u);
    queue.Update(3.5);
    EXPECT_EQ(queue.GetQueue(), std::vector<int>{second});
    EXPECT_EQ(queue.Find(first)->phase, Phase::FadingOut);
    // The move up starts at the expiry, 3.5, and takes 0.3 s, so the top slot is reached at 3.8.
    EXPECT_NEAR(queue.HeightAt(second, 3.8), 0, 1e-3);
    // The second expires on its own, a second later.
    queue.Update(4.5);
    EXPECT_TRUE(queue.GetQueue().empty());
}

// The limit of one applies to system tags alone and ends when the fade begins, not when the tag is
// destroyed. At 3.6 the first planning tag is still fading, yet a new one is accepted.
TEST_F(TagQueueTest, OnlyOnePlanningTagShowsUntilItBeginsToFade) {
    ASSERT_TRUE(queue.PopUp(true, -1, "planning", 0.0));
    EXPECT_FALSE(queue.PopUp(true, -1, "planning", 1.0));
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "already a system tag exist"));
    EXPECT_TRUE(queue.PopUp(false, 0, "ready", 1.0));  // a player's tag still shows
    queue.Update(3.5);
    EXPECT_TRUE(queue.PopUp(true, -1, "planning", 3.6));
}

// Three allowed with two slots gives 2, and three allowed with four slots gives 3. With no slots,
// PopUp returns no id for either kind of tag, stores nothing and logs a warning.
TEST_F(TagQueueTest, TheBoundIsTheSmallerOfTheMaximumAndTheSlotsAndZeroShowsNothing) {
    EXPECT_EQ(ClassroomCollaborationTagQueue(3, {0, -100}).GetBound(), 2);
    EXPECT_EQ(ClassroomCollaborationTagQueue(3, {0, -1, -2, -3}).GetBound(), 3);
    ClassroomCollaborationTagQueue none(3, {});
    EXPECT_EQ(none.GetBound(), 0);
    EXPECT_FALSE(none.PopUp(false, 0, "ready", 0));
    EXPECT_FALSE(none.PopUp(true, -1, "planning", 0));
    EXPECT_TRUE(none.GetTags().empty());
    EXPECT_TRUE(LoggedWarning("has no slot"));
}

// --- The pending list -----------------------------------------------------------------------------

TEST(PendingListMotionTest, TheListScrollsOneRowAStepAndTheRowsBlendOverTheirTime) {
    using C = CRCollabPendingCommandListController;
    // The head takes 72 and a row 134. Step n moves from 72 + (n - 1) * 134 to 72 + n * 134 in 0.2
    // s: step 3 starts at 340 and ends at 474. A longer elapsed time holds the end height, as the
    // 5 s case shows.
    struct Case {
        int step;
        double elapsed;
        float height;
    } const cases[] = {{1, 0, 72}, {1, 0.1, 139}, {1, 0.2, 206}, {1, 5, 206}, {3, 0, 340}, {3, 0.2, 474}};
    for (const Case& c : cases) EXPECT_NEAR(C::ListHeightAt(c.step, c.elapsed), c.height, 1e-3) << c.step;
    EXPECT_NEAR(C::RowScaleAt(true, 0.1).text, 0.85f, 1e-4);
    EXPECT_NEAR(C::RowScaleAt(true, 0.1).block, 0.55f, 1e-4);
    // At 0.3 s the blend is over, so the scales must rest on the constants instead of running past
    // them.
    EXPECT_NEAR(C::RowScaleAt(false, 0.3).text, C::TEXT_SCALE_NORMAL, 1e-4);
    EXPECT_NEAR(C::RowScaleAt(true, 0.3).block, C::OBJECT_SCALE_ENLARGED, 1e-4);
}

class PendingListTest : public tw::testing::EngineFixture {
protected:
    // The column hangs from the top centre of its parent. The controller gets only the list, the
    // start row's label and the move count; the numbered rows appear later, through Follow.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject& root = engine::GameObject::Create("Canvas");
        engine::RectTransform::Create("Root", root);
        engine::RectTransform& column =
            ui::AnchoredRect("List", root, {0.5f, 1}, {0.5f, 1}, {220, 800}, {0, 0});
        list = &column.Owner().AddComponent<CRCollabPendingCommandListController>();
        list->listRect = engine::Ref(&column);
        list->startRowText = engine::Ref(&ui::Label("Start", column.Owner(), {90, 90}, {0, 0}, 40));
        list->moveCountText = engine::Ref(&ui::Label("Moves", root, {90, 90}, {0, 0}, 40));
    }
    CRCollabPendingCommandListController* list = nullptr;
};

// One player's three commands in a run of five steps. The test changes the model first and then
// calls Follow, since the controller takes its rows and current step from there.
TEST_F(PendingListTest, AShorterProgramGetsNumberOnlyRowsAndTheListStopsPastItsLastRow) {
    editor::CRCollabPendingCommandList model;
    model.ResetPendingCommandList();
    list->Follow(model);
    EXPECT_FLOAT_EQ(list->GetListHeight(), 72);
    // Row 0 is the start row, enlarged until the first step; the command rows count from 1.
    EXPECT_FLOAT_EQ(list->GetRowTextScale(0), CRCollabPendingCommandListController::TEXT_SCALE_ENLARGED);
    model.SetPendingCommandList(5, {Actions::Forward, Actions::Jump, Actions::Collect});
    list->Follow(model);
    ASSERT_EQ(list->GetRowCount(), 5);
    // The move count is the program's own three commands, not the five rows.
    EXPECT_EQ(list->moveCountText.Get()->Value(), "3");
    const bool blocks[] = {true, true, false, false, false};  // collect and the placeholders: numbers only
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(list->RowHasBlock(row), blocks[row - 1]) << row;

    for (int step = 1; step <= 5; ++step) {
        model.LerpAndEnlargePendingCommandByIndex(step);
        list->Follow(model);
        // A frame is a thirtieth of a second here. Three frames reach the middle of the 0.2 s
        // scroll, and four more make about 0.23 s, past its end. For step 2 the heights are 273
        // and then 340.
        Frames(3);  // 0.1 s: half way
        EXPECT_NEAR(list->GetListHeight(), 72 + (step - 0.5f) * 134, 0.5f) << step;
        Frames(4);
        EXPECT_NEAR(list->GetListHeight(), 72 + step * 134.0f, 1e-3) << step;
        EXPECT_NEAR(list->GetRowTextScale(step), CRCollabPendingCommandListController::TEXT_SCALE_ENLARGED,
                    1e-4);
        // The row before shrinks as the new one grows; at step 1 that is the start row.
        EXPECT_NEAR(list->GetRowTextScale(step - 1), CRCollabPendingCommandListController::TEXT_SCALE_NORMAL,
                    1e-4);
    }
    model.LerpAndEnlargePendingCommandByIndex(6);  // an empty step past the rows
    list->Follow(model);
    Frames(7);
    // Step 6 has no row, so the list stays at 742, the end of step 5, with row 5 still enlarged.
    EXPECT_NEAR(list->GetListHeight(), 72 + 5 * 134.0f, 1e-3);
    EXPECT_EQ(list->GetEnlargedRow(), 5);

    // The next run starts from the top again.
    model.ResetPendingCommandList();
    list->Follow(model);
    EXPECT_EQ(list->GetRowCount(), 0);
    EXPECT_FLOAT_EQ(list->GetListHeight(), 72);
}

// --- The panels, headless ---------------------------------------------------------------------------

class SharedPanelsTest : public tw::testing::EngineFixture {
protected:
    // Creates the canvas on the first call and returns the same one afterwards, so panels and
    // labels within a test share one root.
    engine::GameObject& Root() {
        if (root == nullptr) {
            root = &engine::GameObject::Create("Canvas");
            engine::RectTransform::Create("Screen", *root);
        }
        return *root;
    }
    engine::GameObject* root = nullptr;
};

TEST_F(SharedPanelsTest, TheDescriptionPagesStayWithinOneToThreeAndStartWorksOnlyOnTheLast) {
    engine::GameObject& overlay =
        ui::ColourPanel("Description", Root(), {100, 100}, {0, 0}, ui::theme::Board);
    // Kept hidden while the parts are wired, so the component is first shown with its labels,
    // arrows and start button in place.
    overlay.SetActive(false);
    auto& description = overlay.AddComponent<CRCollabMissionDescriptionPanelManager>();
    ui::TextLabel& line2 = ui::Label("Line2", overlay, {10, 10}, {0, 0}, 10);
    description.bottomTipsTextLine1 = engine::Ref(&ui::Label("Line1", overlay, {10, 10}, {0, 0}, 10));
    description.bottomTipsTextLine2 = engine::Ref(&line2);
    description.bottomTipsLine2Obj = engine::Ref(&line2.Owner());
    description.leftArrowBtnObj = engine::Ref(&engine::GameObject::Create("Left", &overlay));
    description.rightArrowBtnObj = engine::Ref(&engine::GameObject::Create("Right", &overlay));
    ui::ButtonParts start =
        ui::TintedButton("Start", overlay, {10, 10}, {0, 0}, ui::theme::hue::Lemon, [] {});
    description.startBtn = engine::Ref<ui::CustomBtnBase>(&start.button);
    overlay.SetActive(true);

    struct Page {
        int page;
        bool line2, left, right, start;
    } const pages[] = {
        {1, true, false, true, false}, {2, false, true, true, false}, {3, false, true, false, true}};
    // The arrows and the second line are judged by being active, the start button by being
    // interactable.
    const auto check = [&](const Page& p) {
        EXPECT_EQ(description.GetCurrentPage(), p.page);
        EXPECT_EQ(line2.Owner().ActiveSelf(), p.line2) << p.page;
        EXPECT_EQ(description.leftArrowBtnObj.Get()->ActiveSelf(), p.left) << p.page;
        EXPECT_EQ(description.rightArrowBtnObj.Get()->ActiveSelf(), p.right) << p.page;
        EXPECT_EQ(start.button.GetIsInteractable(), p.start) << p.page;
    };
    description.OnPreArrowBtnClick();  // not before the first
    check(pages[0]);
    description.OnNextArrowBtnClick();
    check(pages[1]);
    description.OnNextArrowBtnClick();
    description.OnNextArrowBtnClick();  // not past the last
    check(pages[2]);
    description.OnStartBtnClick();
    EXPECT_FALSE(overlay.ActiveSelf());
    overlay.SetActive(true);  // shown again: page 1
    check(pages[0]);
}

// The first argument of Init decides the heads: with (4, 0) the fourth one shows. The second Init
// also proves that heads hidden by an earlier result come back.
TEST_F(SharedPanelsTest, TheResultShowsAHeadAPlayerAndTheTimeUsed) {
    engine::GameObject& panel = ui::ColourPanel("Result", Root(), {100, 100}, {0, 0}, ui::theme::Board);
    auto& result = panel.AddComponent<ClassroomCollaborationResultPanelBehaviour>();
    result.usedTimeText = engine::Ref(&ui::Label("Time", panel, {10, 10}, {0, 0}, 10));
    for (int i = 0; i < 4; ++i)
        result.playerHeadObjArr.emplace_back(&engine::GameObject::Create("Head" + std::to_string(i), &panel));
    result.Init(2, 2, 125.6f);
    EXPECT_EQ(result.usedTimeText.Get()->Value(), "2' 05\"");
    const bool shown[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(result.playerHeadObjArr[i].Get()->ActiveSelf(), shown[i]) << i;
    result.Init(4, 0, 60.0f);
    EXPECT_EQ(result.usedTimeText.Get()->Value(), "1' 00\"");
    EXPECT_TRUE(result.playerHeadObjArr[3].Get()->ActiveSelf());
}

TEST_F(SharedPanelsTest, TheSelectionOpensOnTwoPlayersAndEasyAndALockedButtonIgnoresPresses) {
    engine::GameObject& panel = ClassroomCollabQuestionSelectionPanelManager::Build(Root());
    auto& selection = *panel.GetComponent<ClassroomCollabQuestionSelectionPanelManager>();
    panel.SetActive(true);
    EXPECT_EQ(selection.GetSelectedPlayMode(), 2);
    EXPECT_EQ(selection.GetSelectedDifficulty(), 0);
    EXPECT_TRUE(selection.nextBtn.Get()->GetIsInteractable());
    ClassroomCollabPlayModeButtonController& four = *selection.playModeBtnList[1].Get();
    // The lock is set by hand, followed by UpdateButtonUI, before the press is tried; the
    // two-player choice must survive it.
    four.isLocked = true;
    four.UpdateButtonUI();
    four.OnPlayModeBtnClick();
    EXPECT_EQ(selection.GetSelectedPlayMode(), 2);
    EXPECT_TRUE(four.lockMaskObj.Get()->ActiveSelf());
    selection.OnDifficultyBtnClick(3);  // random colours the die, not a label
    EXPECT_EQ(selection.difficultyBtnRandomImg.Get()->colour,
              ClassroomCollabQuestionSelectionPanelManager::TextColorSelected());
    // Easy was the choice on opening, so its label must fall back to the unselected colour once
    // random is chosen.
    EXPECT_EQ(selection.difficultyBtnTextList[0].Get()->GetText().colour,
              ClassroomCollabQuestionSelectionPanelManager::TextColorNotSelected());
}

// --- Leaving ----------------------------------------------------------------------------------------

using LeavingTest = tw::testing::EngineFixture;

// The three states build on each other: no book, then a book, then the same book marked as left
// for the game. Having a book is not enough; only isBackFromGame changes the answer.
TEST_F(LeavingTest, OnlyABookLeftForTheGameSendsThePlayersBackToTheReader) {
    using Scene = core::SceneMapping::Scene;
    core::GameDataCtx& state = core::GameDataCtx::Current();
    EXPECT_EQ(ClassroomGameSceneManager::PreviousScene(), Scene::Classroom) << "no book";
    state.InteractiveLessonReadingBook =
        std::make_shared<classroom::ILReadingBook>("book-68-1", "bookName", 3, 2);
    EXPECT_EQ(ClassroomGameSceneManager::PreviousScene(), Scene::Classroom)
        << "a book read before the menu's question was chosen";
    state.InteractiveLessonReadingBook->isBackFromGame = true;
    EXPECT_EQ(ClassroomGameSceneManager::PreviousScene(), Scene::InteractiveLessons);
}

}  // namespace
}  // namespace tw::screens
