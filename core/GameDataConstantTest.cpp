/*
 * Checks the computed addresses and paths by setting their inputs and comparing whole strings. The
 * fixture supplies an engine whose preferences, GameConfig and GameDataCtx feed the getters, and
 * SpeakLanguage replaces the language codes. Tests that depend on a new run or new folders call
 * RestartEngine before reading results. The migration list needs no engine, so its test stands
 * outside the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "core/AccountStoreView.h"
#include "core/GameConfig.h"
#include "core/GameConfigSetManager.h"
#include "core/GameDataConstant.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/LanguageCodeSource.h"
#include "core/testing/CoreFixture.h"
#include "platform/engine/Preferences.h"

namespace tw::core {
namespace {

using Tamblewood::Core::LanguageCodeSource;

class GameDataConstantTest : public tw::testing::CoreFixture {
protected:
    // Writes the preference under AccountStoreView's own key, which lets a test switch the
    // intranet branch of APIBaseURL without logging in.
    void SetIntranet(bool on) {
        GetEngine().Prefs().SetInt(Tamblewood::Core::AccountStoreView::IsUseIntranetLoginKey, on ? 1 : 0);
    }
    // The localization service's codes for one language.
    static void SpeakLanguage(std::string web, std::string forgetPassword) {
        // The lambdas capture the codes by value because they are called after this function has
        // returned. Both ignore their bool argument, so a test gets the same code whichever way it
        // is asked.
        LanguageCodeSource::Install(
            {[web](bool) { return std::optional<std::string>(web); },
             [forgetPassword](bool) { return std::optional<std::string>(forgetPassword); }});
    }
};

TEST_F(GameDataConstantTest, ApiBaseUrlWithAndWithoutAnIntranetClassroom) {
    GameConfig::SetBaseURL("http://127.0.0.1:8765");
    CollaborationCourseDetails classroom;
    classroom.baseUrl = "http://10.0.0.5:9000";
    // Keeps its initial baseUrl, to show that a selected classroom without an address does not
    // divert requests.
    CollaborationCourseDetails unnamed;
    struct Case {
        bool intranet;
        std::optional<CollaborationCourseDetails> course;
        std::string expected;
    };
    // Only the last row meets all three conditions: intranet on, a classroom selected and an
    // address present. Each other row lacks at least one and expects the configured server.
    const Case cases[] = {
        {false, std::nullopt, "http://127.0.0.1:8765/api/"},
        {true, std::nullopt, "http://127.0.0.1:8765/api/"},
        {true, unnamed, "http://127.0.0.1:8765/api/"},
        {false, classroom, "http://127.0.0.1:8765/api/"},
        {true, classroom, "http://10.0.0.5:9000/api/"},
    };
    for (const Case& c : cases) {
        SetIntranet(c.intranet);
        // Assigned on every pass, with nullopt clearing the selection, so no row inherits the
        // previous classroom.
        GameDataCtx::Current().selectedCollaborationCourseDetails = c.course;
        EXPECT_EQ(GameDataConstant::APIBaseURL(), c.expected) << c.intranet << " " << c.course.has_value();
    }
}

TEST_F(GameDataConstantTest, UrlPartsJoinWithExactlyOneSlash) {
    struct Case {
        const char* first;
        const char* second;
        const char* joined;
    };
    // A trailing slash on the first part is not doubled, a leading slash on the second is kept,
    // and an empty part adds no slash at all.
    for (const Case& c :
         {Case{"http://w", "zh-hk", "http://w/zh-hk"}, Case{"http://w/", "zh-hk", "http://w/zh-hk"},
          Case{"", "zh-hk", "zh-hk"}, Case{"http://w", "/abs", "/abs"}, Case{"http://w", "", "http://w"}}) {
        EXPECT_EQ(GameManager::JoinUrl(c.first, c.second), c.joined) << c.first << " + " << c.second;
    }
}

TEST_F(GameDataConstantTest, WebAddressesCarryTheCurrentLanguage) {
    SpeakLanguage("zh-hk", "zh_hk");
    // Must run before the web base is set: with nothing to join to, the language code stands alone
    // without a slash.
    EXPECT_EQ(GameDataConstant::AboutUsUrl(), "zh-hk") << "an empty web base";
    GameConfig::SetOrbwickWebBaseURL("https://www.site.test");
    EXPECT_EQ(GameDataConstant::AboutUsUrl(), "https://www.site.test/zh-hk");
    EXPECT_EQ(GameDataConstant::GetSupportUrl(), "https://www.site.test/zh-hk/contact-us");
    EXPECT_EQ(GameDataConstant::arTrackerImageUrl(), "https://www.site.test/resources/ar_tracker.png");
    // The two codes differ on purpose, so the next check fails if the forgotten-password code is
    // used for web pages.
    SpeakLanguage("en-us", "ar_eg");  // Arabic: the web site has no Arabic pages
    EXPECT_EQ(GameDataConstant::AboutUsUrl(), "https://www.site.test/en-us");
}

TEST_F(GameDataConstantTest, ForgotPasswordInThePartnerEditionUsesTheAddressAnEarlierRunStored) {
    GameConfigSetManager manager;
    manager.SetRuntimeGameConfig(manager.gameConfigSet_LC_Prod_GooglePlay);
    // Copied before the restart, so the later comparison uses what the first run stored and not
    // what the partner configuration leaves behind.
    const std::string stored = GameConfig::QuillspaceURL();
    RestartEngine();
    SpeakLanguage("zh-hk", "zh_hk");
    GameConfigSetManager partnerRun;
    partnerRun.SetRuntimeGameConfig(partnerRun.gameConfigSet_DUNRA_Prod_GooglePlay);
    const std::string url = GameDataConstant::ForgotPasswordUrl();
    // Expects "zh_hk" with an underscore, the forgotten-password code, where the web pages use
    // "zh-hk".
    EXPECT_EQ(url, stored + "/zh_hk/" + GameDataConstant::ForgetPasswordSuffix());
    EXPECT_TRUE(GameDataConstant::ForgetPasswordSuffix().starts_with("general/forgot_password?productKey="));
    EXPECT_TRUE(GameDataConstant::ForgetPasswordSuffix().ends_with("&platform=mobile"));
}

TEST_F(GameDataConstantTest, ProductKeyIsFortyFiveLettersAndDigits) {
    std::string suffix = GameDataConstant::ForgetPasswordSuffix();
    // Takes the text between the first '=' and the first '&'. With '=' at index 34 and '&' at 80,
    // the length is 80 - 34 - 1 = 45; the later '=' after "platform" is not reached.
    std::string key = suffix.substr(suffix.find('=') + 1, suffix.find('&') - suffix.find('=') - 1);
    EXPECT_EQ(key.size(), 45u);
    // Letters and digits need no escaping, which is what lets ForgetPasswordSuffix insert the key
    // as it is. The cast matters because isalnum is undefined for negative char values.
    EXPECT_TRUE(std::all_of(key.begin(), key.end(),
                            [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
}

TEST_F(GameDataConstantTest, FolderPathsFollowTheRunningEngine) {
    // Set before the restart so that the new engine starts with this shipped folder; both expected
    // roots are read afterwards.
    shippedDir = DataDir() / "shipped";
    RestartEngine();
    const std::string s = shippedDir.string();
    const std::string w = GetEngine().GetFolders().persistentData.string();
    EXPECT_EQ(GameDataConstant::StreamingAssetsTWLogDBPath(), s + "/TWLog.db");
    EXPECT_EQ(GameDataConstant::LocalTWLogDBPath(), w + "/TWLog.db");
    EXPECT_EQ(GameDataConstant::StreamingAssetsStageImagesZipPath(), s + "/stage_images.zip");
    EXPECT_EQ(GameDataConstant::LocalStageImagesZipPath(), w + "/stage_images_temp.zip");
    EXPECT_EQ(GameDataConstant::LocalStageImagesAfterUnZipFolderPath(), w);
    EXPECT_EQ(GameDataConstant::StreamingAssetsQuestionsByStageChecksumFilePath(),
              s + "/level_details_questionsbystage_checksum");
    EXPECT_EQ(GameDataConstant::StreamingAssetsTNCPPZipPath(), s + "/tncpp.zip");
    EXPECT_EQ(GameDataConstant::LocalTNCPPFolderPath(), w + "/tncpp");
    EXPECT_EQ(GameDataConstant::WebGLStageImagesResourcesFolderPath(), s + "/Resources/");
    EXPECT_EQ(GameDataConstant::WebGLLevelDetailsJSONFolderPath(), s + "/JSON/LevelDetails/");
}

TEST_F(GameDataConstantTest, CreativeSpaceLinkIsComposedOnUse) {
    EXPECT_EQ(GameDataConstant::CREATIVE_SPACE_QRCODE_URL(), "?qid=");
    // Changing the base alone must change the next link. The expected text shows that the base
    // brings its own final slash, since only "?qid=" is added.
    GameDataCtx::Current().CreativeSpaceQRCodeBaseURL = GameDataConstant::CREATIVE_SPACE_QRCODE_BASEURL_DEV();
    EXPECT_EQ(GameDataConstant::CREATIVE_SPACE_QRCODE_URL(), "http://127.0.0.1:8765/creativespace/?qid=");
    // "?level=" is seven characters long, so only the ending is compared and the configured host
    // does not matter.
    EXPECT_EQ(GameDataConstant::GetLevelURL().substr(GameDataConstant::GetLevelURL().size() - 7), "?level=");
}

TEST(GameDBUpdateDetailsTest, SevenScriptsInOrder) {
    const std::vector<std::string>& names = GameDBUpdateDetails::GameDBUpdateSQLFileNameList();
    // An assertion that stops the test, so the loop cannot index past a shorter list.
    ASSERT_EQ(GameDBUpdateDetails::CurrentVersion(), 7);
    for (int i = 0; i < 7; ++i) {
        // Index 0 expects "update_from_0_to_1.sql" and index 6 "update_from_6_to_7.sql", so a gap,
        // duplicate or swap fails.
        EXPECT_EQ(names[i], "update_from_" + std::to_string(i) + "_to_" + std::to_string(i + 1) + ".sql");
    }
}

}  // namespace

}  // namespace tw::core
