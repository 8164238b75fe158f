/*
 * Runs the picture check on a small set of content written to the test's data folder, first intact
 * and then spoiled in one way at a time. WriteContent builds the level-stage files, the map and
 * the pictures from scratch, using the same renderer that the check compares against, so intact
 * content must match pixel for pixel. Each failing case rebuilds the content, breaks one thing and
 * looks for the expected text among the problem lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "learning/LCLevelManager.h"
#include "platform/engine/testing/EngineFixture.h"
#include "tools/stagepicture/PictureCheck.h"
#include "tools/stagepicture/StagePicture.h"
#include "world/testing/TestStage.h"

namespace tw::tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using world::testing::LoadMapFixture;
using world::testing::ReadMapFixtureText;

// One entry for each language that the check visits; a folder left out here would be reported as
// missing pictures.
constexpr const char* kFolders[] = {"en", "tc", "sc", "es", "th", "kr", "ar"};
constexpr const char* kQuestionMap = "stages/stage_every_tile.json";
constexpr const char* kOtherMap = "stages/stage_if_paths.json";

// Puts the same text under all seven locale keys, so each language names the same picture path.
json EveryLanguage(const std::string& text) {
    json value = json::object();
    for (const char* key : {"zh_HK", "zh_CN", "en_US", "es_MX", "th_TH", "ko_KR", "ar_EG"}) value[key] = text;
    return value;
}

// Shipped content as the two archives unpack: the first program's level-stage file names one
// mission on the map "questions/1/mission.json" (a copy of a shipped stage map) with the picture
// "/images/mission.png", the other programs' files name none; that picture and the general picture are
// drawn in every language folder.
class PictureCheckTest : public tw::testing::EngineFixture {
protected:
    // The folder members are initialised before this body runs, so their paths are ready. The work
    // sits in a method because ASSERT_TRUE returns from its function, which a constructor does not
    // allow.
    PictureCheckTest() { WriteContent(); }

    void WriteContent() {
        // Clearing both folders lets the method run again within a test: whatever the previous
        // case deleted or replaced is restored.
        fs::remove_all(levels);
        fs::remove_all(images);
        const json question = {
            {"id", 7},
            {"order", "1"},
            {"fileName", "questions/1/mission.json"},
            {"info",
             {{"objective", EveryLanguage("Walk")},
              {"imagesAndText", json::array({{{"image", EveryLanguage("/images/mission.png")},
                                              {"text", EveryLanguage("Go")}}})}}}};
        json file = {
            {"levels",
             json::array({{{"id", 1}, {"stages", json::array({{{"id", 1}, {"questions", {question}}}})}}})}};
        for (const auto& [program, name] :
             learning::LCLevelManager::LevelDetailsJSONFileNameByProgramTypeDict) {
            Write(levels / name, file.dump());
            // After the first program has its file, the rest get one without levels, which keeps
            // the expected number of questions at 1.
            file = {{"levels", json::array()}};
        }
        Write(levels / "questions/1/mission.json", ReadMapFixtureText(kQuestionMap));
        // Static, so the two maps are drawn and encoded once, although this method runs for each
        // test and each spoiled case.
        static const std::vector<std::uint8_t> mission = Png(kQuestionMap), general = Png(kOtherMap);
        for (const char* folder : kFolders) {
            ASSERT_TRUE(WriteFileBytes(Picture(folder, "mission.png"), mission).Ok());
            ASSERT_TRUE(WriteFileBytes(Picture(folder, "General_1.png"), general).Ok());
        }
    }

    static std::vector<std::uint8_t> Png(const char* map) {
        return StagePicture::Render(LoadMapFixture(map)).EncodePng().Value();
    }
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the check reads it.
        std::ofstream(file, std::ios::binary) << text;
    }
    fs::path Picture(const std::string& folder, const std::string& name) const {
        return images / "Resources" / folder / "images" / name;
    }

    fs::path levels = DataDir() / "levels";
    fs::path images = DataDir() / "images";
};

TEST_F(PictureCheckTest, EveryNamedPictureInEveryLanguagePasses) {
    const PictureReport report = PictureCheck::Run(levels, images);

    // The message is evaluated when the expectation fails, and then the list has a front element.
    EXPECT_TRUE(report.Passed()) << report.problems.front();
    EXPECT_EQ(report.questions, 1);
    // Seven general pictures and seven of the one mission.
    EXPECT_EQ(report.pictures, 7 + 7);
}

// Each case pairs a way to spoil the content with a fragment of the line it must produce. The
// fragments leave out the start of the line or its variable rest, such as the folder of the
// refused map.
TEST_F(PictureCheckTest, AMissingStaleOrBrokenPictureIsReportedWithItsLanguageFolder) {
    const struct {
        const char* what;
        std::function<void()> spoil;
        const char* problem;
    } cases[] = {
        {"missing in one language", [&] { fs::remove(Picture("kr", "mission.png")); },
         "(questions/1/mission.json): Resources/kr/images/mission.png is missing"},
        {"drawn from another map",
         [&] { ASSERT_TRUE(WriteFileBytes(Picture("es", "mission.png"), Png(kOtherMap)).Ok()); },
         "Resources/es/images/mission.png is not the top view of the map it names"},
        {"not a picture", [&] { Write(Picture("sc", "mission.png"), "PNG? no"); },
         "Resources/sc/images/mission.png is not a PNG picture"},
        {"no general picture", [&] { fs::remove(Picture("ar", "General_1.png")); },
         "the general picture: Resources/ar/images/General_1.png is missing"},
        {"a map the game refuses", [&] { Write(levels / "questions/1/mission.json", "{}"); },
         "(questions/1/mission.json): the map "},
        {"no level-stage file", [&] { fs::remove(levels / "levelstage_explorer.json"); },
         "Explorer: its level-stage file levelstage_explorer.json is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before the spoiling, so that a case sees its own damage and none from the
        // case before.
        WriteContent();
        c.spoil();

        const PictureReport report = PictureCheck::Run(levels, images);

        // Stops the test here if nothing was reported, since front() below needs at least one
        // line.
        ASSERT_FALSE(report.Passed());
        bool named = false;
        // Any line may match: one fault can cause several problems, and their order is not tested.
        for (const std::string& line : report.problems)
            named = named || line.find(c.problem) != std::string::npos;
        EXPECT_TRUE(named) << report.problems.front();
    }
    // Comes from the case that replaces the map with "{}": the refusal must also reach the log.
    EXPECT_TRUE(LoggedError("Map JSON refused: 'stageMap' is missing or not an array."));
}

}  // namespace
}  // namespace tw::tools
