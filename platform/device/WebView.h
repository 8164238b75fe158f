// The in-app web view as the game drives it. Where WebKitGTK is installed and a display is open,
// the pages show in the game's own web view, in a window of its own (EmbeddedWebPage): its history,
// its finished pages and its requests to close (the window's close button, a page's
// window.close()) come back here. Otherwise a page is handed to the system browser
// (SystemBrowser), and the view keeps what a native view would know of itself (its frame,
// visibility, settings, user agent and the history of the pages it was asked to open), so the
// game's panel logic runs unchanged: going back or forward reopens that page in the browser, and
// as the browser reports nothing back, the finished-page and close-request notifications come
// only through NotifyPageFinished and RequestClose (from tests). Every call is recorded
// (DeviceRecorder). Owned by the panel that made it; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace tw::device {

class EmbeddedWebPage;

class WebView {
public:
    // Where a show or hide slides from; None shows in place.
    enum class Edge { None, Top, Left, Bottom, Right };
    struct Frame {
        float x = 0;  // lower-left corner, screen points
        float y = 0;
        float width = 0;
        float height = 0;
        friend bool operator==(const Frame&, const Frame&) = default;
    };

    WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;
    ~WebView();

    void SetFrame(Frame frame);
    Frame GetFrame() const { return frame; }
    void UpdateFrame();
    void SetEnabled(bool enable);
    bool IsEnabled() const { return enabled; }

    // Opens the page in the system browser and makes it the current page of the history (pages
    // after the current one are dropped); false, with nothing changed, for an address the browser
    // refuses (only http and https are opened).
    bool Load(const std::string& url);
    void Reload();
    bool CanGoBack() const;
    bool CanGoForward() const;
    void GoBack();
    void GoForward();
    std::optional<std::string> CurrentUrl() const;

    void Show(bool fade, Edge edge, float duration);
    void Hide(bool fade, Edge edge, float duration);
    bool IsShown() const { return shown; }

    void SetBackButtonEnabled(bool enable);
    void SetZoomEnabled(bool enable);
    void SetLoadWithOverviewMode(bool enable);
    void SetShowSpinnerWhileLoading(bool show);
    void SetSpinnerText(const std::string& text);
    // The platform's own user agent until one is set (DeviceSettings::WebViewUserAgent).
    const std::string& GetUserAgent() const { return userAgent; }
    void SetUserAgent(std::string agent);
    void CleanCache();
    // Every web view's cookies.
    static void ClearCookies();

    // A page finished loading: its status code and address. A listener may destroy this view.
    engine::Event<int, const std::string&> onPageFinished;
    // Asked when the view wants to close itself (the system back key on its first page); true
    // lets it close (it hides). Without an answer the view stays.
    std::function<bool()> onShouldClose;

    // Whether the pages show in the game's own web view rather than the system browser; known from
    // the first page on (false before it).
    bool IsEmbedded() const { return embeds; }
    // The embedded view's page, for tests that act as its window; none with the system browser and
    // before the first page.
    EmbeddedWebPage* GetEmbeddedPage() const { return embedded.get(); }

    // What the platform reports: the embedded view does; with the system browser only tests do.
    void NotifyPageFinished(int statusCode, const std::string& url);
    // The view's own request to close; whether it closed.
    bool RequestClose();

private:
    void ChooseWhereToShow();
    void OpenCurrent();
    // The embedded page, made with the first page so that a panel nobody opens costs nothing.
    // None when the toolkit could make no window (the system browser then takes the pages).
    EmbeddedWebPage* Page();

    Frame frame;
    bool enabled = true;
    bool shown = false;
    std::string userAgent;
    std::vector<std::string> history;           // pages asked for, oldest first (system browser)
    int current = -1;                           // index of the current page; -1 before the first load
    bool chosen = false;                        // embeds is decided (at the first page)
    bool embeds = false;                        // pages show in the game's own web view
    std::unique_ptr<EmbeddedWebPage> embedded;  // that view's page, from the first load
};

}  // namespace tw::device
