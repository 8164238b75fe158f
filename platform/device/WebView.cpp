/*
 * Shows web pages in one of two ways behind one interface: in an embedded page where the toolkit
 * is available, or else in the system browser, with a history kept here. The first Load makes the
 * choice, which can still fall back to the browser when no window can be made. From then on embeds
 * decides which side handles navigation and answers for the current address. Actions and settings
 * are also noted with DeviceRecorder, and for several settings that note is the whole effect.
 */
#include "platform/device/WebView.h"

#include <sstream>

#include "platform/device/DeviceRecorder.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/EmbeddedWebPage.h"
#include "platform/device/SystemBrowser.h"

namespace tw::device {
namespace {

const char* EdgeName(WebView::Edge edge) {
    switch (edge) {
        case WebView::Edge::Top:
            return "top";
        case WebView::Edge::Left:
            return "left";
        case WebView::Edge::Bottom:
            return "bottom";
        case WebView::Edge::Right:
            return "right";
        case WebView::Edge::None:
            break;
    }
    return "none";
}

std::string Transition(const char* operation, bool fade, WebView::Edge edge, float duration) {
    std::ostringstream call;
    // A faded show from the top over half a second reads "show fade=on edge=top duration=0.5".
    call << operation << " fade=" << (fade ? "on" : "off") << " edge=" << EdgeName(edge)
         << " duration=" << duration;
    return call.str();
}

std::string Switch(const char* operation, bool on) { return std::string(operation) + (on ? " on" : " off"); }

}  // namespace

WebView::WebView() : userAgent(DeviceSettings::WebViewUserAgent()) {
    DeviceRecorder::RecordWebViewCall("create");
}

void WebView::ChooseWhereToShow() {
    // Decided with the first page, so that a panel nobody opens never loads the toolkit.
    if (chosen) return;
    chosen = true;
    // Asked once per view. Afterwards embeds changes only from true to false, when Page gets no
    // window.
    embeds = EmbeddedWebPage::IsAvailable();
    if (embeds) DeviceRecorder::RecordWebViewCall("embedded");
}

// Makes the embedded page on first need and returns the same one afterwards; null means the system
// browser has to take the address.
EmbeddedWebPage* WebView::Page() {
    if (!embedded && embeds) {
        // Both callbacks hold this, so the page must not call them once the view is gone.
        embedded = EmbeddedWebPage::Create(
            {[this](int statusCode, const std::string& url) { NotifyPageFinished(statusCode, url); },
             [this] { RequestClose(); }});
        if (!embedded) {
            embeds = false;  // the toolkit made no window: the system browser takes the pages
            return nullptr;
        }
        // Catches up on what was set before the page existed: until then SetUserAgent and Show
        // only store their values.
        embedded->SetUserAgent(userAgent);
        if (shown) embedded->Show();
    }
    return embedded.get();
}

WebView::~WebView() { DeviceRecorder::RecordWebViewCall("destroy"); }

void WebView::SetFrame(Frame value) {
    frame = value;
    std::ostringstream call;
    call << "frame " << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height;
    DeviceRecorder::RecordWebViewCall(call.str());
}

void WebView::UpdateFrame() { DeviceRecorder::RecordWebViewCall("update frame"); }

void WebView::SetEnabled(bool enable) {
    enabled = enable;
    DeviceRecorder::RecordWebViewCall(Switch("enabled", enable));
}

// True means the address was handed over, not that the page has loaded. On false the history is
// unchanged.
bool WebView::Load(const std::string& url) {
    DeviceRecorder::RecordWebViewCall("load " + url);
    ChooseWhereToShow();
    // An address is refused here before Page is called, so it cannot cause a window to be made.
    if (embeds) {
        // Only the web's own addresses, as with the browser.
        if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
        // On null, Page has just turned embeds off, and this same call goes on to the browser
        // below, so the address is not lost.
        if (EmbeddedWebPage* page = Page()) {
            page->Load(url);
            return true;
        }
    }
    if (!SystemBrowser::Open(url)) return false;
    // A new address drops the entries ahead of the current one. With three entries and current at
    // 0, one is kept, the new one becomes the second and current is 1.
    history.resize(static_cast<std::size_t>(current + 1));
    history.push_back(url);
    current = static_cast<int>(history.size()) - 1;
    return true;
}

void WebView::Reload() {
    DeviceRecorder::RecordWebViewCall("reload");
    if (embeds) {
        if (embedded) embedded->Reload();
        return;
    }
    OpenCurrent();
}

// The embedded page keeps its own history; current and history describe the browser side only.
bool WebView::CanGoBack() const {
    if (embeds) return embedded && embedded->CanGoBack();
    return current > 0;
}
bool WebView::CanGoForward() const {
    if (embeds) return embedded && embedded->CanGoForward();
    // With no entries and current at -1 this compares 0 < 0, so there is nothing ahead.
    return current + 1 < static_cast<int>(history.size());
}

void WebView::GoBack() {
    DeviceRecorder::RecordWebViewCall("back");
    if (!CanGoBack()) return;
    if (embeds) {
        embedded->GoBack();  // there is a page to go back to
        return;
    }
    // Moved first, because OpenCurrent reads the address at current.
    --current;
    OpenCurrent();
}

void WebView::GoForward() {
    DeviceRecorder::RecordWebViewCall("forward");
    if (!CanGoForward()) return;
    if (embeds) {
        // CanGoForward is true in this mode only when the page exists, so the pointer needs no
        // test of its own.
        embedded->GoForward();
        return;
    }
    ++current;
    OpenCurrent();
}

std::optional<std::string> WebView::CurrentUrl() const {
    if (embeds) return embedded ? embedded->CurrentUrl() : std::nullopt;
    if (current < 0) return std::nullopt;
    return history[static_cast<std::size_t>(current)];
}

void WebView::Show(bool fade, Edge edge, float duration) {
    // Remembered even without a page, so that one made later by Page starts out visible.
    shown = true;
    if (embedded) embedded->Show();
    DeviceRecorder::RecordWebViewCall(Transition("show", fade, edge, duration));
}

void WebView::Hide(bool fade, Edge edge, float duration) {
    shown = false;
    if (embedded) embedded->Hide();
    DeviceRecorder::RecordWebViewCall(Transition("hide", fade, edge, duration));
}

void WebView::SetBackButtonEnabled(bool enable) {
    DeviceRecorder::RecordWebViewCall(Switch("back button", enable));
}
void WebView::SetZoomEnabled(bool enable) { DeviceRecorder::RecordWebViewCall(Switch("zoom", enable)); }
void WebView::SetLoadWithOverviewMode(bool enable) {
    DeviceRecorder::RecordWebViewCall(Switch("overview mode", enable));
}
void WebView::SetShowSpinnerWhileLoading(bool show) {
    DeviceRecorder::RecordWebViewCall(Switch("spinner", show));
}
void WebView::SetSpinnerText(const std::string& text) {
    DeviceRecorder::RecordWebViewCall("spinner text " + text);
}

void WebView::SetUserAgent(std::string agent) {
    // Stored first, because agent is empty of its text after the move and the lines below read the
    // member.
    userAgent = std::move(agent);
    if (embedded) embedded->SetUserAgent(userAgent);
    DeviceRecorder::RecordWebViewCall("user agent " + userAgent);
}

void WebView::CleanCache() {
    DeviceRecorder::RecordWebViewCall("clean cache");
    if (embeds) EmbeddedWebPage::ClearCaches();
}

void WebView::ClearCookies() {
    DeviceRecorder::RecordWebViewCall("clear cookies");
    // Not tied to embeds as CleanCache is, so cookies are cleared even before the first Load or
    // when the browser shows the pages.
    EmbeddedWebPage::ClearCookies();
}

void WebView::NotifyPageFinished(int statusCode, const std::string& url) {
    DeviceRecorder::RecordWebViewCall("page finished " + std::to_string(statusCode) + " " + url);
    // Raised from a copy: a listener that destroys this view must not pull the list from under it.
    const engine::Event<int, const std::string&> listeners = onPageFinished;
    // Nothing that uses the view may follow, as a listener may have destroyed it.
    listeners.Invoke(statusCode, url);
}

bool WebView::RequestClose() {
    DeviceRecorder::RecordWebViewCall("close requested");
    // The view stays open when no callback is set or the callback says no.
    if (!onShouldClose || !onShouldClose()) return false;
    // Tested after the callback, which may have hidden the view itself; a second Hide would only
    // add another record.
    if (shown) Hide(false, Edge::None, 0);
    return true;
}

// Reached only in browser mode, since the callers return earlier when embeds is set. It opens the
// address again without adding a history entry, and does nothing when there is none.
void WebView::OpenCurrent() {
    if (std::optional<std::string> url = CurrentUrl()) SystemBrowser::Open(*url);
}

}  // namespace tw::device
