#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "core/testing/CoreFixture.h"

namespace tw::core {
namespace {

using tw::testing::ScopedEnvironment;

constexpr const char* kAdded = "added to the environment while another thread may read it";

// Sets the variable beside a second thread of the process, and undoes it beside that thread too
// or once it has ended.
void ChangeBesideAThread(const char* name, std::optional<std::string> value, bool undoBeside) {
    std::atomic<bool> stop{false};
    std::thread other([&stop] {
        while (!stop.load()) std::this_thread::yield();
    });
    std::optional<ScopedEnvironment> scoped;
    scoped.emplace(name, std::move(value));
    if (undoBeside) scoped.reset();
    stop.store(true);
    other.join();
}

TEST(ScopedEnvironmentTest, ANameIsAddedOnlyWhileTheTestsThreadIsAlone) {
    EXPECT_NONFATAL_FAILURE(ChangeBesideAThread("TW_SCOPED_NEW", "1", false), kAdded);
    ScopedEnvironment present{"TW_SCOPED_PRESENT", "1"};
    ChangeBesideAThread("TW_SCOPED_PRESENT", "2", true);
    ChangeBesideAThread("TW_SCOPED_PRESENT", std::nullopt, false);
    // Putting a removed name back adds it.
    EXPECT_NONFATAL_FAILURE(ChangeBesideAThread("TW_SCOPED_PRESENT", std::nullopt, true), kAdded);
    EXPECT_STREQ(std::getenv("TW_SCOPED_PRESENT"), "1");
    EXPECT_EQ(std::getenv("TW_SCOPED_NEW"), nullptr);
}

}  // namespace
}  // namespace tw::core
