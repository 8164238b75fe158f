/*
 * Runs the shipped-file fetches through converter components against real files under the
 * fixture's data folder. A fetch is started, frames are run so that its posted steps can finish,
 * and then the callback's value, the number of calls and the log are checked. The path builders
 * are also called directly, since they need no frames. The last test depends on no level-details
 * reader being installed when it begins.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/GameConfig.h"
#include "net/ConverterHooks.h"
#include "net/KVQAPICallRequestConverter.h"
#include "net/LCAPICallRequestConverter.h"
#include "net/ShippedFileRequests.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"

// A stand-in for the catalogue's record: only the file's text is kept.
namespace tw::learning {
struct LCLevelDetailsCollection {
    std::string text;
};
}  // namespace tw::learning

namespace Tamblewood::Networking {
namespace {

using ProgramType = tw::core::LCEnum::ProgramType;

class ShippedFileRequestsTest : public tw::testing::EngineFixture {
protected:
    // The order matters: the converter is added after RestartEngine so that its scene object
    // belongs to the engine whose frames the test runs.
    void SetUp() override {
        shippedDir = dataDir / "shipped";
        std::filesystem::create_directories(shippedDir);
        RestartEngine();
        tw::core::GameConfig::SetGameMode(
            tw::core::GameConfigEnum::GameMode::LearningCenter);  // root language: English
        converter = &tw::engine::GameObject::Create("C").AddComponent<LCAPICallRequestConverter>();
    }

    // Takes a path relative to the shipped folder and makes the folders above it. The stream is a
    // temporary that closes at the end of its statement, so the content is on disk before a fetch
    // starts.
    void Write(const std::string& relative, const std::string& content) {
        const std::filesystem::path path = shippedDir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // The picture's bytes, "none" when the fetch gave up, "no answer" when it never called back.
    std::string FetchImage(const std::string& relativePath, tw::core::LangType lang) {
        std::string got = "no answer";
        int calls = 0;
        converter->GetStageImageByRelativePath(relativePath, lang,
                                               [&](std::optional<FetchedPicture> picture) {
                                                   got = picture ? picture->bytes : "none";
                                                   ++calls;
                                               });
        // The longest picture chain takes three steps, so eight frames let it finish and leave
        // room for an unwanted second call to show. The callback writes to locals by reference, so
        // the fetch has to be over before this function returns.
        Frames(8);
        // Zero calls is allowed here because the returned "no answer" already reveals it to the
        // caller.
        EXPECT_LE(calls, 1);
        return got;
    }

    LCAPICallRequestConverter* converter = nullptr;  // on a scene object of this test's engine
};

TEST_F(ShippedFileRequestsTest, StageImageFallsBackToTheRootLanguageThenTheGeneralPicture) {
    Write("Resources/es/images/s1.png", "spanish");
    Write("Resources/en/images/s2.png", "english");
    // A Spanish general picture exists as well, so getting "general-en" below proves that the
    // fallback looks in the root language's folder and not in the requested one.
    Write("Resources/es/images/General_1.png", "general-es");
    Write("Resources/en/images/General_1.png", "general-en");
    EXPECT_EQ(FetchImage("/images/s1.png", tw::core::LangType::Spanish), "spanish");
    EXPECT_EQ(FetchImage("/images/s2.png", tw::core::LangType::Spanish), "english");
    EXPECT_TRUE(LoggedError(
        "Stage image /images/s2.png not found for language Spanish. Now try with root language."));
    // Missing in both: the root language's general picture.
    EXPECT_EQ(FetchImage("/images/s3.png", tw::core::LangType::Spanish), "general-en");
    EXPECT_TRUE(LoggedError("Stage image /images/s3.png not found. Now try with general image."));

    // With the English folder gone the Spanish general picture is still there, yet the fetch ends
    // with none, because the last step reads only the root language's folder.
    std::filesystem::remove_all(shippedDir / "Resources/en");
    EXPECT_EQ(FetchImage("/images/s3.png", tw::core::LangType::Spanish), "none");
    EXPECT_TRUE(LoggedError("General stage image also not found."));
    // Portuguese pictures live in the English folder.
    EXPECT_EQ(ShippedFileRequests::StageImagePath("/images/a.png", tw::core::LangType::Portuguese),
              (shippedDir / "Resources/en/images/a.png").string());
}

TEST_F(ShippedFileRequestsTest, LevelDetailsAreReadByTheCataloguesReader) {
    Write("JSON/LevelDetails/levelstage_explorer.json", R"({"levels":[1]})");
    // This file can be read but holds no text, so it ends the fetch on the first read without a
    // retry.
    Write("JSON/LevelDetails/levelstage_hour_of_code.json", "");
    Write("JSON/LevelDetails/levelstage_learning_kit.json", "not json");
    ConverterHooks::InstallLevelDetailsReader(
        [](const std::string& text) -> tw::Result<std::shared_ptr<tw::learning::LCLevelDetailsCollection>> {
            // Calling front() needs a non-empty string; the fetch gives up on empty text before it
            // reaches the reader. "not json" begins with 'n' and is refused here.
            if (text.front() != '{') return tw::Status::Invalid("not a level-details file");
            auto collection = std::make_shared<tw::learning::LCLevelDetailsCollection>();
            collection->text = text;
            return collection;
        });
    struct Case {
        ProgramType program;
        std::string text;  // "null" when the callback got none
        std::string logged;
    };
    // The four rows cover a good file, an empty one, one the reader refuses and one that was not
    // written. An empty logged text means that no error is looked for.
    const Case cases[] = {
        {ProgramType::Explorer, R"({"levels":[1]})", ""},
        {ProgramType::HourOfCode, "null", "GetClassFromWebGLStreamingJSONFile :: NULL OR EMPTY from "},
        {ProgramType::LearningKit, "null",
         "GetLevelDetailsJSONByProgramType JSON convert error :: not a level-details file"},
        {ProgramType::Tinkerweek, "null", "could not be read after 3 tries; given up."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.program));
        int calls = 0;
        std::string got;
        converter->GetLevelDetailsJSONByProgramType(
            c.program, [&](std::shared_ptr<tw::learning::LCLevelDetailsCollection> collection) {
                got = collection ? collection->text : "null";
                ++calls;
            });
        // Three reads take three frames at most, so six are enough even for the row that uses up
        // its tries.
        Frames(6);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, c.text);
        if (!c.logged.empty()) {
            EXPECT_TRUE(LoggedError(c.logged));
        }
    }
    // Only the Tinkerweek row can cause this warning, as the other three files exist.
    EXPECT_TRUE(LoggedWarning("GetClassFromWebGLStreamingJSONFile failure :: cannot read"));
}

TEST_F(ShippedFileRequestsTest, PartnerEditionHasNoDailyQuestionFile) {
    // The trailing slash is part of the expected value, because the file name is appended straight
    // to the folder.
    const std::string folder = (shippedDir / "JSON/LevelDetails/").string();
    using Edition = ShippedFileRequests::Edition;
    EXPECT_EQ(ShippedFileRequests::LevelDetailsPath(ProgramType::Pebblerun, Edition::RirudadiZoriva),
              folder + "levelstage_pebblerun.json");
    // For the partner edition this program has no file, so the folder alone comes back; the
    // undefined program below gets the same from the default branch.
    EXPECT_EQ(ShippedFileRequests::LevelDetailsPath(ProgramType::Pebblerun, Edition::Partner), folder);
    EXPECT_EQ(ShippedFileRequests::LevelDetailsPath(ProgramType::FullVersion, Edition::Partner),
              folder + "levelstage_full_version.json");
    EXPECT_EQ(ShippedFileRequests::LevelDetailsPath(ProgramType::Undefined, Edition::RirudadiZoriva), folder);

    // Without a reader installed the fetch still ends, with none.
    Write("JSON/LevelDetails/levelstage_full_version.json", "{}");
    auto& partner = tw::engine::GameObject::Create("P").AddComponent<KVQAPICallRequestConverter>();
    int calls = 0;
    partner.GetLevelDetailsJSONByProgramType(
        ProgramType::FullVersion, [&](std::shared_ptr<tw::learning::LCLevelDetailsCollection> got) {
            EXPECT_EQ(got, nullptr);
            ++calls;
        });
    // The file is readable, so the first read settles the fetch and the missing reader is reported
    // without any retry.
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(LoggedError("no level-details reader is installed"));
}

}  // namespace
}  // namespace Tamblewood::Networking
