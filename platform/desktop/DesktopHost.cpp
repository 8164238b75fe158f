#include "platform/desktop/DesktopHost.h"

#include <SDL2/SDL.h>

#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/TextCache.h"
#include "platform/desktop/TextLayout.h"
#include "platform/desktop/TextureCache.h"
#include "platform/engine/Engine.h"

namespace tw::desktop {

namespace {

std::vector<std::filesystem::path> ResourceRoots(const engine::Engine& engine) {
    std::vector<std::filesystem::path> roots;
    const engine::Folders& folders = engine.GetFolders();
    if (!folders.persistentData.empty()) roots.push_back(folders.persistentData);
    if (!folders.shipped.empty()) roots.push_back(folders.shipped);
    return roots;
}

}  // namespace

DesktopHost::DesktopHost(engine::Engine& engine, std::unique_ptr<Window> window)
    : engine(engine),
      window(std::move(window)),
      textures(std::make_unique<TextureCache>(ResourceRoots(engine))),
      scene(std::make_unique<SceneRenderer>(*textures)),
      fonts(std::make_unique<FontLibrary>(ResourceRoots(engine))),
      texts(std::make_unique<TextCache>(*fonts)),
      layouts(std::make_unique<TextLayout>(*fonts)) {
    inputHook = engine.AddFrameHook(engine::Engine::FramePhase::Input, [this] { PollEvents(); });
    renderHook = engine.AddFrameHook(engine::Engine::FramePhase::Render, [this] { RenderAndShow(); });
}

DesktopHost::~DesktopHost() {
    engine.RemoveFrameHook(inputHook);
    engine.RemoveFrameHook(renderHook);
    // GL objects go before the context that owns them.
    layouts.reset();
    texts.reset();
    fonts.reset();
    scene.reset();
    textures.reset();
}

std::unique_ptr<DesktopHost> DesktopHost::Open(engine::Engine& engine, const Window::Options& options) {
    std::unique_ptr<Window> window = Window::Open(options);
    if (!window) return nullptr;
    return std::make_unique<DesktopHost>(engine, std::move(window));
}

CameraView DesktopHost::FallbackCamera(float aspect) const {
    engine::Quat lookDown = engine::Quat::Euler({35, 0, 0});
    return CameraView::Perspective({0, 6, -9}, lookDown, 60, aspect, 0.3f, 1000);
}

void DesktopHost::DrawFrame() {
    int width = window->DrawableWidth(), height = window->DrawableHeight();
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    scene->Draw(engine, FallbackCamera(aspect), width, height);
    texts->EndFrame();
    layouts->EndFrame();
}

PixelImage DesktopHost::Capture() {
    DrawFrame();
    return ReadFramebuffer(window->DrawableWidth(), window->DrawableHeight());
}

bool DesktopHost::SaveScreenshot(const std::filesystem::path& file) { return WritePng(Capture(), file); }

void DesktopHost::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) engine.RequestQuit();
    }
}

void DesktopHost::RenderAndShow() {
    DrawFrame();
    window->SwapBuffers();
}

}  // namespace tw::desktop
