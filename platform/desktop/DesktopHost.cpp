/*
 * Ties a window, its renderers, input and sound to the engine through two frame hooks.
 * Engine::Step runs PollInput in the input phase and RenderAndShow in the render phase; the latter
 * gathers the frame with PrepareFrame, then either leaves the window as it is or calls SubmitFrame
 * and swaps. The flag redraw overrides that shortcut whenever the window or the back buffer may
 * not hold the last picture. PrepareFrame must come before SubmitFrame, which draws what it
 * gathered.
 */
#include "platform/desktop/DesktopHost.h"

#include <SDL2/SDL.h>

#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/FontTextMeasurer.h"
#include "platform/desktop/MixerAudioBackend.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/SdlInput.h"
#include "platform/desktop/TextCache.h"
#include "platform/desktop/TextLayout.h"
#include "platform/desktop/TextureCache.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/ui/UiSystem.h"

namespace tw::desktop {

// Members are built in the header's order, each from ones declared earlier. The parameter hides
// the member of the same name and is empty after the move, hence this->window; it must not be
// null.
DesktopHost::DesktopHost(engine::Engine& engine, std::unique_ptr<Window> window)
    : engine(engine),
      window(std::move(window)),
      textures(std::make_unique<TextureCache>(engine::ResourceManager::Get(engine))),
      fonts(std::make_unique<FontLibrary>(engine::ResourceManager::Get(engine))),
      texts(std::make_unique<TextCache>(*fonts)),
      layouts(std::make_unique<TextLayout>(*fonts)),
      scene(std::make_unique<SceneRenderer>(*textures)),
      ui(std::make_unique<UiRenderer>(*textures, *layouts, *texts)),
      input(std::make_unique<SdlInput>(engine, *this->window)) {
    UpdateScreenSize();
    engine::UiSystem::Get(engine).SetTextMeasurer(std::make_unique<FontTextMeasurer>(*layouts));
    // Without a sound device the audio system keeps the backend it had, and ownsAudio stays false
    // so that the destructor leaves it alone.
    if (std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open()) {
        engine::AudioSystem::Get(engine).SetBackend(std::move(mixer));
        ownsAudio = true;
    }
    inputHook = engine.AddFrameHook(engine::Engine::FramePhase::Input, [this] { PollInput(); });
    renderHook = engine.AddFrameHook(engine::Engine::FramePhase::Render, [this] { RenderAndShow(); });
}

DesktopHost::~DesktopHost() {
    // The hooks capture this, so they go before anything they use.
    engine.RemoveFrameHook(inputHook);
    engine.RemoveFrameHook(renderHook);
    // The measurer reads our layouts; headless measuring takes over again.
    if (auto* uiSystem = engine.FindExtension<engine::UiSystem>()) uiSystem->SetTextMeasurer(nullptr);
    // The sound device closes with the window.
    if (auto* audio = engine.FindExtension<engine::AudioSystem>(); audio && ownsAudio)
        audio->SetBackend(nullptr);
    // GL objects go before the context that owns them.
    input.reset();
    // Users go before what they hold references to: the UI and scene renderers first, the textures
    // last.
    ui.reset();
    scene.reset();
    layouts.reset();
    texts.reset();
    fonts.reset();
    textures.reset();
}

std::unique_ptr<DesktopHost> DesktopHost::Open(engine::Engine& engine, const Window::Options& options) {
    std::unique_ptr<Window> window = Window::Open(options);
    if (!window) return nullptr;
    return std::make_unique<DesktopHost>(engine, std::move(window));
}

namespace {

// While nothing changes the game still steps this often, for what its clock may change.
constexpr Uint32 kIdleWaitMilliseconds = 50;
constexpr Uint32 kConcealedWaitMilliseconds = 250;

}  // namespace

void DesktopHost::SetFastPaths(bool on) {
    fastPaths = on;
    scene->SetFastPaths(on);
    ui->SetFastPaths(on);
    texts->UseAtlas(on);
    // The picture on screen was drawn the other way, so it must not count as up to date.
    redraw = true;
}

// Returns false when textures were forgotten, when the UI differs, or when it starts or stops
// covering the stage. Under a full cover the stage is not compared, since its changes cannot be
// seen.
bool DesktopHost::PrepareFrame() {
    UpdateScreenSize();
    int width = window->DrawableWidth(), height = window->DrawableHeight();
    std::vector<engine::UiSystem::DrawItem> items;
    engine::UiSystem::Get(engine).CollectDrawList(items);
    textures->BeginFrame();
    ui->Prepare(items, width, height);
    scene->Prepare(engine, width, height);
    texts->EndFrame();
    layouts->EndFrame();
    if (ForgetReleasedTextures()) return false;  // the textures' names may come back with other pixels
    if (!ui->SameAsSubmitted() || ui->CoversDrawable() != stageCovered) return false;
    return ui->CoversDrawable() || scene->SameAsSubmitted();
}

// A new release sets the count to 2, so this frame and the next each forget unseen textures;
// another release in between starts the count again.
bool DesktopHost::ForgetReleasedTextures() {
    const std::uint64_t releases = engine::ResourceManager::Get(engine).Releases();
    if (releases != releasesSeen) {
        releasesSeen = releases;
        framesToForget = 2;
    }
    if (framesToForget == 0) return false;
    --framesToForget;
    return textures->ForgetUnseen() > 0;
}

void DesktopHost::SubmitFrame() {
    stageCovered = ui->CoversDrawable();
    if (stageCovered) {
        scene->SubmitBackgroundOnly();
        ui->Submit();
        return;
    }
    // The UI's picture goes over the stage as the stage is stretched over the window, in one pass.
    const GLuint layer = ui->UpdateLayer();
    // The scene is submitted first in either case. The UI is drawn separately when that call
    // returns false or when there is no layer (0).
    if (!scene->Submit(layer, &ui->LayerTiles()) || layer == 0) ui->Submit();
}

// Draws even if nothing changed, and does not swap.
void DesktopHost::DrawFrame() {
    PrepareFrame();
    SubmitFrame();
}

PixelImage DesktopHost::Capture() {
    DrawFrame();
    // The back buffer now holds this picture, not what the window shows.
    redraw = true;
    return ReadFramebuffer(window->DrawableWidth(), window->DrawableHeight());
}

bool DesktopHost::SaveScreenshot(const std::filesystem::path& file) { return WritePng(Capture(), file); }

void DesktopHost::UpdateScreenSize() {
    engine::Screen::Get(engine).SetSize(window->DrawableWidth(), window->DrawableHeight());
}

void DesktopHost::SetFocusListener(std::function<void(bool hasFocus)> listener) {
    input->SetFocusListener(std::move(listener));
}

void DesktopHost::PollInput() {
    UpdateScreenSize();
    input->Poll();
}

void DesktopHost::RenderAndShow() {
    if (input->TakeExposed()) redraw = true;
    lastFrameDrawn = false;
    if (window->Concealed()) {
        redraw = true;  // drawn again once it can be seen
        return;
    }
    // Runs even when the frame may be skipped or redraw is set, so the caches' per-frame
    // bookkeeping goes on.
    const bool same = PrepareFrame();
    if (same && fastPaths && !redraw) return;
    SubmitFrame();
    window->SwapBuffers();
    redraw = false;
    lastFrameDrawn = true;
    ++framesDrawn;
}

void DesktopHost::RunFrame() {
    engine.Step();
    if (lastFrameDrawn || engine.QuitRequested()) return;
    // With a null event pointer SDL leaves the event queued for the next input phase. An idle
    // visible window thus steps about 20 times a second, a concealed one about 4, and an event
    // ends the wait early.
    SDL_WaitEventTimeout(
        nullptr, static_cast<int>(window->Concealed() ? kConcealedWaitMilliseconds : kIdleWaitMilliseconds));
}

}  // namespace tw::desktop
