/*
 * Builds the panel's widget tree and drives one web view through open, raise, load, show and
 * close. Activating the built root runs OnEnable, which makes the view; ShowWebViewWithURL makes
 * it again if it was destroyed, then starts a routine that waits out the raise before loading. The
 * shared state is webView: the button handlers, Update and the waiting routine test it for null,
 * because a close can end it between two frames. The view's own close request only hides the panel
 * and keeps the view, while the close button, CloseWebView and disabling the object destroy it.
 */
#include "net/WebViewController.h"

#include "core/LocalizedTextSource.h"
#include "core/util/GameUtil.h"
#include "platform/device/WebView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace Tamblewood::Networking {
namespace {

using namespace tw::engine;
using tw::device::WebView;
namespace theme = tw::ui::theme;

// Android web views put this token in their user agent. The leading "; " belongs to it, so erasing
// it from "Pixel 7; wv)" leaves "Pixel 7)" with no stray separator.
constexpr std::string_view kInAppMarker = "; wv";
constexpr float kBarHeight = 72;
constexpr float kButtonSize = 56;
constexpr std::string_view kBrowserNoteName = "BrowserNote";
constexpr const char* kReloadIcon = "Images/InGame/Icon_Restart";  // the circling arrow

// A square button on the bar with its picture (an arrow, the reload sign, the cross) as its child
// "Arrow"; `fromLeft` below 0 places it from the bar's right end.
Button& BarButton(const char* name, RectTransform& bar, float fromLeft, const char* icon, Image** arrow,
                  Colour face = theme::hue::Harbour) {
    RectTransform& rect = RectTransform::Create(name, bar);
    // Picks the bar's end the offset counts from, 0 for the left and 1 for the right, so an offset
    // of -8 moves the button inward from the right end.
    const float side = fromLeft < 0 ? 1.0f : 0.0f;
    rect.Place({side, 0.5f}, {side, 0.5f}, {kButtonSize, kButtonSize}, {fromLeft, 0});
    rect.Owner().AddComponent<Image>("", face);
    auto& button = rect.Owner().AddComponent<Button>();
    RectTransform& sign = RectTransform::Create("Arrow", rect);
    sign.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {kButtonSize * 0.7f, kButtonSize * 0.7f}, {0, 0});
    auto& picture = sign.Owner().AddComponent<Image>(icon, theme::Untinted);
    // The picture lies over the button's face, so it is kept out of hit testing and presses land
    // on the face.
    picture.raycastTarget = false;
    if (arrow) *arrow = &picture;
    return button;
}

// The raise state takes its length from RaiseSeconds, the value ShowWebViewRoutine also waits, so
// changing that constant moves the animation and the page load together.
std::shared_ptr<const AnimatorController> RaiseAnimation() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", 0);
    controller->AddState(std::string(WebViewController::RaiseStateName),
                         static_cast<float>(WebViewController::RaiseSeconds));
    return controller;
}

}  // namespace

// Defined here, where WebView is a complete type: the header only declares it, and the unique_ptr
// member cannot delete an incomplete type.
WebViewController::WebViewController() = default;
WebViewController::~WebViewController() = default;

WebViewController& WebViewController::Build(GameObject& parent) {
    RectTransform& root = RectTransform::Create("WebViewController", parent);
    root.Stretch();
    root.Owner().SetActive(false);  // active only once its widgets are in place
    RectTransform& panel = RectTransform::Create("WholePanel", root);
    panel.Stretch();
    panel.Owner().AddComponent<Image>("", theme::hue::Nightfall);
    auto& raise = panel.Owner().AddComponent<Animator>(RaiseAnimation());
    RectTransform& bar = RectTransform::Create("TopBar", panel);
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetSizeDelta({0, kBarHeight});
    bar.SetAnchoredPosition({0, 0});
    bar.Owner().AddComponent<Image>("", theme::hue::Harbour);
    RectTransform& area = RectTransform::Create("WebViewPanel", panel);
    area.Stretch();
    // Shrinking by the bar's height and moving down by half of it clears the bar exactly: in a
    // panel 720 high the area is 648 high with its centre 36 lower, so it spans 0 to 648 and
    // leaves the top 72.
    area.SetSizeDelta({0, -kBarHeight});
    area.SetAnchoredPosition({0, -kBarHeight / 2});
    // Where no page can show inside the game, the panel says where it went.
    tw::ui::Label(std::string(kBrowserNoteName), area.Owner(), {900, 160}, {0, 0}, theme::font::Field,
                  theme::LightInk)
        .Owner()
        .SetActive(false);

    auto& controller = root.Owner().AddComponent<WebViewController>();
    Image* prevArrow = nullptr;
    Image* nextArrow = nullptr;
    // Left offsets step by the button size plus a gap of 8, giving 8, 72 and 136.
    Button& prev = BarButton("PrevPageBtn", bar, 8, tw::ui::icon::Back, &prevArrow);
    Button& next = BarButton("NextPageBtn", bar, 8 + kButtonSize + 8, tw::ui::icon::Forward, &nextArrow);
    Button& refresh = BarButton("RefreshBtn", bar, 8 + 2 * (kButtonSize + 8), kReloadIcon, nullptr);
    Button& close = BarButton("CloseBtn", bar, -8, tw::ui::icon::Close, nullptr, theme::hue::Crimson);

    prev.onClick.AddListener(WeakCallback(controller, &WebViewController::OnPrevPageBtnClick));
    next.onClick.AddListener(WeakCallback(controller, &WebViewController::OnNextPageBtnClick));
    refresh.onClick.AddListener(WeakCallback(controller, &WebViewController::OnRefreshBtnClick));
    close.onClick.AddListener(WeakCallback(controller, &WebViewController::OnCloseBtnClick));

    controller.wholePanel = Ref<GameObject>(&panel.Owner());
    controller.webViewPanel = Ref<RectTransform>(&area);
    controller.prevPageBtn = Ref<Button>(&prev);
    controller.nextPageBtn = Ref<Button>(&next);
    controller.prevPageBtnImg = Ref<Image>(prevArrow);
    controller.nextPageBtnImg = Ref<Image>(nextArrow);
    controller.animator = Ref<Animator>(&raise);
    panel.Owner().SetActive(false);
    // Must follow the reference assignments: activation runs OnEnable, and OpenWebView takes the
    // view's frame from webViewPanel only when it creates the view.
    root.Owner().SetActive(true);
    return controller;
}

// The search goes by type, so a controller placed in the scene through Build is reused too,
// whatever its parent.
WebViewController& WebViewController::BuildForScene() {
    if (auto* existing = tw::engine::Engine::Current().FindObjectOfType<WebViewController>())
        return *existing;
    GameObject& canvas = tw::ui::FittedCanvas(std::string(CanvasName), SortingOrder, {1280, 720}).Owner();
    return Build(canvas);
}

// The view is made before the routine starts, so a null view after the routine's wait can only
// mean that it was closed meanwhile.
void WebViewController::ShowWebViewWithURL(const std::string& targetUrl) {
    OpenWebView();
    StartRoutine(ShowWebViewRoutine(targetUrl));
}

// Takes the address by value because the coroutine outlives the call; a reference to the caller's
// string could dangle by the time the wait ends.
Routine WebViewController::ShowWebViewRoutine(std::string targetUrl) {
    if (GameObject* panel = wholePanel.Get()) panel->SetActive(true);
    if (Animator* raise = animator.Get()) {
        raise->SetEnabled(true);
        raise->Play(RaiseStateName);
    }
    // Unscaled time lets the raise finish even while the game's time scale is zero.
    co_await WaitSecondsUnscaled{RaiseSeconds};
    if (!webView) co_return;  // closed while the panel was rising
    webView->SetEnabled(true);
    webView->UpdateFrame();
    webView->SetShowSpinnerWhileLoading(true);
    const bool opened = webView->Load(targetUrl);
    webView->Show(false, WebView::Edge::None, ShowHideSeconds);
    // Comes after Load, since loading the first page is what settles whether the view is embedded.
    // The note shows only for a page that opened outside the game; an embedded page or a failed
    // load hides it again, clearing what an earlier page left.
    if (GameObject* note =
            webViewPanel.Get() ? webViewPanel.Get()->Owner().FindChild(kBrowserNoteName) : nullptr) {
        if (auto* label = note->GetComponent<tw::ui::TextLabel>())
            label->SetText(Core::LocalizedTextSource::GetWord("WEB_PAGE_IN_BROWSER"));
        note->SetActive(opened && !webView->IsEmbedded());
    }
}

// Hides first, because CloseWebViewPanel needs the view to hide it.
void WebViewController::CloseWebView() {
    CloseWebViewPanel();
    DestroyWebViewRef();
}

// The action is attached to the present view's event, so it has to be added after opening and
// again after a destroy. The event's first argument is dropped, so the action hears the address
// alone. An empty action is ignored.
void WebViewController::AddActionToWebViewPageChanged(
    std::function<void(const std::string&)> pageChangeAction) {
    if (!webView || !pageChangeAction) return;
    webView->onPageFinished.AddListener(
        [action = std::move(pageChangeAction)](int, const std::string& url) { action(url); });
}

void WebViewController::ClearWebViewCookies() { WebView::ClearCookies(); }

// Closes as CloseWebView does, but first takes down the loading canvas, when a GameUtil exists, so
// that leaving a page by hand does not leave it over the scene.
void WebViewController::OnCloseBtnClick() {
    if (Core::GameUtil* util = Core::GameUtil::Instance()) util->HideLoadingCanvas(nullptr);
    CloseWebViewPanel();
    DestroyWebViewRef();
}

void WebViewController::OnPrevPageBtnClick() {
    if (webView) webView->GoBack();
}

void WebViewController::OnNextPageBtnClick() {
    if (webView) webView->GoForward();
}

void WebViewController::OnRefreshBtnClick() {
    if (webView) webView->Reload();
}

void WebViewController::OpenWebView() {
    if (!webView) {
        webView = std::make_unique<WebView>();
        if (RectTransform* area = webViewPanel.Get()) {
            const auto corners = area->GetWorldCorners();  // lower-left first, upper-right third
            // Lower-left corner plus size: corners (0, 0) and (1280, 648) give the frame 0, 0,
            // 1280, 648.
            webView->SetFrame(
                {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y});
        }
        webView->UpdateFrame();
        webView->SetBackButtonEnabled(true);
        webView->SetZoomEnabled(true);
        webView->SetLoadWithOverviewMode(true);
        webView->SetShowSpinnerWhileLoading(true);
        webView->SetSpinnerText(Core::LocalizedTextSource::GetWord("LOADING_SCENE_LOADING"));
        const Ref<WebViewController> self(this);
        // Bound to the hiding step and not to CloseWebView, so the view is not destroyed while it
        // is still asking to close, and it stays for the next page.
        webView->onShouldClose = WeakCallback(self, &WebViewController::CloseWebViewPanel);
        // Reads the view's own agent and writes back the adapted one, once per view and before its
        // first load; a changed platform agent takes effect only with a new view.
        webView->SetUserAgent(UserAgentFor(webView->GetUserAgent()));
    }
    webView->CleanCache();
}

bool WebViewController::CloseWebViewPanel() {
    if (webView) webView->Hide(false, WebView::Edge::None, ShowHideSeconds);
    if (GameObject* panel = wholePanel.Get()) panel->SetActive(false);
    return true;
}

// The close handler is cleared before the reset so that ending the view cannot call back into this
// controller. A second call does nothing, which lets OnDisable follow a close button press.
void WebViewController::DestroyWebViewRef() {
    if (!webView) return;
    webView->onShouldClose = {};
    webView.reset();
}

std::string WebViewController::UserAgentFor(const std::string& platformUserAgent) {
    if (platformUserAgent.find(kInAppMarker) == std::string::npos) return std::string(FallbackUserAgent);
    std::string agent = platformUserAgent;
    // Resumes at the erase position, where the following text has slid in: "A; wv; wv B" is cut at
    // 1 to "A; wv B", found at 1 again and cut to "A B".
    for (std::size_t at = agent.find(kInAppMarker); at != std::string::npos;
         at = agent.find(kInAppMarker, at)) {
        agent.erase(at, kInAppMarker.size());
    }
    return agent;
}

// Runs at the end of Build and on later activations; after a disable the view is a new one,
// without the earlier page actions.
void WebViewController::OnEnable() { OpenWebView(); }

void WebViewController::OnDisable() { DestroyWebViewRef(); }

// Polls, because following a link inside the page changes the history without passing through the
// button handlers.
void WebViewController::Update() {
    if (!webView || !webView->IsEnabled()) return;
    RefreshHistoryButton(prevPageBtn.Get(), prevPageBtnImg.Get(), webView->CanGoBack());
    RefreshHistoryButton(nextPageBtn.Get(), nextPageBtnImg.Get(), webView->CanGoForward());
}

// The arrow is a separate child image, so it is given the button's normal or disabled colour here
// to match the button's state.
void WebViewController::RefreshHistoryButton(Button* button, Image* image, bool isAvailable) {
    if (!button) return;
    button->SetInteractable(isAvailable);
    if (image) image->colour = isAvailable ? button->colours.normalColour : button->colours.disabledColour;
}

}  // namespace Tamblewood::Networking
