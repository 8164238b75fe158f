#include "platform/desktop/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "platform/engine/Console.h"

namespace tw::desktop {

struct Window::Handles {
    SDL_Window* window;
    SDL_GLContext context;
    bool paceFrames;
    bool shown;
};

Window::Window(const Handles& handles)
    : window(handles.window),
      context(handles.context),
      paceFrames(handles.paceFrames),
      openedShown(handles.shown) {}

namespace {

void Fail(const std::string& what) {
    engine::Console::Warning("Window: " + what + ": " + SDL_GetError() + "; running without a window.");
}

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// SDL falls back to an invisible off-screen driver when there is no display; that only counts as a
// display when asked for by name (SDL_VIDEODRIVER).
bool DisplayNamed() { return Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

// The number of physical cores (distinct core ids of each package), or 0 when it can't be read.
int PhysicalCores() {
    std::ifstream info("/proc/cpuinfo");
    std::set<std::pair<std::string, std::string>> cores;
    std::string line, package;
    while (std::getline(info, line)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = line.substr(0, line.find_last_not_of(" \t", colon - 1) + 1);
        const std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
        if (key == "physical id") package = value;
        if (key == "core id") cores.emplace(package, value);
    }
    return static_cast<int>(cores.size());
}

// Mesa's software renderer starts a worker a logical processor; hyperthreads sharing a core add
// scheduling cost and no speed, so unless told otherwise it is offered one a physical core. Only
// that renderer reads the variable, before the first context.
void SuggestSoftwareRendererThreads() {
    if (Set("LP_NUM_THREADS")) return;
    if (const int cores = PhysicalCores(); cores > 0)
        setenv("LP_NUM_THREADS", std::to_string(cores).c_str(), 0);
}

bool OnlyOffscreen() {
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    return !Set("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy" || driver == "evdev");
}

}  // namespace

std::unique_ptr<Window> Window::Open(const Options& options) {
    if (!DisplayNamed()) {
        engine::Console::Log("Window: no display (DISPLAY is not set); running without a window.");
        return nullptr;
    }
    SuggestSoftwareRendererThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("no display");
        return nullptr;
    }
    if (OnlyOffscreen()) {
        engine::Console::Warning(
            "Window: only SDL's off-screen video driver is available; running without a window.");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The stage is drawn into a picture with a depth buffer of its own; one in the window, never
    // used, costs a software renderer work every frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        Fail("cannot create the window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Fail("no OpenGL 3.3 core context");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    bool vsync = options.swap == SwapInterval::VSync;
    // Without the display's own sync (some servers lack it) frames are paced here instead.
    bool paced = SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync;
    engine::Console::Log(std::string("Window: ") + std::to_string(options.width) + "x" +
                         std::to_string(options.height) + ", OpenGL " +
                         reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return std::make_unique<Window>(Handles{window, context, paced, options.visible});
}

Window::~Window() {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window);
    if (!paceFrames) return;
    constexpr Uint64 kFrameMilliseconds = 16;  // about 60 frames a second
    Uint64 now = SDL_GetTicks64();
    if (now < lastSwap + kFrameMilliseconds)
        SDL_Delay(static_cast<Uint32>(lastSwap + kFrameMilliseconds - now));
    lastSwap = SDL_GetTicks64();
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window, title.c_str()); }

int Window::Width() const {
    int w = 0;
    SDL_GetWindowSize(window, &w, nullptr);
    return w;
}

int Window::Height() const {
    int h = 0;
    SDL_GetWindowSize(window, nullptr, &h);
    return h;
}

int Window::DrawableWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(window, &w, nullptr);
    return w;
}

int Window::DrawableHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(window, nullptr, &h);
    return h;
}

bool Window::Concealed() const {
    return openedShown && (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

std::uint32_t Window::Id() const { return SDL_GetWindowID(window); }

}  // namespace tw::desktop
