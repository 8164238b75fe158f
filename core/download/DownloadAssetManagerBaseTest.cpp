/*
 * Tests how the updater picks outdated items from a content node, adds up their sizes and guards
 * against overlapping runs. The fixture attaches a test updater to a game object and gives it a
 * table-backed checksum store, which the tests fill to decide what counts as up to date. Most
 * tests only rebuild the list and inspect it; the last one also starts runs and collects what
 * their callbacks report.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/download/DownloadAssetManagerBase.h"
#include "core/testing/StorageFixture.h"
#include "core/testing/TestContentUpdater.h"
#include "platform/engine/GameObject.h"

namespace Tamblewood::Networking {
namespace {

using AssetType = DownloadEnum::DownloadAssetType;

class DownloadAssetManagerBaseTest : public tw::testing::StorageFixture {
protected:
    DownloadAssetManagerBaseTest() {
        // EXPECT rather than ASSERT, because the fatal form returns from the function, which
        // GoogleTest does not support in a constructor.
        EXPECT_EQ(PrepareDatabases(), DBStatus::Ready);
        updater =
            &tw::engine::GameObject::Create("Updater").AddComponent<tw::testing::TestContentUpdater>(store);
    }

    // Builds one element of the "level" array. Listing does not require an MD5, so the tests may
    // use short words as checksums.
    static nlohmann::json Level(const std::string& productType, const std::string& checksum, int size = 10) {
        return {{"productType", productType},
                {"checksum", checksum},
                {"url", "http://127.0.0.1:1/x"},
                {"size", size}};
    }

    tw::testing::TableChecksumStore store;
    tw::testing::TestContentUpdater* updater = nullptr;
};

TEST_F(DownloadAssetManagerBaseTest, ListsOnlyItemsWhoseStoredChecksumDiffers) {
    // The third argument is the key under which the updater looks a level up: the plain product
    // type, without the JSON quotes that the item's dictionary keeps.
    ASSERT_TRUE(store.AddOrUpdateAssetChecksum(AssetType::LevelDetails, "same", "hour_of_code").Ok());
    ASSERT_TRUE(store.AddOrUpdateAssetChecksum(AssetType::LevelDetails, "old", "explorer_program").Ok());
    // One level matches its stored checksum, one differs from it, and one has nothing stored; only
    // the last two may be listed.
    const nlohmann::json content = {
        {"level",
         {Level("hour_of_code", "same"), Level("explorer_program", "new"), Level("learning_kit", "")}},
    };

    updater->ResetNeedUpdateItemList(&content);

    // No stored checksum means out of date, even for an empty checksum.
    ASSERT_EQ(updater->GetNeedUpdateItemsCount(), 2);
    // The order of the array is kept, so the first outdated level comes first.
    EXPECT_EQ(updater->NeedUpdateItems()[0].additionalInfoDict.at("productType"), "\"explorer_program\"");
    EXPECT_EQ(updater->NeedUpdateItems()[1].checksum, "");
    EXPECT_TRUE(console.Contains(tw::engine::Console::Severity::Info,
                                 "Finished ResetNeedUpdateItemList. Current count of NeedUpdateItem : 2"));
}

TEST_F(DownloadAssetManagerBaseTest, MembersOfTheWrongShapeGiveNoItems) {
    // Each case must give an empty list without failing: a swapped object and array, array
    // elements that are not objects, content that is itself an array, and a member name that no
    // asset type uses.
    const nlohmann::json cases[] = {
        {{"level", Level("hour_of_code", "a")}},  // an object where an array belongs
        {{"tncpp",
          nlohmann::json::array({{{"version", 5}, {"checksum", "c"}}})}},  // an array where an object belongs
        {{"level", {nullptr, 5, "text"}}},
        nlohmann::json::array(),
        {{"unknown", {Level("hour_of_code", "a")}}},
    };
    for (const nlohmann::json& content : cases) {
        updater->ResetNeedUpdateItemList(&content);
        EXPECT_EQ(updater->GetNeedUpdateItemsCount(), 0) << content.dump();
    }
    // No content node at all also empties the list.
    updater->ResetNeedUpdateItemList(nullptr);
    EXPECT_EQ(updater->GetNeedUpdateItemsCount(), 0);

    // The counterpart to the cases above: "tncpp" in its proper object shape gives one item, and
    // its size, sent as the text "7", is read as a number.
    const nlohmann::json terms = {
        {"tncpp", {{"version", 5}, {"checksum", "c"}, {"url", "u"}, {"size", "7"}}}};
    updater->ResetNeedUpdateItemList(&terms);
    ASSERT_EQ(updater->GetNeedUpdateItemsCount(), 1);
    EXPECT_EQ(updater->NeedUpdateItems()[0].size, 7);  // numbers are read leniently
    EXPECT_TRUE(updater->NeedUpdateItems()[0].hasSize);
}

TEST_F(DownloadAssetManagerBaseTest, TotalSizeIsInWholeMegabytes) {
    struct Case {
        std::vector<int> sizes;
        int megabytes;
    };
    // The cases sit around the 1048576-byte boundary: one byte less gives 0, one and a half
    // megabytes give 1, and 600000 + 500000 bytes reach 1 only when added before the fraction is
    // dropped.
    const Case cases[] = {
        {{600000, 500000}, 1}, {{1048575}, 0}, {{1572864}, 1}, {{}, 0}, {{1048576, 1048576}, 2}};
    for (const Case& c : cases) {
        nlohmann::json levels = nlohmann::json::array();
        for (std::size_t i = 0; i < c.sizes.size(); ++i)
            levels.push_back(Level("p" + std::to_string(i), "x", c.sizes[i]));
        const nlohmann::json content = {{"level", levels}};
        // Each call replaces the previous list, so sizes do not carry over between cases.
        updater->ResetNeedUpdateItemList(&content);
        EXPECT_EQ(updater->GetTotalUpdateItemSize(), c.megabytes);
    }
}

TEST_F(DownloadAssetManagerBaseTest, AnEmptyRunReportsSuccessAndASecondRunIsRefused) {
    std::vector<bool> results;
    updater->UpdateNeedUpdateItems([&](bool ok) { results.push_back(ok); });
    // With nothing to install the coroutine never waits, so the callback has already run when the
    // call returns.
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(
        console.Contains(tw::engine::Console::Severity::Info, "Start to update all need update items"));
    EXPECT_TRUE(console.Contains(tw::engine::Console::Severity::Info,
                                 "Finish to update all need update items : isSuccess : True"));

    // An item whose download cannot finish in this frame keeps the run going.
    const nlohmann::json content = {{"level", {Level("hour_of_code", std::string(32, 'a'))}}};
    updater->ResetNeedUpdateItemList(&content);
    results.clear();
    updater->UpdateNeedUpdateItems([&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(updater->IsUpdating());
    updater->UpdateNeedUpdateItems([&](bool ok) { results.push_back(ok); });
    // Only the second call has reported, with false; the first run is still waiting, and being
    // refused does not disturb it.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(console.Contains(tw::engine::Console::Severity::Info, "It is already updating something."));
}

}  // namespace
}  // namespace Tamblewood::Networking
