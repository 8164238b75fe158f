// The panel around the in-app web view, in the scenes that offer pages inside the game: it makes
// the web view when its object becomes active and ends it when the object goes inactive, shows a
// page after the panel's raise animation, keeps the back and forward buttons in step with the
// page history, passes finished pages to the actions added for them, and closes on its close
// button or the view's own close request. The page shows in the game's own web view window where
// WebKitGTK is installed, else in the system browser (tw::device::WebView); then the panel stands,
// saying so, while the page shows there.
// A scene component on an object that stays active (the open-URL operation finds it there); the
// panel's widgets are its children, made by Build. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/InAppWebView.h"
#include "platform/engine/Ref.h"

namespace tw::device {
class WebView;
}
namespace tw::engine {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace tw::engine

namespace Tamblewood::Networking {

class WebViewController : public Core::InAppWebView {
public:
    static constexpr std::string_view RaiseStateName = "WebViewRaise";
    static constexpr double RaiseSeconds = 0.5;     // the raise animation, before the page shows
    static constexpr float ShowHideSeconds = 0.4F;  // the web view's own show and hide
    // Used when the platform's user agent does not mark an in-app view ("; wv").
    static constexpr std::string_view FallbackUserAgent =
        "Mozilla/5.0 (iPhone; CPU iPhone OS 10_3 like Mac OS X) AppleWebKit/603.1.23 (KHTML, like Gecko) "
        "Version/10.0 Mobile/14E5239e Safari/602";

    WebViewController();
    WebViewController(const WebViewController&) = delete;
    WebViewController& operator=(const WebViewController&) = delete;
    ~WebViewController() override;

    // Over the scene's menus and panels (the settings, the login panel, the terms), under the
    // popups and the parental gate.
    static constexpr int SortingOrder = 450;
    static constexpr std::string_view CanvasName = "WebViewCanvas";

    // A controller with its panel (whole panel, page area, back, forward, refresh and close
    // buttons, raise animation) under `parent`; the panel starts hidden.
    static WebViewController& Build(tw::engine::GameObject& parent);
    // The scene's one web panel, on a canvas of its own (CanvasName, SortingOrder), made by the
    // first screen of the scene that offers pages; the later ones share it, so whichever screen
    // opens a page, it shows over that screen.
    static WebViewController& BuildForScene();

    // Opens the web view when needed, raises the panel and then loads the page.
    void ShowWebViewWithURL(const std::string& targetUrl) override;
    void CloseWebView();
    // pageChangeAction gets the address of every page the current web view finishes; nothing
    // happens without a web view. The actions end with the web view.
    void AddActionToWebViewPageChanged(std::function<void(const std::string&)> pageChangeAction);
    static void ClearWebViewCookies();

    void OnCloseBtnClick();
    void OnPrevPageBtnClick();
    void OnNextPageBtnClick();
    void OnRefreshBtnClick();

    // Makes and sets up the web view when there is none; cleans its cache on every call.
    void OpenWebView();
    // Hides the web view and the whole panel; true, which also lets the view close itself.
    bool CloseWebViewPanel();
    // Stops answering the view's close requests and ends it.
    void DestroyWebViewRef();

    // The current web view; none while closed. For the screen's own checks and tests.
    tw::device::WebView* GetWebView() const { return webView.get(); }
    // The platform's user agent as the game sets it: every "; wv" removed when it has one,
    // FallbackUserAgent otherwise.
    static std::string UserAgentFor(const std::string& platformUserAgent);

    tw::engine::Ref<tw::engine::GameObject> wholePanel;
    tw::engine::Ref<tw::engine::RectTransform> webViewPanel;  // the area the web view covers
    tw::engine::Ref<tw::engine::Button> prevPageBtn;
    tw::engine::Ref<tw::engine::Button> nextPageBtn;
    tw::engine::Ref<tw::engine::Image> prevPageBtnImg;
    tw::engine::Ref<tw::engine::Image> nextPageBtnImg;
    tw::engine::Ref<tw::engine::Animator> animator;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    tw::engine::Routine ShowWebViewRoutine(std::string targetUrl);
    void RefreshHistoryButton(tw::engine::Button* button, tw::engine::Image* image, bool isAvailable);

    std::unique_ptr<tw::device::WebView> webView;  // from the first open until DestroyWebViewRef
};

}  // namespace Tamblewood::Networking
