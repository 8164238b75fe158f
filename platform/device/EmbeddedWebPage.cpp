/*
 * Shows web pages in a GTK window with a WebKitGTK view, using libraries opened at run time so
 * that the game also runs without them. Loaded() finds the entry points once per engine, and
 * Create builds a window on them or returns null. A frame hook then turns the GLib loop, whose
 * signals call the page's Notify functions. These post to the engine's queue, so listeners run
 * later, outside the toolkit's own callbacks. A token shared with the posted work tells whether
 * the page still exists.
 */
#include "platform/device/EmbeddedWebPage.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PerEngine.h"

namespace tw::device {
namespace {

// The few entry points of GLib, GTK 3 and WebKitGTK the page uses, by their C signatures; the
// toolkit's objects are opaque here.
using Object = void*;
using Callback = void (*)();
using Gboolean = int;

// One per engine. The pointers are null until Load binds them, so calls go through the pointer
// that Loaded() returns, which is null unless every one was found and GTK started.
struct Toolkit {
    bool tried = false;
    bool available = false;
    // Asked for before the toolkit was loaded; done once it is, before its first page.
    bool cookiesToClear = false;
    bool cacheToClear = false;

    // Each field carries the name of the C function it holds, and its type must match that
    // function's C declaration.
    Gboolean (*gtk_init_check)(int*, char***) = nullptr;
    Object (*gtk_window_new)(int) = nullptr;
    void (*gtk_window_set_title)(Object, const char*) = nullptr;
    void (*gtk_window_set_default_size)(Object, int, int) = nullptr;
    void (*gtk_window_close)(Object) = nullptr;
    void (*gtk_window_present)(Object) = nullptr;
    void (*gtk_container_add)(Object, Object) = nullptr;
    void (*gtk_widget_show_all)(Object) = nullptr;
    void (*gtk_widget_hide)(Object) = nullptr;
    void (*gtk_widget_destroy)(Object) = nullptr;
    Gboolean (*g_main_context_iteration)(Object, Gboolean) = nullptr;
    unsigned long (*g_signal_connect_data)(Object, const char*, Callback, Object, Object, int) = nullptr;
    Object (*webkit_web_view_new)() = nullptr;
    void (*webkit_web_view_load_uri)(Object, const char*) = nullptr;
    void (*webkit_web_view_reload)(Object) = nullptr;
    void (*webkit_web_view_go_back)(Object) = nullptr;
    void (*webkit_web_view_go_forward)(Object) = nullptr;
    Gboolean (*webkit_web_view_can_go_back)(Object) = nullptr;
    Gboolean (*webkit_web_view_can_go_forward)(Object) = nullptr;
    const char* (*webkit_web_view_get_uri)(Object) = nullptr;
    Object (*webkit_web_view_get_main_resource)(Object) = nullptr;
    Object (*webkit_web_resource_get_response)(Object) = nullptr;
    unsigned (*webkit_uri_response_get_status_code)(Object) = nullptr;
    Object (*webkit_web_view_get_settings)(Object) = nullptr;
    void (*webkit_settings_set_user_agent)(Object, const char*) = nullptr;
    Object (*webkit_web_context_get_default)() = nullptr;
    void (*webkit_web_context_clear_cache)(Object) = nullptr;
    Object (*webkit_web_context_get_cookie_manager)(Object) = nullptr;
    void (*webkit_cookie_manager_delete_all_cookies)(Object) = nullptr;
};

constexpr int kToplevelWindow = 0;
constexpr int kLoadFinished = 3;  // WebKitLoadEvent

// The function type is deduced from the field passed in. dlsym matches the name alone, so a wrong
// signature in Toolkit would compile and bind, then fail when called.
template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Goes from the cheapest test to the dearest: environment, libraries, entry points, then starting
// GTK. Any failure returns false, and IsAvailable and Create pass that on to their callers; a
// missing entry point also logs a warning.
bool Load(Toolkit& t) {
    const char* choice = std::getenv("TW_WEB_VIEW");
    if (choice != nullptr && std::string_view(choice) == "browser") return false;
    // With neither an X11 nor a Wayland display named, there is nowhere to open a window, so the
    // libraries are not loaded.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) return false;
    // RTLD_NOW resolves symbols here, so a broken installation fails at this test instead of at a
    // later call. The handles stay open because the bound pointers lead into these libraries.
    void* webkit = dlopen("libwebkit2gtk-4.1.so.0", RTLD_NOW | RTLD_LOCAL);
    if (webkit == nullptr) return false;
    void* gtk = dlopen("libgtk-3.so.0", RTLD_NOW | RTLD_LOCAL);
    void* glib = dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    void* gobject = dlopen("libgobject-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (gtk == nullptr || glib == nullptr || gobject == nullptr) return false;
    const bool bound =
        Bind(gtk, "gtk_init_check", t.gtk_init_check) && Bind(gtk, "gtk_window_new", t.gtk_window_new) &&
        Bind(gtk, "gtk_window_set_title", t.gtk_window_set_title) &&
        Bind(gtk, "gtk_window_set_default_size", t.gtk_window_set_default_size) &&
        Bind(gtk, "gtk_window_close", t.gtk_window_close) &&
        Bind(gtk, "gtk_window_present", t.gtk_window_present) &&
        Bind(gtk, "gtk_container_add", t.gtk_container_add) &&
        Bind(gtk, "gtk_widget_show_all", t.gtk_widget_show_all) &&
        Bind(gtk, "gtk_widget_hide", t.gtk_widget_hide) &&
        Bind(gtk, "gtk_widget_destroy", t.gtk_widget_destroy) &&
        Bind(glib, "g_main_context_iteration", t.g_main_context_iteration) &&
        Bind(gobject, "g_signal_connect_data", t.g_signal_connect_data) &&
        Bind(webkit, "webkit_web_view_new", t.webkit_web_view_new) &&
        Bind(webkit, "webkit_web_view_load_uri", t.webkit_web_view_load_uri) &&
        Bind(webkit, "webkit_web_view_reload", t.webkit_web_view_reload) &&
        Bind(webkit, "webkit_web_view_go_back", t.webkit_web_view_go_back) &&
        Bind(webkit, "webkit_web_view_go_forward", t.webkit_web_view_go_forward) &&
        Bind(webkit, "webkit_web_view_can_go_back", t.webkit_web_view_can_go_back) &&
        Bind(webkit, "webkit_web_view_can_go_forward", t.webkit_web_view_can_go_forward) &&
        Bind(webkit, "webkit_web_view_get_uri", t.webkit_web_view_get_uri) &&
        Bind(webkit, "webkit_web_view_get_main_resource", t.webkit_web_view_get_main_resource) &&
        Bind(webkit, "webkit_web_resource_get_response", t.webkit_web_resource_get_response) &&
        Bind(webkit, "webkit_uri_response_get_status_code", t.webkit_uri_response_get_status_code) &&
        Bind(webkit, "webkit_web_view_get_settings", t.webkit_web_view_get_settings) &&
        Bind(webkit, "webkit_settings_set_user_agent", t.webkit_settings_set_user_agent) &&
        Bind(webkit, "webkit_web_context_get_default", t.webkit_web_context_get_default) &&
        Bind(webkit, "webkit_web_context_clear_cache", t.webkit_web_context_clear_cache) &&
        Bind(webkit, "webkit_web_context_get_cookie_manager", t.webkit_web_context_get_cookie_manager) &&
        Bind(webkit, "webkit_cookie_manager_delete_all_cookies", t.webkit_cookie_manager_delete_all_cookies);
    if (!bound) {
        engine::Console::Warning(
            "EmbeddedWebPage: the installed WebKitGTK lacks an entry point; pages open in "
            "the system browser.");
        return false;
    }
    // gtk_init_check reports a display it cannot open by returning 0, where gtk_init would end the
    // program. It has to succeed before any widget is made.
    return t.gtk_init_check(nullptr, nullptr) != 0;
}

// The toolkit's state, without loading it.
Toolkit& State() { return engine::PerEngine<Toolkit>::Get("EmbeddedWebPage.Toolkit"); }

// The toolkit, loaded on first use (a library handle is the process's; each engine asks once).
Toolkit* Loaded() {
    Toolkit& toolkit = State();
    if (!toolkit.tried) {
        // Set before loading, so a failed attempt is remembered and not repeated on each request
        // for a page.
        toolkit.tried = true;
        toolkit.available = Load(toolkit);
        if (toolkit.available)
            engine::Console::Log("EmbeddedWebPage: pages show in the game's own web view.");
    }
    // Clearing requests stay pending when there is no toolkit to carry them out.
    if (!toolkit.available) return nullptr;
    Object context = nullptr;
    // The context is fetched only when something is to be cleared; both steps below share it.
    if (toolkit.cookiesToClear || toolkit.cacheToClear) context = toolkit.webkit_web_context_get_default();
    // exchange lowers the flag as it reads it, so one request clears once, however often Loaded()
    // is called afterwards.
    if (std::exchange(toolkit.cookiesToClear, false)) {
        if (Object cookies = toolkit.webkit_web_context_get_cookie_manager(context))
            toolkit.webkit_cookie_manager_delete_all_cookies(cookies);
    }
    if (std::exchange(toolkit.cacheToClear, false)) toolkit.webkit_web_context_clear_cache(context);
    return &toolkit;
}

}  // namespace

// The toolkit is borrowed from the engine's state. The window holds the view once Create has added
// it, so destroying the window is enough to release both.
struct EmbeddedWebPage::Native {
    Toolkit* toolkit = nullptr;
    Object window = nullptr;
    Object view = nullptr;
};

namespace {

// Declared early because Create needs their addresses. They take the page as the last argument,
// where GLib passes the user data given on connecting.
void OnLoadChanged(Object view, int event, EmbeddedWebPage* page);
Gboolean OnDeleteEvent(Object window, Object event, EmbeddedWebPage* page);
void OnViewClose(Object view, EmbeddedWebPage* page);

}  // namespace

// May load the toolkit, as the first question on an engine triggers the attempt; IsLoadTried
// answers without loading anything.
bool EmbeddedWebPage::IsAvailable() { return Loaded() != nullptr; }

bool EmbeddedWebPage::IsLoadTried() { return State().tried; }

std::unique_ptr<EmbeddedWebPage> EmbeddedWebPage::Create(Listener listener) {
    Toolkit* t = Loaded();
    if (t == nullptr) return nullptr;
    auto native = std::make_unique<Native>();
    native->toolkit = t;
    native->window = t->gtk_window_new(kToplevelWindow);
    native->view = t->webkit_web_view_new();
    if (native->window == nullptr || native->view == nullptr) return nullptr;
    t->gtk_window_set_title(native->window, "Tamblewood Coding");
    t->gtk_window_set_default_size(native->window, 1024, 720);
    // The container takes over the new view's floating reference, which ties the view's life to
    // the window.
    t->gtk_container_add(native->window, native->view);
    std::unique_ptr<EmbeddedWebPage> page(new EmbeddedWebPage(std::move(native), std::move(listener)));
    // `native` was moved into the page above and is now null, so the handles are reached through
    // the page.
    Native& n = *page->native;
    // The signals keep a raw pointer to the page. It stays valid because the page sits on the heap
    // and its destructor destroys the window and view that send them.
    t->g_signal_connect_data(n.view, "load-changed", reinterpret_cast<Callback>(&OnLoadChanged), page.get(),
                             nullptr, 0);
    // WebKit sends "close" when a script closes its window; it leads to the same request as the
    // window's own close button.
    t->g_signal_connect_data(n.view, "close", reinterpret_cast<Callback>(&OnViewClose), page.get(), nullptr,
                             0);
    t->g_signal_connect_data(n.window, "delete-event", reinterpret_cast<Callback>(&OnDeleteEvent), page.get(),
                             nullptr, 0);
    return page;
}

EmbeddedWebPage::EmbeddedWebPage(std::unique_ptr<Native> made, Listener events)
    : native(std::move(made)),
      listener(std::move(events)),
      alive(std::make_shared<EmbeddedWebPage*>(this)),
      engine(engine::Engine::TryCurrent()) {
    // Without an engine there is no hook to turn the GLib loop and no queue for notifications.
    if (engine == nullptr) return;
    Toolkit* t = native->toolkit;
    // A few turns a frame: enough for the web process's messages, never a wait.
    hookId = engine->AddFrameHook(engine::Engine::FramePhase::Poll, [t] {
        // The second argument 0 means do not block, and a result of 0 means nothing was waiting,
        // so an idle loop ends after one turn. The limit of 32 keeps a busy page from holding up
        // the frame; the rest waits for the next one.
        for (int turn = 0; turn < 32 && t->g_main_context_iteration(nullptr, 0) != 0; ++turn) {
        }
    });
}

// The token is cleared first, so notifications still in the queue find no page and do nothing. The
// hook goes next, and the window last, while the toolkit pointer is still at hand.
EmbeddedWebPage::~EmbeddedWebPage() {
    *alive = nullptr;
    if (engine != nullptr) engine->RemoveFrameHook(hookId);
    native->toolkit->gtk_widget_destroy(native->window);  // takes the view with it
}

// Neither loads the toolkit: a game that shows no page never pays for it.
void EmbeddedWebPage::ClearCookies() {
    Toolkit& t = State();
    t.cookiesToClear = true;
    // After an earlier attempt, Loaded() clears at once if the toolkit is available. Before one,
    // the flag waits until something first asks for the toolkit.
    if (t.tried) Loaded();
}

void EmbeddedWebPage::ClearCaches() {
    Toolkit& t = State();
    t.cacheToClear = true;
    if (t.tried) Loaded();
}

// Returns before the page has loaded; the outcome arrives later through OnLoadChanged and
// onPageFinished.
void EmbeddedWebPage::Load(const std::string& url) {
    native->toolkit->webkit_web_view_load_uri(native->view, url.c_str());
}
void EmbeddedWebPage::Reload() { native->toolkit->webkit_web_view_reload(native->view); }
void EmbeddedWebPage::GoBack() { native->toolkit->webkit_web_view_go_back(native->view); }
void EmbeddedWebPage::GoForward() { native->toolkit->webkit_web_view_go_forward(native->view); }
bool EmbeddedWebPage::CanGoBack() const {
    return native->toolkit->webkit_web_view_can_go_back(native->view) != 0;
}
bool EmbeddedWebPage::CanGoForward() const {
    return native->toolkit->webkit_web_view_can_go_forward(native->view) != 0;
}

std::optional<std::string> EmbeddedWebPage::CurrentUrl() const {
    const char* uri = native->toolkit->webkit_web_view_get_uri(native->view);
    // A view that has loaded nothing has no address, which is reported as nullopt, not as an empty
    // string.
    if (uri == nullptr) return std::nullopt;
    // Copied, since the text belongs to the view and may change with the next load.
    return std::string(uri);
}

void EmbeddedWebPage::SetUserAgent(const std::string& agent) {
    Toolkit* t = native->toolkit;
    if (Object settings = t->webkit_web_view_get_settings(native->view))
        t->webkit_settings_set_user_agent(settings, agent.c_str());
}

void EmbeddedWebPage::Show() {
    shown = true;
    native->toolkit->gtk_widget_show_all(native->window);
    // Brings the window to the front, also when it was already showing.
    native->toolkit->gtk_window_present(native->window);
}

void EmbeddedWebPage::Hide() {
    shown = false;
    native->toolkit->gtk_widget_hide(native->window);
}

// Asks GTK to close the window as its close button would. That ends in OnDeleteEvent, so the
// listener is asked and the window stays until the game hides or ends the page.
void EmbeddedWebPage::CloseWindow() { native->toolkit->gtk_window_close(native->window); }

namespace {

void OnLoadChanged(Object view, int event, EmbeddedWebPage* page) {
    // The signal is also sent for earlier stages of a load; reporting those would announce one
    // page several times.
    if (event != kLoadFinished) return;
    const Toolkit* t = Loaded();
    if (t == nullptr) return;
    // Stays 0 when the view has no main resource or no response to take a status from.
    int status = 0;
    if (Object resource = t->webkit_web_view_get_main_resource(view)) {
        if (Object response = t->webkit_web_resource_get_response(resource))
            status = static_cast<int>(t->webkit_uri_response_get_status_code(response));
    }
    const char* uri = t->webkit_web_view_get_uri(view);
    page->NotifyFinished(status, uri != nullptr ? uri : "");
}

// The window manager's close button: the game decides; the window itself is never destroyed here.
Gboolean OnDeleteEvent(Object /*window*/, Object /*event*/, EmbeddedWebPage* page) {
    page->NotifyCloseRequested();
    // A non-zero result tells GTK the event is handled. Otherwise its default handler would
    // destroy the window and leave native->window pointing at nothing.
    return 1;
}

void OnViewClose(Object /*view*/, EmbeddedWebPage* page) { page->NotifyCloseRequested(); }

}  // namespace

// Posts the notification instead of running it, because a listener may destroy the page, and doing
// so inside a GTK signal would destroy the widget that is sending it.
void EmbeddedWebPage::Deliver(std::function<void(EmbeddedWebPage&)> notification) {
    if (engine == nullptr) return;
    engine->Queue().Post(
        [token = std::weak_ptr<EmbeddedWebPage*>(alive), notification = std::move(notification)] {
            // `live` keeps the token alive, not the page, so both tests are needed: the token must
            // still exist and must not have been cleared by the destructor.
            if (const std::shared_ptr<EmbeddedWebPage*> live = token.lock(); live && *live)
                notification(**live);
        });
}

void EmbeddedWebPage::NotifyFinished(int statusCode, const std::string& url) {
    // Status and address are captured by value, since the caller's string is gone by the time the
    // queue runs this.
    Deliver([statusCode, url](EmbeddedWebPage& page) {
        // A copy: the listener may end the page, and with it its own function.
        const auto listener = page.listener.onPageFinished;
        if (listener) listener(statusCode, url);
    });
}

void EmbeddedWebPage::NotifyCloseRequested() {
    Deliver([](EmbeddedWebPage& page) {
        // Copied for the same reason as in NotifyFinished: answering a close request by ending the
        // page would destroy the stored function while it runs.
        const auto listener = page.listener.onCloseRequested;
        if (listener) listener();
    });
}

}  // namespace tw::device
