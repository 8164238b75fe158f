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
#include "core/download/RequestLimits.h"
#include "core/testing/ContentServerClient.h"
#include "learning/testing/ContentFixture.h"
#include "net/DownloadAssetManager.h"
#include "net/testing/ZipBytes.h"
#include "platform/http/testing/DevServer.h"
#include "ui/LanguageManager.h"

namespace Tamblewood::Networking {
namespace {

namespace fs = std::filesystem;
using AssetType = DownloadEnum::DownloadAssetType;
using tw::net::testing::ZipBytes;
using Json = nlohmann::json;

// Runs the updater against one server session of its own, on top of content that the installer has
// just put in place. A test uploads archives with Serve, publishes the returned patches with
// Patch, has ListUpdates run a version check that fills the updater's list, and then calls
// RunUpdate to install from that list. The order matters: an upload changes nothing until its
// patch is published, and a patch is seen only by a version check made after it. The session name
// ties the two sides together, since it is part of the base URL and also selects whose version
// content is patched.
class DownloadAssetManagerTest : public tw::learning::testing::ContentFixture {
protected:
    // The session member is initialised before this body runs, so the base URL can already contain
    // it. The installer runs before the updater is created, because the updates are judged against
    // the rows and files it leaves. The check is an EXPECT since gtest's fatal ASSERT macros
    // return from the function, which a constructor does not allow.
    DownloadAssetManagerTest() : server(tw::testing::DevServerUrl()), files(server) {
        tw::core::GameConfig::SetBaseURL(server + "/s/" + session);
        tw::ui::LanguageManager::Instance()->SetLang(tw::core::LangType::English);
        Facade().Init(tw::core::GameConfigEnum::GameMode::LearningCenter);
        EXPECT_EQ(RunInstaller(), true);
        updater = &tw::engine::GameObject::Create("Account").AddComponent<DownloadAssetManager>(Facade());
    }

    // The "content" of a version check of this session.
    Json VersionContent() {
        // Stays empty until a reply arrives, so a reply without "content" (stored as a null Json)
        // still counts as an answer and ends the wait.
        std::optional<Json> content;
        bool failed = false;
        Facade().VersionCheck(
            [&](const ServerResponse& response) { content = response.result.value("content", Json()); },
            [&](const ErrorResponse&) { failed = true; });
        // Waiting for either outcome lets an error reply end the wait at once; the caller then
        // gets a null Json.
        EXPECT_TRUE(WaitFor([&] { return content || failed; }));
        return content.value_or(Json());
    }
    // Lists the out-of-date items of a fresh version check; their count.
    int ListUpdates() {
        // Kept in a named local because the updater is given its address. As each call makes a new
        // version check, calling again after an update shows what is still out of date.
        const Json content = VersionContent();
        updater->ResetNeedUpdateItemList(&content);
        return updater->GetNeedUpdateItemsCount();
    }
    // Starts the update and waits for its callback. The result is empty when the callback never
    // came, and an empty optional equals neither true nor false, so a test that expects a failed
    // update does not pass on a mere timeout.
    std::optional<bool> RunUpdate() {
        std::optional<bool> result;
        updater->UpdateNeedUpdateItems([&](bool ok) { result = ok; });
        EXPECT_TRUE(WaitFor([&] { return result.has_value(); }));
        return result;
    }

    // Stores an archive on the server; a patch of the item (kind, key) that serves it.
    Json Serve(const std::string& kind, const Json& key, const std::string& name, const std::string& bytes) {
        // The upload comes first so that the file exists before a patch can name it. A null key is
        // left out of the patch altogether, rather than sent as a JSON null.
        files.Upload(name, bytes);
        Json patch = {{"kind", kind}, {"content", files.NameOf(name)}};
        if (!key.is_null()) patch["key"] = key;
        return patch;
    }
    void Patch(const Json& items) { files.PatchVersionContent(session, items); }

    // Reads from the source tree and not from the installed folder, so the text stays the same
    // whatever an update has written.
    static std::string AuthoredCatalogue(const std::string& file) {
        return ReadAll(fs::path(TW_SOURCE_DIR) / "data/LevelDetails" / file);
    }
    // The authored hour-of-code catalogue with its first level's English name changed.
    static std::string HourOfCodeRenamed(const std::string& name) {
        // The same name gives the same text on each call, since the JSON is parsed and dumped in a
        // fixed way. Tests rely on this when they compare an installed file with a second call's
        // result.
        Json catalogue = Json::parse(AuthoredCatalogue("levelstage_hour_of_code.json"));
        catalogue["levels"][0]["levelName"]["en_US"] = name;
        return catalogue.dump(2);
    }
    // The loaded hour-of-code catalogue: its first level and its first stage.
    tw::learning::LCLevelDetails HourOfCodeLevel() {
        // Returned by value, so a copy taken before an update keeps the old id and name after the
        // catalogue is reloaded.
        return Catalogue().GetLevelDetailsList(tw::core::LCEnum::ProgramType::HourOfCode)->front();
    }
    tw::learning::LCStageDetails HourOfCodeStage() {
        return FirstStageOf(tw::core::LCEnum::ProgramType::HourOfCode);
    }
    // An empty key asks for the row of an item without an identifier, as the terms have.
    std::optional<std::string> Stored(AssetType type, const std::optional<std::string>& key) {
        return Facade().GetAssetChecksum(type, key);
    }

    // Must stay declared before the client below, which is constructed from it: members are
    // initialised in declaration order.
    std::string server;
    tw::testing::ContentServerClient files;
    std::string session = tw::testing::DevServerSessionName();  // this test's on the server
    DownloadAssetManager* updater = nullptr;
};

// Covers a successful update with one item of each of four kinds, checking the files, the
// catalogue in memory, the stored checksums and that unrelated content is left alone.
TEST_F(DownloadAssetManagerTest, OnlyChangedItemsDownloadAndTheirProgramsCatalogueIsReloaded) {
    ASSERT_FALSE(server.empty());
    EXPECT_EQ(ListUpdates(), 0);  // the shipped rows name everything the server has

    const int levelId = HourOfCodeLevel().id;
    // Derived from the shipped name so that it is sure to differ from it; otherwise the reload
    // check below would pass without a reload.
    const std::string revisedName = HourOfCodeLevel().levelName.en_US.value_or("") + ", Revised";
    const std::string catalogue = HourOfCodeRenamed(revisedName);
    // The stage's item: one of its maps as shipped, and a map it did not have.
    const int stageId = HourOfCodeStage().id;
    const std::string shippedMap = HourOfCodeStage().questions.front().fileName;
    // Placed beside a shipped map, so the new file lies in a folder the stage's item may write to.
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
    // Copied before the update runs, so the checksums can still be compared afterwards, whatever
    // the updater does with its own list.
    const std::vector<DownloadAssetManagerBase::UpdateItem> listed = updater->NeedUpdateItems();
    EXPECT_EQ(updater->GetTotalUpdateItemSize(), 0);  // whole megabytes
    EXPECT_EQ(RunUpdate(), true);

    // The archive's entry is called levelstage.json, yet it is installed under the program's own
    // file name, and no file with the generic name is left behind.
    EXPECT_EQ(ReadAll(LevelDetails() / "levelstage_hour_of_code.json"), catalogue);
    EXPECT_FALSE(fs::exists(LevelDetails() / "levelstage.json"));
    EXPECT_EQ(ReadAll(LevelDetails() / "levelstage_explorer.json"), explorerBefore);
    // Looks the level up by the id noted before the update, which shows that the catalogue in
    // memory was replaced and not just the file on disk.
    EXPECT_EQ(Catalogue().GetLevelDetails(levelId)->levelName.en_US, revisedName);
    EXPECT_TRUE(fs::is_regular_file(LevelDetails() / addedMap));
    EXPECT_EQ(ReadAll(W() / "tncpp/en_US.txt"), "Terms, fifth edition");
    EXPECT_EQ(Core::AccountStoreView::CachedTNCPPVersion(), "5");
    EXPECT_EQ(ReadAll(W() / "AssetBundles/bundle_a"), "bundle bytes");
    // A numeric stage id is kept as its digits; the terms row has no identifier.
    const std::optional<std::string> keys[] = {"hour_of_code", std::to_string(stageId), "bundle_a",
                                               std::nullopt};
    // The keys follow the order of the updater's list and not that of the patch: the terms were
    // patched third but are listed fourth, after the bundle. The earlier ASSERT on four items
    // keeps the index inside the array.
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
    // A sound archive with a changed name: the failure comes from the change each case makes, and
    // a wrongly installed copy would be visible in the catalogue.
    const std::string archive = ZipBytes({{"levelstage.json", HourOfCodeRenamed("Broken Steps")}});
    const Json good = Serve("level", "hour_of_code", "hoc.zip", archive);
    // A healthy item placed after the broken one. If the update went on past the failure, this
    // program's stored checksum would change.
    const Json later = Serve("level", "pebblerun", "pbrn.zip",
                             ZipBytes({{"levelstage.json", AuthoredCatalogue("levelstage_pebblerun.json")}}));
    const std::string installed = ReadAll(LevelDetails() / "levelstage_hour_of_code.json");
    const std::optional<std::string> shippedRow = Stored(AssetType::LevelDetails, "hour_of_code");
    const std::optional<std::string> pebblerunRow = Stored(AssetType::LevelDetails, "pebblerun");
    // Fields that replace those of the good item. The last checksum has the form of an MD5, 32
    // hexadecimal digits, so it fails on comparison with the file's bytes and not on its format.
    // In the size case the body arrives whole but is 7 bytes shorter than stated.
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
        // A fresh copy per case, so that one case's change does not carry over into the next.
        Json broken = good;
        broken.update(c.change);
        Patch(Json::array({broken, later}));
        ASSERT_EQ(ListUpdates(), 2);

        EXPECT_EQ(RunUpdate(), false);

        // Index 0 is the broken item, so the update did not move on to the one after it.
        EXPECT_EQ(updater->GetCurrentUpdatingItemIndex(), 0);
        EXPECT_EQ(ReadAll(LevelDetails() / "levelstage_hour_of_code.json"), installed);
        EXPECT_EQ(Stored(AssetType::LevelDetails, "hour_of_code"), shippedRow);
        EXPECT_EQ(Stored(AssetType::LevelDetails, "pebblerun"), pebblerunRow);
        EXPECT_EQ(Catalogue().GetLevelDetails(levelId)->levelName.en_US, shippedName);
        EXPECT_EQ(ListUpdates(), 2);
    }
}

// Each archive writes only its own item's files: one naming the child's databases, a path out of
// its folder, another item's files or another stage's folder is refused whole, before anything is
// unpacked, and nothing is stored; so is a level item whose catalogue cannot be put in place.
TEST_F(DownloadAssetManagerTest, AnArchiveNamingFilesItsItemDoesNotOwnIsRefusedWhole) {
    const std::string catalogue = AuthoredCatalogue("levelstage_hour_of_code.json");
    const std::string installed = ReadAll(LevelDetails() / "levelstage_hour_of_code.json");
    const std::string explorer = ReadAll(LevelDetails() / "levelstage_explorer.json");
    const std::string codingDb = ReadAll(W() / "coding.db");
    const std::string prefsDb = ReadAll(W() / "prefs.db");
    const int stageId = HourOfCodeStage().id;
    const std::string stage = std::to_string(stageId);
    const std::string shippedMap = HourOfCodeStage().questions.front().fileName;
    const std::string terms = "tncpp/en_US.txt";
    // The type and key locate the stored row to compare. Most cases pair an entry the item may
    // write with one it may not, so unpacking just the permitted part would also be caught, by the
    // changed text of that file.
    const struct {
        const char* name;
        Json patch;
        AssetType type;
        std::optional<std::string> key;
    } cases[] = {
        {"terms naming the game database",
         Serve("tncpp", 6, "db.zip", ZipBytes({{terms, "Terms"}, {"coding.db", "not a database"}})),
         AssetType::TNCPP, std::nullopt},
        {"terms naming the preferences",
         Serve("tncpp", 6, "prefs.zip", ZipBytes({{terms, "Terms"}, {"prefs.db", "not a database"}})),
         AssetType::TNCPP, std::nullopt},
        {"terms naming a catalogue",
         Serve("tncpp", 6, "cat.zip",
               ZipBytes({{terms, "Terms"}, {"JSON/LevelDetails/levelstage_explorer.json", "{}"}})),
         AssetType::TNCPP, std::nullopt},
        {"entry escaping the folder",
         Serve("level", "hour_of_code", "escape.zip",
               ZipBytes({{"levelstage.json", catalogue}, {"../../escaped.json", "{}"}})),
         AssetType::LevelDetails, "hour_of_code"},
        {"level item naming another program's catalogue",
         Serve("level", "hour_of_code", "other.zip",
               ZipBytes({{"levelstage.json", catalogue}, {"levelstage_explorer.json", "{}"}})),
         AssetType::LevelDetails, "hour_of_code"},
        {"question item naming a catalogue",
         Serve("question", stageId, "qcat.zip",
               ZipBytes({{shippedMap, "{}"}, {"levelstage_explorer.json", "{\"levels\": 7"}})),
         AssetType::QuestionsByStage, stage},
        {"question item naming another stage's maps",
         Serve("question", stageId, "qother.zip",
               ZipBytes({{shippedMap, "{}"}, {"questions/0/other_stage.json", "{}"}})),
         AssetType::QuestionsByStage, stage},
        {"absolute entry",
         Serve("question", stageId, "absolute.zip", ZipBytes({{"/tmp/tw-absolute.json", "{}"}})),
         AssetType::QuestionsByStage, stage},
        {"no catalogue in the archive", Serve("level", "hour_of_code", "empty.zip", ZipBytes({})),
         AssetType::LevelDetails, "hour_of_code"},
        {"catalogue that does not read",
         Serve("level", "hour_of_code", "garbled.zip", ZipBytes({{"levelstage.json", "{\"levels\": 7"}})),
         AssetType::LevelDetails, "hour_of_code"},
        {"bundle name leaving its folder", Serve("assetBundle", "../outside.bin", "outside.bin", "bytes"),
         AssetType::AssetBundle, "../outside.bin"},
    };
    const std::string shippedMapText = ReadAll(LevelDetails() / shippedMap);
    const std::string termsText = ReadAll(W() / terms);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read per case because a row need not exist, as for a bundle the shipped content may not
        // name; a missing row must then stay missing.
        const std::optional<std::string> before = Stored(c.type, c.key);
        Patch(Json::array({c.patch}));
        // The item is still listed: the refusal belongs to the update and not to the version
        // check.
        ASSERT_EQ(ListUpdates(), 1);

        EXPECT_EQ(RunUpdate(), false);

        EXPECT_EQ(Stored(c.type, c.key), before);
        EXPECT_EQ(ReadAll(W() / "coding.db"), codingDb);
        EXPECT_EQ(ReadAll(W() / "prefs.db"), prefsDb);
        EXPECT_EQ(ReadAll(W() / terms), termsText);
        EXPECT_EQ(ReadAll(LevelDetails() / "levelstage_hour_of_code.json"), installed);
        EXPECT_EQ(ReadAll(LevelDetails() / "levelstage_explorer.json"), explorer);
        EXPECT_EQ(ReadAll(LevelDetails() / shippedMap), shippedMapText);
        // Places where a refused entry could have landed. For example, "../../escaped.json" taken
        // from JSON/LevelDetails gives the parent of JSON, and taken from one folder deeper it
        // gives JSON itself.
        for (const fs::path& stray :
             {LevelDetails() / "levelstage.json", LevelDetails() / "questions/0", W() / "escaped.json",
              W() / "JSON" / "escaped.json", fs::path("/tmp/tw-absolute.json"), W() / "outside.bin",
              LevelDetails() / "JSON"})
            EXPECT_FALSE(fs::exists(stray)) << stray;
    }
    // Neither the refused archives nor their unpacked entries stay in the temporary folder.
    std::error_code error;
    // With the error argument a missing folder gives an empty loop and not an exception, so the
    // check also holds if the folder was never made. Empty directories may remain.
    for (const auto& entry : fs::recursive_directory_iterator(W() / "Temp", error))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path();
}

// An item that cannot be installed as described is refused before anything is downloaded: a
// checksum that is no MD5, a size that is no byte count, a body longer than its stated size. A
// level item of a product type no program reads is logged and skipped with its checksum stored,
// and the items after it still arrive.
TEST_F(DownloadAssetManagerTest, ItemsAreCheckedBeforeTheyAreUnpackedAndAnUnknownProductTypeIsSkipped) {
    const std::string archive = ZipBytes({{"levelstage.json", HourOfCodeRenamed("Checked Steps")}});
    const Json good = Serve("level", "hour_of_code", "checked.zip", archive);
    const std::string installed = ReadAll(LevelDetails() / "levelstage_hour_of_code.json");
    const std::optional<std::string> shippedRow = Stored(AssetType::LevelDetails, "hour_of_code");
    // The expected message tells the refusals apart, since each case otherwise ends the same way.
    // Halving the stated size makes a sound body run past its limit.
    const struct {
        const char* name;
        Json change;
        const char* logged;
    } cases[] = {
        {"checksum that is no MD5", {{"checksum", "v7"}}, "is not an MD5 of its file"},
        {"negative size", {{"size", -5}}, "is not a byte count"},
        {"size that does not fit", {{"size", 1e12}}, "is not a byte count"},
        {"size that is text", {{"size", "large"}}, "is not a byte count"},
        {"body longer than its size", {{"size", archive.size() / 2}}, "the body is larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json broken = good;
        broken.update(c.change);
        Patch(Json::array({broken}));
        ASSERT_EQ(ListUpdates(), 1);
        // Three cases expect the same text, so a message left from the previous one would satisfy
        // the check.
        console.Clear();

        EXPECT_EQ(RunUpdate(), false);

        EXPECT_TRUE(Logged(c.logged) || console.Contains(tw::engine::Console::Severity::Warning, c.logged));
        EXPECT_EQ(ReadAll(LevelDetails() / "levelstage_hour_of_code.json"), installed);
        EXPECT_EQ(Stored(AssetType::LevelDetails, "hour_of_code"), shippedRow);
    }

    // The path ends in a product type that does have a program, so the item is skipped only if the
    // whole string is compared and not its last part.
    const Json unknown =
        Serve("level", "../../learning_centre_full", "unknown.zip",
              ZipBytes({{"levelstage.json", AuthoredCatalogue("levelstage_explorer.json")}}));
    // The unknown item goes first, to show that skipping it does not stop the good one after it.
    Patch(Json::array({unknown, good}));
    ASSERT_EQ(ListUpdates(), 2);
    std::string unknownChecksum;
    // Found by product type so that the test does not depend on the order of the list.
    for (const auto& item : updater->NeedUpdateItems()) {
        if (item.additionalInfoDict.at("productType").find("learning_centre_full") != std::string::npos)
            unknownChecksum = item.checksum;
    }

    EXPECT_EQ(RunUpdate(), true);

    EXPECT_TRUE(
        LoggedError("LevelDetailsJSONFileName not found for productTypeStr = ../../learning_centre_full"));
    // Storing the skipped item's checksum is what keeps it from being listed again, as the final
    // count of 0 confirms.
    EXPECT_EQ(Stored(AssetType::LevelDetails, "../../learning_centre_full"), unknownChecksum);
    EXPECT_EQ(ReadAll(LevelDetails() / "levelstage_hour_of_code.json"), HourOfCodeRenamed("Checked Steps"));
    EXPECT_FALSE(fs::exists(LevelDetails() / "levelstage.json"));
    EXPECT_EQ(ListUpdates(), 0);
}

// A body that stops arriving ends the download as a failure within the (lowered) limits.
TEST_F(DownloadAssetManagerTest, AStalledDownloadFailsWithinItsLimit) {
    // Taken by reference, so the lowered values are in force before the download starts.
    auto& limits = tw::core::RequestLimits::Current();
    limits.stall = std::chrono::seconds(1);
    limits.downloadBase = std::chrono::milliseconds(3000);
    const std::string archive = ZipBytes({{"levelstage.json", HourOfCodeRenamed("Stalled Steps")}});
    Json stalled = Serve("level", "hour_of_code", "stalled.zip", archive);
    stalled["query"] = "stallAfter=20";
    Patch(Json::array({stalled}));
    ASSERT_EQ(ListUpdates(), 1);
    const std::optional<std::string> shippedRow = Stored(AssetType::LevelDetails, "hour_of_code");

    EXPECT_EQ(RunUpdate(), false);

    EXPECT_EQ(Stored(AssetType::LevelDetails, "hour_of_code"), shippedRow);
    // A failed run must also leave the updating state, not just report false.
    EXPECT_FALSE(updater->IsUpdating());
}

// Needs no server or installed content, as the lookup is a static function.
TEST(DownloadAssetManagerPolicyTest, ProductTypesNameTheirPrograms) {
    using ProgramType = tw::core::LCEnum::ProgramType;
    // Names match exactly, case included: "hour_of_code" gives HourOfCode but "Hour_Of_Code" gives
    // Undefined, as does an empty string.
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
