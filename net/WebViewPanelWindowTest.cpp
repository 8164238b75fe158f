// The web panel's bar over the game's own web view (WebKitGTK in its own window, under Xvfb), on
// pages of the local game server: the panel shows the page after its raise and reports each
// finished page to the actions added for it; back and forward light up with the view's history and
// take it there, refresh loads the page again, the view window's close button closes the panel,
// and the bar's close ends the view. Skipped where WebKitGTK is not installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/WebViewController.h"
#include "platform/device/EmbeddedWebPage.h"
#include "platform/device/WebView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/ui/Button.h"
#include "platform/http/testing/DevServer.h"

namespace Tamblewood::Networking {
namespace {

class WebViewPanelWindowTest : public tw::testing::EngineFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(server.empty()) << "the local game server is not running";
        if (!tw::device::EmbeddedWebPage::IsAvailable()) GTEST_SKIP() << "WebKitGTK or a display is missing";
        controller = &WebViewController::Build(tw::engine::GameObject::Create("Scene"));
    }
    std::string Page(const std::string& name) const { return server + "/test/page/" + name; }
    bool PagesFinished(std::size_t count) {
        return WaitFor([&] { return pages.size() >= count; });
    }
    void Press(const char* button) {
        tw::engine::GameObject* object =
            GetEngine().Find(std::string("Scene/WebViewController/WholePanel/TopBar/") + button);
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<tw::engine::Button>()->Press();
    }
    bool Interactable(const tw::engine::Ref<tw::engine::Button>& button) const {
        return button.Get()->IsInteractable();
    }
    bool PanelShown() const { return controller->wholePanel.Get()->ActiveSelf(); }

    std::string server = tw::testing::DevServerUrl();
    WebViewController* controller = nullptr;
    std::vector<std::string> pages;
};

TEST_F(WebViewPanelWindowTest, TheBarDrivesTheEmbeddedViewAndItsWindowClosesThePanel) {
    controller->AddActionToWebViewPageChanged([&](const std::string& url) { pages.push_back(url); });
    controller->ShowWebViewWithURL(Page("first"));
    ASSERT_TRUE(PagesFinished(1));
    ASSERT_TRUE(controller->GetWebView()->IsEmbedded());
    EXPECT_EQ(pages.back(), Page("first"));
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(controller->GetWebView()->GetEmbeddedPage()->IsShown());
    EXPECT_FALSE(Interactable(controller->prevPageBtn));

    controller->ShowWebViewWithURL(Page("second"));
    ASSERT_TRUE(PagesFinished(2));
    Frames(2);
    EXPECT_TRUE(Interactable(controller->prevPageBtn));
    EXPECT_FALSE(Interactable(controller->nextPageBtn));
    Press("PrevPageBtn");
    ASSERT_TRUE(PagesFinished(3));
    EXPECT_EQ(pages.back(), Page("first"));
    Frames(2);
    EXPECT_TRUE(Interactable(controller->nextPageBtn));
    Press("NextPageBtn");
    ASSERT_TRUE(PagesFinished(4));
    EXPECT_EQ(pages.back(), Page("second"));
    Press("RefreshBtn");
    ASSERT_TRUE(PagesFinished(5));
    EXPECT_EQ(pages.back(), Page("second"));

    // The view window's own close button closes the panel; the view stays for the next page.
    controller->GetWebView()->GetEmbeddedPage()->CloseWindow();
    ASSERT_TRUE(WaitFor([&] { return !PanelShown(); }));
    EXPECT_FALSE(controller->GetWebView()->IsShown());

    controller->ShowWebViewWithURL(Page("third"));
    ASSERT_TRUE(PagesFinished(6));
    Press("CloseBtn");
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(controller->GetWebView(), nullptr) << "the bar's close ends the view and its window";
}

}  // namespace
}  // namespace Tamblewood::Networking
