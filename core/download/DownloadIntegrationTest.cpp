// Downloads and content updates against the local game server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/download/ContentChecksum.h"
#include "core/download/DownloadHandler.h"
#include "core/testing/ContentServerClient.h"
#include "core/testing/StorageFixture.h"
#include "core/testing/TestContentUpdater.h"
#include "core/util/GameUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/http/HttpClient.h"
#include "platform/http/testing/DevServer.h"

namespace Tamblewood::Networking {
namespace {

namespace fs = std::filesystem;
using Result = DownloadEnum::DownloadResultType;
using AssetType = DownloadEnum::DownloadAssetType;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so a comparison with expected content also notices a missing file.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Base for the tests in which downloads run through the utility service's handler against the
// local server. Files are uploaded first and fetched back by address, and query parameters on that
// address ask the server for slow, cut or broken replies.
class DownloadIntegrationTest : public tw::testing::StorageFixture {
protected:
    DownloadIntegrationTest() : server(tw::testing::DevServerUrl()), files(server) {}

    Core::GameUtil& Util() { return *Core::GameUtil::Instance(); }
    DownloadHandler& Handler() { return Util().Downloads(); }
    fs::path W() const { return DataDir() / "data"; }

    // Stores bytes on the server under a name of this test process; returns their address.
    std::string Upload(const std::string& name, const std::string& bytes) {
        return files.Upload(name, bytes);
    }

    // Looks for staging names, such as "b.bin.download-1", and for names ending in ".part". It
    // does not enter subfolders, and the folder must exist because directory_iterator throws
    // otherwise.
    bool NoLeftoversIn(const fs::path& folder) const {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".download-") != std::string::npos || name.ends_with(".part")) return false;
        }
        return true;
    }

    // Must stay declared before files, which is constructed from it; members are initialised in
    // declaration order.
    std::string server;
    tw::testing::ContentServerClient files;
};

TEST_F(DownloadIntegrationTest, TwoDownloadsHaveTheirOwnIdsProgressAndStop) {
    ASSERT_FALSE(server.empty());
    // Asks for 200000 bytes in chunks of 8000 with 15 ms delays: 25 chunks, or about 375 ms. That
    // leaves frames in which progress can be seen and the second download stopped.
    const std::string slow = server + "/test/download?bytes=200000&chunk=8000&delayMs=15";
    std::optional<Result> first;
    std::optional<Result> second;
    const int firstId =
        Handler().DownloadFile(slow, (W() / "downloads" / "a.bin").string(), [&](Result r) { first = r; });
    const int secondId =
        Handler().DownloadFile(slow, (W() / "downloads" / "b.bin").string(), [&](Result r) { second = r; });
    // Exact ids can be expected because the handler has started nothing before; its counter gives
    // 0 and then 1.
    EXPECT_EQ(firstId, 0);
    EXPECT_EQ(secondId, 1);
    EXPECT_EQ(Handler().GetDownloadProgress(2), -1);  // never started

    // Progress above 0 shows that the second transfer is under way, so the stop hits a running
    // download and not one about to start.
    ASSERT_TRUE(WaitFor([&] { return Handler().GetDownloadProgress(secondId) > 0; }));
    Handler().ForceStopDownload(secondId);
    ASSERT_TRUE(WaitFor([&] { return first && second; }));

    EXPECT_EQ(*first, Result::Success);
    EXPECT_EQ(*second, Result::ForceStopped);
    EXPECT_EQ(fs::file_size(W() / "downloads" / "a.bin"), 200000u);
    // The stopped routine ends before its rename, so its target never comes into being.
    EXPECT_FALSE(fs::exists(W() / "downloads" / "b.bin"));
    EXPECT_TRUE(NoLeftoversIn(W() / "downloads"));
    // Only a range is checked: the routine records progress while it waits and leaves the loop
    // once the response is in, so the last value may be short of 1 even after a success.
    const float kept = Handler().GetDownloadProgress(firstId);
    EXPECT_GT(kept, 0.0f);
    EXPECT_LE(kept, 1.0f);

    // 302 frames: 10 s at 30 frames a second, plus two to spare.
    Frames(10 * 30 + 2);  // entries go 10 s after the end
    EXPECT_EQ(Handler().GetDownloadProgress(firstId), -1);
    EXPECT_EQ(Handler().GetDownloadProgress(secondId), -1);
}

TEST_F(DownloadIntegrationTest, AStopAskedBeforeTheStartStopsItAtItsFirstFrame) {
    // 0 is the id the next download will get, as the first of this handler. The request waits in
    // the stop list until that download's loop asks for it.
    Handler().ForceStopDownload(0);
    std::optional<Result> result;
    Handler().DownloadFile(server + "/test/download?bytes=10", (W() / "early.bin").string(),
                           [&](Result r) { result = r; });
    ASSERT_TRUE(WaitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, Result::ForceStopped);
    Handler().ForceStopDownloadAll();  // nothing runs: nothing happens
}

// Whatever goes wrong, the file already at the target stays as it was.
TEST_F(DownloadIntegrationTest, FailedDownloadsLeaveTheTargetUntouched) {
    const std::string content(5000, 'z');
    const std::string url = Upload("plain.bin", content);
    struct Case {
        const char* name;
        std::string url;
        int64_t expectedSize;
        bool reachable;
    };
    // Four cases state no size, so the response itself or the reachability check has to fail them.
    // The truncated one states 5000, against which a body cut to 4000 bytes can be refused.
    const Case cases[] = {
        {"server error", server + "/test/status?code=500", DownloadHandler::kNoExpectedSize, true},
        {"missing file", server + "/test/content/" + files.NameOf("nothing"),
         DownloadHandler::kNoExpectedSize, true},
        {"connection dropped", url + "?dropAfter=1000", DownloadHandler::kNoExpectedSize, true},
        {"shorter than announced by the item", url + "?truncate=4000", 5000, true},
        {"internet unreachable", url + "?chunk=100&delayMs=20", DownloadHandler::kNoExpectedSize, false},
    };
    const fs::path target = W() / "kept" / "content.bin";
    // Known bytes at the target make any early overwrite visible in the comparison below.
    WriteFile(target, "old content");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round has to begin reachable, or the download would be aborted for the wrong
        // reason.
        tw::device::DeviceSettings::SetReachability(
            tw::device::DeviceSettings::Reachability::ViaLocalAreaNetwork);
        std::optional<Result> result;
        Handler().DownloadFile(
            c.url, target.string(), [&](Result r) { result = r; }, c.expectedSize);
        // Two frames let the download get going before the network goes. At 100 bytes per chunk
        // and 20 ms delays the 5000 bytes need 50 chunks, about a second, so it is still running
        // then.
        if (!c.reachable) {
            Frames(2);
            tw::device::DeviceSettings::SetReachability(
                tw::device::DeviceSettings::Reachability::NotReachable);
        }
        ASSERT_TRUE(WaitFor([&] { return result.has_value(); }));
        EXPECT_EQ(*result, Result::Failure);
        // The failed download may have written only to its staging file, and that must be gone
        // too.
        EXPECT_EQ(ReadAll(target), "old content");
        EXPECT_TRUE(NoLeftoversIn(target.parent_path()));
    }

    // The last case left the device unreachable, which would abort this download as well. Carrier
    // data counts as reachable just like the local network.
    tw::device::DeviceSettings::SetReachability(
        tw::device::DeviceSettings::Reachability::ViaCarrierDataNetwork);
    std::optional<Result> result;
    Handler().DownloadFile(
        url, target.string(), [&](Result r) { result = r; }, 5000);
    ASSERT_TRUE(WaitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, Result::Success);
    // After all the failures the same target can still be replaced by a whole download.
    EXPECT_EQ(ReadAll(target), content);
}

TEST_F(DownloadIntegrationTest, DownloadWithUnzipUnpacksAfterTheBeforeUnzipStep) {
    const std::string archive = ReadAll(shippedDir / "tncpp.zip");
    const std::string url = Upload("tncpp.zip", archive);
    // Here beforeUnzip is the expectation: whether the step before unpacking should have run by
    // the time the result arrives.
    struct Case {
        std::string url;
        Result expected;
        bool beforeUnzip;
    };
    // The successful case has to come last. The rounds share one folder, and a file unpacked
    // earlier would break the check that failures leave none. The halved archive still reaches the
    // step before unpacking, since no size is passed that could refuse it; the failure comes after
    // that step.
    const Case cases[] = {
        {server + "/test/content/" + files.NameOf("absent.zip"), Result::Failure, false},
        {url + "?truncate=" + std::to_string(archive.size() / 2), Result::Failure,
         true},  // not a whole archive
        {url, Result::Success, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::optional<Result> result;
        // Declared inside the loop so that a step run in one round cannot count for the next.
        bool beforeUnzip = false;
        Util().DownlaodFile(
            c.url, W().string(), true, [&](Result r) { result = r; }, [&] { beforeUnzip = true; });
        ASSERT_TRUE(WaitFor([&] { return result.has_value(); }));
        EXPECT_EQ(*result, c.expected);
        EXPECT_EQ(beforeUnzip, c.beforeUnzip);
        EXPECT_EQ(fs::exists(W() / "tncpp" / "en_US.txt"), c.expected == Result::Success);
    }
}

// Adds an updater that works with a checksum store the tests can read back. What was installed,
// what was stored and what is listed again can then be compared after each run.
class ContentUpdateTest : public DownloadIntegrationTest {
protected:
    ContentUpdateTest() {
        // EXPECT is used because the ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_EQ(PrepareDatabases(), DBStatus::Ready);
        updater =
            &tw::engine::GameObject::Create("Updater").AddComponent<tw::testing::TestContentUpdater>(store);
    }

    // Lists the items that need an update, then runs them and waits for the end. An update that
    // never reports gives an empty optional, which equals neither true nor false, so the callers'
    // comparisons fail on it as well.
    std::optional<bool> RunUpdate(const nlohmann::json& content) {
        updater->ResetNeedUpdateItemList(&content);
        std::optional<bool> result;
        updater->UpdateNeedUpdateItems([&](bool ok) { result = ok; });
        EXPECT_TRUE(WaitFor([&] { return result.has_value(); }));
        return result;
    }

    // Builds one entry of a product list, with the fields in the form the updater is given them.
    static nlohmann::json Item(const std::string& productType, const std::string& checksum,
                               const std::string& url, std::size_t size) {
        return {{"productType", productType}, {"checksum", checksum}, {"url", url}, {"size", size}};
    }

    tw::testing::TableChecksumStore store;
    tw::testing::TestContentUpdater* updater = nullptr;
};

TEST_F(ContentUpdateTest, AFailedSecondItemKeepsTheFirstAndNeverStartsTheThird) {
    const std::string archive = ReadAll(shippedDir / "level_details.zip");
    const std::string url = Upload("level_details.zip", archive);
    // All three items carry this hash because they name the same archive; only the address of the
    // second differs.
    const std::string md5 = ContentChecksum::Md5OfFile((shippedDir / "level_details.zip").string()).Value();
    const nlohmann::json content = {
        {"level",
         {Item("hour_of_code", md5, url, archive.size()),
          Item("learning_kit", md5, server + "/test/status?code=404", archive.size()),
          Item("pebblerun", md5, url, archive.size())}}};

    EXPECT_EQ(RunUpdate(content), false);

    // The first item's checksum is stored although the run as a whole reports false: each item
    // counts by itself, and a later failure does not undo it.
    EXPECT_EQ(store.GetAssetChecksum(AssetType::LevelDetails, "hour_of_code"), md5);
    EXPECT_EQ(store.GetAssetChecksum(AssetType::LevelDetails, "learning_kit"), std::nullopt);
    EXPECT_EQ(store.GetAssetChecksum(AssetType::LevelDetails, "pebblerun"), std::nullopt);
    EXPECT_EQ(updater->installed, std::vector<std::string>{"hour_of_code"});
    // The index counts from 0 and stays on the item that failed, learning_kit.
    EXPECT_EQ(updater->GetCurrentUpdatingItemIndex(), 1);
    EXPECT_TRUE(fs::is_regular_file(W() / "JSON" / "LevelDetails" / "levelstage_hour_of_code.json"));
    EXPECT_TRUE(console.Contains(tw::engine::Console::Severity::Info,
                                 "Finish to update all need update items : isSuccess : False"));

    // The next check lists the failed item and the one after it again.
    updater->ResetNeedUpdateItemList(&content);
    // hour_of_code now has a stored checksum equal to the listed one and drops out, so 2 of the 3
    // items remain.
    EXPECT_EQ(updater->GetNeedUpdateItemsCount(), 2);
}

TEST_F(ContentUpdateTest, ATruncatedArchiveIsNotInstalledAndItsChecksumNotStored) {
    const std::string archive = ReadAll(shippedDir / "tncpp.zip");
    const std::string url = Upload("tncpp.zip", archive);
    // Cuts the last 20 bytes. A zip file ends with a record of at least 22 bytes, so that record
    // is no longer whole.
    const std::string shortened = url + "?truncate=" + std::to_string(archive.size() - 20);
    const std::string t5 = ContentChecksum::Md5OfFile((shippedDir / "tncpp.zip").string()).Value();
    // The first two state the full size, which a cut or dropped body cannot match.
    const nlohmann::json cases[] = {
        {{"tncpp", {{"version", 5}, {"checksum", t5}, {"url", shortened}, {"size", archive.size()}}}},
        {{"tncpp",
          {{"version", 5}, {"checksum", t5}, {"url", url + "?dropAfter=100"}, {"size", archive.size()}}}},
        // Without a size the checksum still refuses what is not the whole archive.
        {{"tncpp", {{"version", 5}, {"checksum", t5}, {"url", shortened}}}},
    };
    for (const nlohmann::json& content : cases) {
        SCOPED_TRACE(content.dump());
        EXPECT_EQ(RunUpdate(content), false);
        EXPECT_FALSE(fs::exists(W() / "tncpp"));
        // An empty store is also what lets the next round try again: a stored t5 would match the
        // item and leave nothing to update.
        EXPECT_EQ(store.GetAssetChecksum(AssetType::TNCPP, std::nullopt), std::nullopt);
        EXPECT_TRUE(updater->installed.empty());
    }

    // Same checksum and size as before with the plain address, which shows that the earlier
    // failures do not block a later update.
    const nlohmann::json whole = {
        {"tncpp", {{"version", 5}, {"checksum", t5}, {"url", url}, {"size", archive.size()}}}};
    EXPECT_EQ(RunUpdate(whole), true);
    EXPECT_TRUE(fs::is_regular_file(W() / "tncpp" / "en_US.txt"));
    EXPECT_EQ(store.GetAssetChecksum(AssetType::TNCPP, std::nullopt), t5);
    updater->ResetNeedUpdateItemList(&whole);
    // The stored checksum now equals the listed one, so nothing needs an update.
    EXPECT_EQ(updater->GetNeedUpdateItemsCount(), 0);
}

// A checksum of 32 hexadecimal digits is the MD5 of the served file: other bytes of the right
// size are refused before they are unpacked, and the checksum is not stored.
TEST_F(ContentUpdateTest, BytesThatDoNotHashToAContentChecksumAreRefused) {
    const std::string archive = ReadAll(shippedDir / "tncpp.zip");
    const std::string url = Upload("tncpp-hashed.zip", archive);
    const std::string md5 = ContentChecksum::Md5OfFile((shippedDir / "tncpp.zip").string()).Value();
    // Address and size are always the true ones, so the checksum alone decides whether the archive
    // is accepted.
    auto tncpp = [&](const std::string& checksum) {
        return nlohmann::json{
            {"tncpp", {{"version", 5}, {"checksum", checksum}, {"url", url}, {"size", archive.size()}}}};
    };

    EXPECT_EQ(RunUpdate(tncpp(std::string(32, '0'))), false);
    EXPECT_FALSE(fs::exists(W() / "tncpp"));
    EXPECT_EQ(store.GetAssetChecksum(AssetType::TNCPP, std::nullopt), std::nullopt);
    EXPECT_TRUE(console.Contains(tw::engine::Console::Severity::Error, "is not the item's checksum"));

    std::string upper = md5;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(RunUpdate(tncpp(upper)), true);
    EXPECT_TRUE(fs::is_regular_file(W() / "tncpp" / "en_US.txt"));
    // Letter case does not matter when hashes are compared, but the store keeps the text as it was
    // listed, not the lower-case form.
    EXPECT_EQ(store.GetAssetChecksum(AssetType::TNCPP, std::nullopt), upper);
}

}  // namespace
}  // namespace Tamblewood::Networking
