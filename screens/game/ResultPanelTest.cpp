// The result panel headless: the slider's levels and places, the next button by edition and
// program, the partner edition's next question from the stage's lists, and a new game's panel.
#include <gtest/gtest.h>

#include <string>

#include "account/AccountStore.h"
#include "analytics/usage/testing/UsageLogFixture.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "learning/LCLevelManager.h"
#include "learning/testing/LearningFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Slider.h"
#include "screens/game/ResultPanel.h"
#include "screens/game/ResultPanelScreen.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::session {
namespace {

using GameMode = GameConfigEnum::GameMode;
using ProgramType = LCEnum::ProgramType;

// Gives each test a fresh panel over the fixture's level details, with question 101 of stage 12
// chosen in the learning-centre edition. The level data, edition and choice are in place before
// Build, so the panel never starts without them.
class ResultPanelTest : public analytics::testing::UsageLogFixture {
protected:
    ResultPanelTest() {
        tw::learning::testing::InstallFixtureLevelDetails();
        LCLevelManager::InstallHooks();
        GameConfig::SetGameMode(GameMode::LearningCenter);
        Choose(1, 12, 101);
        panel = &ResultPanelScreen::Build();
        // One frame lets the scene start the new component before a test touches it.
        Frames(1);
    }

    // The store's names are shifted against the ones used here: a stage is its chapter id, and a
    // question is its stage id. Swapping the last two arguments would compile and choose something
    // else.
    static void Choose(int level, int stage, int question) {
        AccountStore::SetChosenLevelId(level);
        AccountStore::SetChosenChapterId(stage);
        AccountStore::SetChosenStageId(question);
    }
    // Reads the button's own flag, not whether its parents are active, so it can be asked while
    // the whole panel is hidden, as it is after InitResultPanel.
    bool NextShown() const { return panel->nextLevelButton.Get()->ActiveSelf(); }
    bool Shown(const engine::Ref<engine::GameObject>& object) const { return object.Get()->ActiveSelf(); }
    std::string SlideText() const { return panel->slideText.Get()->Value(); }

    ResultPanel* panel = nullptr;
};

TEST_F(ResultPanelTest, SliderValuesGiveTheirLevelsAndEachLevelHasItsPlace) {
    // The values stand on both sides of the bounds, which belong to the upper level: 0.49 is still
    // 1 and 0.5 is 2; 0.833 is still 2 and 0.834 is 3.
    const struct {
        float value;
        int level;
    } cases[] = {{0.17f, 0}, {0.18f, 1}, {0.49f, 1}, {0.5f, 2}, {0.833f, 2}, {0.834f, 3}, {1, 3}};
    engine::Slider& slider = *panel->difficultyScrollbar.Get();
    for (const auto& [value, level] : cases) {
        EXPECT_EQ(ResultPanel::LevelOfSliderValue(value), level) << value;
        slider.SetValue(value);  // as a finger would leave it
        EXPECT_EQ(panel->GetDifficultyValue(), level) << value;
    }
    // Each place lies inside its own level's band, so reading the slider back gives the level that
    // was set: 0.6 is at least 0.5 and below 0.834, hence 2. Level 7 ends at 0.85 and is saved as
    // 3.
    const struct {
        int level;
        float place;
        std::string word;
    } places[] = {{1, 0.2f, panel->difficultyTextEasy},
                  {2, 0.6f, panel->difficultyTextNormal},
                  {3, 0.85f, panel->difficultyTextHard},
                  {7, 0.85f, panel->difficultyTextHard},
                  {0, 0, "?"}};
    for (const auto& [level, place, word] : places) {
        panel->SetDifficulty(level);
        EXPECT_FLOAT_EQ(slider.Value(), place) << level;
        EXPECT_EQ(panel->GetSavedDifficultyValue(), std::min(level, 3)) << level;
        EXPECT_EQ(SlideText(), word) << level;
    }
    // Were the words empty, the comparisons above could pass with nothing on the label.
    EXPECT_FALSE(panel->difficultyTextEasy.empty());
    LanguageManager::Instance()->SetLang(LangType::Arab);
    // The slider already stands at 0 from the last row, so the Arabic mark has to appear without
    // any change of value.
    panel->SetDifficulty(0);
    EXPECT_EQ(SlideText(), "\u061F") << "Arabic's own question mark, which the Arabic face has";
}

TEST_F(ResultPanelTest, TheSliderIsDraggedByTheFingerAlongItsTrack) {
    // Starting at level 1 means the 3 expected below can come from the drag alone.
    panel->SetDifficulty(1);
    panel->OpenResultPanel();
    // At a thirtieth of a second a frame this is 3 seconds, past the end of the reveal at 0.45 + 1
    // + 0.5 + 0.25 = 2.2.
    Frames(90);
    ASSERT_TRUE(Shown(panel->difficulty));
    engine::Slider& slider = *panel->difficultyScrollbar.Get();
    const engine::GameObject& track = slider.Owner();
    // The knob grabbed near its top, above the thin track, and pulled to the track's right end.
    const engine::Vec2 knob =
        tw::testing::PointerDriver::PointIn(slider.handleRect.Get()->Owner(), {0.5f, 0.9f});
    const engine::Vec2 end = tw::testing::PointerDriver::PointIn(track, {0.95f, 0.5f});
    // The finger keeps the knob's height all the way. That is 0.9 * 72 - 18 = 46.8 above the
    // bottom of the 36-high track, so it stays 10.8 clear of the track, and the knob alone can
    // have caught the touch.
    Finger().Drag(knob, {end.x, knob.y}, 8);
    Frames(2);
    EXPECT_GT(slider.Value(), 0.9f);
    EXPECT_EQ(panel->GetDifficultyValue(), 3);
    EXPECT_EQ(SlideText(), panel->difficultyTextHard);
}

TEST_F(ResultPanelTest, ANewGameShowsNoStarAQuestionMarkAndHidesTheRevealedGroups) {
    // Stars, level and reveal are all set first, so that the reset further down has something to
    // undo.
    panel->SetStarsCount(2);
    EXPECT_TRUE(Shown(panel->stars[0]) && Shown(panel->stars[1]));
    EXPECT_FALSE(Shown(panel->stars[2])) << "two stars show the first two only";
    panel->SetDifficulty(2);
    panel->OpenResultPanel();
    Frames(90);
    ASSERT_TRUE(Shown(panel->difficulty) && Shown(panel->pointerLight));

    panel->InitResultPanel();
    EXPECT_FALSE(Shown(panel->resultPanel));
    for (const auto& star : panel->stars) EXPECT_FALSE(Shown(star));
    // These are the groups' own flags, so hiding the layer around them would not be enough to
    // pass.
    EXPECT_FALSE(Shown(panel->starParent) || Shown(panel->crystalsAndSteps) || Shown(panel->difficulty));
    EXPECT_TRUE(Shown(panel->pointerLight)) << "the highlight keeps its state";
    EXPECT_EQ(SlideText(), "?");
    EXPECT_EQ(panel->GetSavedDifficultyValue(), 0);
}

TEST_F(ResultPanelTest, TheNextButtonShowsWhereThereIsANextQuestionToGoTo) {
    // The first and fourth rows differ in edition alone, which shows that the edition by itself
    // can withhold the button although question 101 has a successor.
    const struct {
        GameMode edition;
        ProgramType program;
        int level, stage, question;
        bool shown;
    } cases[] = {
        {GameMode::LearningCenter, ProgramType::FullVersion, 1, 12, 101, true},
        {GameMode::LearningCenter, ProgramType::FullVersion, 1, 12, 103, false},  // the stage's last
        {GameMode::Brisklark, ProgramType::FullVersion, 1, 13, 104, true},
        {GameMode::Classroom, ProgramType::FullVersion, 1, 12, 101, false},
        {GameMode::LearningCenter, ProgramType::Pebblerun, 11, 111, 1101, false},  // 1102 still locked
    };
    for (const auto& c : cases) {
        // Edition, program and choice have to be set before InitResultPanel, which is where the
        // button is decided.
        GameConfig::SetGameMode(c.edition);
        AccountStore::SetLCSelectedProgramType(c.program);
        Choose(c.level, c.stage, c.question);
        panel->InitResultPanel();
        EXPECT_EQ(NextShown(), c.shown) << c.question << " in edition " << static_cast<int>(c.edition);
    }
    // Once the next daily question is unlocked, it is offered.
    LCLevelManager::OfAccountManager()->SetQuestionStatus(1102, true, false, 0, ProgramType::Pebblerun);
    // The choice is still 1101 from the last row, so the lifted lock is all that has changed.
    panel->InitResultPanel();
    EXPECT_TRUE(NextShown());
    // Without a known stage the button keeps what it showed.
    Choose(1, 99, 101);
    // Both starting states are tried, hidden here and shown below, to tell a button left alone
    // from one set to a fixed default.
    panel->nextLevelButton.Get()->SetActive(false);
    AccountStore::SetLCSelectedProgramType(ProgramType::FullVersion);
    panel->InitResultPanel();
    EXPECT_FALSE(NextShown());
    panel->nextLevelButton.Get()->SetActive(true);
    panel->InitResultPanel();
    EXPECT_TRUE(NextShown());
}

TEST_F(ResultPanelTest, ThePartnerEditionTakesTheNextQuestionFromTheStageLists) {
    GameConfig::SetGameMode(GameMode::DUNRA);
    GameDataCtx& context = GameDataCtx::Current();
    // The two lists run in parallel: 13 stands second among the ids, so the next question takes
    // the third entry of both, id 14 and number 3. In the rows marked last the zeros are fillers
    // that are not compared.
    const struct {
        std::string ids, nums;
        int chosen;
        bool last;
        int nextId, nextNum;
    } cases[] = {
        {"12,13,14", "1,2,3", 13, false, 14, 3},
        {"12,13,14", "1,2,3", 14, true, 0, 0},
        {"12,13,14", "1,2,3", 99, false, 12, 1},  // not in the list: the first one is next
        {"12,13,", "1,2,", 13, true, 0, 0},       // an empty entry is no question
        {"", "", 13, true, 0, 0},
    };
    for (const auto& c : cases) {
        context.stageIds = c.ids;
        context.stageNums = c.nums;
        AccountStore::SetChosenStageId(c.chosen);
        panel->InitResultPanel();
        EXPECT_EQ(panel->GetIsLastQuestion_DUNRA(), c.last) << c.ids << " at " << c.chosen;
        EXPECT_EQ(NextShown(), !c.last) << c.ids << " at " << c.chosen;
        if (!c.last) {
            EXPECT_EQ(panel->GetNextQuestionId_DUNRA(), c.nextId);
            EXPECT_EQ(panel->GetNextQuestionNum_DUNRA(), c.nextNum);
        }
    }
}

TEST_F(ResultPanelTest, TheRevealShowsEachGroupOnItsTimingAndATextbookMissionNoSlider) {
    // Both rounds use the same panel, so the second also shows that a finished reveal can be reset
    // and run again.
    for (const bool textbook : {false, true}) {
        GameDataCtx::Current().CurrentInGameGameMode =
            textbook ? GameDataCtx::InGameGameMode::ClassroomQuestion : GameDataCtx::InGameGameMode::NotSet;
        // Called by hand because the steps label's caption depends on the mode just set.
        panel->OnLangChanged();
        // InitResultPanel does not hide the highlight, and the first round leaves it on; without
        // this the second round would record it on its very first frame.
        panel->pointerLight.Get()->SetActive(false);
        panel->InitResultPanel();
        const double opened = GetEngine().GetTime().GameTime();
        panel->OpenResultPanel();
        EXPECT_TRUE(Shown(panel->resultPanel));
        // When each group first shows, in seconds after the opening.
        double seen[4] = {-1, -1, -1, -1};
        const engine::Ref<engine::GameObject> groups[4] = {panel->starParent, panel->crystalsAndSteps,
                                                           panel->difficulty, panel->pointerLight};
        for (int frame = 0; frame < 120; ++frame) {
            Frames(1);
            for (int g = 0; g < 4; ++g) {
                // The -1 marks a group not yet seen, so the first frame that shows it is kept and
                // later frames do not overwrite it.
                if (seen[g] < 0 && Shown(groups[g])) seen[g] = GetEngine().GetTime().GameTime() - opened;
            }
        }
        // A wait ends on a frame, so a group may show up to one frame late; the tiny addition
        // absorbs rounding.
        const double step = 1.0 / 30 + 1e-6;
        EXPECT_NEAR(seen[0], 0.45, step);
        EXPECT_NEAR(seen[1], 1.45, step);
        // The delays add up: 0.45, then 1.45, then 1.95 for the slider and 2.2 for the highlight.
        // A textbook mission drops the slider and the last 0.25, so its highlight takes the
        // slider's moment, 1.95.
        if (textbook) {
            EXPECT_LT(seen[2], 0) << "no slider for a textbook mission";
            EXPECT_NEAR(seen[3], 1.95, step);
            EXPECT_EQ(panel->localizedLabels[3].Get()->Value(),
                      LanguageManager::Instance()->GetWord("ARBOARDGAME_COMMANDPANEL_TITLE"));
        } else {
            EXPECT_NEAR(seen[2], 1.95, step);
            EXPECT_NEAR(seen[3], 2.2, step);
            EXPECT_EQ(panel->localizedLabels[3].Get()->Value(),
                      LanguageManager::Instance()->GetWord("STEPS"));
        }
    }
}

}  // namespace
}  // namespace tw::session
