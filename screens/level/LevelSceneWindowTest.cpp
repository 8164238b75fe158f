// The level scene in a real window against the local game server, driven by a finger: the main
// program's cards with the server's progress, the carousel swiped both ways, a tile's description
// panel with its picture, Play, the question won, and the way back to the same card with its stars
// and the next tile open; then the scene in Arabic. Then the shipped course in place of the test
// catalogue: the full version's first chapter with the goals its missions show a child, in English
// and in Arabic. Each screen is saved as a screenshot in the build folder, named after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/level/testing/LevelSceneFixture.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {
namespace {

using desktop::PixelImage;
using ProgramType = core::LCEnum::ProgramType;
namespace fs = std::filesystem;

class LevelSceneWindowTest : public tw::testing::WindowTestOf<testing::LevelSceneFixture> {
protected:
    void SetUp() override {
        WindowTestOf::SetUp();
        if (!host) return;
        InstallPictures();
    }

    // The description pictures as the content installer leaves them: the first mission's own
    // picture (drawn from a map by the build) and the general one, in the English folder only.
    void InstallPictures() const {
        const fs::path drawn = fs::path(TW_BINARY_DIR) / "data/StageImages/Resources/en/images";
        const fs::path english = DataDir() / "data/Resources/en";
        fs::create_directories(english / "images");
        fs::copy_file(drawn / "General_1.png", english / "images/General_1.png",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(drawn / "fv_1_1_3.png", english / "stage_1.png", fs::copy_options::overwrite_existing);
    }

    // The shipped level details and their drawn pictures in place of the test catalogue, as the
    // content installer leaves them.
    void InstallShippedCourse() {
        const fs::path folder = learning::LCLevelManager::GetJSONBaseFolderPath();
        fs::copy(fs::path(TW_SOURCE_DIR) / "data/LevelDetails", folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const fs::path drawn = fs::path(TW_BINARY_DIR) / "data/StageImages/Resources/en/images";
        fs::copy(drawn, DataDir() / "data/Resources/en/images",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Manager().SetLevelManager_LC(std::make_shared<learning::LCLevelManager>());
        // The server's progress names the shipped stages: each opens with its first mission.
        TestRoute("PUT", "/test/shipped-catalogue", "{}");
    }

    // The objective the description panel has typed out for the focused card's tile.
    std::string ObjectiveOfTile(int tile) {
        Click(MaskedTilePath(tile));
        Frames(150);
        const ui::TextLabel* objective = Scene()->stageDescriptionPanel.Get()->stageObjectiveText.Get();
        return objective ? objective->GetText().text : std::string();
    }

    // Pixels of the box that are neither the cream of the panel nor white: a drawn picture.
    static int ColouredIn(const PixelImage& image, const Box& box) {
        return CountIn(image, box,
                       [](Pixel p) { return std::abs(p.r - p.b) > 40 || std::abs(p.g - p.b) > 40; });
    }
    // A finger drag across the carousel by dx screen pixels.
    void Swipe(float dx) {
        const auto centre = Finger().ScreenPointOf(FocusedCard()->Owner().PathName());
        ASSERT_TRUE(centre);
        Finger().Drag(*centre, {centre->x + dx, centre->y}, 8);
        Frames(30);
    }
};

TEST_F(LevelSceneWindowTest, AMissionIsChosenPlayedAndTheChildComesBackToItsCard) {
    EnterScene(ProgramType::FullVersion);
    ASSERT_TRUE(Scene()->IsCardBuildingDone());
    const PixelImage level = Screenshot("LearningCenterLevel");
    EXPECT_GT(InkIn(level, BoxOf(FocusedCard()->Owner().PathName() + "/ChapterName")), 40)
        << "the card's title";
    EXPECT_GT(InkIn(level, BoxOf(std::string(kScreen) + "/LevelFrame")), 0);

    // A short drag turns nothing; a long one turns a card each way.
    Swipe(-90);
    EXPECT_EQ(Carousel().PanelIndex(), 0);
    Swipe(-300);
    EXPECT_EQ(Carousel().PanelIndex(), 1);
    const PixelImage second = Screenshot("LearningCenterLevelSecondCard");
    for (const char* title : {"/ChapterNoText", "/ChapterName"})
        EXPECT_GT(InkIn(second, BoxOf(FocusedCard()->Owner().PathName() + title)), 40) << title;
    Swipe(300);
    ASSERT_EQ(Carousel().PanelIndex(), 0);

    Click(MaskedTilePath(1));
    ASSERT_TRUE(IsShown("StageDescriptionPanel"));
    Frames(150);  // the objective is typed out
    const PixelImage description = Screenshot("StageDescriptionPanel");
    const std::string panel = std::string(kScreen) + "/StageDescriptionPanel/Board";
    EXPECT_GT(ColouredIn(description, BoxOf(panel + "/Row/Image0/StageImage")), 2000)
        << "the mission's picture";
    EXPECT_GT(InkIn(description, BoxOf(panel + "/StageObjectiveText")), 60);
    EXPECT_EQ(Scene()->stageDescriptionPanel.Get()->panelImage.Get()->sprite, "Resources/en/stage_1.png");

    Click(panel + "/Row/Goals/PlayButton");
    Frames(2);
    ASSERT_EQ(gameSceneLoads, 1) << "Play asked for the game scene";
    WinChosenQuestion(2);

    EnterScene(ProgramType::FullVersion);
    ASSERT_EQ(FocusedCard()->GetStageDetails().id, 12);
    EXPECT_TRUE(Tile(2)->isUnlocked);
    const PixelImage back = Screenshot("LearningCenterLevelAfterWin");
    EXPECT_GT(InkIn(back, BoxOf(FocusedCard()->Owner().PathName() + "/OverallStarStatus/TotalNumberOfStars")),
              20);
    EXPECT_EQ(FocusedCard()->totalNumberOfStars.Get()->Value(), "2/9");

    ui::LanguageManager::Instance()->SetLang(core::LangType::Arab);
    EnterScene(ProgramType::FullVersion);
    Screenshot("LearningCenterLevelArabic");
    Click(MaskedTilePath(1));
    Frames(150);
    const PixelImage arabic = Screenshot("StageDescriptionPanelArabic");
    EXPECT_GT(ColouredIn(arabic, BoxOf(panel + "/Row/Image0/StageImage")), 2000)
        << "the English picture stands in for the Arabic one";
    EXPECT_TRUE(LoggedWarning("Stage image of root lang used."));
}

// The goals are string-table texts looked up by the skill name the map carries, so Arabic, which
// reads the map's English member, still shows them in Arabic.
TEST_F(LevelSceneWindowTest, TheShippedCourseShowsTheGoalOfEachMission) {
    InstallShippedCourse();
    const std::string panel = std::string(kScreen) + "/StageDescriptionPanel/Board";
    const struct {
        core::LangType language;
        std::string name;
    } languages[] = {{core::LangType::English, ""},
                     {core::LangType::Spanish, "Spanish"},
                     {core::LangType::Arab, "Arabic"}};
    for (const auto& [language, name] : languages) {
        SCOPED_TRACE(name);
        ui::LanguageManager::Instance()->SetLang(language);
        EnterScene(ProgramType::FullVersion);
        ASSERT_TRUE(Scene()->IsCardBuildingDone());
        if (Carousel().PanelIndex() == 1) Swipe(300);  // the scene comes back to the last card chosen
        ASSERT_EQ(FocusedCard()->GetStageDetails().id, 111);
        const PixelImage card = Screenshot("LearningCenterLevelCourse" + name);
        EXPECT_EQ(Scene()->levelNumberText.Get()->GetText().text,
                  ui::LanguageManager::Instance()->GetWord("LEVEL_SHORT", {"1"}));
        // The number starts the line: at the left, or at the right in Arabic.
        EXPECT_EQ(BoxOf(Scene()->levelNumberText.Get()->Owner().PathName()).left >
                      BoxOf(Scene()->levelNameText.Get()->Owner().PathName()).left,
                  language == core::LangType::Arab);
        if (language != core::LangType::English) {
            EXPECT_NE(Scene()->levelNumberText.Get()->GetText().text, "Lv 1");
        }
        EXPECT_GT(InkIn(card, BoxOf(FocusedCard()->Owner().PathName() + "/ChapterName")), 40);
        ui::LanguageManager& words = *ui::LanguageManager::Instance();
        // The first mission of the first chapter walks to the flag; the second chapter's picks up
        // crystals.
        struct Mission {
            int chapter;
            const char* skill;
            const char* tip;  // the picture's caption
        };
        for (const auto& [chapter, skill, tip] : {Mission{1, "Basic_gameplay", "MISSION_TIP_ARROWS"},
                                                  Mission{2, "Collect", "MISSION_TIP_COLLECT"}}) {
            if (chapter == 2) Swipe(-300);
            ASSERT_EQ(Carousel().PanelIndex(), chapter - 1);
            const std::string goal = ObjectiveOfTile(1);
            EXPECT_EQ(goal, words.GetWord(skill)) << "chapter " << chapter;
            EXPECT_NE(goal, std::string(skill));
            const PixelImage shown =
                Screenshot("StageDescriptionPanelCourse" + name + std::to_string(chapter));
            EXPECT_GT(InkIn(shown, BoxOf(panel + "/StageObjectiveText")), 60);
            const ui::TextLabel& caption = *Scene()->stageDescriptionPanel.Get()->stageImageText.Get();
            EXPECT_EQ(caption.GetText().text, words.GetWord(tip)) << "the caption in the language in use";
            EXPECT_EQ(caption.GetText().rightToLeft, language == core::LangType::Arab);
            const engine::Vec2 drawn = caption.GetText().RenderedSize();
            EXPECT_LE(drawn.y, caption.GetText().Rect()->Height()) << "the caption stays in its box";
            EXPECT_EQ(Scene()->stageDescriptionPanel.Get()->panelImage.Get()->sprite,
                      "Resources/en/images/fv_1_" + std::to_string(chapter) + "_1.png");
            Click(panel + "/CloseButton");
            Frames(10);
        }
    }
    EXPECT_EQ(ui::LanguageManager::Instance()->GetWord("Basic_gameplay"), "امشِ إلى العلم");
}

}  // namespace

}  // namespace tw::screens
