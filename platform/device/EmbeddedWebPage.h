// A web page shown inside the game on a Linux desktop: WebKitGTK's web view in a window of its own,
// when Debian's WebKitGTK (libwebkit2gtk-4.1) is installed and a display can be opened. The library
// is loaded at run time, so the game builds and runs without it (the web view then hands its pages
// to the system browser). The view's navigation, its finished pages and its requests to close
// (the window's close button, a page's window.close()) come back to the game through the GLib main
// loop, which a frame hook of the current engine turns a little every frame. TW_WEB_VIEW=browser
// keeps every page in the system browser. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tw::engine {
class Engine;
}

namespace tw::device {

class EmbeddedWebPage {
public:
    // What the page reports: a page finished loading (its status code, 0 when it could not be
    // loaded, and its address); the window or the page asks to close.
    struct Listener {
        std::function<void(int statusCode, const std::string& url)> onPageFinished;
        std::function<void()> onCloseRequested;
    };

    // Whether pages can be shown inside the game here (the library loads and a display opens).
    // The first call loads the library.
    static bool IsAvailable();
    // Whether the current engine has tried to load the library yet.
    static bool IsLoadTried();
    // A hidden window with its web view, or none when unavailable. The current engine pumps its
    // events until the page is gone.
    static std::unique_ptr<EmbeddedWebPage> Create(Listener listener);
    // Every embedded view's cookies, or the caches, cleared; before the library is loaded, when it
    // is; nothing when unavailable.
    static void ClearCookies();
    static void ClearCaches();

    EmbeddedWebPage(const EmbeddedWebPage&) = delete;
    EmbeddedWebPage& operator=(const EmbeddedWebPage&) = delete;
    ~EmbeddedWebPage();

    void Load(const std::string& url);
    void Reload();
    void GoBack();
    void GoForward();
    bool CanGoBack() const;
    bool CanGoForward() const;
    std::optional<std::string> CurrentUrl() const;
    void SetUserAgent(const std::string& agent);
    void Show();
    void Hide();
    bool IsShown() const { return shown; }
    // The window's own close button, as the window manager reports a click on it.
    void CloseWindow();

    // From the toolkit's signals: handed to the listener on the engine's queue, outside the
    // toolkit's own call, so a listener may end this page; nothing once the page is gone.
    void NotifyFinished(int statusCode, const std::string& url);
    void NotifyCloseRequested();

    struct Native;  // the toolkit's objects

private:
    EmbeddedWebPage(std::unique_ptr<Native> native, Listener listener);
    void Deliver(std::function<void(EmbeddedWebPage&)> notification);

    std::unique_ptr<Native> native;
    Listener listener;
    std::shared_ptr<EmbeddedWebPage*> alive;  // this page while it lives; none after
    bool shown = false;
    int hookId = 0;
    engine::Engine* engine = nullptr;  // pumps the toolkit's events while this page lives
};

}  // namespace tw::device
