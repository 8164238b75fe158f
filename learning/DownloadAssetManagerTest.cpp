// The content update against the local game server: the shipped content is installed first, as on
// a player's device, then the version reply's "content" (the build's content items, changed per
// test through the server's test route) drives the updater.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/AccountStoreView.h"
#include "core/download/ContentChecksum.h"
#include "core/testing/ContentServerClient.h"
#include "learning/testing/ContentFixture.h"
#include "net/DownloadAssetManager.h"
#include "net/testing/ZipBytes.h"
#include "tools/devserver/testing/DevServer.h"
#include "ui/LanguageManager.h"

namespace Tamblewood::Networking {
namespace {

namespace fs = std::filesystem;
using AssetType = DownloadEnum::DownloadAssetType;
using tw::net::testing::ZipBytes;
using Json = nlohmann::json;

class DownloadAssetManagerTest : public tw::learning::testing::ContentFixture {
protected:
    DownloadAssetManagerTest() : server(tw::testing::DevServerUrl()), files(server) {
        GameConfig::SetBaseURL(server + "/s/" + session);
        LanguageManager::Instance()->SetLang(LangType::English);
        Facade().Init(GameConfigEnum::GameMode::LearningCenter);
        EXPECT_EQ(RunInstaller(), true);
        updater = &tw::engine::GameObject::Create("Account").AddComponent<DownloadAssetManager>(Facade());
    }

    // The "content" of a version check of this session.
    Json VersionContent() {
        std::optional<Json> content;
        bool failed = false;
        Facade().VersionCheck(
            [&](const ServerResponse& response) { content = response.result.value("content", Json()); },
            [&](const ErrorResponse&) { failed = true; });
        EXPECT_TRUE(WaitFor([&] { return content || failed; }));
        return content.value_or(Json());
    }
    // Lists the out-of-date items of a fresh version check; their count.
    int ListUpdates() {
        const Json content = VersionContent();
        updater->ResetNeedUpdateItemList(&content);
        return updater->GetNeedUpdateItemsCount();
    }
    std::optional<bool> RunUpdate() {
        std::optional<bool> result;
        updater->UpdateNeedUpdateItems([&](bool ok) { result = ok; });
        EXPECT_TRUE(WaitFor([&] { return result.has_value(); }));
        return result;
    }

    // Stores an archive on the server; a patch of the item (kind, key) that serves it.
    Json Serve(const std::string& kind, const Json& key, const std::string& name, const std::string& bytes) {
        files.Upload(name, bytes);
        Json patch = {{"kind", kind}, {"content", files.NameOf(name)}};
        if (!key.is_null()) patch["key"] = key;
        return patch;
    }
    void Patch(const Json& items) { files.PatchVersionContent(session, items); }

    static std::string AuthoredCatalogue(const std::string& file) {
        return ReadAll(fs::path(TW_SOURCE_DIR) / "data/LevelDetails" / file);
    }
    // The authored hour-of-code catalogue with its first level's English name changed.
    static std::string HourOfCodeRenamed(const std::string& name) {
        Json catalogue = Json::parse(AuthoredCatalogue("levelstage_hour_of_code.json"));
        catalogue["levels"][0]["levelName"]["en_US"] = name;
        return catalogue.dump(2);
    }
    // The loaded hour-of-code catalogue: its first level and its first stage.
    LCLevelDetails HourOfCodeLevel() {
        return Catalogue().GetLevelDetailsList(LCEnum::ProgramType::HourOfCode)->front();
    }
    LCStageDetails HourOfCodeStage() { return FirstStageOf(LCEnum::ProgramType::HourOfCode); }
    std::optional<std::string> Stored(AssetType type, const std::optional<std::string>& key) {
        return Facade().GetAssetChecksum(type, key);
    }

    std::string server;
    tw::testing::ContentServerClient files;
    std::string session = tw::testing::DevServerSessionName();  // this test's on the server
    DownloadAssetManager* updater = nullptr;
};

TEST_F(DownloadAssetManagerTest, OnlyChangedItemsDownloadAndTheirProgramsCatalogueIsReloaded) {
    ASSERT_FALSE(server.empty());
    EXPECT_EQ(ListUpdates(), 0);  // the shipped rows name everything the server has

    const int levelId = HourOfCodeLevel().id;
    const std::string revisedName = HourOfCodeLevel().levelName.en_US.value_or("") + ", Revised";
    const std::string catalogue = HourOfCodeRenamed(revisedName);
    // The stage's item: one of its maps as shipped, and a map it did not have.
    const int stageId = HourOfCodeStage().id;
    const std::string shippedMap = HourOfCodeStage().questions.front().fileName;
    const std::string addedMap = (fs::path(shippedMap).parent_path() / "added_by_update.json").string();
    const std::string questions =
        ZipBytes({{shippedMap, ReadAll(LevelDetails() / shippedMap)}, {addedMap, "{}"}});
    const std::string terms =
        ZipBytes({{"tncpp/en_US.txt", "Terms, fifth edition"}, {"tncpp/en_US.html", "<p>5</p>"}});
    Patch(Json::array({Serve("level", "hour_of_code", "hoc.zip", ZipBytes({{"levelstage.json", catalogue}})),
                       Serve("question", stageId, "stage.zip", questions),
                       Serve("tncpp", 5, "terms.zip", terms),
                       Serve("assetBundle", "bundle_a", "bundle.bin", "bundle bytes")}));
    const std::string explorerBefore = ReadAll(LevelDetails() / "levelstage_explorer.json");

    ASSERT_EQ(ListUpdates(), 4);
    const std::vector<DownloadAssetManagerBase::UpdateItem> listed = updater->NeedUpdateItems();
    EXPECT_EQ(updater->GetTotalUpdateItemSize(), 0);  // whole megabytes
    EXPECT_EQ(RunUpdate(), true);

    EXPECT_EQ(ReadAll(LevelDetails() / "levelstage_hour_of_code.json"), catalogue);
    EXPECT_FALSE(fs::exists(LevelDetails() / "levelstage.json"));
    EXPECT_EQ(ReadAll(LevelDetails() / "levelstage_explorer.json"), explorerBefore);
    EXPECT_EQ(Catalogue().GetLevelDetails(levelId)->levelName.en_US, revisedName);
    EXPECT_TRUE(fs::is_regular_file(LevelDetails() / addedMap));
    EXPECT_EQ(ReadAll(W() / "tncpp/en_US.txt"), "Terms, fifth edition");
    EXPECT_EQ(Core::AccountStoreView::CachedTNCPPVersion(), "5");
    EXPECT_EQ(ReadAll(W() / "AssetBundles/bundle_a"), "bundle bytes");
    // A numeric stage id is kept as its digits; the terms row has no identifier.
    const std::optional<std::string> keys[] = {"hour_of_code", std::to_string(stageId), "bundle_a",
                                               std::nullopt};
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_TRUE(ContentChecksum::IsContentHash(listed[i].checksum));
        EXPECT_EQ(Stored(listed[i].assetType, keys[i]), listed[i].checksum) << keys[i].value_or("terms");
    }
    EXPECT_TRUE(Logged("PostUnzipAction :: "));
    EXPECT_TRUE(Logged("Original copy of "));

    EXPECT_EQ(ListUpdates(), 0);  // each new checksum is stored under its item's identifier
}

// Each broken item stops the update before the program after it, installs nothing and stores
// nothing, so the next version check lists it again.
TEST_F(DownloadAssetManagerTest, AFailedTruncatedOrWrongSizeItemStopsTheUpdateWithNothingStored) {
    const int levelId = HourOfCodeLevel().id;
    const std::optional<std::string> shippedName = HourOfCodeLevel().levelName.en_US;
    const std::string archive = ZipBytes({{"levelstage.json", HourOfCodeRenamed("Broken Steps")}});
    const Json good = Serve("level", "hour_of_code", "hoc.zip", archive);
    const Json later = Serve("level", "pebblerun", "pbrn.zip",
                             ZipBytes({{"levelstage.json", AuthoredCatalogue("levelstage_pebblerun.json")}}));
    const std::string installed = ReadAll(LevelDetails() / "levelstage_hour_of_code.json");
    const std::optional<std::string> shippedRow = Stored(AssetType::LevelDetails, "hour_of_code");
    const std::optional<std::string> pebblerunRow = Stored(AssetType::LevelDetails, "pebblerun");
    const struct {
        const char* name;
        Json change;
    } cases[] = {
        {"server error", {{"url", server + "/test/status?code=500"}}},
        {"truncated by the server", {{"query", "truncate=" + std::to_string(archive.size() - 9)}}},
        {"connection dropped", {{"query", "dropAfter=40"}}},
        {"size larger than the file", {{"size", archive.size() + 7}}},
        {"checksum of other bytes", {{"checksum", std::string(32, 'e')}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json broken = good;
        broken.update(c.change);
        Patch(Json::array({broken, later}));
        ASSERT_EQ(ListUpdates(), 2);

        EXPECT_EQ(RunUpdate(), false);

        EXPECT_EQ(updater->GetCurrentUpdatingItemIndex(), 0);
        EXPECT_EQ(ReadAll(LevelDetails() / "levelstage_hour_of_code.json"), installed);
        EXPECT_EQ(Stored(AssetType::LevelDetails, "hour_of_code"), shippedRow);
        EXPECT_EQ(Stored(AssetType::LevelDetails, "pebblerun"), pebblerunRow);
        EXPECT_EQ(Catalogue().GetLevelDetails(levelId)->levelName.en_US, shippedName);
        EXPECT_EQ(ListUpdates(), 2);
    }
}

// Archives pass through the safe extractor, server names are confined to their folder, and a
// level item whose catalogue cannot be put in place fails without storing its checksum.
TEST_F(DownloadAssetManagerTest, AHostileArchiveOrNameIsRefused) {
    const std::string catalogue = AuthoredCatalogue("levelstage_hour_of_code.json");
    const std::string installed = ReadAll(LevelDetails() / "levelstage_hour_of_code.json");
    const struct {
        const char* name;
        Json patch;
        AssetType type;
        std::optional<std::string> key;
    } cases[] = {
        {"entry escaping the folder",
         Serve("level", "hour_of_code", "escape.zip",
               ZipBytes({{"levelstage.json", catalogue}, {"../../escaped.json", "{}"}})),
         AssetType::LevelDetails, "hour_of_code"},
        {"absolute entry",
         Serve("question", HourOfCodeStage().id, "absolute.zip", ZipBytes({{"/tmp/tw-absolute.json", "{}"}})),
         AssetType::QuestionsByStage, std::to_string(HourOfCodeStage().id)},
        {"product type without a program",
         Serve("level", "../../learning_centre_full", "unknown.zip",
               ZipBytes({{"levelstage.json", catalogue}})),
         AssetType::LevelDetails, "../../learning_centre_full"},
        {"no catalogue in the archive",
         Serve("level", "hour_of_code", "empty.zip", ZipBytes({{"notes.txt", "none"}})),
         AssetType::LevelDetails, "hour_of_code"},
        {"catalogue that does not read",
         Serve("level", "hour_of_code", "garbled.zip", ZipBytes({{"levelstage.json", "{\"levels\": 7"}})),
         AssetType::LevelDetails, "hour_of_code"},
        {"bundle name leaving its folder", Serve("assetBundle", "../outside.bin", "outside.bin", "bytes"),
         AssetType::AssetBundle, "../outside.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> before = Stored(c.type, c.key);
        Patch(Json::array({c.patch}));
        ASSERT_EQ(ListUpdates(), 1);

        EXPECT_EQ(RunUpdate(), false);

        EXPECT_EQ(Stored(c.type, c.key), before);
        EXPECT_EQ(ReadAll(LevelDetails() / "levelstage_hour_of_code.json"), installed);
        EXPECT_FALSE(fs::exists(LevelDetails() / "levelstage.json"));
        EXPECT_FALSE(fs::exists(W() / "escaped.json"));
        EXPECT_FALSE(fs::exists(W() / "JSON" / "escaped.json"));
        EXPECT_FALSE(fs::exists("/tmp/tw-absolute.json"));
        EXPECT_FALSE(fs::exists(W() / "outside.bin"));
    }
    EXPECT_TRUE(
        LoggedError("LevelDetailsJSONFileName not found for productTypeStr = ../../learning_centre_full"));
}

TEST(DownloadAssetManagerPolicyTest, ProductTypesNameTheirPrograms) {
    using ProgramType = LCEnum::ProgramType;
    const struct {
        const char* productType;
        ProgramType program;
    } cases[] = {
        {"learning_centre_full", ProgramType::FullVersion}, {"explorer_program", ProgramType::Explorer},
        {"hour_of_code", ProgramType::HourOfCode},          {"learning_kit", ProgramType::LearningKit},
        {"tinkerweek_2019", ProgramType::Tinkerweek},       {"pebblerun", ProgramType::Pebblerun},
        {"Hour_Of_Code", ProgramType::Undefined},           {"", ProgramType::Undefined},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DownloadAssetManager::GetProgramTypeByProductTypeStr(c.productType), c.program)
            << c.productType;
}

}  // namespace
}  // namespace Tamblewood::Networking
