// Test fixtures for window tests: a hidden desktop window on the test's engine, sound going to SDL's
// dummy driver; the test is skipped when no display can be opened. WindowTestOf<Base> adds the
// window to any engine fixture (a server fixture, a scene's fixture), WindowFixture is the window on
// a bare engine. Their helpers write screenshots named after the screen, find widgets' pixel boxes,
// count pixels in them and send a child's typing through the window. Lives inside one test; main
// thread only.
#pragma once

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/desktop/DesktopHost.h"
#include "platform/engine/Math.h"
#include "platform/engine/render/Colour.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::testing {

// The window helpers that need no fixture: opening, screenshots, typing and the pixels of a box.
class WindowTesting {
public:
    using Pixel = desktop::PixelImage::Pixel;
    // A widget's or picture's box in the screenshot, in pixels from the top left.
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
        int CentreX() const { return (left + right) / 2; }
        int CentreY() const { return (top + bottom) / 2; }
    };

    // A hidden window of that size on `engine`, sound going to SDL's dummy driver; null when no
    // display can be opened.
    static std::unique_ptr<desktop::DesktopHost> OpenHiddenWindow(engine::Engine& engine, int width,
                                                                  int height);
    // Writes the window's picture as <build folder>/<screen>.png (a test failure when it cannot) and
    // returns its pixels.
    static desktop::PixelImage Screenshot(desktop::DesktopHost& host, const std::string& screen);
    // What a child types reaches the window as one text input event (up to 31 bytes); false, with
    // a failure added, when SDL refuses it.
    static bool TypeText(desktop::DesktopHost& host, const std::string& text);
    // A Backspace press queued to the window, as the keyboard would send it; false, with a test
    // failure, when it could not be queued.
    static bool PressBackspace(desktop::DesktopHost& host);
    // The box of the rect transform at `path` on an overlay canvas, on a screen `screenHeight` high.
    static Box BoxOf(engine::Engine& engine, std::string_view path, int screenHeight);

    // Pixels in the box that `matches`.
    static int CountIn(const desktop::PixelImage& image, const Box& box,
                       const std::function<bool(Pixel)>& matches);
    // Pixels in the box of the warning lines' red (strong red, little green and blue).
    static int RedIn(const desktop::PixelImage& image, const Box& box);
    // Pixels in the box darker than 120 in every channel.
    static int InkIn(const desktop::PixelImage& image, const Box& box);
    static bool IsInk(Pixel p) { return p.r < 120 && p.g < 120 && p.b < 120; }
    // The share of the box's pixels within `tolerance` (0..255, every channel) of the colour.
    static float ShareOf(const desktop::PixelImage& image, const Box& box, engine::Colour colour,
                         int tolerance = 12);
    static void ExpectColour(Pixel pixel, engine::Colour expected, int tolerance = 3);
    // Runs of columns of the box holding a pixel that `matches`, left to right, as [first, last]
    // pairs; gaps of `gap` or more columns without one separate runs.
    static std::vector<std::pair<int, int>> ColumnRuns(const desktop::PixelImage& image, const Box& box,
                                                       int gap, const std::function<bool(Pixel)>& matches);
};

// `Base` (an engine fixture) with a hidden Width x Height window opened after its set-up.
template <class Base, int Width = 800, int Height = 450>
class WindowTestOf : public Base, public WindowTesting {
protected:
    static constexpr int kWidth = Width;
    static constexpr int kHeight = Height;

    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure() || this->IsSkipped()) return;
        OpenWindow();
    }
    void TearDown() override {
        host.reset();
        Base::TearDown();
    }

    // Opens the window on the current engine; skips the test without a display.
    void OpenWindow() {
        host = OpenHiddenWindow(this->GetEngine(), Width, Height);
        if (!host) GTEST_SKIP() << "no display can be opened";
    }
    // Before the engine restarts; OpenWindow opens it again on the new one.
    void CloseWindow() { host.reset(); }

    // Lets the screen settle for `settleFrames` frames, writes its picture as <build folder>/<screen>.png
    // and returns its pixels.
    desktop::PixelImage Screenshot(const std::string& screen, int settleFrames = 2) {
        this->Frames(settleFrames);
        return WindowTesting::Screenshot(*host, screen);
    }

    // The box of the rect transform at `path` on an overlay canvas (one canvas unit a pixel).
    Box BoxOf(std::string_view path) { return WindowTesting::BoxOf(this->GetEngine(), path, Height); }
    // The pixel of the screenshot at a screen point (screen points count from the bottom left).
    static Pixel PixelAt(const desktop::PixelImage& image, engine::Vec2 screen) {
        return image.At(static_cast<int>(screen.x), Height - 1 - static_cast<int>(screen.y));
    }
    using WindowTesting::InkIn;
    using WindowTesting::ShareOf;
    // The ink, or the share of the colour, in the box of `path` on the screen as it is now.
    int InkIn(std::string_view path) { return InkIn(host->Capture(), BoxOf(path)); }
    float ShareOf(std::string_view path, engine::Colour colour, int tolerance) {
        return ShareOf(host->Capture(), BoxOf(path), colour, tolerance);
    }

    // What a child types reaches the game as the window's text input, then `frames` frames.
    void TypeText(const std::string& text, int frames = 1) {
        ASSERT_TRUE(WindowTesting::TypeText(*host, text));
        this->Frames(frames);
    }
    // A Backspace press through the window, then a frame.
    void PressBackspace() {
        ASSERT_TRUE(WindowTesting::PressBackspace(*host));
        this->Frames(1);
    }

    std::unique_ptr<desktop::DesktopHost> host;
};

// The window on a fresh engine of its own, and SDL events pushed into it.
class WindowFixture : public WindowTestOf<EngineFixture> {
protected:
    // Restarts the engine and the window with a shipped folder, for tests that ship files; the
    // test is skipped (and `host` null) when the window can't be opened again.
    const std::filesystem::path& UseShippedFolder();
    // Restarts the engine and the window on `folder` as the shipped folder (the build's own, for
    // the string tables, fonts and pictures); `host` is null when the window can't be opened again.
    void OpenOnShippedFolder(const std::filesystem::path& folder);

    void Push(SDL_Event event);
    void PushClick(int x, int y);
};

}  // namespace tw::testing
