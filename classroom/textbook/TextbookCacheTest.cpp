// The textbook requests and file cache against the local game server, in a fresh data folder: the
// lesson list, a book's pages, thumbnails and mission maps fetched into the cache and never again,
// and hostile replies (bad ids, colliding names, a cut picture, a page gap, an empty reply) that
// leave the cache inside its folder and sound, with every call completing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "account/testing/AccountFlowFixture.h"
#include "account/testing/PopupView.h"
#include "classroom/textbook/TextbookDownloadManager.h"
#include "classroom/textbook/TextbookRecords.h"
#include "core/GameDataCtx.h"
#include "net/APICallHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"

namespace tw::classroom {
namespace {

namespace fs = std::filesystem;
using account::testing::PopupView;
using Part = TextbookDownloadManager::MaterialDetailPart;
using Result = TextbookDownloadManager::DownloadResultType;

// A file that cannot be opened reads as an empty string, the same as an empty file, so a test that
// must tell the two apart asks for the file's existence as well.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The expected picture is read straight from the source tree, passing through neither the server
// nor the cache, so comparing a cached file with it checks the whole way the bytes came.
std::string ServerPicture(const std::string& book, const std::string& file) {
    return Bytes(fs::path(TW_SOURCE_DIR) / "data/Images/Server/Textbooks" / book / file);
}

// Turns the manager's callback calls into ones a test can read from top to bottom. Each helper
// starts a request, pumps the engine with RunUntil until a callback has written to a local
// variable, and returns that variable. A result that came before the pumping started was served
// without waiting for the network, which is how the tests tell a cache hit from a download.
class TextbookCacheTest : public account::testing::AccountFlowFixture {
protected:
    struct Fetched {
        // Stays without a value until the callback runs, so a call that has not completed differs
        // from one that completed with Failure.
        std::optional<Result> result;
        std::string path;
        bool atOnce = false;  // reported before the call returned: no network use
    };

    void SetUp() override {
        AccountFlowFixture::SetUp();
        // A fatal assertion in the base SetUp ends that function but not this one, so the rest is
        // skipped here by hand.
        if (HasFatalFailure()) return;
        Tamblewood::Networking::APICallHandler::Instance()->Init(core::GameConfigEnum::GameMode::Classroom);
        LogInAGuest();
        manager = &engine::GameObject::Create("Textbooks").AddComponent<TextbookDownloadManager>();
    }

    // The query goes after the file name, as in "page_3.png?truncate=300"; the cache cuts it off
    // when it looks for the extension, so the file still counts as a PNG.
    std::string Address(const std::string& book, const std::string& file, const std::string& query = {}) {
        return root + "/textbooks/" + book + "/" + file + query;
    }
    // Gives the server the detail it is to answer with for one book. Call it before OpenBook,
    // which does the asking.
    void GiveDetail(const std::string& uuid, const nlohmann::json& result) {
        TestRoute("POST", "/test/classroom/material/detail",
                  nlohmann::json{{"uuid", uuid}, {"result", result}}.dump());
    }
    // A failed open calls nothing until the user answers the popup, so the wait ends on either
    // sign: the success callback or a popup on screen. False therefore means that the popup is up.
    bool OpenBook(const std::string& uuid) {
        bool opened = false;
        manager->GetMaterialDetailJson(
            uuid, [&] { opened = true; }, nullptr);
        RunUntil([&] { return opened || PopupView::IsShown(); });
        return opened;
    }
    Fetched Fetch(const std::string& uuid, int order, Part part) {
        Fetched fetched;
        manager->TryDownLoadAndGetPathBookDetail(
            uuid, order, part, [&](Result result) { fetched.result = result; }, fetched.path);
        // Must be read before RunUntil: once the engine has been pumped, a download's result would
        // look the same as one given at once.
        fetched.atOnce = fetched.result.has_value();
        RunUntil([&] { return fetched.result.has_value(); });
        return fetched;
    }
    // An empty list stands for a failure as well as for a book without missions, hence the
    // separate flag that ends the wait in both cases. Callers check the size.
    std::vector<std::shared_ptr<CRMaterialQuestionDetails>> Missions(const std::string& uuid) {
        std::vector<std::shared_ptr<CRMaterialQuestionDetails>> missions;
        bool ended = false;
        manager->GetMissionList(
            uuid, [&](auto list) { missions = std::move(list), ended = true; }, [&](auto) { ended = true; });
        RunUntil([&] { return ended; });
        return missions;
    }
    std::optional<bool> MapOf(const CRMaterialQuestionDetails& mission, bool* atOnce = nullptr) {
        std::optional<bool> ok;
        manager->DownloadMissionMap(mission, [&](bool done) { ok = done; });
        // Sampled before the pumping, as in Fetch, so true means the map was already in the cache.
        if (atOnce) *atOnce = ok.has_value();
        RunUntil([&] { return ok.has_value(); });
        return ok;
    }
    // Files the cache wrote outside its folder: anywhere else under "Cache", or named "x".
    std::vector<std::string> FilesOutsideTheCache() {
        std::vector<std::string> outside;
        const fs::path data = GetEngine().GetFolders().persistentData;
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            if (!entry.is_regular_file()) continue;
            // The generic form has forward slashes on every platform, which the prefix tests below
            // rely on.
            const std::string relative = fs::relative(entry.path(), data).generic_string();
            // The closing slash matters: without it a sibling folder whose name merely begins with
            // "Textbooks" would count as the cache. A page saved as "../../x" from a book's folder
            // would land at Cache/Classroom/x and be listed.
            const bool inCache = relative.rfind("Cache/Classroom/Textbooks/", 0) == 0;
            if (!inCache && (relative.rfind("Cache/", 0) == 0 || entry.path().filename() == "x")) {
                outside.push_back(relative);
            }
        }
        return outside;
    }

    TextbookDownloadManager* manager = nullptr;
};

TEST_F(TextbookCacheTest, LessonsPagesThumbnailsAndMapsLandInTheCacheAndAreNeverFetchedAgain) {
    std::shared_ptr<LevelAndChapterListJson> lessons;
    manager->GetLevelAndChapterJson([&](auto list) { lessons = std::move(list); }, nullptr);
    RunUntil([&] { return lessons != nullptr; });
    ASSERT_TRUE(lessons);
    ASSERT_EQ(lessons->lessonLists.size(), 2u);
    EXPECT_EQ(lessons->lessonLists[0].id, 68);
    ASSERT_FALSE(lessons->lessonLists[0].chapters.empty());
    ASSERT_EQ(lessons->lessonLists[0].chapters[0].materials.size(), 2u);
    const std::string book = lessons->lessonLists[0].chapters[0].materials[0].uuid;
    EXPECT_EQ(book, "book-68-1");

    // The pages come first from the book's detail: Fetch looks a page up in the stored detail and
    // fails for a book that has not been opened.
    ASSERT_TRUE(OpenBook(book));
    ASSERT_EQ(TextbookDownloadManager::GetBookMaxPageNum(book), 3);
    const auto missions = Missions(book);
    ASSERT_EQ(missions.size(), 2u);

    // Round one starts from an empty cache and must use the network for all six pictures and both
    // maps; round two asks for the same things and must get each one before the call returns.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int page = 1; page <= 3; ++page) {
            for (const auto& [part, file] :
                 {std::pair{Part::Image, "page_"}, std::pair{Part::Thumbnail, "thumb_"}}) {
                const Fetched fetched = Fetch(book, page, part);
                EXPECT_EQ(fetched.result, Result::Success) << file << page;
                EXPECT_EQ(fetched.atOnce, round == 2) << file << page;
                // The file lies directly in the book's own folder, so no part of the address has
                // become a folder of its own.
                EXPECT_EQ(fs::path(fetched.path).parent_path(),
                          fs::path(TextbookDownloadManager::GetTextbookFolder()) / book);
                // Comparing bytes also catches a page and its thumbnail changing places, which a
                // result code would not show.
                EXPECT_EQ(Bytes(fetched.path), ServerPicture(book, file + std::to_string(page) + ".png"));
            }
        }
        for (const auto& mission : missions) {
            bool atOnce = false;
            EXPECT_EQ(MapOf(*mission, &atOnce), true) << mission->uuid;
            EXPECT_EQ(atOnce, round == 2) << mission->uuid;
        }
    }
    const std::optional<nlohmann::json> map =
        TextbookDownloadManager::LoadQuestionJsonFromCache(missions[0]->uuid);
    ASSERT_TRUE(map);
    EXPECT_EQ((*map)["uuid"], missions[0]->uuid);
    EXPECT_TRUE(FilesOutsideTheCache().empty());

    // Content names the same picture as Image; opening another book forgets the first one's pages.
    EXPECT_EQ(Fetch(book, 1, Part::Content).path, Fetch(book, 1, Part::Image).path);
    ASSERT_TRUE(OpenBook("book-68-2"));
    // The store holds one book at a time, so the first one now counts zero pages.
    EXPECT_EQ(TextbookDownloadManager::GetBookMaxPageNum(book), 0);
    // The picture is still on disk, yet the fetch fails: without the page's record there is no
    // address from which to work out the file name.
    EXPECT_EQ(Fetch(book, 1, Part::Image).result, Result::Failure);
}

TEST_F(TextbookCacheTest, AHostileBookLeavesTheCacheInsideItsFolderAndEveryPageCompletes) {
    const std::string book = "book-68-1";
    // The reply mixes good and bad entries: an order given as text, two addresses with the same
    // file name in different books, a shortened picture, no page 4, two entries that are not
    // addresses, and a second page 1.
    GiveDetail(book, {{"contentLists",
                       {{{"order", "1"}, {"imageUrl", Address(book, "page_1.png")}, {"thumbnailUrl", ""}},
                        {{"order", 2}, {"imageUrl", Address("book-68-2", "page_1.png")}},
                        {{"order", 3}, {"imageUrl", Address(book, "page_3.png", "?truncate=300")}},
                        {{"order", 5}, {"imageUrl", Address(book, "page_2.png")}},
                        {{"order", 6}, {"imageUrl", "../../x"}},
                        {{"order", 7}, {"imageUrl", ".."}},
                        {{"order", 1}, {"imageUrl", Address(book, "page_2.png")}}}}});
    ASSERT_TRUE(OpenBook(book));
    // This is the length of the stored page list. Page 4 lies within it and still fails below, so
    // a count of seven does not promise seven pages.
    EXPECT_EQ(TextbookDownloadManager::GetBookMaxPageNum(book), 7);

    struct Case {
        int order;
        Part part;
        Result result;
        std::string bytes;  // what the cached file holds; "" for no file
    };
    const std::vector<Case> cases = {
        {1, Part::Image, Result::Success, ServerPicture(book, "page_1.png")},  // the first page 1 wins
        {2, Part::Image, Result::Success, ServerPicture("book-68-2", "page_1.png")},
        {3, Part::Image, Result::Failure, ""},      // cut short: deleted, never used
        {4, Part::Image, Result::Failure, ""},      // the gap
        {1, Part::Thumbnail, Result::Failure, ""},  // no address
        {6, Part::Image, Result::Failure, ""},      // not an address: fails, names a file in the folder
        {7, Part::Image, Result::Failure, ""},
    };
    std::vector<std::string> paths;
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.order));
        const Fetched fetched = Fetch(book, c.order, c.part);
        EXPECT_EQ(fetched.result, c.result);
        // Page 4 has no record and the thumbnail of page 1 has no address, so neither gets a path.
        // They are left out of paths, whose indexes thus do not follow those of cases; the first
        // two are still pages 1 and 2.
        if (fetched.path.empty()) continue;
        EXPECT_EQ(fs::path(fetched.path).parent_path(),
                  fs::path(TextbookDownloadManager::GetTextbookFolder()) / book);
        // A missing file compares as the empty string. For page 3 this shows that the shortened
        // download was removed again and not just reported as failed.
        EXPECT_EQ(fs::exists(fetched.path) ? Bytes(fetched.path) : std::string(), c.bytes);
        paths.push_back(fetched.path);
    }
    // Both addresses end in page_1.png. The file name is a hash of the whole address, so the
    // differing book folder is enough to part them.
    EXPECT_NE(paths[0], paths[1]) << "pages whose addresses end alike share no file";
    EXPECT_TRUE(FilesOutsideTheCache().empty());

    // A damaged cached picture is fetched again.
    std::ofstream(paths[0], std::ios::binary | std::ios::trunc) << "not a picture";
    const Fetched again = Fetch(book, 1, Part::Image);
    EXPECT_EQ(again.result, Result::Success);
    // The file was there, so a check for existence alone would have reported Success at once. A
    // later result shows that the content was checked and the picture downloaded anew.
    EXPECT_FALSE(again.atOnce);
    EXPECT_EQ(Bytes(again.path), ServerPicture(book, "page_1.png"));
}

TEST_F(TextbookCacheTest, RefusedIdsAndEmptyRepliesFailAndThePopupCanBeClosed) {
    // The 65 letters are each allowed in an id, so that one is refused for its length alone.
    for (const std::string& id : std::vector<std::string>{"../../x", "..", "", "a/b", std::string(65, 'a')}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(TextbookDownloadManager::IsValidId(id));
        CRMaterialQuestionDetails mission;
        // The id is set by hand, past the filter of GetMissionList, so the save, the download and
        // the path builder must each refuse it themselves.
        mission.uuid = id;
        EXPECT_FALSE(TextbookDownloadManager::SaveQuestionJsonToCache(mission, {{"stageMap", {}}}).Ok());
        EXPECT_EQ(MapOf(mission), false);
        // The file name is a good one, so the empty path comes from the id.
        EXPECT_TRUE(TextbookDownloadManager::GetJsonFilResourcerPath(id, "x.json").empty());
    }
    EXPECT_TRUE(FilesOutsideTheCache().empty());
    // A refusal comes before any folder is made, so in a fresh data folder even the cache's own
    // folder is still missing.
    EXPECT_FALSE(fs::exists(TextbookDownloadManager::GetTextbookFolder()));

    // An empty reply and a refused book id raise the popup: Close leaves, Try again asks again.
    struct Case {
        std::string uuid;
        std::string failMode;  // "" for none
        std::vector<std::string> buttons;
    };
    const std::vector<Case> cases = {
        {"book-68-1", "empty", {"GeneralYellowButton_CLOSE", "GeneralYellowButton_TRY_AGAIN"}},
        {"book-68-1", "drop", {"GeneralYellowButton_CLOSE", "GeneralYellowButton_TRY_AGAIN"}},
        {"../../x", "", {"GeneralYellowButton_CLOSE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uuid + " " + c.failMode);
        // The failure is set for the next request, so Try again gets the normal reply and the book
        // opens with its three pages.
        if (!c.failMode.empty()) FailNext("api/classroom/material/detail", c.failMode, 500);
        bool opened = false;
        bool closed = false;
        manager->GetMaterialDetailJson(
            c.uuid, [&] { opened = true; }, [&] { closed = true; });
        ASSERT_TRUE(WaitFor([] { return PopupView::IsShown(); }));
        EXPECT_EQ(PopupView::Buttons(), c.buttons);
        EXPECT_FALSE(opened);
        // Two buttons mean that a retry is offered. The refused id gets Close alone, since asking
        // again with the same id would be refused again.
        if (c.buttons.size() == 2) {
            ASSERT_TRUE(Finger().Click(PopupView::YellowButton("TRY_AGAIN")));
            ASSERT_TRUE(WaitFor([&] { return opened; }));
            EXPECT_EQ(TextbookDownloadManager::GetBookMaxPageNum(c.uuid), 3);
        } else {
            ASSERT_TRUE(Finger().Click(PopupView::YellowButton("CLOSE")));
            ASSERT_TRUE(WaitFor([&] { return closed; }));
            // Closing runs the close callback and must not pass for success.
            EXPECT_FALSE(opened);
        }
        // The popup has to be gone before the next case starts, or that case's wait would be met
        // by this one's popup.
        ASSERT_TRUE(WaitFor([] { return !PopupView::IsShown(); }));
    }
}

TEST_F(TextbookCacheTest, ADamagedMissionMapIsFetchedAgainAndAGoodOneIsKept) {
    CRMaterialQuestionDetails mission;
    mission.uuid = "tq-68-1-1";
    ASSERT_TRUE(TextbookDownloadManager::SaveQuestionJsonToCache(mission, {{"uuid", "first"}}).Ok());
    // The second save reports success but writes nothing: a good map already in the cache is kept,
    // as the next line shows.
    EXPECT_TRUE(TextbookDownloadManager::SaveQuestionJsonToCache(mission, {{"uuid", "second"}}).Ok());
    EXPECT_EQ((*TextbookDownloadManager::LoadQuestionJsonFromCache(mission.uuid))["uuid"], "first");

    const std::string path =
        TextbookDownloadManager::GetJsonFilResourcerPath(mission.uuid, mission.uuid + ".json");
    // The text stops inside an array, so the file exists but does not parse.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << R"({"stageMap": [)";  // a half-written map
    bool atOnce = true;
    EXPECT_EQ(MapOf(mission, &atOnce), true);
    EXPECT_FALSE(atOnce);
    // The uuid is now the mission's own, not "first", so the content came from the server and not
    // from the earlier save.
    EXPECT_EQ((*TextbookDownloadManager::LoadQuestionJsonFromCache(mission.uuid))["uuid"], mission.uuid);
}

}  // namespace
}  // namespace tw::classroom
