// Pictures and copies through the download manager, against the local game server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/GameConfig.h"
#include "core/files/FrameworkConstant.h"
#include "core/testing/ContentServerClient.h"
#include "core/testing/StorageFixture.h"
#include "net/DownloadManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/testing/PictureBytes.h"
#include "platform/http/testing/DevServer.h"

namespace Tamblewood::Networking {
namespace {

namespace fs = std::filesystem;
using ReturnType = DownloadManager::DownloadReturnType;

// The caller's component that runs the copy routine.
class LoginScene : public tw::engine::Component {};

class DownloadManagerTest : public tw::testing::StorageFixture {
protected:
    // The base URL ends in the session name without a slash, because DownloadImage appends the
    // picture path directly and the paths fetched here begin with one.
    DownloadManagerTest() : server(tw::testing::DevServerUrl()), files(server) {
        tw::core::GameConfig::SetBaseURL(server + "/s/" + tw::testing::DevServerSessionName());
    }

    static fs::path W() { return Core::FrameworkConstant::PersistentDataPath(); }
    // Encodes the picture afresh on each call. The tests compare saved bytes with a second call,
    // so they rely on the encoder giving the same bytes for the same size.
    static std::string Picture() {
        const std::vector<unsigned char> png = tw::testing::EncodePng(8, 8);
        return std::string(png.begin(), png.end());
    }
    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Waits for the callback before returning, since the callback writes to a local variable. If
    // it does not come in time the result is empty, which equals neither true nor false, so the
    // caller's comparison fails as well.
    std::optional<bool> Download(const std::string& path) {
        std::optional<bool> saved;
        DownloadManager::Instance()->DownloadImage(path, [&](bool ok) { saved = ok; });
        EXPECT_TRUE(WaitFor([&] { return saved.has_value(); }));
        return saved;
    }
    // CopyLocalFolder only hands back a routine, so a component has to run it; each call makes a
    // new object for that. The result stays empty if the routine does not report in time.
    std::optional<ReturnType> Copy(const std::string& source, const fs::path& target) {
        std::optional<ReturnType> result;
        auto& runner = tw::engine::GameObject::Create("Login").AddComponent<LoginScene>();
        runner.StartRoutine(
            DownloadManager::CopyLocalFolder(source, target.string(), [&](ReturnType r) { result = r; }));
        EXPECT_TRUE(WaitFor([&] { return result.has_value(); }));
        return result;
    }

    // Declared before files, because members are built in the order of declaration and files is
    // constructed from server.
    std::string server;
    tw::testing::ContentServerClient files;
};

TEST_F(DownloadManagerTest, AFetchedPictureIsSavedUnderImagesAndReadsAsAnImage) {
    // Stops the test early when no server address is configured, as the upload and the fetch below
    // both need one.
    ASSERT_FALSE(server.empty());
    files.Upload("level.png", Picture());
    const std::string path = "/images/" + files.NameOf("level.png");

    EXPECT_EQ(Download(path), true);

    const fs::path saved = W() / "images" / files.NameOf("level.png");
    EXPECT_EQ(ReadAll(saved), Picture());
    const std::optional<Core::PathImage> image = DownloadManager::GetImageByPath(saved.string());
    ASSERT_TRUE(image);
    EXPECT_GT(image->picture->width, 0);
    EXPECT_EQ(image->pivotX, 0.5F);
    EXPECT_EQ(image->pivotY, 0.5F);
    EXPECT_EQ(image->pixelsPerUnit, 1.0F);
    EXPECT_FALSE(DownloadManager::GetImageByPath(""));
    EXPECT_FALSE(DownloadManager::GetImageByPath((W() / "images" / "missing.png").string()));
}

// A failed fetch or bytes that are no picture leave the saved file absent, or as it was.
TEST_F(DownloadManagerTest, WhatIsNoPictureIsNotSaved) {
    files.Upload("kept.png", Picture());
    files.Upload("notes.png", "not a picture at all");
    // One good picture is saved first, so that the checks at the end have a known file that the
    // failing downloads must leave alone.
    ASSERT_EQ(Download("/images/" + files.NameOf("kept.png")), true);
    const fs::path kept = W() / "images" / files.NameOf("kept.png");
    const struct {
        const char* name;
        std::string path;
        fs::path target;
    } cases[] = {
        {"not a picture", "/images/" + files.NameOf("notes.png"), W() / "images" / files.NameOf("notes.png")},
        {"missing on the server", "/images/" + files.NameOf("absent.png"),
         W() / "images" / files.NameOf("absent.png")},
    };
    // The first case fetches well but does not decode; the second was never uploaded, so the fetch
    // itself fails. Both must end with false and no file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Download(c.path), false);
        EXPECT_FALSE(fs::exists(c.target));
    }
    EXPECT_EQ(ReadAll(kept), Picture());
    // The folder may hold nothing but the kept picture. A staging file left behind, such as the
    // one ending in "notes.png.fetched", would fail this loop.
    for (const auto& entry : fs::directory_iterator(W() / "images")) EXPECT_EQ(entry.path(), kept);
}

TEST_F(DownloadManagerTest, PicturePathsOutsideTheImagesFolderAreRefusedWithoutAFetch) {
    // The list covers the separate ways to be refused: a different first folder, nothing after
    // "images", an empty name in the middle or at the end, an empty path, and ".." written with
    // either kind of slash.
    const char* refused[] = {"/images/../coding.db", "/../x.png",       "/images/",   "/images",
                             "/other/x.png",         "images/a//b.png", "/images/a/", "",
                             "/images/a\\..\\b.png"};
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(DownloadManager::GetLocalImagePath(path));
        std::optional<bool> saved;
        DownloadManager::Instance()->DownloadImage(path, [&](bool ok) { saved = ok; });
        EXPECT_EQ(saved, false);  // at once: nothing was fetched
    }
    EXPECT_TRUE(
        LoggedWarning("DownloadImage: refused a picture path that does not stay in the images folder."));
    // A path without the leading slash is accepted, and a subfolder below "images" is kept in the
    // result.
    EXPECT_EQ(DownloadManager::GetLocalImagePath("images/levels/a.png"),
              (W() / "images/levels/a.png").string());
}

TEST_F(DownloadManagerTest, CopiesALocalFileOrAnAddressAndReportsFailures) {
    // Nothing in this test body makes the "copied" folder, so the first copy has to succeed
    // without it.
    const fs::path target = W() / "copied" / "map.json";
    WriteFile(W() / "source.json", "local");
    const std::string url = files.Upload("remote.json", "remote");
    // The rows run in order on one target, so a failing row expects what the row before it left
    // there: the missing local file must leave "local", and the last two rows must leave "remote".
    // Moving a row changes the content expected after it.
    const struct {
        const char* name;
        std::string source;
        ReturnType expected;
        const char* content;  // of the target afterwards
    } cases[] = {
        {"local file", (W() / "source.json").string(), ReturnType::Success, "local"},
        {"missing local file", (W() / "absent.json").string(), ReturnType::Failure, "local"},
        {"address", url, ReturnType::Success, "remote"},
        {"address without a file", server + "/test/content/" + files.NameOf("absent.json"),
         ReturnType::Failure, "remote"},
        {"other scheme", "file:///etc/hostname", ReturnType::Failure, "remote"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Copy(c.source, target), c.expected);
        EXPECT_EQ(ReadAll(target), c.content);
    }
}

}  // namespace
}  // namespace Tamblewood::Networking
