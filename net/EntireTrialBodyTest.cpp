/*
 * Builds trial bodies from fixed records and compares them as whole texts, so that a member moved,
 * missing or sent as a number instead of a string fails a test. The records carry no token or
 * language: both come from state that SetUp puts in place and that a test may then change. From
 * the single body the tests go on to the language codes, to records whose attempts cannot be read,
 * and to saved lists. The last test leaves bodies aside and follows the request values through
 * stored preferences, language and game mode, where each step builds on the state the one before
 * it left.
 */
#include <gtest/gtest.h>

#include "core/AccountStoreView.h"
#include "core/GameConfig.h"
#include "core/GameSetting.h"
#include "core/PreferenceAccess.h"
#include "net/EntireTrialBody.h"
#include "net/KVQAPICallRequestConverter.h"
#include "net/LCAPICallRequestConverter.h"
#include "net/RequestValues.h"
#include "platform/engine/testing/EngineFixture.h"
#include "ui/LanguageManager.h"

namespace Tamblewood::Networking {
namespace {

using Dialect = EntireTrialBody::Dialect;

// Neither the two top members nor those inside the attempt are in alphabetical order, so a parse
// that sorts keys would fail the text comparison. "extra" shows that members other than trialsList
// are carried over too.
constexpr const char* kTrials = R"({"trialsList":[{"answer":[],"timeSpend":4200,"order":1}],"extra":"x"})";

class EntireTrialBodyTest : public tw::testing::EngineFixture {
protected:
    void SetUp() override {
        // The token and language are set once the engine has restarted, and the expected texts
        // depend on both: "t0k" and "en".
        shippedDir = TW_SHIPPED_DIR;
        RestartEngine();
        Core::PreferenceAccess::SetString(Core::AccountStoreView::TokenKey, "t0k");
        tw::ui::LanguageManager::Instance()->SetLang(tw::core::LangType::English);
    }
    // Only the two values that decide whether a member appears can vary: a group of -1 leaves out
    // qiqg_id, and an empty difficulty leaves out difficulty.
    static EntireTrial Record(int qiqgId, std::string difficulty) {
        return EntireTrial(1001, "57", qiqgId, "complete", kTrials, std::move(difficulty), 1700000000);
    }
    // A refused body becomes "none", so it shows up as a failed comparison instead of a read
    // through an empty optional.
    static std::string Text(const std::optional<JsonBody>& body) { return body ? body->Text() : "none"; }
};

// GCC 12 at -O3 takes the strings of this table's cleanup path for uninitialized (a false
// positive of its inliner; the -O2 build and clang see none).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// The same record gives different members by form. Record(7, "easy") sent in the Rirudadi Zoriva
// dialect has "qiqg_id":"7", while the partner dialect drops it. A created mission also drops it,
// along with token and language, and puts question 57 under questionUniqueId.
TEST_F(EntireTrialBodyTest, MembersInOrderForEachForm) {
    struct Case {
        std::string name;
        EntireTrial record;
        EntireTrialBody::Options options;
        std::string text;
    };
    // The members of kTrials without the outer braces, as they stand at the end of each body. A
    // change to kTrials has to be made here as well.
    const std::string trials = R"("trialsList":[{"answer":[],"timeSpend":4200,"order":1}],"extra":"x")";
    const Case cases[] = {
        {"sent, with question group",
         Record(7, "easy"),
         {Dialect::RirudadiZoriva, false, false, {}},
         R"({"token":"t0k","lang":"en","questionId":"57","qiqg_id":"7","status":"complete","difficulty":"easy",)" +
             trials + "}"},
        {"sent, no group, no difficulty",
         Record(-1, ""),
         {Dialect::RirudadiZoriva, false, false, {}},
         R"({"token":"t0k","lang":"en","questionId":"57","status":"complete",)" + trials + "}"},
        {"saved",
         Record(7, ""),
         {Dialect::RirudadiZoriva, true, false, {}},
         R"({"userId":"1001","createdAt":"1700000000","questionId":"57","qiqg_id":"7","status":"complete",)" +
             trials + "}"},
        {"created mission",
         Record(7, "hard"),
         {Dialect::RirudadiZoriva, false, true, "Ben"},
         R"({"questionUniqueId":"57","name":"Ben","status":"complete","difficulty":"hard",)" + trials + "}"},
        {"partner, sent",
         Record(7, "easy"),
         {Dialect::Partner, false, false, {}},
         R"({"token":"t0k","lang":"en","questionId":"57","status":"complete","difficulty":"easy",)" + trials +
             "}"},
        {"partner, saved",
         Record(7, ""),
         {Dialect::Partner, true, false, {}},
         R"({"userId":"1001","createdAt":"1700000000","questionId":"57","status":"complete",)" + trials +
             "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(EntireTrialBody::Build(c.record, c.options)), c.text);
    }
    // The converters' own names for the same bodies.
    EXPECT_EQ(Text(LCAPICallRequestConverter::ConstructEntireTrialJSONNode(Record(-1, ""), true, false, "")),
              Text(EntireTrialBody::Build(Record(-1, ""), {Dialect::RirudadiZoriva, true, false, {}})));
    // The record has group 7, which the partner form leaves out.
    EXPECT_EQ(Text(KVQAPICallRequestConverter::ConstructEntireTrialJSONNode(Record(7, ""), false)),
              Text(EntireTrialBody::Build(Record(7, ""), {Dialect::Partner, false, false, {}})));
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Korean is the one language here on which the dialects differ. Thai and Arab have no code of
// their own in either and fall back to "en".
TEST_F(EntireTrialBodyTest, LanguageCodeByDialect) {
    struct Case {
        tw::core::LangType lang;
        std::string rirudadiZoriva;
        std::string partner;
    };
    const Case cases[] = {
        {tw::core::LangType::SimplifiedChinese, "sc", "sc"},
        {tw::core::LangType::TraditionalChinese, "tc", "tc"},
        {tw::core::LangType::Korean, "kr", "en"},
        {tw::core::LangType::Thai, "en", "en"},
        {tw::core::LangType::Arab, "en", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lang));
        tw::ui::LanguageManager::Instance()->SetLang(c.lang);
        // The options left out keep their defaults, so this is a sent body; a saved one has no
        // lang member. Node() is const, and reading an absent key through it would be undefined.
        EXPECT_EQ(EntireTrialBody::Build(Record(-1, ""), {Dialect::RirudadiZoriva})->Node()["lang"],
                  c.rirudadiZoriva);
        EXPECT_EQ(EntireTrialBody::Build(Record(-1, ""), {Dialect::Partner})->Node()["lang"], c.partner);
    }
}

TEST_F(EntireTrialBodyTest, AttemptsThatAreNotAnObjectRefuseTheRecord) {
    // The empty text, "not json" and the cut-off object do not parse, while "[]" and "42" are
    // valid JSON of the wrong kind. Both sorts must be refused.
    for (const char* trials : {"", "[]", "not json", "42", R"({"a":)"}) {
        SCOPED_TRACE(trials);
        EntireTrial record = Record(-1, "");
        record.trials_json = trials;
        EXPECT_FALSE(EntireTrialBody::Build(record, {}));
    }
    // The bad record stands second and has id 9, so the reported value can be told apart from its
    // index, 1, and from the starting 0. The good record ahead of it does not save the list.
    EntireTrial broken = Record(-1, "");
    broken.trials_json = "[]";
    broken.id = 9;
    int refused = 0;
    EXPECT_FALSE(
        EntireTrialBody::BuildSavedList({Record(-1, ""), broken}, Dialect::RirudadiZoriva, &refused));
    EXPECT_EQ(refused, 9);
    EXPECT_EQ(EntireTrialBody::BuildSavedList({Record(-1, ""), Record(3, "")}, Dialect::Partner)->size(), 2u);
}

TEST_F(EntireTrialBodyTest, RequestValuesFollowTheStoreAndTheEdition) {
    EXPECT_EQ(RequestValues::UniqueId(), std::nullopt);  // before the first version reply
    EXPECT_EQ(RequestValues::IsFirstTime(), "true");
    // Any of these stored values ends the first-time state, 0 included: it is not read as though
    // nothing were stored.
    for (int stored : {0, 2}) {
        Core::PreferenceAccess::SetInt(Core::AccountStoreView::IsFirstInstallKey, stored);
        EXPECT_EQ(RequestValues::IsFirstTime(), "false");
    }
    EXPECT_EQ(RequestValues::ChosenLevelId(), -1);

    // Portuguese stays set through both mode changes below, so the move from "en-US" to "zh-HK"
    // comes from the game mode alone.
    tw::ui::LanguageManager::Instance()->SetLang(tw::core::LangType::Portuguese);
    tw::core::GameConfig::SetGameMode(tw::core::GameConfigEnum::GameMode::LearningCenter);
    EXPECT_EQ(RequestValues::ApiLangCode(), "en-US");
    tw::core::GameConfig::SetGameMode(
        tw::core::GameConfigEnum::GameMode::DUNRA);  // root language: Traditional Chinese
    EXPECT_EQ(RequestValues::ApiLangCode(), "zh-HK");
    EXPECT_EQ(RequestValues::ProductTag(), "dunra");
    tw::core::GameConfig::SetGameMode(tw::core::GameConfigEnum::GameMode::Classroom);
    EXPECT_EQ(RequestValues::ProductTag(), "");
    tw::core::GameConfig::SetGameMode(tw::core::GameConfigEnum::GameMode::LearningCenter);
    // The mode goes back to LearningCenter first, since the tag expected next belongs to that mode
    // together with the stored program type.
    Core::PreferenceAccess::SetInt(Core::AccountStoreView::LCSelectedProgramTypeKey, 5);  // Tinkerweek
    EXPECT_EQ(RequestValues::ProductTag(), "ferql-zw-mokmql-fvyg-4255");
}

}  // namespace
}  // namespace Tamblewood::Networking
