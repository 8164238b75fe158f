// The interactive lessons scene in a real window against the local game server, in a fresh data
// folder: the lessons with the one enabled lesson's chapters shown, a locked lesson that cannot be
// pressed, a book opened into the reader and turned by its buttons, by a finger's swipe and by a
// thumbnail, its controls hiding when nobody touches, and the way back to the classroom menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "account/AccountManager.h"
#include "classroom/textbook/TextbookDownloadManager.h"
#include "classroom/textbook/TextbookRecords.h"
#include "core/GameDataCtx.h"
#include "core/files/FrameworkConstant.h"
#include "net/testing/ConverterServerFixture.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/start/PlaceholderScene.h"
#include "screens/textbook/InteractiveLessons.h"
#include "screens/textbook/ScrollPageInfo.h"
#include "screens/textbook/TextbookEditModeController.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

const std::string kCanvas = InteractiveLessonsScene::CanvasName;
const std::string kScreen = kCanvas + "/Screen";
const std::string kBook = kScreen + "/Book";
const std::string kChapter = kScreen + "/ChapterLists/Chapters_1/Chapter_1";

class InteractiveLessonsWindowTest
    : public tw::testing::WindowTestOf<net::testing::ConverterServerFixture, 1280, 720> {
protected:
    static constexpr int kSettle = 10;
    static constexpr int kFramesPerSecond = 30;  // the fixed clock

    void SetUp() override {
        WindowTestOf::SetUp();
        if (HasFatalFailure()) return;
        StartEdition(core::GameConfigEnum::GameMode::Classroom);
        PlaceholderScene::RegisterMissing(GetEngine().Scenes());
        InteractiveLessonsScene::Register(GetEngine().Scenes());
        core::GameDataCtx::Current().isILNeedToCallApi = true;
        // The general picture a description falls back to, where the game unpacks its pictures.
        const std::filesystem::path general = DataDir() / "data/Resources/en/images/General_1.png";
        std::filesystem::create_directories(general.parent_path());
        std::filesystem::copy_file(
            std::filesystem::path(TW_BINARY_DIR) / "data/StageImages/Resources/en/images/General_1.png",
            general, std::filesystem::copy_options::overwrite_existing);
    }
    // The scene with its two lessons; null, with a failure, when they did not come.
    TextbookCanvasController* OpenScene() {
        EXPECT_TRUE(GetEngine().Scenes().Load("InteractiveLessons"));
        const bool loaded = WaitFor([] {
            TextbookCanvasController* scene = TextbookCanvasController::Instance.Get();
            return scene && scene->lessonButtonControllers.size() == 2 && !scene->IsLoading();
        });
        EXPECT_TRUE(loaded) << "the lessons did not load";
        return loaded ? TextbookCanvasController::Instance.Get() : nullptr;
    }
    // The reader with the book open; null, with a failure, when the book did not open.
    TextbookEditModeController* OpenBook(TextbookCanvasController& scene, const std::string& button) {
        Click(kChapter + "/" + button);
        TextbookEditModeController& reader = *scene.editModeController.Get();
        const bool opened = WaitFor([&] { return reader.isBookOpenned && !scene.IsLoading(); });
        EXPECT_TRUE(opened) << button << " did not open";
        return opened ? &reader : nullptr;
    }
    // Frames until the strip rests on the page in focus.
    void Settle(const TextbookEditModeController& reader) {
        for (int frame = 0;
             frame < 5 * kFramesPerSecond && reader.StripX() != reader.GetXPosOfPage(reader.focusPage);
             ++frame)
            Frames(1);
        EXPECT_FLOAT_EQ(reader.StripX(), reader.GetXPosOfPage(reader.focusPage));
    }
    static std::string SlideText(const TextbookEditModeController& reader) {
        return reader.pageControllerSlideNumTxt.Get()->GetText().text;
    }
};

TEST_F(InteractiveLessonsWindowTest, AClassChoosesALessonAndABookWhosePagesAndMissionsAreCached) {
    TextbookCanvasController* const opened = OpenScene();
    ASSERT_NE(opened, nullptr);
    TextbookCanvasController& scene = *opened;
    EXPECT_TRUE(Shown(kScreen + "/ChapterLists/Chapters_1"));
    EXPECT_FALSE(Shown(kScreen + "/ChapterLists/Chapters_2"));
    EXPECT_FALSE(Shown(kScreen + "/Lessons/Lesson_1/Lock"));
    EXPECT_TRUE(Shown(kScreen + "/Lessons/Lesson_2/Lock"));
    Screenshot("InteractiveLessons", kSettle);

    Click(kScreen + "/Lessons/Lesson_2");  // locked: nothing changes
    Frames(3);
    EXPECT_TRUE(Shown(kScreen + "/ChapterLists/Chapters_1"));
    EXPECT_FALSE(Shown(kScreen + "/ChapterLists/Chapters_2"));

    TextbookEditModeController* const opening = OpenBook(scene, "Book_1");
    ASSERT_NE(opening, nullptr);
    TextbookEditModeController& reader = *opening;
    const auto& book = core::GameDataCtx::Current().InteractiveLessonReadingBook;
    ASSERT_TRUE(book);
    EXPECT_EQ(book->uuid, "book-68-1");
    EXPECT_EQ(book->totalPageNum, 3);
    EXPECT_FALSE(core::GameDataCtx::Current().isILNeedToCallApi);
    EXPECT_EQ(reader.missionButtonControllers.size(), 2u);
    EXPECT_EQ(reader.LoadedPages(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(SlideText(reader), "Page 1 / 3");
    for (int page = 1; page <= 3; ++page) {
        const TextbookThumbnail* thumbnail = reader.pageThumbnailDict.at(page).Get();
        ASSERT_TRUE(thumbnail);
        EXPECT_FALSE(thumbnail->Picture().empty()) << "page " << page;
        EXPECT_EQ(thumbnail->IsHighlighted(), page == 1) << "page " << page;
    }
    Screenshot("InteractiveLessonsBook", kSettle);
    EXPECT_GT(ShareOf(kBook + "/BookView/Strip/Pages/Page_1/Picture", engine::Colour::FromHex(0x2F80ED), 24),
              0.05f)
        << "the cached page is drawn";

    Click(kBook + "/RightTopBtns/ExitButton");
    EXPECT_FALSE(Shown(kBook));
    EXPECT_TRUE(Shown(kScreen + "/ChapterLists/Chapters_1"));
    Click(kScreen + "/QuitButton");
    EXPECT_TRUE(WaitForScene("Classroom"));
}

TEST_F(InteractiveLessonsWindowTest, ALongBookTurnsByButtonsSwipeAndThumbnailAndItsControlsHide) {
    TextbookCanvasController* const opened = OpenScene();
    ASSERT_NE(opened, nullptr);
    TextbookEditModeController* const opening = OpenBook(*opened, "Book_2");
    ASSERT_NE(opening, nullptr);
    TextbookEditModeController& reader = *opening;
    ASSERT_EQ(core::GameDataCtx::Current().InteractiveLessonReadingBook->totalPageNum, 12);
    EXPECT_EQ(reader.focusPage, 1);
    EXPECT_FALSE(reader.isPrevBtnInteractable);
    Screenshot("TextbookReader", kSettle);

    Click(kBook + "/PageController/NextButton");
    Click(kBook + "/PageController/NextButton");
    EXPECT_EQ(reader.focusPage, 3);
    EXPECT_EQ(reader.LoadedPages(), (std::vector<int>{2, 3, 4})) << "page 4 came in, page 1 went";
    Settle(reader);
    Click(kBook + "/PageController/PrevButton");
    EXPECT_EQ(reader.focusPage, 2);
    EXPECT_EQ(reader.LoadedPages(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(SlideText(reader), "Page 2 / 12");
    Settle(reader);

    // A finger pulls the next page more than halfway in and lets go: the strip settles on it.
    Finger().Drag({1000, 360}, {300, 360}, 8);
    Settle(reader);
    EXPECT_EQ(reader.focusPage, 3);
    EXPECT_EQ(reader.LoadedPages(), (std::vector<int>{2, 3, 4}));
    Screenshot("TextbookReaderSwiped", kSettle);

    Click(kBook + "/RightTopBtns/ThumbnailsButton");
    ASSERT_TRUE(Shown(kBook + "/ThumbnailPanel"));
    Finger().Drag({1100, 130 + 100}, {100, 130 + 100}, 8);  // the row scrolls to the later pages
    Frames(2);
    Screenshot("TextbookReaderThumbnails", kSettle);
    Click(kBook + "/ThumbnailPanel/Thumbnails/Thumbnail_7");
    EXPECT_EQ(reader.focusPage, 7);
    EXPECT_EQ(reader.LoadedPages(), (std::vector<int>{6, 7, 8}));
    EXPECT_FLOAT_EQ(reader.StripX(), reader.GetXPosOfPage(7)) << "a jump places the strip at once";
    EXPECT_TRUE(reader.pageThumbnailDict.at(7).Get()->IsHighlighted());
    EXPECT_FALSE(reader.pageThumbnailDict.at(3).Get()->IsHighlighted());

    // With the thumbnails open the controls stay; once closed they hide 3 s after the last touch.
    Frames(4 * kFramesPerSecond);
    EXPECT_TRUE(Shown(kBook + "/RightTopBtns"));
    Click(kBook + "/RightTopBtns/ThumbnailsButton");
    Frames(5 * kFramesPerSecond / 2);
    EXPECT_TRUE(Shown(kBook + "/RightTopBtns"));
    Frames(kFramesPerSecond);  // 3.5 s: the 0.5 s fade has begun
    EXPECT_TRUE(reader.IsFading());
    Frames(kFramesPerSecond / 2);
    EXPECT_FALSE(Shown(kBook + "/RightTopBtns"));
    EXPECT_FALSE(Shown(kBook + "/PageController"));
    Screenshot("TextbookReaderControlsHidden", kSettle);

    // Closed on page 7 and chosen again: it shows at once on page 7.
    reader.ToggleUILayout();
    Frames(kFramesPerSecond);
    Click(kBook + "/RightTopBtns/ExitButton");
    EXPECT_EQ(core::GameDataCtx::Current().InteractiveLessonReadingBook->currentFocusPage, 7);
    Click(kChapter + "/Book_2");
    EXPECT_TRUE(Shown(kBook));
    ASSERT_TRUE(WaitFor([&] { return reader.isBookOpenned; }));
    EXPECT_EQ(reader.focusPage, 7);
    EXPECT_EQ(reader.LoadedPages(), (std::vector<int>{6, 7, 8}));
    Settle(reader);

    // Two fingers spread the page to two and a half times; panned to its right edge, a flick on
    // to the left turns to page 8, which is not zoomed.
    const engine::Vec2 centre{640, 360};
    tw::testing::PointerDriver left{GetEngine(), 0};
    tw::testing::PointerDriver right{GetEngine(), 1};
    left.PressAt(centre - engine::Vec2{100, 0});
    right.PressAt(centre + engine::Vec2{100, 0});
    tw::testing::PointerDriver::MoveTogether(
        {{&left, centre - engine::Vec2{250, 0}}, {&right, centre + engine::Vec2{250, 0}}});
    right.Release();
    left.Release();
    Frames(1);
    ScrollPageInfo& page = *reader.GetLoadedScrollPageInfo(7);
    EXPECT_TRUE(page.GetIsZoomMode());
    EXPECT_NEAR(page.slideImage.Get()->GetTransform().LocalScale().x, 2.5f, 1e-3);
    Screenshot("TextbookReaderZoomed", kSettle);
    left.PressAt(centre);
    left.MoveTo(centre - engine::Vec2{1200, 0}, 20);
    left.MoveTo(centre - engine::Vec2{1230, 0}, 1);
    left.Release();
    EXPECT_EQ(reader.focusPage, 8);
    EXPECT_FALSE(page.GetIsZoomMode());
    Settle(reader);

    // Once the controls have hidden, a short tap on the page brings them back.
    Frames(5 * kFramesPerSecond);
    ASSERT_FALSE(Shown(kBook + "/RightTopBtns"));
    Finger().ClickAt(centre);
    Frames(1);
    EXPECT_TRUE(Shown(kBook + "/RightTopBtns"));
}

TEST_F(InteractiveLessonsWindowTest, AMissionOpensItsGameByPlayersAndTheReaderComesBackOnItsPage) {
    TextbookCanvasController* scene = OpenScene();
    ASSERT_NE(scene, nullptr);
    TextbookEditModeController* reader = OpenBook(*scene, "Book_2");
    ASSERT_NE(reader, nullptr);
    for (int press = 0; press < 4; ++press) Click(kBook + "/PageController/NextButton");
    ASSERT_EQ(reader->focusPage, 5);
    Click(kBook + "/RightTopBtns/MissionsButton");
    ASSERT_TRUE(Shown(kBook + "/MissionPanel"));
    ASSERT_EQ(reader->missionButtonControllers.size(), 2u);
    Click(kBook + "/MissionPanel/Missions/Mission_1");
    ASSERT_TRUE(Shown(kBook + "/StageDescription"));
    EXPECT_EQ(reader->stageObjectiveText.Get()->GetText().text, "Walk to the flag.");
    EXPECT_EQ(reader->stageNumText.Get()->GetText().text, "Mission 1");
    EXPECT_EQ(reader->stageImage.Get()->sprite, "Resources/en/images/General_1.png");
    Screenshot("TextbookMissionDescription", kSettle);

    // One player: the single-player game, with the page to come back to kept.
    Click(kBook + "/StageDescription/Board/StartButton");
    ASSERT_TRUE(WaitForScene("ARGameMode_Single_InteractiveLesson"));
    core::GameDataCtx& state = core::GameDataCtx::Current();
    EXPECT_EQ(state.CurrentInGameGameMode, core::GameDataCtx::InGameGameMode::ClassroomQuestion);
    EXPECT_TRUE(state.isSinglePlayer);
    ASSERT_TRUE(state.SelectedClassroomQuestionDetails);
    EXPECT_EQ(state.SelectedClassroomQuestionDetails->uuid, "tq-68-2-1");
    EXPECT_TRUE(classroom::TextbookDownloadManager::LoadQuestionJsonFromCache("tq-68-2-1"))
        << "its map is cached";
    EXPECT_EQ(state.InteractiveLessonReadingBook->currentFocusPage, 5);
    EXPECT_TRUE(state.InteractiveLessonReadingBook->isBackFromGame);

    // The game over, the lessons scene opens again: the book on the same page, its missions shown.
    ASSERT_TRUE(GetEngine().Scenes().Load("InteractiveLessons"));
    ASSERT_TRUE(WaitFor([&] {
        scene = TextbookCanvasController::Instance.Get();
        return scene && scene->editModeController.Get() && scene->editModeController.Get()->isBookOpenned &&
               !scene->IsLoading();
    }));
    reader = scene->editModeController.Get();
    EXPECT_EQ(reader->focusPage, 5);
    EXPECT_EQ(reader->LoadedPages(), (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(Shown(kBook + "/MissionPanel"));
    EXPECT_FALSE(state.InteractiveLessonReadingBook->isBackFromGame);
    EXPECT_EQ(reader->missionButtonControllers.size(), 2u) << "the kept missions, without a request";
    Settle(*reader);
    Screenshot("TextbookReaderBackFromGame", kSettle);

    // Two players: the shared-device game for two at the mission's difficulty.
    Click(kBook + "/MissionPanel/Missions/Mission_2");
    Click(kBook + "/StageDescription/Board/StartButton");
    ASSERT_TRUE(WaitForScene("ARGameMode_ClassroomCollab"));
    EXPECT_EQ(state.CurrentInGameGameMode, core::GameDataCtx::InGameGameMode::ClassroomMultiplayer);
    EXPECT_FALSE(state.isSinglePlayer);
    ASSERT_TRUE(account::AccountManager::Instance());
    EXPECT_EQ(account::AccountManager::Instance()->ClassroomCollabChosenPlayMode, 2);
    EXPECT_EQ(account::AccountManager::Instance()->ClassroomCollabChosenDifficulty, 2) << "hard";
}

// The shipped textbooks: three lessons, each with its own icon, the first one open, a book of nine
// pages whose pages are pictures the class can read, and its team mission, which starts the
// shared-device game for two.
TEST_F(InteractiveLessonsWindowTest, AClassOpensAShippedBookReadsItsPagesAndStartsItsTeamMission) {
    TestRoute("POST", "/test/classroom/textbooks", R"({"books": "shipped"})");
    EXPECT_TRUE(GetEngine().Scenes().Load("InteractiveLessons"));
    ASSERT_TRUE(WaitFor([] {
        TextbookCanvasController* scene = TextbookCanvasController::Instance.Get();
        return scene && scene->lessonButtonControllers.size() == 3 && !scene->IsLoading();
    }));
    TextbookCanvasController& scene = *TextbookCanvasController::Instance.Get();
    EXPECT_FALSE(scene.lessonButtonControllers[0].Get()->isLocked);
    EXPECT_TRUE(scene.lessonButtonControllers[1].Get()->isLocked);
    EXPECT_TRUE(scene.lessonButtonControllers[2].Get()->isLocked);
    std::vector<std::string> icons;
    for (const auto& button : scene.lessonButtonControllers)
        icons.push_back(button.Get()->lessonIcon.Get()->sprite);
    EXPECT_EQ(icons, (std::vector<std::string>{"Images/Classroom/Entry_Lesson",
                                               "Images/Classroom/Entry_CreativeSpace",
                                               "Images/Classroom/Entry_LessonIdeas"}));
    Screenshot("InteractiveLessonsShipped", kSettle);

    TextbookEditModeController* const opening = OpenBook(scene, "Book_1");
    ASSERT_NE(opening, nullptr);
    TextbookEditModeController& reader = *opening;
    const auto& book = core::GameDataCtx::Current().InteractiveLessonReadingBook;
    ASSERT_TRUE(book);
    EXPECT_EQ(book->uuid, "tb-68-1");
    ASSERT_EQ(book->totalPageNum, 9);
    EXPECT_EQ(reader.missionButtonControllers.size(), 3u);
    for (int page : {1, 5, 8}) {
        while (reader.focusPage < page) Click(kBook + "/PageController/NextButton");
        Settle(reader);
        const std::string picture = kBook + "/BookView/Strip/Pages/Page_" + std::to_string(page) + "/Picture";
        Screenshot("TextbookPage_" + std::to_string(page), kSettle);
        EXPECT_GT(ShareOf(picture, engine::Colour::FromHex(0x2F80ED), 24), 0.05f)
            << "the book's colour frames page " << page;
        EXPECT_GT(ShareOf(picture, engine::Colour::FromHex(0x3A3A4A), 24), 0.005f)
            << "page " << page << " has its letters";
    }

    Click(kBook + "/RightTopBtns/MissionsButton");
    Click(kBook + "/MissionPanel/Missions/Mission_2");
    ASSERT_TRUE(Shown(kBook + "/StageDescription"));
    EXPECT_FALSE(reader.stageObjectiveText.Get()->GetText().text.empty());
    Screenshot("TextbookShippedMission", kSettle);

    // The team mission: its description, then the shared-device game for two at its difficulty,
    // with its own map cached for that game.
    Click(kBook + "/StageDescription/Board/CloseButton");
    Click(kBook + "/MissionPanel/Missions/Mission_3");
    ASSERT_TRUE(Shown(kBook + "/StageDescription"));
    EXPECT_EQ(reader.stageNumText.Get()->GetText().text, "Mission 3");
    EXPECT_EQ(reader.stageObjectiveText.Get()->GetText().text, "Both players reach their flags");
    EXPECT_EQ(reader.stageImageText.Get()->GetText().text,
              "Say each step together, then build your own program.");
    Screenshot("TextbookShippedTeamMission", kSettle);
    Click(kBook + "/StageDescription/Board/StartButton");
    ASSERT_TRUE(WaitForScene("ARGameMode_ClassroomCollab"));
    core::GameDataCtx& state = core::GameDataCtx::Current();
    EXPECT_FALSE(state.isSinglePlayer);
    ASSERT_TRUE(state.SelectedClassroomQuestionDetails);
    EXPECT_EQ(state.SelectedClassroomQuestionDetails->uuid, "tb-68-1-3");
    EXPECT_EQ(state.SelectedClassroomQuestionDetails->noOfPlayers, 2);
    ASSERT_TRUE(account::AccountManager::Instance());
    EXPECT_EQ(account::AccountManager::Instance()->ClassroomCollabChosenPlayMode, 2);
    EXPECT_EQ(account::AccountManager::Instance()->ClassroomCollabChosenDifficulty, 0) << "easy";
    EXPECT_TRUE(classroom::TextbookDownloadManager::LoadQuestionJsonFromCache("tb-68-1-3"));
}

TEST_F(InteractiveLessonsWindowTest, AnOfflineClassClosesThePopupAndIsBackOnTheMenu) {
    FailNext("api/classroom/lesson/list", "drop", 0);
    EXPECT_TRUE(GetEngine().Scenes().Load("InteractiveLessons"));
    ASSERT_TRUE(WaitFor([] { return Shown("LCGeneralPopupCanvas"); }));
    EXPECT_TRUE(Shown(kCanvas + "/LoadingScreen"));
    Screenshot("InteractiveLessonsOffline", kSettle);
    Click(
        "LCGeneralPopupCanvas/PanelBase/LCGeneralPanel/ContentContainer/WholeContent/ButtonsContainer/"
        "GeneralYellowButton_CLOSE");
    EXPECT_TRUE(WaitForScene("Classroom"));
}

}  // namespace
}  // namespace tw::screens
