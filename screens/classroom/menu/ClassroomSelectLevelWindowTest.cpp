// The classroom's created-mission scene in a real window against the local game server: the intro
// clip prepared and playing in its frame, and a damaged clip that keeps its loading overlay while
// the toggles and the back button go on working by finger, the toggles fetching nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/classroom/menu/ClassroomSelectLevelManager.h"
#include "screens/classroom/menu/ClassroomSelectLevelScene.h"
#include "screens/creative/missions/SelectCreativeLevelScrollManager.h"
#include "screens/creative/missions/testing/MissionsServerFixture.h"
#include "ui/CustomBtnBase.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

// Starts with the canvas name that ClassroomSelectLevelScene declares; the two must change
// together.
constexpr const char* kScreen = "ClassroomSelectLevelCanvas/Screen";
using ContentType = SelectCreativeLevelScrollManager::ContentType;

class ClassroomSelectLevelWindowTest
    : public tw::testing::WindowTestOf<testing::MissionsServerFixture, 1280, 720> {
protected:
    static constexpr int kSettle = 10;

    // Builds the scene and returns once both lists have finished downloading. A clip given here
    // replaces the shipped one.
    ClassroomSelectLevelManager& OpenScene(const std::filesystem::path& clip = {}) {
        ClassroomSelectLevelScene::Build();
        auto* scene = GetEngine().FindObjectOfType<ClassroomSelectLevelManager>();
        if (!clip.empty()) scene->uIManager.Get()->videoClip = clip;  // before its first frame
        EXPECT_TRUE(WaitFor([scene] {
            // The lists are made in the controller's Start, so the vector is empty just after
            // Build. Without the size test the loop would find no download under way and the wait
            // would end at once.
            if (scene->levelScrollManagerList.size() != 2) return false;
            for (const auto& list : scene->levelScrollManagerList) {
                if (list.Get()->IsDownloading()) return false;
            }
            return true;
        }));
        Frames(3);
        return *scene;
    }
    // A hidden list still exists, so finding it proves nothing; its canvas group tells whether it
    // is drawn in full and takes touches.
    static bool ListShown(ClassroomSelectLevelManager& scene, ContentType type) {
        const auto* group =
            scene.GetSelectCreativeLevelScroll(type)->Owner().GetComponent<engine::CanvasGroup>();
        return group && group->alpha == 1.0f && group->blocksRaycasts;
    }
};

TEST_F(ClassroomSelectLevelWindowTest, TheIntroClipIsPreparedAndPlays) {
    Submit("Ana", 0, 1);
    ClassroomSelectLevelManager& scene = OpenScene();
    ClassroomSelectLevelUIManager& view = *scene.uIManager.Get();
    ASSERT_TRUE(WaitFor([&] { return view.IsVideoPlaying(); })) << "the shipped clip did not play";
    Frames(6);
    // The routine hides the overlay before it calls Play, so a playing clip must have none.
    EXPECT_FALSE(Shown(std::string(kScreen) + "/Left/Video/LoadingScreen"));
    Screenshot("ClassroomMissionScene", kSettle);
    const std::string picture = std::string(kScreen) + "/Left/Video/Picture";
    EXPECT_GT(ShareOf(picture, engine::Colour::FromHex(0xE2D4F5), 24), 0.03f) << "the clip's board is drawn";
    // Build leaves the sprite empty and the view's Update names it with the first picture, so a
    // name here shows that a frame got through.
    const std::string before = view.videoImage.Get()->sprite;
    EXPECT_FALSE(before.empty());
    // Runs on for more than 40 frames to see that playback does not stop.
    const std::int64_t shown = GetEngine().GetTime().FrameCount();
    ASSERT_TRUE(WaitFor([&] { return GetEngine().GetTime().FrameCount() > shown + 40; }));
    EXPECT_TRUE(view.IsVideoPlaying()) << "it goes round again";
}

TEST_F(ClassroomSelectLevelWindowTest, ADamagedClipKeepsItsOverlayAndTheButtonsStillWork) {
    Submit("Ana", 0, 1);
    Submit("Bo", 0, 2);
    const std::filesystem::path damaged = GetEngine().GetFolders().persistentData / "Damaged.mp4";
    // The file exists and has 4096 bytes, but none of them form a video, so this tests a bad clip
    // and not a missing one. The temporary stream closes at the end of the statement, so the bytes
    // are written before the scene opens.
    std::ofstream(damaged, std::ios::binary) << std::string(4096, '\x17');
    ClassroomSelectLevelManager& scene = OpenScene(damaged);
    ClassroomSelectLevelUIManager& view = *scene.uIManager.Get();
    // Gives the video routine 30 more frames in which it could wrongly hide the overlay.
    Frames(30);
    EXPECT_TRUE(Shown(std::string(kScreen) + "/Left/Video/LoadingScreen")) << "the overlay stays";
    EXPECT_FALSE(view.IsVideoPlaying());
    Screenshot("ClassroomMissionSceneNoVideo", kSettle);

    tw::testing::PointerDriver pointer(GetEngine());
    // Counted after OpenScene has waited for both downloads, so a later rise could only come from
    // the toggles.
    const int fetched = RequestsTo(kListPath);
    EXPECT_TRUE(ListShown(scene, ContentType::LatestMission));
    EXPECT_FALSE(view.showLatestQuestionBtn.Get()->GetIsInteractable())
        << "the toggle on show is not pressed";
    ASSERT_TRUE(pointer.Click(std::string(kScreen) + "/PopularToggle"));
    Frames(2);
    EXPECT_TRUE(ListShown(scene, ContentType::PopularMission));
    EXPECT_FALSE(ListShown(scene, ContentType::LatestMission));
    EXPECT_TRUE(view.showLatestQuestionBtn.Get()->GetIsInteractable());
    EXPECT_EQ(view.popularMissionBtnTxt.Get()->GetText().colour.a, 1.0f);
    // 125 / 255 is about 0.490. The tolerance of 0.001 is less than one step of 1 / 255, about
    // 0.004, so an opacity of 124 or 126 would fail.
    EXPECT_NEAR(view.latestMissionBtnTxt.Get()->GetText().colour.a, 125.0f / 255.0f, 1e-3);
    ASSERT_TRUE(pointer.Click(std::string(kScreen) + "/LatestToggle"));
    Frames(2);
    EXPECT_TRUE(ListShown(scene, ContentType::LatestMission));
    EXPECT_EQ(RequestsTo(kListPath), fetched) << "a switch fetches nothing";
    // Both lists show the same two submissions, Ana's and Bo's, in their own order, so each still
    // holds 2 after the switches.
    EXPECT_EQ(scene.GetSelectCreativeLevelScroll(ContentType::LatestMission)->Items().size(), 2u);
    EXPECT_EQ(scene.GetSelectCreativeLevelScroll(ContentType::PopularMission)->Items().size(), 2u);

    // Leaving must work while the video routine is still waiting for a clip that never becomes
    // ready.
    ASSERT_TRUE(pointer.Click(std::string(kScreen) + "/BackButton"));
    EXPECT_TRUE(WaitFor([&] { return ActiveScene() == "Classroom"; }));
}

}  // namespace
}  // namespace tw::screens
