// The game in a desktop window: owns the window and its renderers and hangs them on the engine's
// frame: SDL input in the input phase; in the render phase the 3D stage through the scene's
// cameras, the widget tree over it, and the buffer swap. Also tells the engine the screen size,
// sizes texts for its layouts with the real fonts and, when a sound device opens, plays the
// engine's sound through SDL2_mixer. A frame that would show what the window already shows is not
// drawn, nor is anything while the window is hidden or minimised; RunFrame then waits for the
// window's events instead of spinning. Created by main() or a test after the engine, destroyed
// before it; main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/desktop/Screenshot.h"
#include "platform/desktop/Window.h"

namespace tw::engine {
class Engine;
}

namespace tw::desktop {

class FontLibrary;
class SceneRenderer;
class SdlInput;
class TextCache;
class TextLayout;
class TextureCache;
class UiRenderer;

class DesktopHost {
public:
    // `engine` outlives the host.
    DesktopHost(engine::Engine& engine, std::unique_ptr<Window> window);
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;
    ~DesktopHost();

    // Opens a window and attaches to `engine`; null (logged) when no display can be opened.
    static std::unique_ptr<DesktopHost> Open(engine::Engine& engine, const Window::Options& options);

    // One frame of the engine; when it drew nothing, waits for the window's events until the next
    // frame is due (longer while nobody can see the window), so an unchanging screen costs little.
    void RunFrame();
    // Draws the stage and the UI into the back buffer without showing it.
    void DrawFrame();
    // Draws a frame and reads it back, as the next swap would show it.
    PixelImage Capture();
    // The next frame is drawn and shown even when nothing changed (a benchmark's every frame).
    void RedrawNextFrame() { redraw = true; }
    // Whether the last render phase drew and showed a picture.
    bool LastFrameDrawn() const { return lastFrameDrawn; }
    int FramesDrawn() const { return framesDrawn; }
    // All of the frame's shortcuts (frames left undrawn, cheaper shading, the kept sky, unblended
    // opaque pictures, what an opaque cover hides); off, every frame is drawn the plain way.
    void SetFastPaths(bool on);
    bool SaveScreenshot(const std::filesystem::path& file);

    // Forwards the window's focus changes (the app hands them to its foreground listeners).
    void SetFocusListener(std::function<void(bool hasFocus)> listener);

    Window& GetWindow() { return *window; }
    SceneRenderer& Scene() { return *scene; }
    UiRenderer& Ui() { return *ui; }
    TextureCache& Textures() { return *textures; }
    TextCache& Texts() { return *texts; }
    TextLayout& Layouts() { return *layouts; }

private:
    void UpdateScreenSize();
    void PollInput();
    void RenderAndShow();
    // Gathers the frame; whether it would show the same as what was last drawn.
    bool PrepareFrame();
    // After the game released its unused pictures, forgets the textures two frames did not show
    // (a view destroyed in the frame of the release is still drawn in it); whether any went.
    bool ForgetReleasedTextures();
    void SubmitFrame();

    engine::Engine& engine;  // outlives the host
    std::unique_ptr<Window> window;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<TextLayout> layouts;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiRenderer> ui;
    std::unique_ptr<SdlInput> input;
    bool ownsAudio = false;  // the mixer backend is ours to take off the audio system
    int inputHook = 0;
    int renderHook = 0;
    bool fastPaths = true;
    bool redraw = true;
    bool lastFrameDrawn = false;
    bool stageCovered = false;  // the last drawn frame's UI hid the stage
    int framesDrawn = 0;
    std::uint64_t releasesSeen = 0;  // the resource manager's releases followed so far
    int framesToForget = 0;
};

}  // namespace tw::desktop
