// The game in a desktop window: owns the window and its renderers and hangs them on the engine's
// frame (SDL events in the input phase; the 3D stage, the UI and the buffer swap in the render
// phase). Created by main() or a test after the engine, destroyed before it; main thread only.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/desktop/CameraView.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/Window.h"

namespace tw::engine {
class Engine;
}

namespace tw::desktop {

class FontLibrary;
class SceneRenderer;
class TextCache;
class TextLayout;
class TextureCache;

class DesktopHost {
public:
    // `engine` outlives the host.
    DesktopHost(engine::Engine& engine, std::unique_ptr<Window> window);
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;
    ~DesktopHost();

    // Opens a window and attaches to `engine`; null (logged) when no display can be opened.
    static std::unique_ptr<DesktopHost> Open(engine::Engine& engine, const Window::Options& options);

    // Draws the stage and the UI into the back buffer without showing it.
    void DrawFrame();
    // Draws a frame and reads it back, as the next swap would show it.
    PixelImage Capture();
    bool SaveScreenshot(const std::filesystem::path& file);

    Window& GetWindow() { return *window; }
    TextCache& Texts() { return *texts; }
    TextLayout& Layouts() { return *layouts; }
    SceneRenderer& Scene() { return *scene; }
    // The camera of the stage until the scene has one of its own.
    CameraView FallbackCamera(float aspect) const;

private:
    void PollEvents();
    void RenderAndShow();

    engine::Engine& engine;  // outlives the host
    std::unique_ptr<Window> window;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<TextLayout> layouts;
    int inputHook = 0;
    int renderHook = 0;
};

}  // namespace tw::desktop
