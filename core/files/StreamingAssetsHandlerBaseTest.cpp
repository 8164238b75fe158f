/*
 * Drives the handler frame by frame through three cases: all goes well, the installer fails, and
 * the databases cannot be prepared. A small installer counts its runs and can clear the success
 * flag, while the callback count and the log lines show how far the handler got.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/files/StreamingAssetsHandlerBase.h"
#include "core/testing/StorageFixture.h"
#include "platform/engine/GameObject.h"

namespace Tamblewood::Core {
namespace {

// A product installer that takes two frames and can be told to fail.
class RecordingInstaller : public StreamingAssetsHandlerBase {
public:
    explicit RecordingInstaller(bool fail) : fail(fail) {}
    int runs = 0;

protected:
    // The flag is cleared only after both frame waits, so a handler that reported without waiting
    // for the installer would still say true and fail the test.
    tw::engine::Routine HandleProjectStreamingAssets() override {
        ++runs;
        co_await tw::engine::NextFrame{};
        co_await tw::engine::NextFrame{};
        if (fail) IsHandleStreamingAssetsSuccess = false;
    }

private:
    bool fail;
};

class StreamingAssetsHandlerBaseTest : public tw::testing::StorageFixture {
protected:
    struct Outcome {
        int calls = 0;
        bool result = false;
    };

    // The callback writes to a local variable by reference, so it has to arrive while Run is still
    // stepping frames.
    Outcome Run(RecordingInstaller& installer) {
        Outcome outcome;
        installer.HandleStreamingAssets([&](bool ok) {
            ++outcome.calls;
            outcome.result = ok;
        });
        // The limit of 200 frames turns a callback that never comes into a failed count of 0
        // instead of an endless loop.
        for (int frame = 0; frame < 200 && outcome.calls == 0; ++frame) Frames(1);
        Frames(5);  // nothing more arrives
        return outcome;
    }

    // Counts log entries, not occurrences: an entry that holds the fragment twice still adds 1.
    int CountLogged(std::string_view fragment) const {
        int count = 0;
        for (const auto& entry : console.Entries())
            count += entry.message.find(fragment) != std::string::npos;
        return count;
    }
};

TEST_F(StreamingAssetsHandlerBaseTest, PreparesTheDatabasesThenRunsTheProductInstaller) {
    auto& installer = tw::engine::GameObject::Create("Entry").AddComponent<RecordingInstaller>(false);

    Outcome outcome = Run(installer);

    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(installer.runs, 1);
    EXPECT_EQ(DBCommonManager::GetCurrentDBStatus(), DBStatus::Ready);
    EXPECT_EQ(CountLogged("Finished handling framework streaming assets. Is Success = True"), 1);
    EXPECT_EQ(CountLogged("Finished handling streaming assets. Is Success = True"), 1);
}

TEST_F(StreamingAssetsHandlerBaseTest, AFailingProductStepIsReported) {
    auto& installer = tw::engine::GameObject::Create("Entry").AddComponent<RecordingInstaller>(true);

    Outcome outcome = Run(installer);

    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(CountLogged("Finished handling streaming assets. Is Success = False"), 1);
}

TEST_F(StreamingAssetsHandlerBaseTest, FailedDatabasesSkipTheProductInstaller) {
    // The file has to go before Run starts, because the databases are prepared inside it.
    std::filesystem::remove(shippedDir / "coding.db");
    auto& installer = tw::engine::GameObject::Create("Entry").AddComponent<RecordingInstaller>(false);

    Outcome outcome = Run(installer);

    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(installer.runs, 0);
    EXPECT_EQ(CountLogged("Finished handling framework streaming assets. Is Success = False"), 1);
    // The fragment leaves out the result, so a count of 0 rules out both the True and the False
    // form of the last log line.
    EXPECT_EQ(CountLogged("Finished handling streaming assets."), 0);
}

}  // namespace
}  // namespace Tamblewood::Core
