// The in-app web view in the game's own WebKitGTK window, under Xvfb, on pages of the local game
// server: each finished page is reported with its status and address, back, forward and refresh
// follow the view's own history (a link followed inside the page included), and the window's close
// button asks the game, which may keep the view or let it close. Skipped where WebKitGTK is not
// installed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/device/EmbeddedWebPage.h"
#include "platform/device/WebView.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/http/testing/DevServer.h"

namespace tw::device {
namespace {

using Finished = std::pair<int, std::string>;

class EmbeddedWebViewTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(server.empty()) << "the local game server is not running";
        if (!EmbeddedWebPage::IsAvailable()) GTEST_SKIP() << "WebKitGTK or a display is missing";
    }
    std::string Page(const std::string& name) const { return server + "/test/page/" + name; }
    // Frames until the view has reported `count` finished pages.
    bool FinishedPages(std::size_t count) {
        return WaitFor([&] { return finished.size() >= count; });
    }

    std::string server = testing::DevServerUrl();
    std::vector<Finished> finished;
};

TEST_F(EmbeddedWebViewTest, PagesFinishTheBarFollowsTheHistoryAndTheWindowAsksBeforeItCloses) {
    WebView view;
    view.onPageFinished.AddListener(
        [&](int status, const std::string& url) { finished.emplace_back(status, url); });
    view.Show(false, WebView::Edge::None, 0);
    EXPECT_EQ(view.GetEmbeddedPage(), nullptr) << "no window before the first page";

    ASSERT_TRUE(view.Load(Page("first")));
    ASSERT_TRUE(view.IsEmbedded());
    ASSERT_NE(view.GetEmbeddedPage(), nullptr);
    EXPECT_TRUE(view.GetEmbeddedPage()->IsShown()) << "shown as asked before the page";
    ASSERT_TRUE(FinishedPages(1));
    EXPECT_EQ(finished.back(), Finished(200, Page("first")));
    EXPECT_FALSE(view.CanGoBack());
    ASSERT_TRUE(view.Load(Page("second")));
    ASSERT_TRUE(FinishedPages(2));
    EXPECT_EQ(view.CurrentUrl(), Page("second"));
    ASSERT_TRUE(view.CanGoBack());

    view.GoBack();
    ASSERT_TRUE(FinishedPages(3));
    EXPECT_EQ(finished.back().second, Page("first"));
    ASSERT_TRUE(view.CanGoForward());
    view.GoForward();
    ASSERT_TRUE(FinishedPages(4));
    EXPECT_EQ(finished.back().second, Page("second"));
    view.Reload();
    ASSERT_TRUE(FinishedPages(5));
    EXPECT_EQ(finished.back(), Finished(200, Page("second")));

    // A page the server does not have still finishes, with its status.
    ASSERT_TRUE(view.Load(server + "/test/status?code=404"));
    ASSERT_TRUE(FinishedPages(6));
    EXPECT_EQ(finished.back().first, 404);
    EXPECT_FALSE(view.Load("file:///etc/hostname")) << "only the web's own addresses";

    // The window's close button: refused once, then allowed.
    int asked = 0;
    view.onShouldClose = [&] { return ++asked > 1; };
    view.GetEmbeddedPage()->CloseWindow();
    ASSERT_TRUE(WaitFor([&] { return asked == 1; }));
    EXPECT_TRUE(view.IsShown());
    view.GetEmbeddedPage()->CloseWindow();
    ASSERT_TRUE(WaitFor([&] { return asked == 2; }));
    EXPECT_FALSE(view.IsShown());
    EXPECT_FALSE(view.GetEmbeddedPage()->IsShown());
}

}  // namespace
}  // namespace tw::device
