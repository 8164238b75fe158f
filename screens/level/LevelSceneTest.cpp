// The level scene's pieces without a server: the mission tiles' state table, the chapter card's
// flags and star bar, the carousel's paging, drag threshold and easing, the description panel's
// picture fallback and its typing, made from the scene's own templates on the fixture catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "core/GameDataCtx.h"
#include "learning/LCLevelManager.h"
#include "learning/testing/LearningFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/level/ChapterPanel.h"
#include "screens/level/ChapterPanelPaging.h"
#include "screens/level/LearningCenterLevelManager.h"
#include "screens/level/LearningCenterLevelScene.h"
#include "screens/level/LearningCenterLevelUIManager.h"
#include "screens/level/SelectQuestionPanel.h"
#include "screens/level/StageDescriptionPanel.h"
#include "ui/LanguageManager.h"
#include "ui/StandardPanelBase.h"
#include "ui/TextLabel.h"
#include "ui/UiShell.h"

namespace tw::screens {
namespace {

using ProgramType = core::LCEnum::ProgramType;
using TileKind = LearningCenterLevelScene::TileKind;
using engine::GameObject;
namespace fs = std::filesystem;

// Makes single tiles and cards under one holder, without loading the scene. Tests write the state
// into the catalogue first and then make the piece, because a tile or card takes its state from
// the catalogue while it is being filled.
class LevelSceneTest : public learning::testing::LearningFixture {
protected:
    void SetUp() override {
        shippedDir = TW_SHIPPED_DIR;
        RestartEngine();
        learning::testing::InstallFixtureLevelDetails();
        // The level manager must be in place before anything calls Catalogue, which dereferences
        // it unchecked.
        account::AccountManager::Instance()->SetLevelManager_LC(std::make_shared<learning::LCLevelManager>());
        SelectProgram(ProgramType::FullVersion);
        // Made after the restart, so that it lives in the engine the test uses. The fixture keeps
        // just a pointer to it.
        holder = &engine::RectTransform::Create("Holder").Owner();
    }

    static learning::LCLevelManager& Catalogue() { return *learning::LCLevelManager::OfAccountManager(); }
    // The order shown on a tile comes from the last two digits of the id: 101 gives "1" and 105
    // gives "5". The type must suit the tile, so collaboration questions pass "collaborate".
    static learning::QuestionInLCStageDetails Question(int id, const std::string& type = "single") {
        learning::QuestionInLCStageDetails question;
        question.id = id;
        question.type = type;
        question.order = std::to_string(id % 100);
        return question;
    }
    // Init reads the question's status, so SetQuestionStatus has to be called before this. A
    // question without a status comes out locked.
    SelectQuestionPanelBase& MakeTile(TileKind kind, const learning::QuestionInLCStageDetails& question,
                                      bool stageUnlocked) {
        SelectQuestionPanelBase& tile = LearningCenterLevelScene::MakeMissionTile(*holder, kind);
        tile.Init(question, stageUnlocked);
        return tile;
    }
    // Counts the star objects that are active; a star the tile does not have counts as not shown.
    static int StarsShown(const SelectQuestionPanelBase& tile) {
        int shown = 0;
        for (const char* star : {"Star1", "Star2", "Star3"}) {
            GameObject* object = tile.Owner().FindChild(star);
            shown += object && object->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }
    // A card of a stage with these questions, filled with the scene's templates.
    ChapterPanel& MakeCard(const std::vector<learning::QuestionInLCStageDetails>& questions,
                           int totalStars = 6, bool withCollaborationTemplate = true) {
        learning::LCStageDetails stage;
        // The stage is number 12 for each card made here, so a test sets the card's state with
        // SetStageStatus(12, ...). Cards made later in the same test share that state.
        stage.id = 12;
        stage.name = "1";
        stage.totalStars = totalStars;
        stage.questions = questions;
        ChapterPanel& card = LearningCenterLevelScene::MakeChapterCard(*holder);
        // Gives a maker of tiles for one kind. The kind is captured by value because the maker
        // outlives the call that returns it.
        auto tiles = [](TileKind kind) {
            return [kind](GameObject& parent) -> SelectQuestionPanelBase& {
                return LearningCenterLevelScene::MakeMissionTile(parent, kind);
            };
        };
        // Without the collaboration template an empty function is passed, which is how a test
        // reaches the card's error path.
        card.SetChapterDetails(stage, tiles(TileKind::Single),
                               withCollaborationTemplate
                                   ? ChapterPanel::TileTemplate(tiles(TileKind::Collaboration))
                                   : ChapterPanel::TileTemplate());
        return card;
    }
    // Tells whether the card's lock picture is active.
    static bool LockShown(const ChapterPanel& card) { return card.imgLock.Get()->ActiveSelf(); }

    // Parent of the objects a test makes; set anew in SetUp.
    GameObject* holder = nullptr;
};

// --- Tiles ------------------------------------------------------------------------------------------

TEST_F(LevelSceneTest, ASingleTileShowsItsStateByStageAndStatus) {
    // Each case gives the stage and question state first, up to the stars, and then what the tile
    // must show and report.
    struct Case {
        const char* name;
        bool stageUnlocked, nextActive, completed;
        int stars;
        bool unlocked;
        int starsShown;
        bool isCompleted, isPerfect;
    };
    // Two rows show that the fields are independent. Five stars light three but do not count as
    // perfect, so perfect means exactly three. A locked stage locks the tile and hides its stars,
    // yet the completed and perfect flags still follow the question's status.
    const Case cases[] = {
        {"locked", true, false, false, 0, false, 0, false, false},
        {"next to play", true, true, false, 0, true, 0, false, false},
        {"completed with one star", true, false, true, 1, true, 1, true, false},
        {"perfect", true, false, true, 3, true, 3, true, true},
        {"more stars than three show three", true, false, true, 5, true, 3, true, false},
        {"a locked stage locks a won question", false, false, true, 3, false, 0, true, true},
    };
    // A new id for each case keeps the status written for one case from reaching the next.
    int id = 101;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Catalogue().SetQuestionStatus(id, c.nextActive, c.completed, c.stars, ProgramType::FullVersion);
        SelectQuestionPanelBase& tile = MakeTile(TileKind::Single, Question(id), c.stageUnlocked);
        EXPECT_EQ(tile.isUnlocked, c.unlocked);
        EXPECT_EQ(StarsShown(tile), c.starsShown);
        EXPECT_EQ(tile.isQuestionCompleted, c.isCompleted);
        EXPECT_EQ(tile.isQuestionPerfectlyCompleted, c.isPerfect);
        // The cast is unchecked and holds because the tile was made with the matching kind.
        auto& single = static_cast<SelectQuestionPanel_Single&>(tile);
        EXPECT_EQ(single.selectButton.Get()->Interactable(), c.unlocked);
        // Compares two truth values: the lock sprite must be there when the tile is locked and
        // must be gone when it is open.
        EXPECT_EQ(single.panelImage.Get()->sprite == single.panelLockSprite, !c.unlocked);
        EXPECT_EQ(single.questionNoText.Get()->Value(), std::to_string(id % 100));
        ++id;
    }
}

TEST_F(LevelSceneTest, ACollaborationTileWithStarsLooksFinishedButIsNeverCompleted) {
    // The question is completed with two stars, which would make a single tile completed. The
    // collaboration tile takes the finished sprite and a tick in place of its number, but leaves
    // both flags false.
    Catalogue().SetQuestionStatus(105, false, true, 2, ProgramType::FullVersion);
    auto& tile = static_cast<SelectQuestionPanel_Collaboration&>(
        MakeTile(TileKind::Collaboration, Question(105, "collaborate"), true));
    EXPECT_EQ(tile.panelImage.Get()->sprite, tile.panelFinishedSprite);
    EXPECT_TRUE(tile.tickImageObject.Get()->ActiveSelf());
    EXPECT_FALSE(tile.txtNumber.Get()->Owner().ActiveSelf());
    // Kept false on purpose in the contract: the card's own completed flag depends on it, as the
    // test of the card's flags shows.
    EXPECT_FALSE(tile.isQuestionCompleted);
    EXPECT_FALSE(tile.isQuestionPerfectlyCompleted);
    EXPECT_EQ(tile.upperText.Get()->Value(),
              ui::LanguageManager::Instance()->GetWord("EXPLORER_PROGRAM_COLLABORATION_PLAYER_TITLE", {"2"}));
}

TEST_F(LevelSceneTest, ADailyQuestionTileShowsItsDateOnlyWhenOpenAndTodaysMarkOnlyToday) {
    // The program is chosen first, since the statuses below are stored for that program and a tile
    // reads those of the chosen one.
    SelectProgram(ProgramType::Pebblerun);
    Catalogue()
        .SetQuestionStatus(1101, true, false, 0, ProgramType::Pebblerun)
        ->SetPBRNDetails(true, "Dec 27");
    Catalogue()
        .SetQuestionStatus(1102, false, false, 0, ProgramType::Pebblerun)
        ->SetPBRNDetails(false, "Dec 28");
    // Both tiles are made in an open stage, so the difference between them comes from the
    // question's status and daily details alone: 1101 is next to play and today's, 1102 is
    // neither.
    auto& today = static_cast<SelectQuestionPanel_Single_Pebblerun&>(
        MakeTile(TileKind::DailyQuestion, Question(1101), true));
    auto& later = static_cast<SelectQuestionPanel_Single_Pebblerun&>(
        MakeTile(TileKind::DailyQuestion, Question(1102), true));
    EXPECT_TRUE(today.todayIndicator.Get()->ActiveSelf());
    EXPECT_TRUE(today.assignmentDate.Get()->Owner().ActiveSelf());
    EXPECT_EQ(today.assignmentDate.Get()->Value(), "Dec 27");
    EXPECT_FALSE(later.todayIndicator.Get()->ActiveSelf());
    EXPECT_FALSE(later.assignmentDate.Get()->Owner().ActiveSelf()) << "a locked tile hides its date";
}

TEST_F(LevelSceneTest, ATapRaisesTheClickEventAndSetsTheGameFlagsOnlyForAnOpenTile) {
    Catalogue().SetQuestionStatus(101, true, false, 0, ProgramType::FullVersion);
    learning::QuestionInLCStageDetails open = Question(101);
    open.showTutorial = true;
    SelectQuestionPanelBase& tile = MakeTile(TileKind::Single, open, true);
    // Question 102 has no status in the catalogue, so its tile is locked although the stage is
    // open.
    SelectQuestionPanelBase& locked = MakeTile(TileKind::Single, Question(102), true);
    std::vector<SelectQuestionPanelBase::SelectQuestionPanelInfo> taps;
    // The event belongs to the class and not to one tile, so this one listener hears the taps on
    // both.
    SelectQuestionPanelBase::SelectQuestionPanelClickEvent().AddListener(
        [&](const SelectQuestionPanelBase::SelectQuestionPanelInfo& info,
            const learning::QuestionInStagePopupInfo&) { taps.push_back(info); });
    // Starts from false so that a change can be seen. The locked tile is tapped first, since after
    // the open tile's tap the flag would be true already.
    core::GameDataCtx::Current().isShowTutorial = false;
    locked.OnSelectBtnClick();
    EXPECT_FALSE(core::GameDataCtx::Current().isShowTutorial);
    tile.OnSelectBtnClick();
    EXPECT_TRUE(core::GameDataCtx::Current().isShowTutorial);
    // The locked tap is reported too, with isUnlocked false; refusing it is left to the listener.
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_FALSE(taps[0].isUnlocked);
    EXPECT_EQ(taps[1].questionId, 101);
    EXPECT_TRUE(taps[1].isUnlocked);
    EXPECT_FALSE(taps[1].isCollaborationQuestion);
}

// --- Cards -------------------------------------------------------------------------------------------

TEST_F(LevelSceneTest, ACardsFlagsFollowItsTiles) {
    // The stage is open with no stars counted for it, so the flags checked below come from the
    // tiles and not from the stage's star count.
    Catalogue().SetStageStatus(12, true, 0, ProgramType::FullVersion);
    Catalogue().SetQuestionStatus(101, false, true, 3, ProgramType::FullVersion);
    Catalogue().SetQuestionStatus(102, false, true, 3, ProgramType::FullVersion);
    // Two tiles completed with three stars each make the card both completed and perfect.
    ChapterPanel& perfect = MakeCard({Question(101), Question(102)});
    EXPECT_TRUE(perfect.GetIsStageCompleted());
    EXPECT_TRUE(perfect.GetIsStagePerfectlyCompleted());
    EXPECT_FALSE(LockShown(perfect));

    Catalogue().SetQuestionStatus(105, false, true, 3, ProgramType::FullVersion);
    // Question 105 is won with three stars as well, so its type is the one thing that keeps this
    // card from being completed.
    ChapterPanel& withTeam = MakeCard({Question(101), Question(105, "collaborate")});
    EXPECT_FALSE(withTeam.GetIsStageCompleted()) << "a stage with a collaboration tile is never completed";

    // With no tiles there is none left unfinished, so both flags are true. The card shows the
    // collaboration message in place of the area for the tiles.
    ChapterPanel& empty = MakeCard({});
    EXPECT_TRUE(empty.GetIsStageCompleted());
    EXPECT_TRUE(empty.GetIsStagePerfectlyCompleted());
    EXPECT_TRUE(empty.collaborationMessage.Get()->ActiveSelf());
    EXPECT_FALSE(empty.missionMask.Get()->ActiveSelf());
}

TEST_F(LevelSceneTest, AnOpenStageWhoseTilesAreAllLockedShowsTheLockExceptForTheDailyQuestions) {
    // Both programs get the same open stage and the same locked tiles, so the program alone
    // decides whether the lock is drawn.
    for (ProgramType program : {ProgramType::FullVersion, ProgramType::Pebblerun}) {
        SelectProgram(program);
        Catalogue().SetStageStatus(12, true, 0, program);
        // Neither question is given a status, so both tiles are locked.
        ChapterPanel& card = MakeCard({Question(131), Question(132)});
        EXPECT_EQ(LockShown(card), program != ProgramType::Pebblerun);
    }
}

TEST_F(LevelSceneTest, TheStarBarOfAStageWithoutStarsToCollectIsEmpty) {
    // The stage holds 4 collected stars. Against a total of 8 the bar is 4 / 8 = 0.5 full.
    Catalogue().SetStageStatus(12, true, 4, ProgramType::FullVersion);
    EXPECT_FLOAT_EQ(MakeCard({Question(101)}, 8).greenBar.Get()->fillAmount, 0.5f);
    // With a total of 0 there is nothing to divide by: the bar must stay at 0, while the text
    // still gives the collected number, "4/0".
    ChapterPanel& none = MakeCard({Question(101)}, 0);
    EXPECT_FLOAT_EQ(none.greenBar.Get()->fillAmount, 0.0f);
    EXPECT_EQ(none.totalNumberOfStars.Get()->Value(), "4/0");
}

TEST_F(LevelSceneTest, ACardsTilesWrapIntoEvenRowsOfAtMostFour) {
    struct Case {
        // The number of tiles on the card and the expected number in a row, with four as the
        // limit.
        int tiles, perRow;
    };
    // The numbers fit this rule: take as few rows as four to a row allow, then spread the tiles
    // evenly, rounding up. Five tiles need 2 rows, so 3 in a row; seven need 2, so 4; nine need 3,
    // so 3. No tiles give the limit itself.
    for (Case c : {Case{0, 4}, Case{1, 1}, Case{3, 3}, Case{4, 4}, Case{5, 3}, Case{6, 3}, Case{7, 4},
                   Case{8, 4}, Case{9, 3}}) {
        EXPECT_EQ(ChapterPanel::TilesPerRow(c.tiles, 4), c.perRow) << c.tiles << " tiles";
    }
    std::vector<learning::QuestionInLCStageDetails> six;
    for (int id = 101; id <= 106; ++id) six.push_back(Question(id));
    ChapterPanel& card = MakeCard(six);
    // Six tiles need two rows, so the card made from the scene's template must have set its grid
    // to three columns.
    auto* grid = card.missionParent.Get()->GetComponent<engine::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->constraintCount, 3);
}

// The kit's card lays its tiles in one row: past what the row holds, they shrink to stay on the card.
TEST_F(LevelSceneTest, ARowOfMoreTilesThanItHoldsShrinksInsideIt) {
    constexpr float kRowWidth = 540;
    // Four tiles fit the row at their own size; eight and twelve do not and have to shrink.
    for (int count : {4, 8, 12}) {
        SCOPED_TRACE(std::to_string(count) + " tiles");
        // Built by hand, because the scene's own card template lays its tiles in a grid and would
        // not reach the code for a single row.
        engine::RectTransform& cardRect = engine::RectTransform::Create("RowCard", *holder);
        auto& card = cardRect.Owner().AddComponent<ChapterPanel>();
        engine::RectTransform& row = engine::RectTransform::Create("MissionParent", cardRect.Owner());
        row.SetSizeDelta({kRowWidth, 130});
        auto& layout = row.Owner().AddComponent<engine::HorizontalLayoutGroup>();
        layout.spacing = 6;
        layout.childAlignment = engine::TextAnchor::MiddleCentre;
        // The layout must leave the tiles' sizes alone. If it stretched or squeezed them itself,
        // the check could not show that the card did the shrinking.
        layout.childControlWidth = layout.childControlHeight = false;
        layout.childForceExpandWidth = layout.childForceExpandHeight = false;
        card.missionParent = engine::Ref<GameObject>(&row.Owner());
        learning::LCStageDetails stage;
        stage.id = 12;
        for (int id = 101; id < 101 + count; ++id) stage.questions.push_back(Question(id));
        // The questions are of the single type, so the collaboration template may stay empty.
        card.SetChapterDetails(stage,
                               [](GameObject& parent) -> SelectQuestionPanelBase& {
                                   return LearningCenterLevelScene::MakeMissionTile(parent, TileKind::Single);
                               },
                               {});
        // Positions are not valid until the layout has run, so it is forced here before the
        // corners are read.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
        const auto rowCorners = row.GetWorldCorners();
        // The first sum is the width as seen, with scaling; the second is the width from the
        // tiles' own size, without it. They are equal when nothing was shrunk.
        float tilesWidth = 0, designedWidth = 0;
        for (GameObject* tile : row.Owner().Children()) {
            const engine::RectTransform& rect = *tile->GetComponent<engine::RectTransform>();
            // Corner 0 gives the left edge and corner 2 the right edge. Each tile must lie inside
            // the row, give or take half a unit for rounding.
            const auto corners = rect.GetWorldCorners();
            designedWidth += rect.SizeDelta().x;
            EXPECT_GE(corners[0].x, rowCorners[0].x - 0.5f) << tile->Name();
            EXPECT_LE(corners[2].x, rowCorners[2].x + 0.5f) << tile->Name();
            tilesWidth += corners[2].x - corners[0].x;
        }
        // The larger counts are held to the row's edges alone; this extra check keeps a card from
        // shrinking tiles that would have fitted.
        if (count == 4) {
            EXPECT_NEAR(tilesWidth, designedWidth, 0.5f) << "a row that fits keeps its tiles' size";
        }
    }
}

TEST_F(LevelSceneTest, AMissingTileTemplateStopsTheCardWithAnError) {
    Catalogue().SetQuestionStatus(101, false, true, 3, ProgramType::FullVersion);
    // The order of the questions matters. Tile 101 is made, 105 finds no template and ends the
    // loop, and 102 is not reached, which leaves one child.
    ChapterPanel& card = MakeCard({Question(101), Question(105, "collaborate"), Question(102)}, 6, false);
    EXPECT_TRUE(LoggedError("No mission panel template. Cannot SetChapterDetails."));
    EXPECT_EQ(card.missionParent.Get()->Children().size(), 1u) << "the tiles made so far stay";
    // The one tile made is completed, but a card cut short must not count as completed on the
    // strength of it.
    EXPECT_FALSE(card.GetIsStageCompleted());
}

TEST_F(LevelSceneTest, HourOfCodeCardsShowTheProgramsOwnTitle) {
    SelectProgram(ProgramType::HourOfCode);
    // The stage is named "1", so the texts checked below show that the program's title takes the
    // place of the stage's name.
    ChapterPanel& card = MakeCard({Question(501)});
    EXPECT_EQ(card.chapterNoText.Get()->Value(), ui::LanguageManager::Instance()->GetWord("HOC_STAGE_TITLE"));
    EXPECT_EQ(card.chapterName.Get()->Value(), ui::LanguageManager::Instance()->GetWord("HOUR_OF_CODE"));
}

// --- The carousel ------------------------------------------------------------------------------------

class CarouselTest : public LevelSceneTest {
protected:
    // Builds a carousel without the scene: an area with the paging and drag components, a parent
    // for the cards and two bare objects as arrows. A test must still call InitPanels, which sets
    // the first focus.
    void Make(int cards) {
        auto& area = engine::RectTransform::Create("Area", *holder).Owner();
        paging = &area.AddComponent<ChapterPanelPaging>();
        drag = &area.AddComponent<ChapterPagingDragController>();
        // The drag component turns cards through this reference, so it has to be set before DragBy
        // is used.
        drag->chapterPanelPagingObj = engine::Ref<ChapterPanelPaging>(paging);
        GameObject& parent = engine::RectTransform::Create("Cards", area).Owner();
        paging->chapterParent = engine::Ref<GameObject>(&parent);
        paging->leftArrow = engine::Ref<GameObject>(&GameObject::Create("Left", holder));
        paging->rightArrow = engine::Ref<GameObject>(&GameObject::Create("Right", holder));
        for (int i = 0; i < cards; ++i) {
            ChapterPanel& card = LearningCenterLevelScene::MakeChapterCard(parent);
            learning::LCStageDetails stage;
            // Card i carries stage 12 + i, so the id in a focus event tells which card it was: 12,
            // 13, 14.
            stage.id = 12 + i;
            // The stages have no questions, so no tile is made and both templates may be empty.
            card.SetChapterDetails(stage, {}, {});
        }
        // Listening starts before a test calls InitPanels, so the event for the first focus is
        // recorded as well.
        ChapterPanelPaging::FocusChapterChangedEvent().AddListener(
            [this](const learning::LCStageDetails& stage, bool manual) {
                focus.emplace_back(stage.id, manual);
            });
    }
    // Sends just the end of a drag, as the turn is decided from where the finger was pressed and
    // where it was lifted. A negative dx is a move to the left, towards the next card.
    void DragBy(float dx) {
        engine::PointerEventData data;
        data.pressPosition = {400, 200};
        data.position = {400 + dx, 200};
        drag->OnEndDrag(data);
    }
    // "Left" picks the left arrow; another name means the right one.
    bool Shown(const char* arrow) const {
        return (std::string(arrow) == "Left" ? paging->leftArrow : paging->rightArrow).Get()->ActiveSelf();
    }

    ChapterPanelPaging* paging = nullptr;
    ChapterPagingDragController* drag = nullptr;
    // Each focus event in order: the stage's id and whether it was manual. An arrow click reports
    // true; the first focus and drags report false.
    std::vector<std::pair<int, bool>> focus;
};

TEST_F(CarouselTest, TheFirstFocusIsClampedIntoTheCards) {
    Make(3);
    // Index 7 is past the three cards and becomes the last, 2, where the right arrow hides. Below,
    // -4 becomes 0, where the left one does.
    paging->InitPanels(7, 0);
    EXPECT_EQ(paging->PanelIndex(), 2);
    EXPECT_FALSE(Shown("Right"));
    EXPECT_TRUE(Shown("Left"));
    paging->InitPanels(-4, 0);
    EXPECT_EQ(paging->PanelIndex(), 0);
    EXPECT_FALSE(Shown("Left"));
    EXPECT_FLOAT_EQ(paging->ScreenPosition(), 0.0f);
    // Calling InitPanels again tells the listeners again, here with the first card's stage 12 and
    // not as manual.
    EXPECT_EQ(focus.back(), std::make_pair(12, false));
}

TEST_F(CarouselTest, OnlyADragOfMoreThanTwoHundredTurnsACard) {
    Make(3);
    paging->InitPanels(0, 0);
    // Each pair is a drag and the index expected after it; the drags build on one another from
    // index 0. 150 either way is too short, -250 goes to 1, exactly -200 is not enough, -250 goes
    // to 2, another -250 stays at the last card, and 250 goes back to 1.
    const std::pair<float, int> drags[] = {{-150, 0}, {150, 0},  {-250, 1}, {-200, 1},
                                           {-250, 2}, {-250, 2}, {250, 1}};
    for (const auto& [dx, expected] : drags) {
        DragBy(dx);
        EXPECT_EQ(paging->PanelIndex(), expected) << "after a drag of " << dx;
    }
    // The left drag at the last card kept it in focus and still told the scene.
    EXPECT_EQ(focus[focus.size() - 2], std::make_pair(14, false));
    // The drag to the right then focused the second card, 12 + 1 = 13.
    EXPECT_EQ(focus.back(), std::make_pair(13, false));
}

TEST_F(CarouselTest, WithOneCardBothArrowsHide) {
    Make(1);
    // The single card is first and last at once, so both rules for hiding an arrow apply.
    paging->InitPanels(0, 0);
    EXPECT_FALSE(Shown("Left"));
    EXPECT_FALSE(Shown("Right"));
}

TEST_F(CarouselTest, ATurnEasesTowardsTheCardAndStopsWithoutASnap) {
    Make(2);
    paging->InitPanels(0, 0);
    paging->OnClickArrowSwipe(1);
    // The event comes with the click, before a frame has run; listeners hear of the new card while
    // the old one is still in view.
    EXPECT_EQ(focus.back(), std::make_pair(13, true));
    Frames(1);
    const float early = paging->ScreenPosition();
    // After one frame the position must lie strictly between the two cards, at 0 and -275. A jump
    // to the goal or a turn that has not begun would fail.
    EXPECT_LT(early, 0.0f);
    EXPECT_GT(early, -275.0f);
    Frames(40);  // past the 0.6 s of easing at the default speed
    const float settled = paging->ScreenPosition();
    EXPECT_NEAR(settled, -275.0f, 3.0f);
    // The easing ends close to the goal and not on it, so code that waits for the exact position
    // would wait for ever.
    EXPECT_NE(settled, -275.0f) << "no final snap";
    Frames(30);
    // Once the easing is over the position no longer moves, so the small rest stays as it is.
    EXPECT_FLOAT_EQ(paging->ScreenPosition(), settled);
    // The focused card must end up near the centre, at about full size and with its grey overlay
    // off, all within a small tolerance because of the same rest.
    auto* second = paging->FocusedPanel();
    EXPECT_NEAR(second->Owner().GetComponent<engine::RectTransform>()->AnchoredPosition().x, 0.0f, 3.0f);
    EXPECT_NEAR(second->Owner().GetTransform().LocalScale().x, 1.0f, 0.01f);
    EXPECT_FALSE(second->greyOverlay.Get()->ActiveSelf());
}

// --- The description panel ---------------------------------------------------------------------------

class DescriptionPanelTest : public LevelSceneTest {
protected:
    // A drawn picture at Resources/<folder>/<path> in the data folder.
    void Put(const std::string& folder, const std::string& path) const {
        const fs::path target = DataDir() / "data/Resources" / folder / path;
        // Copying a file does not make its folders, so they are made first; folders that exist
        // already are no error.
        fs::create_directories(target.parent_path());
        // The same picture is used for each target, since the tests look at the path that was
        // found and not at the image. Overwriting lets a test put the same path twice.
        fs::copy_file(fs::path(TW_BINARY_DIR) / "data/StageImages/Resources/en/images/General_1.png", target,
                      fs::copy_options::overwrite_existing);
    }
};

TEST_F(DescriptionPanelTest, APictureFallsBackToEnglishThenToTheGeneralPicture) {
    struct Case {
        const char* name;
        // The pictures to lay out for the case, each as language folder and path within it.
        std::vector<std::pair<const char*, const char*>> files;
        const char* path;
        std::string expected;
        // Text the log must hold, or null when there must be no warning about an image.
        const char* warning;
    };
    // The cases walk down the search: the picture in Korean, the same in English, the Korean
    // general picture, the English general one, then nothing. In the second case a Korean general
    // picture is there as well, so the English picture of the question must win over it. In the
    // last, the path would lead to the English file by way of its parent folder; the result is the
    // same file, so the warning is what proves it came from the fallback.
    const std::vector<Case> cases = {
        {"its own",
         {{"kr", "images/q.png"}, {"en", "images/q.png"}},
         "/images/q.png",
         "Resources/kr/images/q.png",
         nullptr},
        {"the English one",
         {{"en", "images/q.png"}, {"kr", "images/General_1.png"}},
         "/images/q.png",
         "Resources/en/images/q.png",
         "Stage image of root lang used. Image /images/q.png not found in language kr"},
        {"the general one",
         {{"kr", "images/General_1.png"}},
         "/images/q.png",
         "Resources/kr/images/General_1.png",
         "General image used. Image not found from path: Resources/kr/images/q.png"},
        {"the English general one",
         {{"en", "images/General_1.png"}},
         "/images/q.png",
         "Resources/en/images/General_1.png",
         "Root lang General image used."},
        {"none at all", {}, "/images/q.png", "", "Root lang General image used."},
        {"a path leaving its folder",
         {{"en", "images/General_1.png"}},
         "/../en/images/General_1.png",
         "Resources/en/images/General_1.png",
         "Root lang General image used."},
    };
    ui::LanguageManager::Instance()->SetLang(core::LangType::Korean);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pictures of the case before would otherwise be found and hide a fallback.
        fs::remove_all(DataDir() / "data/Resources");
        for (const auto& [folder, path] : c.files) Put(folder, path);
        // Cleared for the same reason: the warnings checked below must belong to this case.
        console.Clear();
        // No picture at all comes back as an empty optional, written as "" in the table.
        EXPECT_EQ(StageDescriptionPanel::FindStageImage("kr", c.path).value_or(""), c.expected);
        if (c.warning) {
            EXPECT_TRUE(LoggedWarning(c.warning));
        } else {
            // A picture found at the first try must not log a warning that mentions an image.
            EXPECT_FALSE(LoggedWarning("image"));
        }
    }
}

TEST_F(DescriptionPanelTest, TheObjectiveIsTypedOutCharacterByCharacter) {
    // These letters take two bytes each in UTF-8, so the word is 8 bytes but 4 characters. Cutting
    // by bytes would give one letter for 2 and could split a letter in the middle.
    EXPECT_EQ(StageDescriptionPanel::FirstCharacters("مهمة", 2), "مه");
    EXPECT_EQ(StageDescriptionPanel::CharacterCount("مهمة"), 4u);
    auto& object = engine::RectTransform::Create("Panel", *holder).Owner();
    // A bare panel with nothing but the objective's label, so the typing has to work while its
    // other references are empty.
    auto& panel = object.AddComponent<StageDescriptionPanel>();
    auto& text = ui::TextLabel::Add(engine::RectTransform::Create("Objective", object).Owner());
    panel.stageObjectiveText = engine::Ref<ui::TextLabel>(&text);
    Frames(1);
    panel.SetObjectiveText("Go!");
    Frames(6);  // the first delay of 0.2 s
    // One character at most may have appeared by now; four more frames must be enough for all
    // three.
    EXPECT_LE(text.Value().size(), 1u);
    Frames(4);
    EXPECT_EQ(text.Value(), "Go!");
    // Hiding the panel blanks the text at once, with no frame in between, so an old objective
    // cannot flash up when it is opened again.
    object.SetActive(false);
    EXPECT_EQ(text.Value(), "") << "a hidden panel starts from blank";
}

// Needs no engine or catalogue: the goals are worked out from the text of the star conditions
// alone.
TEST(StageDescriptionGoals, TheGoalsAreWhatTheStarsAsk) {
    using Goals = StageDescriptionPanel::Goals;
    struct Case {
        const char* record;
        // The crystals to collect come first, 0 when none are asked for; then the limit on blocks,
        // empty when there is none.
        Goals expected;
    };
    // In the first case star 3's limit of 4 stands and not star 2's 6. The second takes both goals
    // out of one joined condition. In the third the strict signs are turned into whole numbers:
    // more than 2 means at least 3, fewer than 5 means at most 4. Conditions of other kinds, a
    // limit that is not a number and text that is not a record leave no goal and must not throw.
    const Case cases[] = {
        {R"({"star_1": "", "star_2": "no_of_cmds<=6", "star_3": "no_of_cmds<=4"})", {0, 4}},
        {R"({"star_2": "no_of_cst>=3", "star_3": "no_of_cmds<=5&&no_of_cst>=3"})", {3, 5}},
        {R"({"star_2": "no_of_cst>2", "star_3": "no_of_cmds<5"})", {3, 4}},
        {R"({"star_2": "loop(k)=0", "star_3": "fcn1>=1"})", {0, std::nullopt}},
        {R"({"star_2": "no_of_cst>=x"})", {0, std::nullopt}},
        {"not a record", {0, std::nullopt}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageDescriptionPanel::GoalsOfStarConditions(c.record), c.expected) << c.record;
    }
}

// --- The description panel in the scene -------------------------------------------------------------

// The whole scene, headless, for the learning kit: its progress is the device's own, so no
// request leaves it.
class LevelSceneScreenTest : public DescriptionPanelTest {
protected:
    void SetUp() override {
        // Must come first: it restarts the engine and selects the full version, which would undo
        // the steps below.
        DescriptionPanelTest::SetUp();
        ui::UiShell::Install();
        // Selected before the scene is loaded, since the scene builds its cards for the program
        // chosen at that time.
        SelectProgram(ProgramType::LearningKit);
        LearningCenterLevelScene::Register(GetEngine().Scenes());
        GetEngine().Scenes().Load("LearningCenterLevel");
        // Gives the scene time to start and build its cards. If that is not done, the fatal checks
        // below keep the test's body from running at all.
        Frames(30);
        ASSERT_NE(Manager(), nullptr);
        ASSERT_TRUE(Manager()->IsCardBuildingDone());
        // Put in place before a test opens a panel, so that both the question's own picture and
        // the general one can be found.
        Put("en", "images/General_1.png");
        Put("en", "images/q.png");
    }
    // Null once the scene has been left. The helpers below dereference it, so they may be used
    // only while the scene is loaded.
    static LearningCenterLevelManager* Manager() { return LearningCenterLevelManager::Find(); }
    static StageDescriptionPanel& Large() { return *Manager()->stageDescriptionPanel.Get(); }
    static StageDescriptionPanel& Small() { return *Manager()->stageDescriptionPanelSmall.Get(); }
    static bool IsOpen(StageDescriptionPanel& panel) { return panel.Owner().ActiveSelf(); }
    // The caption is shown and hidden through the label's parent, so the label's own active flag
    // would not tell.
    static bool CaptionShown(StageDescriptionPanel& panel) {
        return panel.stageImageText.Get()->Owner().Parent()->ActiveSelf();
    }
    // Hides both panels, whichever was open, and runs a frame so that the next opening starts from
    // a closed state.
    void Close() {
        Large().Owner().SetActive(false);
        Small().Owner().SetActive(false);
        Frames(1);
    }
    // Fills in the English text alone; an empty optional stands for a record without one.
    static ui::LocalizationJSONClass English(std::optional<std::string> text) {
        ui::LocalizationJSONClass value;
        value.en_US = std::move(text);
        return value;
    }
    // A record with one picture entry. Passing "" for both keeps the entry but leaves it blank,
    // which is not the same as having no entry.
    static learning::QuestionInStagePopupInfo Info(std::optional<std::string> image,
                                                   std::optional<std::string> caption) {
        learning::QuestionInStagePopupInfo info;
        info.objective = English("Reach the flag");
        info.imagesAndText.push_back({English(std::move(image)), English(std::move(caption))});
        return info;
    }
};

TEST_F(LevelSceneScreenTest, TheRecordChoosesThePanelThePictureAndTheCaption) {
    struct Case {
        const char* name;
        learning::QuestionInStagePopupInfo info;
        bool large;
        std::string sprite;  // large panel only
        bool caption;
    };
    // Has no picture entry at all, so the panel must not reach for the first one.
    learning::QuestionInStagePopupInfo noEntry;
    noEntry.objective = English("Reach the flag");
    // The small panel is for the one case of a caption without a picture. With neither, the large
    // panel opens with the general picture, and an empty caption hides its box.
    const Case cases[] = {
        {"no picture entry", noEntry, true, "Resources/en/images/General_1.png", false},
        {"an entry without picture and caption", Info("", ""), true, "Resources/en/images/General_1.png",
         false},
        {"a caption only", Info("", "Walk on"), false, "", true},
        {"a picture without caption", Info("/images/q.png", ""), true, "Resources/en/images/q.png", false},
        {"a picture and a caption", Info("/images/q.png", "Walk on"), true, "Resources/en/images/q.png",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager()->OpenDescriptionPanel(c.info);
        Frames(1);
        StageDescriptionPanel& shown = c.large ? Large() : Small();
        EXPECT_TRUE(IsOpen(shown));
        // Just one of the two panels may be open, which is also why each case ends with Close.
        EXPECT_FALSE(IsOpen(c.large ? Small() : Large()));
        if (c.large) {
            EXPECT_EQ(shown.panelImage.Get()->sprite, c.sprite);
        }
        EXPECT_EQ(CaptionShown(shown), c.caption);
        // Enough frames for the typing to run to its end in either panel.
        Frames(60);
        EXPECT_EQ(shown.stageObjectiveText.Get()->Value(), "Reach the flag");
        Close();
    }
}

TEST_F(LevelSceneScreenTest, TheDescriptionPanelReadsRightToLeftInArabic) {
    // The title is made when the panel opens, so the stage number and the language are both set
    // before that.
    account::AccountManager::SetChosenStageNum(4);
    ui::LanguageManager::Instance()->SetLang(core::LangType::Arab);
    Manager()->OpenDescriptionPanel(Info("/images/q.png", "Walk on"));
    Frames(2);
    const std::string mission = ui::LanguageManager::Instance()->GetWord("MISSION");
    // In Arabic the number stands before the word; in English, below, it follows it.
    EXPECT_EQ(Large().stageNumText.Get()->Value(), "4 " + mission);
    EXPECT_EQ(Large().localizedLabels[2].Get()->GetText().alignment, engine::TextAnchor::MiddleRight);
    // The picture moves to the other side of the board. The two places, 262 and -296, are set one
    // by one and are not mirror images of each other.
    EXPECT_EQ(Large().image0.Get()->AnchoredPosition().x, 262.0f);
    EXPECT_EQ(Large().ButtonText.Get()->GetText().fontSize, StageDescriptionPanel::ButtonFontSizeArabic);
    Close();

    // The same panel is opened again in English, which shows that each change made for Arabic is
    // also taken back.
    ui::LanguageManager::Instance()->SetLang(core::LangType::English);
    Manager()->OpenDescriptionPanel(Info("/images/q.png", "Walk on"));
    Frames(2);
    EXPECT_EQ(Large().stageNumText.Get()->Value(), "Mission 4");
    EXPECT_EQ(Large().localizedLabels[2].Get()->GetText().alignment, engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(Large().image0.Get()->AnchoredPosition().x, -296.0f);
    EXPECT_EQ(Large().ButtonText.Get()->GetText().fontSize, StageDescriptionPanel::ButtonFontSize);
}

TEST_F(LevelSceneScreenTest, TheGoalLinesAreTheChosenMissionsInTheLanguageOfTheMoment) {
    // One map of the fixture asks for blocks and no crystals.
    const fs::path blocksOnly =
        fs::path(learning::LCLevelManager::GetJSONBaseFolderPath()) / "questions/lk_1_1_2.json";
    nlohmann::json map = nlohmann::json::parse(std::ifstream(blocksOnly));
    // Star 3 gives a limit of 4 blocks and no condition names crystals, so for question 702 the
    // crystal line has to hide.
    map["starCondition"] = {{"star_1", ""}, {"star_2", "no_of_cmds<=6"}, {"star_3", "no_of_cmds<=4"}};
    // The stream is a temporary and closes at the end of this statement, so the whole map is on
    // disk before a panel reads it.
    std::ofstream(blocksOnly) << map.dump();
    struct Case {
        int chapter;
        int question;
        const char* crystals;  // "" when the line is hidden
        const char* blocks;    // "" when the line is hidden
    };
    // The level, chapter and question together pick the map whose goals are shown, so they are
    // stored before the panel opens.
    account::AccountManager::SetChosenLevelId(7);
    // Two crystals and one crystal test the plural and the singular. Question 702 comes last
    // because its panel is used again after the loop.
    for (const Case& c : {Case{71, 701, "Collect 2 crystals", ""}, Case{72, 703, "Collect 1 crystal", ""},
                          Case{71, 702, "", "Use 4 blocks or fewer"}}) {
        SCOPED_TRACE(c.question);
        account::AccountManager::SetChosenChapterId(c.chapter);
        account::AccountManager::SetChosenStageId(c.question);
        Manager()->OpenDescriptionPanel(Info("/images/q.png", "Walk on"));
        Frames(2);
        for (auto [label, expected] : {std::pair{Large().localizedLabels[2].Get(), c.crystals},
                                       std::pair{Large().blockTargetText.Get(), c.blocks}}) {
            // An empty expected text means that the line is hidden, and then its value is not
            // looked at.
            EXPECT_EQ(label->Owner().ActiveSelf(), *expected != '\0');
            if (*expected) {
                EXPECT_EQ(label->Value(), expected);
            }
        }
        EXPECT_EQ(Large().ButtonText.Get()->Value(), "Start");
        // The last panel stays open so that the change of language below meets it on screen.
        if (c.question != 702) Close();
    }
    // The panel is not opened again: its lines must change by themselves, with the number 4 kept
    // in the Spanish sentence.
    ui::LanguageManager::Instance()->SetLang(core::LangType::Spanish);
    Frames(1);
    EXPECT_EQ(Large().blockTargetText.Get()->Value(), "Usa 4 bloques o menos");
    EXPECT_EQ(Large().ButtonText.Get()->Value(), "Empezar");
}

TEST_F(LevelSceneScreenTest, ALockedTileOpensNothingAndACollaborationTileItsPanel) {
    // The last two values are isUnlocked and isCollaborationQuestion.
    SelectQuestionPanelBase::SelectQuestionPanelInfo locked{702, "2", false, false};
    Manager()->OnSelectQuestionPanelBtnClicked(locked, Info("/images/q.png", "Walk on"));
    EXPECT_TRUE(LoggedWarning("Question is locked. Should not be able to go to this flow"));
    EXPECT_FALSE(IsOpen(Large()));
    // The lock is tested before the selection is stored; otherwise a refused tap would still
    // change which question is played next.
    EXPECT_NE(account::AccountManager::ChosenStageId(), 702) << "a locked tile stores no selection";

    // Also marked as not unlocked, yet its panel must open: a collaboration question is handled
    // before the lock is looked at.
    SelectQuestionPanelBase::SelectQuestionPanelInfo team{703, "1", false, true};
    Manager()->OnSelectQuestionPanelBtnClicked(team, {});
    EXPECT_TRUE(Manager()->uiManager.Get()->collaborationPanel.Get()->ActiveSelf());
}

TEST_F(LevelSceneScreenTest, ALanguageChangeAfterTheSceneEndedReachesNoneOfItsObjects) {
    // The level list's entries live under the hidden list and never wake, so they get no
    // OnDestroy; the scene's end must still leave nothing of them listening.
    GetEngine().Scenes().Register("VerifyAppData", [](engine::Engine&) {});
    // Without entries in the list the test would pass and prove nothing.
    ASSERT_GT(Manager()->levelSelectionParent.Get()->Children().size(), 0u);
    GetEngine().Scenes().Load("VerifyAppData");
    Frames(2);
    ASSERT_EQ(Manager(), nullptr);
    // Two changes in a row, so the listeners are called twice. There is no check after them: a
    // listener left behind would be called on an object that is gone, and the test passes by
    // getting through.
    ui::LanguageManager::Instance()->SetLang(core::LangType::Arab);
    ui::LanguageManager::Instance()->SetLang(core::LangType::English);
    Frames(1);
}

TEST_F(LevelSceneScreenTest, BackLeavesForTheHomeSceneOrAfterAClassroomLoginAsksFirst) {
    int homeLoads = 0, classroomLoads = 0;
    // The two scenes are replaced by counters, so leaving can be seen without loading the real
    // ones. The counters are captured by reference and must outlive the loads.
    GetEngine().Scenes().Register("VerifyAppData", [&](engine::Engine&) { ++homeLoads; });
    GetEngine().Scenes().Register("CollaborativeClassroom", [&](engine::Engine&) { ++classroomLoads; });
    // A classroom login with a session token is what makes Back ask first.
    account::AccountManager::SetIsUseIntranetLogin(true);
    account::AccountManager::SetToken("classroom-session");
    Manager()->OnBackToSelectProgramBtnClick();
    Frames(1);
    GameObject* popup = GetEngine().Find("LCGeneralPopupCanvas_Type2");
    ASSERT_NE(popup, nullptr);
    auto* panel = popup->GetComponentInChildren<Tamblewood::UI::StandardUI::StandardPanelBase>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Owner().GetComponent<engine::RectTransform>()->Height(), 650.0f);
    GameObject* buttons = panel->GetContentContainerTransform()->FindChild("WholeContent/ButtonsContainer");
    EXPECT_EQ(buttons->GetComponent<engine::RectTransform>()->Height(), 120.0f);
    // The second button, index 1, is the one that agrees. It is pressed through the pointer
    // driver, so it must also be reachable on screen.
    ASSERT_EQ(buttons->Children().size(), 2u);
    EXPECT_EQ(classroomLoads, 0) << "nothing happens before the child agrees";
    tw::testing::PointerDriver finger(GetEngine());
    ASSERT_TRUE(finger.Click(buttons->Children()[1]->PathName()));
    Frames(2);
    EXPECT_EQ(classroomLoads, 1);
    // The token is gone by the time the classroom scene has loaded, so the old session cannot be
    // carried into it.
    EXPECT_FALSE(account::AccountManager::GetHasToken()) << "logged out at once";

    // Without the classroom login, Back goes straight to the home scene. The level scene has to be
    // loaded again first, as the step above left it.
    account::AccountManager::SetIsUseIntranetLogin(false);
    GetEngine().Scenes().Load("LearningCenterLevel");
    Frames(30);
    Manager()->OnBackToSelectProgramBtnClick();
    Frames(2);
    EXPECT_EQ(homeLoads, 1);
}

}  // namespace

}  // namespace tw::screens
