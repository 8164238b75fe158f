// The game's one desktop window: an SDL2 window with an OpenGL 3.3 core context. Owned by the
// desktop host; main thread only; SDL's video subsystem lives as long as the window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace tw::desktop {

class Window {
public:
    enum class SwapInterval { Immediate, VSync };

    struct Options {
        std::string title = "Tamblewood Coding";
        int width = 1280;
        int height = 720;
        SwapInterval swap = SwapInterval::VSync;
        bool visible = true;  // hidden windows still render (tests, screenshots)
    };

    // Null (with a logged warning naming SDL's reason) when no display can be opened.
    static std::unique_ptr<Window> Open(const Options& options);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    void SwapBuffers();
    void SetTitle(const std::string& title);

    int Width() const;  // in window units, as pointer events report positions
    int Height() const;
    int DrawableWidth() const;  // in pixels, as OpenGL draws
    int DrawableHeight() const;
    // A window opened shown that is now hidden or minimised: nobody can see what it would draw.
    bool Concealed() const;
    SDL_Window* Handle() const { return window; }
    std::uint32_t Id() const;

    struct Handles;  // lets Open build the window without a public raw constructor
    explicit Window(const Handles& handles);

private:
    SDL_Window* window = nullptr;  // owned
    void* context = nullptr;       // SDL_GLContext, owned
    bool paceFrames = false;       // vsync was asked for but the display can't give it
    bool openedShown = false;      // windows opened hidden (tests, screenshots) always draw
    std::uint64_t lastSwap = 0;    // SDL ticks (ms) of the last paced swap
};

}  // namespace tw::desktop
