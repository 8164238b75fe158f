// The interactive lessons scene in a real window against the local game server, in a fresh data
// folder: the lessons with the one enabled lesson's chapters shown, a locked lesson that cannot be
// pressed, a book chosen by finger whose thumbnails and missions come from the cache, the book
// closed, and the way back to the classroom menu from an offline popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "classroom/textbook/TextbookDownloadManager.h"
#include "classroom/textbook/TextbookRecords.h"
#include "core/GameDataCtx.h"
#include "core/files/FrameworkConstant.h"
#include "net/testing/ConverterServerFixture.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Image.h"
#include "screens/start/PlaceholderScene.h"
#include "screens/textbook/InteractiveLessons.h"
#include "ui/WidgetKit.h"

namespace tw::screens {
namespace {

namespace fs = std::filesystem;
using Part = classroom::TextbookDownloadManager::MaterialDetailPart;

const std::string kScreen = std::string(InteractiveLessonsScene::CanvasName) + "/Screen";

class InteractiveLessonsWindowTest
    : public tw::testing::WindowTestOf<net::testing::ConverterServerFixture, 1280, 720> {
protected:
    static constexpr int kSettle = 10;

    void SetUp() override {
        WindowTestOf::SetUp();
        if (HasFatalFailure()) return;
        StartEdition(core::GameConfigEnum::GameMode::Classroom);
        PlaceholderScene::RegisterMissing(GetEngine().Scenes());
        InteractiveLessonsScene::Register(GetEngine().Scenes());
        core::GameDataCtx::Current().isILNeedToCallApi = true;
    }
    InteractiveLessonsManager& OpenScene() {
        EXPECT_TRUE(GetEngine().Scenes().Load("InteractiveLessons"));
        EXPECT_TRUE(WaitFor([] {
            InteractiveLessonsManager* scene = InteractiveLessonsManager::Instance.Get();
            return scene && scene->lessonButtonControllers.size() == 2 &&
                   !Shown("InteractiveLessonsCanvas/LoadingScreen");
        }));
        return *InteractiveLessonsManager::Instance.Get();
    }
    // Every page of the open book has its thumbnail picture.
    void ExpectThumbnailsFromTheCache(int pages) {
        for (int page = 1; page <= pages; ++page) {
            const engine::GameObject* thumbnail =
                GetEngine().Find(kScreen + "/Book/Thumbnails/Page_" + std::to_string(page));
            ASSERT_TRUE(thumbnail);
            EXPECT_FALSE(thumbnail->GetComponent<engine::Image>()->sprite.empty()) << "page " << page;
        }
    }
};

TEST_F(InteractiveLessonsWindowTest, AClassChoosesALessonAndABookWhosePagesAndMissionsAreCached) {
    InteractiveLessonsManager& scene = OpenScene();
    EXPECT_TRUE(Shown(kScreen + "/ChapterLists/Chapters_68"));
    EXPECT_FALSE(Shown(kScreen + "/ChapterLists/Chapters_69"));
    EXPECT_FALSE(Shown(kScreen + "/Lessons/Lesson_1/Lock"));
    EXPECT_TRUE(Shown(kScreen + "/Lessons/Lesson_2/Lock"));
    Screenshot("InteractiveLessons", kSettle);

    Click(kScreen + "/Lessons/Lesson_2");  // locked: nothing changes
    Frames(3);
    EXPECT_TRUE(Shown(kScreen + "/ChapterLists/Chapters_68"));
    EXPECT_FALSE(Shown(kScreen + "/ChapterLists/Chapters_69"));

    Click(kScreen + "/ChapterLists/Chapters_68/Chapter_1/Book_1");
    ASSERT_TRUE(
        WaitFor([&] { return scene.IsBookShown() && !Shown("InteractiveLessonsCanvas/LoadingScreen"); }));
    const auto& book = core::GameDataCtx::Current().InteractiveLessonReadingBook;
    ASSERT_TRUE(book);
    EXPECT_EQ(book->uuid, "book-68-1");
    EXPECT_EQ(book->totalPageNum, 3);
    EXPECT_FALSE(core::GameDataCtx::Current().isILNeedToCallApi);
    ASSERT_EQ(scene.missionButtonControllers.size(), 2u);
    ExpectThumbnailsFromTheCache(3);
    Screenshot("InteractiveLessonsBook", kSettle);
    const std::string thumbnail = kScreen + "/Book/Thumbnails/Page_1";
    EXPECT_GT(ShareOf(thumbnail, engine::Colour::FromHex(0x2F80ED), 24), 0.1f) << "the cached page is drawn";

    Click(kScreen + "/Book/Missions/Mission_1");
    ASSERT_TRUE(WaitFor([] { return !Shown("InteractiveLessonsCanvas/LoadingScreen"); }));
    ASSERT_TRUE(core::GameDataCtx::Current().SelectedClassroomQuestionDetails);
    EXPECT_EQ(core::GameDataCtx::Current().SelectedClassroomQuestionDetails->uuid, "tq-68-1-1");

    Click(kScreen + "/Book/ExitButton");
    EXPECT_FALSE(scene.IsBookShown());
    EXPECT_TRUE(Shown(kScreen + "/ChapterLists/Chapters_68"));
    Click(kScreen + "/QuitButton");
    EXPECT_TRUE(WaitForScene("Classroom"));
}

// The shipped textbooks: three lessons, the first one open, a book of eight pages whose pages are
// pictures the class can read.
TEST_F(InteractiveLessonsWindowTest, AClassOpensAShippedBookAndItsPagesAreDrawn) {
    TestRoute("POST", "/test/classroom/textbooks", R"({"books": "shipped"})");
    EXPECT_TRUE(GetEngine().Scenes().Load("InteractiveLessons"));
    ASSERT_TRUE(WaitFor([] {
        InteractiveLessonsManager* scene = InteractiveLessonsManager::Instance.Get();
        return scene && scene->lessonButtonControllers.size() == 3 &&
               !Shown("InteractiveLessonsCanvas/LoadingScreen");
    }));
    InteractiveLessonsManager& scene = *InteractiveLessonsManager::Instance.Get();
    EXPECT_TRUE(Shown(kScreen + "/ChapterLists/Chapters_68"));
    EXPECT_FALSE(Shown(kScreen + "/Lessons/Lesson_1/Lock"));
    EXPECT_TRUE(Shown(kScreen + "/Lessons/Lesson_2/Lock"));
    EXPECT_TRUE(Shown(kScreen + "/Lessons/Lesson_3/Lock"));
    Screenshot("InteractiveLessonsShipped", kSettle);

    Click(kScreen + "/ChapterLists/Chapters_68/Chapter_1/Book_1");
    ASSERT_TRUE(
        WaitFor([&] { return scene.IsBookShown() && !Shown("InteractiveLessonsCanvas/LoadingScreen"); }));
    const auto& book = core::GameDataCtx::Current().InteractiveLessonReadingBook;
    ASSERT_TRUE(book);
    EXPECT_EQ(book->uuid, "tb-68-1");
    ASSERT_EQ(book->totalPageNum, 8);
    ASSERT_EQ(scene.missionButtonControllers.size(), 2u);
    ExpectThumbnailsFromTheCache(8);
    Screenshot("InteractiveLessonsShippedBook", kSettle);

    // The reader is not in this scene yet: each page's cached picture is shown over the screen.
    const fs::path data = Tamblewood::Core::FrameworkConstant::PersistentDataPath();
    for (int page : {1, 5}) {
        const std::string path =
            classroom::TextbookDownloadManager::GetCachedPagePath("tb-68-1", page, Part::Image);
        ASSERT_FALSE(path.empty()) << "page " << page;
        engine::GameObject* canvas = GetEngine().Find(InteractiveLessonsScene::CanvasName);
        ASSERT_TRUE(canvas);
        engine::Image& shown =
            ui::PictureBox("ShownPage", *canvas, fs::path(path).lexically_relative(data).generic_string(),
                           {1280, 720}, {0, 0}, ui::PictureFit::Stretch);
        Screenshot("TextbookPage_" + std::to_string(page), kSettle);
        EXPECT_GT(ShareOf(std::string(InteractiveLessonsScene::CanvasName) + "/ShownPage",
                          engine::Colour::FromHex(0x2F80ED), 24),
                  0.05f)
            << "the book's colour frames page " << page;
        EXPECT_GT(ShareOf(std::string(InteractiveLessonsScene::CanvasName) + "/ShownPage",
                          engine::Colour::FromHex(0x3A3A4A), 24),
                  0.005f)
            << "page " << page << " has its letters";
        shown.Owner().Destroy();
        Frames(1);
    }

    Click(kScreen + "/Book/Missions/Mission_2");
    ASSERT_TRUE(WaitFor([] { return !Shown("InteractiveLessonsCanvas/LoadingScreen"); }));
    ASSERT_TRUE(core::GameDataCtx::Current().SelectedClassroomQuestionDetails);
    EXPECT_EQ(core::GameDataCtx::Current().SelectedClassroomQuestionDetails->uuid, "tb-68-1-2");
    const auto map = classroom::TextbookDownloadManager::LoadQuestionJsonFromCache("tb-68-1-2");
    ASSERT_TRUE(map);
    EXPECT_EQ((*map)["players"].size(), 1u) << "the mission's own map, from the curriculum sources";
}

TEST_F(InteractiveLessonsWindowTest, AnOfflineClassClosesThePopupAndIsBackOnTheMenu) {
    FailNext("api/classroom/lesson/list", "drop", 0);
    EXPECT_TRUE(GetEngine().Scenes().Load("InteractiveLessons"));
    ASSERT_TRUE(WaitFor([] { return Shown("LCGeneralPopupCanvas"); }));
    EXPECT_TRUE(Shown("InteractiveLessonsCanvas/LoadingScreen"));
    Screenshot("InteractiveLessonsOffline", kSettle);
    Click(
        "LCGeneralPopupCanvas/PanelBase/LCGeneralPanel/ContentContainer/WholeContent/ButtonsContainer/"
        "GeneralYellowButton_CLOSE");
    EXPECT_TRUE(WaitForScene("Classroom"));
}

}  // namespace
}  // namespace tw::screens
