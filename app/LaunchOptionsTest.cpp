/*
 * Feeds argument lists to the launch option parser and checks both outcomes: a full command line
 * whose values land in their fields, and malformed ones refused as Invalid with a telling message.
 */
#include <gtest/gtest.h>

#include "app/LaunchOptions.h"

namespace tw::app {
namespace {

TEST(LaunchOptionsTest, ReadsEveryFlag) {
    auto options = LaunchOptions::Parse({"--config-set", "3", "--data-dir", "/d", "--shipped-dir", "/s",
                                         "--headless", "--frames", "60", "--screenshot", "a.png", "--server",
                                         "http://127.0.0.1:9", "--size", "800x600"});
    // Stops the test here on a refusal, since the lines below dereference the result.
    ASSERT_TRUE(options) << options.Message();
    EXPECT_EQ(options->configSet, 3);
    EXPECT_EQ(options->dataDir, "/d");
    EXPECT_EQ(options->shippedDir, "/s");
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 60);
    EXPECT_EQ(options->screenshot, "a.png");
    EXPECT_EQ(options->server, "http://127.0.0.1:9");
    // The single argument "800x600" fills two fields, split at the x.
    EXPECT_EQ(options->width, 800);
    EXPECT_EQ(options->height, 600);
}

TEST(LaunchOptionsTest, RefusesBadFlags) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // "-1" expects the same message as "ten", so a sign is refused like letters.
    for (const Case& c : {Case{{"--frames"}, "needs a value"}, Case{{"--frames", "ten"}, "whole number"},
                          Case{{"--config-set", "-1"}, "whole number"},
                          Case{{"--size", "800"}, "WIDTHxHEIGHT"}, Case{{"--fly"}, "unknown flag"}}) {
        const auto options = LaunchOptions::Parse(c.args);
        EXPECT_EQ(options.GetCode(), Status::Code::Invalid);
        // Matches only a fragment, so the wording around it may change freely.
        EXPECT_NE(options.Message().find(c.message), std::string::npos) << options.Message();
    }
}

}  // namespace
}  // namespace tw::app
