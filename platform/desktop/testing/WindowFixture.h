// Test fixture for window tests: a fresh engine (EngineFixture) with a hidden 800x450 desktop
// window attached, sound going to SDL's dummy driver; the test is skipped when no display can be
// opened. Helpers push SDL events, find widgets' pixel boxes and compare screenshot pixels; the
// window and box helpers are also offered alone (WindowTesting) to fixtures with another base.
// Lives inside one test; main thread only.
#pragma once

#include <SDL2/SDL_events.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/DesktopHost.h"
#include "platform/engine/render/Colour.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::testing {

// The window helpers for tests whose fixture is not a WindowFixture (one that needs another base).
class WindowTesting {
public:
    // A widget's or picture's box in the screenshot, in pixels from the top left.
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
        int CentreX() const { return (left + right) / 2; }
        int CentreY() const { return (top + bottom) / 2; }
    };

    WindowTesting() = delete;

    // A hidden window of that size on `engine`, sound going to SDL's dummy driver; null when no
    // display can be opened.
    static std::unique_ptr<desktop::DesktopHost> OpenHiddenWindow(engine::Engine& engine, int width,
                                                                  int height);
    // What a child types reaches the window as one text input event (up to 31 bytes); false, with
    // a failure added, when SDL refuses it.
    static bool TypeText(desktop::DesktopHost& host, const std::string& text);
    // A Backspace press queued to the window, as the keyboard would send it; false, with a test
    // failure, when it could not be queued.
    static bool PressBackspace(desktop::DesktopHost& host);
    // The box of the rect transform at `path` on an overlay canvas, on a screen `screenHeight` high.
    static Box BoxOf(const engine::Engine& engine, const char* path, int screenHeight);
    // Pixels in the box of the warning lines' red (strong red, little green and blue).
    static int RedIn(const desktop::PixelImage& image, const Box& box);
    // Pixels in the box darker than 120 in every channel.
    static int InkIn(const desktop::PixelImage& image, const Box& box);
    // The share of the box's pixels within `tolerance` (0..255, every channel) of the colour.
    static float ShareOf(const desktop::PixelImage& image, const Box& box, engine::Colour colour,
                         int tolerance = 12);
};

class WindowFixture : public EngineFixture {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 450;

    using Box = WindowTesting::Box;

    void SetUp() override { OpenWindow(); }
    void TearDown() override { host.reset(); }

    // Opens the window on the current engine; skips the test without a display.
    void OpenWindow();
    // Restarts the engine and the window with a shipped folder, for tests that ship files; the
    // test is skipped (and `host` null) when the window can't be opened again.
    const std::filesystem::path& UseShippedFolder();

    // The box of the rect transform at `path` on an overlay canvas (one canvas unit a pixel).
    Box BoxOf(const char* path) const;
    void Push(SDL_Event event);
    void PushClick(int x, int y);

    static void ExpectColour(desktop::PixelImage::Pixel pixel, engine::Colour expected, int tolerance = 3);
    // Pixels in the box darker than 120 in every channel.
    static int InkIn(const desktop::PixelImage& image, const Box& box) {
        return WindowTesting::InkIn(image, box);
    }
    static bool IsInk(desktop::PixelImage::Pixel p) { return p.r < 120 && p.g < 120 && p.b < 120; }
    // Runs of columns of the box holding a pixel that `matches`, left to right, as [first, last]
    // pairs; gaps of `gap` or more columns without one separate runs.
    static std::vector<std::pair<int, int>> ColumnRuns(
        const desktop::PixelImage& image, const Box& box, int gap,
        const std::function<bool(desktop::PixelImage::Pixel)>& matches);

    std::unique_ptr<desktop::DesktopHost> host;
};

}  // namespace tw::testing
