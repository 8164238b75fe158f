// The interactive lessons scene in a real window against the local game server, in a fresh data
// folder: the lessons with the one enabled lesson's chapters shown, a locked lesson that cannot be
// pressed, a book chosen by finger whose thumbnails and missions come from the cache, the book
// closed, and the way back to the classroom menu from an offline popup.
#include <gtest/gtest.h>

#include <string>

#include "classroom/textbook/TextbookRecords.h"
#include "core/GameDataCtx.h"
#include "net/testing/ConverterServerFixture.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Image.h"
#include "screens/start/PlaceholderScene.h"
#include "screens/textbook/InteractiveLessons.h"

namespace tw::screens {
namespace {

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
    for (int page = 1; page <= 3; ++page) {
        const engine::GameObject* thumbnail =
            GetEngine().Find(kScreen + "/Book/Thumbnails/Page_" + std::to_string(page));
        ASSERT_TRUE(thumbnail);
        EXPECT_FALSE(thumbnail->GetComponent<engine::Image>()->sprite.empty()) << "page " << page;
    }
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
