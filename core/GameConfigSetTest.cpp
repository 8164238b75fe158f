/*
 * Checks the built-in configuration sets and the access to set fields by name. The manager tests
 * build a GameConfigSetManager, either from a settings file written for the purpose or from the
 * default settings, and compare its list and picks with expected values. The field tests work on a
 * bare GameConfigSet, and on a derived one with an extra field, to fix the listing order and the
 * refusal of mismatched names, kinds and values.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/GameConfigSet.h"
#include "core/GameConfigSetManager.h"
#include "core/testing/CoreFixture.h"

namespace tw::core {
namespace {

using Tamblewood::Core::DeploymentSettings;
using Type = Tamblewood::Core::GameConfigBaseEnum::GameConfigType;
using Key = DeploymentSettings::Key;
using Env = GameConfigEnum::Environment;
using Mode = GameConfigEnum::GameMode;
using Analytics = GameConfigEnum::AnalyticsType;
using Store = GameConfigEnum::AndroidAppPlatform;
using Transport = GameConfigEnum::SocketTransportType;
using Region = GameConfigEnum::Region;

// The engine of this fixture supplies the persistent data folder that receives the settings file.
// The field tests further down need no such folder and use plain TEST.
class GameConfigSetTest : public tw::testing::CoreFixture {};

// Expected values are spelled out apart from the table in the manager, so an edit to only one of
// the two makes the comparison fail.
struct Expected {
    std::string name;
    Env environment;
    Mode mode;
    Analytics analytics;
    Store store;
    Transport transport;
    Region region;
    std::string_view appId, api, web, socket, log, platform;  // setting keys; "" for no address
};

// Gives every setting key a recognisable value in a settings file, loads that file, builds the
// manager from it and compares each set with the row at the same position.
TEST_F(GameConfigSetTest, ThirteenBuiltInSetsInChooserOrder) {
    const Expected table[] = {
        {"Rirudadi Zoriva DEV", Env::Dev, Mode::LearningCenter, Analytics::HostedTracking, Store::GooglePlay,
         Transport::Polling, Region::Global, Key::AppIdGlobal, Key::ApiLcDev, Key::WebDev, Key::SocketLcDev,
         Key::LogDev, Key::PlatformDev},
        {"Rirudadi Zoriva Staging", Env::Staging, Mode::LearningCenter, Analytics::HostedTracking,
         Store::GooglePlay, Transport::Polling, Region::Global, Key::AppIdGlobal, Key::ApiLcStaging,
         Key::WebStaging, Key::SocketLcStaging, Key::LogStaging, Key::PlatformStaging},
        {"Rirudadi Zoriva Production", Env::Prod, Mode::LearningCenter, Analytics::HostedTracking,
         Store::GooglePlay, Transport::WebSocket, Region::Global, Key::AppIdGlobal, Key::ApiLcProd,
         Key::WebGlobal, Key::SocketLcProd, Key::LogProd, Key::PlatformGlobal},
        {"Dunra Publisher DEV", Env::Dev, Mode::DUNRA, Analytics::HostedTracking, Store::GooglePlay,
         Transport::Polling, Region::Global, Key::AppIdPartner, Key::ApiPartnerDev, Key::WebGlobal,
         Key::SocketPartnerDev, Key::LogDev, ""},
        {"Dunra Publisher Staging", Env::Staging, Mode::DUNRA, Analytics::HostedTracking, Store::GooglePlay,
         Transport::Polling, Region::Global, Key::AppIdPartner, Key::ApiPartnerStaging, Key::WebGlobal,
         Key::SocketPartnerStaging, Key::LogStaging, ""},
        {"Dunra Publisher Production", Env::Prod, Mode::DUNRA, Analytics::HostedTracking, Store::GooglePlay,
         Transport::Polling, Region::Global, Key::AppIdPartner, Key::ApiPartnerProd, Key::WebGlobal,
         Key::SocketPartnerProd, Key::LogProd, ""},
        {"China Staging", Env::Staging, Mode::LearningCenter, Analytics::None, Store::SJ_QQ,
         Transport::Polling, Region::China, Key::AppIdChina, Key::ApiChinaStaging, Key::WebChinaStaging,
         Key::SocketChinaStaging, Key::LogChina, Key::PlatformChinaStaging},
        {"China Production", Env::Prod, Mode::LearningCenter, Analytics::None, Store::SJ_QQ,
         Transport::Polling, Region::China, Key::AppIdChina, Key::ApiChinaProd, Key::WebChina,
         Key::SocketChinaProd, Key::LogChina, Key::PlatformChina},
        {"Classroom DEV", Env::Dev, Mode::Classroom, Analytics::None, Store::GooglePlay, Transport::Polling,
         Region::Global, Key::AppIdGlobal, Key::ApiClassroomDev, Key::WebDev, Key::SocketClassroomDev,
         Key::LogDev, ""},
        {"Classroom DEV QR Scanner", Env::Dev, Mode::LearningCenter, Analytics::None, Store::GooglePlay,
         Transport::Polling, Region::Global, Key::AppIdGlobal, Key::ApiClassroomDev, Key::WebDev,
         Key::SocketLcDev, Key::LogDev, ""},
        {"Classroom Staging", Env::Staging, Mode::Classroom, Analytics::None, Store::GooglePlay,
         Transport::None, Region::Global, Key::AppIdGlobal, Key::ApiLcStaging, Key::WebStaging,
         Key::SocketLcStaging, Key::LogStaging, ""},
        {"Classroom Production", Env::Prod, Mode::Classroom, Analytics::None, Store::GooglePlay,
         Transport::None, Region::Global, Key::AppIdGlobal, Key::ApiClassroomProd, Key::WebGlobal,
         Key::SocketClassroomProd, Key::LogProd, ""},
        {"Classroom China Staging", Env::Staging, Mode::Classroom, Analytics::None, Store::GooglePlay,
         Transport::None, Region::China, Key::AppIdGlobal, Key::ApiChinaStaging, Key::WebChinaStaging,
         Key::SocketChinaStaging, Key::LogChina, ""},
    };
    // Distinct values per role, so that a set pointing at the wrong role shows.
    std::ofstream file(GetEngine().GetFolders().persistentData / "settings.json");
    file << "{";
    for (std::string_view key : DeploymentSettings::Keys()) {
        std::string value = "http://" + std::string(key) + ".test";
        // The socket check below expects this ending on each set, so the made-up addresses have to
        // carry it.
        if (key.starts_with("socket_")) value += "/socket.io/";
        // The China log root is the one log address with a trailing slash, which the check on
        // twLogURL below relies on.
        if (key == Key::LogChina) value += "/";
        // This role holds a bare host without a scheme, unlike the others.
        if (key == Key::PlatformChinaStaging) value = "platform-china-staging.test";
        // The comma goes before each entry except ServerUrl, so the result is valid JSON only
        // while ServerUrl comes first in Keys().
        file << (key == Key::ServerUrl ? "" : ",") << '"' << key << "\":\"" << value << '"';
    }
    file << "}";
    // Flushes the buffered text to disk; without it Load could find an incomplete file.
    file.close();
    DeploymentSettings settings = DeploymentSettings::Load(GetEngine().GetFolders().persistentData);
    GameConfigSetManager manager(settings);
    const std::vector<GameConfigSet>& sets = manager.GetAllConfigSets();
    // Has to stop the test on a mismatch, because the loop indexes the table by the number of sets
    // and would run past its end if there were more.
    ASSERT_EQ(sets.size(), std::size(table));
    // Follows the same rule as the manager: an empty key stands for an empty address.
    auto address = [&settings](std::string_view key) {
        return key.empty() ? std::string() : settings.Get(key);
    };
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const GameConfigSet& set = sets[i];
        const Expected& want = table[i];
        // Adds the set's name to failures inside the loop, which would otherwise show only the
        // differing values.
        SCOPED_TRACE(want.name);
        EXPECT_EQ(set.gameConfigSetName, want.name);
        EXPECT_EQ(set.environment, want.environment);
        EXPECT_EQ(set.gameMode, want.mode);
        EXPECT_EQ(set.analyticsType, want.analytics);
        EXPECT_EQ(set.androidAppPlatform, want.store);
        EXPECT_EQ(set.socketTransportType, want.transport);
        EXPECT_EQ(set.region, want.region);
        EXPECT_FALSE(set.isUseAssetBundle);
        EXPECT_EQ(set.overrideBundleId, settings.Get(want.appId));
        EXPECT_EQ(set.baseURL, address(want.api));
        EXPECT_EQ(set.orbwickWebBaseURL, address(want.web));
        EXPECT_EQ(set.socketURL, address(want.socket));
        EXPECT_EQ(set.twLogURL, address(want.log));
        EXPECT_EQ(set.quillspaceURL, address(want.platform));
        // Holds for sets with transport None as well, since they too have a socket address.
        EXPECT_TRUE(set.socketURL.ends_with("/socket.io/"));
        // Comparing two flags checks both directions: a set using LogChina must end in a slash,
        // and one using LogDev or another log key must not.
        EXPECT_EQ(set.twLogURL.ends_with("/"), want.log == Key::LogChina);
        EXPECT_FALSE(set.baseURL.ends_with("/"));
    }
    // The comparisons above take both sides from the same settings object and would agree even if
    // the file had been ignored. This literal shows that the file's values were really loaded.
    EXPECT_EQ(sets[0].baseURL, "http://api_lc_dev.test");
}

// Goes through the default constructor without writing a settings file first, and checks the shape
// of the resulting addresses rather than each one.
TEST_F(GameConfigSetTest, BuiltInAddressesPointDevelopmentAtTheLocalServer) {
    GameConfigSetManager manager;
    const std::vector<GameConfigSet>& sets = manager.GetAllConfigSets();
    for (const GameConfigSet& set : sets) {
        SCOPED_TRACE(set.gameConfigSetName);
        EXPECT_TRUE(set.socketURL.ends_with("/socket.io/"));
        // The four development sets share one local server for API, realtime and log, whatever
        // their edition.
        if (set.environment == Env::Dev) {
            EXPECT_EQ(set.baseURL, "http://127.0.0.1:8765");
            EXPECT_EQ(set.socketURL, "http://127.0.0.1:8765/socket.io/");
            EXPECT_EQ(set.twLogURL, "http://127.0.0.1:8765");
        } else {
            // The .example domain is reserved, so the default staging and production addresses
            // lead to no real server.
            EXPECT_NE(set.baseURL.find(".example"), std::string::npos);
        }
    }
    // Positions count from zero in chooser order: 6 is China Staging and 2 is Rirudadi Zoriva
    // Production.
    EXPECT_EQ(sets[6].quillspaceURL.find("://"), std::string::npos)
        << "China staging's platform is a bare host";
    EXPECT_TRUE(sets[6].twLogURL.ends_with("/"));
    EXPECT_TRUE(sets[2].baseURL.starts_with("https://"));
}

TEST_F(GameConfigSetTest, ProductionAndStagingPicks) {
    GameConfigSetManager manager;
    ASSERT_NE(manager.GetProductionConfigSet(), nullptr);
    EXPECT_EQ(manager.GetProductionConfigSet()->gameConfigSetName, "Rirudadi Zoriva Production");
    // The constructor makes the production pick but leaves staging open, so null is the correct
    // answer until the next call.
    EXPECT_EQ(manager.GetStgConfigSet(), nullptr);
    manager.SetStgGameConfigSet();
    ASSERT_NE(manager.GetStgConfigSet(), nullptr);
    EXPECT_EQ(manager.GetStgConfigSet()->gameConfigSetName, "Rirudadi Zoriva Staging");
    // The empty set is built anew on each call and doesn't depend on the picks made before.
    EXPECT_EQ(manager.GetEmptyConfigSets().gameConfigSetName, "");
    EXPECT_EQ(manager.GetEmptyConfigSets().quillspaceURL, "");

    // One entry remains out of thirteen, which shows that the list is replaced; appending would
    // give fourteen.
    manager.SetAllGameConfigSets({manager.gameConfigSet_Classroom_Dev});
    ASSERT_EQ(manager.GetAllConfigSets().size(), 1u);
    EXPECT_EQ(manager.GetAllConfigSets()[0].gameConfigSetName, "Classroom DEV");
}

// Fixes the listing order: the six fields GameConfigSet adds, then the eight inherited ones, each
// group as declared. Moving or adding a field changes what the chooser shows and has to be matched
// here.
TEST(GameConfigSetFieldsTest, BuiltInRecordListsItsFieldsAddedFieldsFirst) {
    using SearchKey = GameConfigSet::SearchKey;
    const std::vector<SearchKey> expected = {
        {"orbwickWebBaseURL", Type::String},
        {"socketURL", Type::String},
        {"gameMode", Type::Enum},
        {"socketTransportType", Type::Enum},
        {"quillspaceURL", Type::String},
        {"region", Type::Enum},
        {"gameConfigSetName", Type::GameConfigSetName},
        {"overrideBundleId", Type::String},
        {"environment", Type::Enum},
        {"baseURL", Type::String},
        {"twLogURL", Type::String},
        {"analyticsType", Type::Enum},
        {"androidAppPlatform", Type::Enum},
        {"isUseAssetBundle", Type::Bool},
    };
    EXPECT_EQ(GameConfigSet().GetGameConfigSearchKeys(), expected);
    // The chooser finds each enumeration by the field name with its first letter upper-cased.
    for (const SearchKey& key : expected) {
        // Only enumerations need a list of value names; text and flags are edited directly.
        if (key.type != Type::Enum) continue;
        std::string enumName = key.fieldName;
        // Turns gameMode into GameMode, the name under which the values are looked up. A field
        // whose name differs from its enumeration in more than that letter would find nothing.
        enumName[0] = static_cast<char>(std::toupper(enumName[0]));
        EXPECT_FALSE(GameConfigEnum::GetValueNames(enumName).empty()) << enumName;
    }
    // Ties position 4 to Classroom, the same number the next test stores in gameMode.
    EXPECT_EQ(GameConfigEnum::GetValueNames("GameMode")[4].second, "Classroom");
}

TEST(GameConfigSetFieldsTest, GetsAndSetsFieldsByNameAndKind) {
    engine::ConsoleCapture console;
    // The refusals below log warnings on purpose. Echo is switched off to keep them out of the
    // test output and switched on again at the end, because the setting is not local to this test.
    engine::Console::SetEchoToStderr(false);
    GameConfigSet set;
    // An enumeration travels as its integer: 4 is cast to the field's own type and reads back as
    // Classroom.
    EXPECT_TRUE(set.SetFieldValue("gameMode", Type::Enum, 4));
    EXPECT_EQ(set.gameMode, Mode::Classroom);
    // Naming std::string makes the variant hold text for certain; under older conversion rules a
    // bare literal could become a bool.
    EXPECT_TRUE(set.SetFieldValue("baseURL", Type::String, std::string("http://h")));
    EXPECT_EQ(set.baseURL, "http://h");
    EXPECT_TRUE(set.SetFieldValue("isUseAssetBundle", Type::Bool, true));
    EXPECT_TRUE(set.isUseAssetBundle);
    EXPECT_TRUE(set.SetFieldValue("gameConfigSetName", Type::GameConfigSetName, std::string("Mine")));
    EXPECT_EQ(std::get<std::string>(*set.GetFieldValue("gameConfigSetName", Type::GameConfigSetName)),
              "Mine");
    EXPECT_EQ(std::get<int>(*set.GetFieldValue("gameMode", Type::Enum)), 4);

    // Wrong kind, wrong value type, unknown name: refused, set unchanged.
    EXPECT_FALSE(set.SetFieldValue("gameMode", Type::String, std::string("x")));
    // Name and kind both match here, and the text value is what gets refused.
    EXPECT_FALSE(set.SetFieldValue("gameMode", Type::Enum, std::string("x")));
    EXPECT_FALSE(set.SetFieldValue("nothing", Type::String, std::string("x")));
    EXPECT_FALSE(set.GetFieldValue("baseURL", Type::Enum));
    // Still the value set at the start, so none of the refused calls wrote anything.
    EXPECT_EQ(set.gameMode, Mode::Classroom);
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Warning, "no field 'nothing'"));
    engine::Console::SetEchoToStderr(true);
}

// A set with a custom-string field, as a product may add: listed without its mark, reached by it.
class SetWithCustomString : public GameConfigSet {
public:
    std::string hostName_CustomString = "h";

protected:
    void AppendFields(std::vector<FieldRef>& fields) override {
        // Passes the declared name with its suffix. The suffix is what makes a text field a
        // CustomString, and the listing drops it.
        fields.push_back(TextField("hostName_CustomString", hostName_CustomString));
        // Comes after the field of this class so that added fields are listed first. Without this
        // call the inherited fields could be neither listed nor reached.
        GameConfigSet::AppendFields(fields);
    }
};

TEST(GameConfigSetFieldsTest, CustomStringFieldsAreListedAndReachedWithoutTheirMark) {
    SetWithCustomString set;
    std::vector<GameConfigSet::SearchKey> keys = set.GetGameConfigSearchKeys();
    // The fourteen fields of GameConfigSet plus the one added here.
    ASSERT_EQ(keys.size(), 15u);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(keys[0], (GameConfigSet::SearchKey{"hostName", Type::CustomString}));
    // Uses the listed name without the suffix, and the value still lands in the member that
    // carries it.
    EXPECT_TRUE(set.SetFieldValue("hostName", Type::CustomString, std::string("example.org")));
    EXPECT_EQ(set.hostName_CustomString, "example.org");
    EXPECT_EQ(std::get<std::string>(*set.GetFieldValue("hostName", Type::CustomString)), "example.org");
}

}  // namespace

}  // namespace tw::core
