// The web view panel against the device layer's web view, whose recorder says what the platform
// was asked; pages go to the (not started) system browser.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameManager.h"
#include "net/WebViewController.h"
#include "platform/device/DeviceRecorder.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/EmbeddedWebPage.h"
#include "platform/device/WebView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"

namespace Tamblewood::Networking {
namespace {

using tw::device::DeviceRecorder;
using tw::device::DeviceSettings;

constexpr int kRaiseFrames = 16;  // 0.5 s of the fixed 1/30 s clock, and one to spare

class WebViewControllerTest : public tw::testing::EngineFixture {
protected:
    // Build comes last: it activates the controller's object, so one "create" and one "clean
    // cache" are already recorded when a test body starts.
    WebViewControllerTest() {
        DeviceSettings::SetLaunchesBrowser(false);
        scene = &tw::engine::GameObject::Create("Scene");
        controller = &WebViewController::Build(*scene);
    }

    // Runs past the raise, so the routine has loaded and shown the page on return.
    void ShowPage(const std::string& url) {
        controller->ShowWebViewWithURL(url);
        Frames(kRaiseFrames);
    }
    // A failed ASSERT_NE leaves only this helper, which keeps the null from being dereferenced;
    // the calling test goes on.
    void Press(const char* button) {
        tw::engine::GameObject* object = GetEngine().Find(button);
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<tw::engine::Button>()->Press();
    }
    // Matches the whole recorded text, arguments included, so a call with another duration or edge
    // is not counted.
    static int Calls(const std::string& call) {
        const auto calls = DeviceRecorder::WebViewCalls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    bool PanelShown() const { return controller->wholePanel.Get()->ActiveSelf(); }

    tw::engine::GameObject* scene = nullptr;
    WebViewController* controller = nullptr;
};

TEST_F(WebViewControllerTest, APageShowsAfterTheRaiseAndTwoShowsShareOneWebView) {
    // Kept to compare addresses later: the second page must show in this same view.
    const tw::device::WebView* view = controller->GetWebView();
    ASSERT_NE(view, nullptr);  // made when the panel's object became active
    EXPECT_FALSE(PanelShown());

    // A scene holding the panel, its cache and cookie clearing and the raise load no web toolkit:
    // only the first page does.
    WebViewController::ClearWebViewCookies();
    controller->ShowWebViewWithURL("https://pages.example/one");
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(controller->animator.Get()->IsInState(WebViewController::RaiseStateName));
    // 14 frames of 1/30 s are about 0.47 s, still under the 0.5 s raise; the two frames below
    // bring it to about 0.53 s and let the load happen.
    Frames(kRaiseFrames - 2);
    EXPECT_TRUE(DeviceRecorder::OpenedUrls().empty());  // still rising
    EXPECT_FALSE(tw::device::EmbeddedWebPage::IsLoadTried());
    Frames(2);
    EXPECT_TRUE(tw::device::EmbeddedWebPage::IsLoadTried());
    EXPECT_EQ(DeviceRecorder::OpenedUrls(), std::vector<std::string>{"https://pages.example/one"});
    EXPECT_TRUE(view->IsShown());

    ShowPage("https://pages.example/two");
    EXPECT_EQ(controller->GetWebView(), view);
    EXPECT_EQ(Calls("create"), 1);
    EXPECT_EQ(Calls("clean cache"), 3);  // on becoming active and on each show
    EXPECT_EQ(Calls("show fade=off edge=none duration=0.4"), 2);
    // The second page replays the raise although the panel is already up.
    EXPECT_EQ(controller->animator.Get()->EndCount(WebViewController::RaiseStateName), 2);
    // At least once, not exactly once: the spinner is switched on when the view is made and again
    // on each show.
    for (const char* setting : {"back button on", "zoom on", "overview mode on", "spinner on"})
        EXPECT_GE(Calls(setting), 1) << setting;
}

TEST_F(WebViewControllerTest, TheUserAgentDropsTheInAppMarkerOrBecomesTheFixedOne) {
    // The marked agents lose only the marker, even when it stands twice in a row; the unmarked and
    // the empty one are replaced whole.
    const struct {
        const char* platform;
        std::string expected;
    } cases[] = {
        {"Mozilla/5.0 (Linux; Android 13; Pixel 7; wv) AppleWebKit/537.36",
         "Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36"},
        {"A; wv; wv B", "A B"},
        {"Mozilla/5.0 (X11; Linux x86_64) Chrome/120.0", std::string(WebViewController::FallbackUserAgent)},
        {"", std::string(WebViewController::FallbackUserAgent)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebViewController::UserAgentFor(c.platform), c.expected) << c.platform;

    // The fixture's view was made from an agent without the marker, so it carries the fallback.
    EXPECT_EQ(controller->GetWebView()->GetUserAgent(), WebViewController::FallbackUserAgent);
    DeviceSettings::SetWebViewUserAgent("Agent; wv Build");
    // The agent is set only when a view is made. Without this close, ShowPage would reuse the
    // present view and its old agent.
    controller->CloseWebView();
    ShowPage("https://pages.example/");
    EXPECT_EQ(controller->GetWebView()->GetUserAgent(), "Agent Build");
}

TEST_F(WebViewControllerTest, HistoryButtonsFollowThePagesTheViewCanGoTo) {
    ShowPage("https://pages.example/1");
    // The buttons change in Update, so one more frame lets it read the history after the load.
    Frames(1);
    EXPECT_FALSE(controller->prevPageBtn.Get()->Interactable());
    ShowPage("https://pages.example/2");
    Frames(1);
    EXPECT_TRUE(controller->prevPageBtn.Get()->Interactable());
    EXPECT_FALSE(controller->nextPageBtn.Get()->Interactable());
    // Checks the arrows' own colour, which RefreshHistoryButton sets apart from the interactable
    // state.
    EXPECT_EQ(controller->prevPageBtnImg.Get()->colour, controller->prevPageBtn.Get()->colours.normalColour);
    EXPECT_EQ(controller->nextPageBtnImg.Get()->colour,
              controller->nextPageBtn.Get()->colours.disabledColour);

    Press("PrevPageBtn");
    Frames(1);
    EXPECT_EQ(DeviceRecorder::OpenedUrls().back(), "https://pages.example/1");
    EXPECT_TRUE(controller->nextPageBtn.Get()->Interactable());
    // Needs no frame before the next press: the handlers act on the view at once, and only the
    // buttons' look waits for Update.
    Press("NextPageBtn");
    Press("RefreshBtn");
    // Going back, going forward and refreshing are recorded as openings too: pages 1 and 2 shown,
    // back to 1, forward to 2, then 2 again.
    EXPECT_EQ(DeviceRecorder::OpenedUrls(),
              (std::vector<std::string>{"https://pages.example/1", "https://pages.example/2",
                                        "https://pages.example/1", "https://pages.example/2",
                                        "https://pages.example/2"}));
}

// The sign-in panel's use: an action reads finished pages and may close the view from inside.
TEST_F(WebViewControllerTest, PageChangedActionsHearFinishedPagesAndEndWithTheirView) {
    ShowPage("https://signin.example/start");
    std::vector<std::string> heard;
    controller->AddActionToWebViewPageChanged([&](const std::string& url) {
        heard.push_back(url);
        // Destroys the view while its own page event is still being delivered, which the view has
        // to survive.
        if (url.find("/callback.html") != std::string::npos) controller->CloseWebView();
    });
    controller->GetWebView()->NotifyPageFinished(200, "https://signin.example/form");
    controller->GetWebView()->NotifyPageFinished(200,
                                                 "https://www.product.example/callback.html?access_token=t");

    EXPECT_EQ(heard, (std::vector<std::string>{"https://signin.example/form",
                                               "https://www.product.example/callback.html?access_token=t"}));
    EXPECT_EQ(controller->GetWebView(), nullptr);
    EXPECT_FALSE(PanelShown());
    // Dropped at once, since there is no view to attach it to; "late" must not be heard from the
    // view made below.
    controller->AddActionToWebViewPageChanged(
        [&](const std::string&) { heard.push_back("late"); });  // no view

    ShowPage("https://signin.example/again");
    controller->GetWebView()->NotifyPageFinished(200, "https://signin.example/again");
    EXPECT_EQ(heard.size(), 2u);  // the earlier actions ended with their view
    EXPECT_EQ(Calls("create"), 2);
}

TEST_F(WebViewControllerTest, TheCloseButtonEndsTheViewAndTheViewsOwnRequestHidesThePanel) {
    ShowPage("https://pages.example/");
    // True is CloseWebViewPanel's return value passed on by the view; the handler hides the panel
    // but keeps the view.
    ASSERT_TRUE(controller->GetWebView()->RequestClose());  // the system back key on the first page
    EXPECT_FALSE(PanelShown());
    EXPECT_NE(controller->GetWebView(), nullptr);

    // Reuses the view kept above, so the single "destroy" counted below comes from the close
    // button.
    ShowPage("https://pages.example/");
    Press("CloseBtn");
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(controller->GetWebView(), nullptr);
    EXPECT_EQ(Calls("destroy"), 1);
    // Static, so it works with no view left.
    WebViewController::ClearWebViewCookies();
    EXPECT_EQ(Calls("clear cookies"), 1);
}

// Switching the object off and on goes through OnDisable and OnEnable: one "create" comes from the
// fixture and one from the second activation.
TEST_F(WebViewControllerTest, TheViewLivesWhileThePanelsObjectIsActive) {
    controller->Owner().SetActive(false);
    EXPECT_EQ(controller->GetWebView(), nullptr);
    controller->Owner().SetActive(true);
    EXPECT_NE(controller->GetWebView(), nullptr);
    EXPECT_EQ(Calls("create"), 2);
}

TEST_F(WebViewControllerTest, TheGameWideOpenURLShowsPagesInThePanel) {
    // The returned panel must be the fixture's controller, found in the scene, and not a new one.
    // The page still waits out the raise, hence the frames before the address is checked.
    EXPECT_EQ(tw::core::GameManager::TryOpenURLWithWebView("https://pages.example/about", false, false, {},
                                                           false, ""),
              controller);
    Frames(kRaiseFrames);
    EXPECT_EQ(DeviceRecorder::OpenedUrls(), std::vector<std::string>{"https://pages.example/about"});
    EXPECT_TRUE(PanelShown());
}

}  // namespace
}  // namespace Tamblewood::Networking
