/*
 * Opens hidden windows for tests, feeds them input through SDL's event queue and measures the
 * pixels they draw. Input is only queued here, so a test must run a frame before looking for its
 * effect. Widget rectangles are turned into boxes in image coordinates, origin top left, and the
 * pixel counts, colour shares and column runs all work on such boxes, whose right and bottom edges
 * are left out.
 */
#include "platform/desktop/testing/WindowFixture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

#ifndef TW_BINARY_DIR
#error "TW_BINARY_DIR must name the build folder the screenshots go to"
#endif

namespace tw::testing {

std::unique_ptr<desktop::DesktopHost> WindowTesting::OpenHiddenWindow(engine::Engine& engine, int width,
                                                                      int height) {
    // Sound is mixed by SDL's dummy driver: no sound card on build machines, and no noise from one.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // An immediate swap keeps tests from waiting for the display's refresh.
    desktop::Window::Options options;
    options.width = width;
    options.height = height;
    options.visible = false;
    options.swap = desktop::Window::SwapInterval::Immediate;
    return desktop::DesktopHost::Open(engine, options);
}

// A failed save marks the test as failed but still returns the pixels, so the checks after it run
// too.
desktop::PixelImage WindowTesting::Screenshot(desktop::DesktopHost& host, const std::string& screen) {
    const std::filesystem::path file = std::filesystem::path(TW_BINARY_DIR) / (screen + ".png");
    EXPECT_TRUE(host.SaveScreenshot(file)) << file;
    return host.Capture();
}

// SDL's text event holds a fixed 32-byte array, so one call carries at most 31 bytes of UTF-8.
// GoogleTest's ASSERT macros can't be used in a function that returns a value, so a failure is
// recorded and false lets the caller stop.
bool WindowTesting::TypeText(desktop::DesktopHost& host, const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = host.GetWindow().Id();
    std::snprintf(event.text.text, sizeof event.text.text, "%s", text.c_str());
    event.common.timestamp = SDL_GetTicks();
    if (SDL_PushEvent(&event) == 1) return true;
    ADD_FAILURE() << "the text input was not queued: " << SDL_GetError();
    return false;
}

bool WindowTesting::PressBackspace(desktop::DesktopHost& host) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = host.GetWindow().Id();
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_BACKSPACE;
    event.common.timestamp = SDL_GetTicks();
    if (SDL_PushEvent(&event) == 1) return true;
    ADD_FAILURE() << "the key press was not queued: " << SDL_GetError();
    return false;
}

WindowTesting::Box WindowTesting::BoxOf(engine::Engine& engine, std::string_view path, int screenHeight) {
    engine::GameObject* object = engine.Find(path);
    engine::RectTransform* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        ADD_FAILURE() << "no widget at " << path;
        return {};
    }
    // Corner 0 is the lower left, 1 the upper left and 2 the upper right. Flipping y swaps the
    // roles: on a screen 720 high, a widget from y 100 to 200 gets top 520 and bottom 620.
    auto corners = rect->GetWorldCorners();  // screen points: origin lower left
    return {static_cast<int>(corners[0].x), screenHeight - static_cast<int>(corners[1].y),
            static_cast<int>(corners[2].x), screenHeight - static_cast<int>(corners[0].y)};
}

int WindowTesting::CountIn(const desktop::PixelImage& image, const Box& box,
                           const std::function<bool(Pixel)>& matches) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) count += matches(image.At(x, y)) ? 1 : 0;
    }
    return count;
}

int WindowTesting::RedIn(const desktop::PixelImage& image, const Box& box) {
    // Bounds wide enough for blended edges: 224, 32, 32 counts as red, while an orange of 255,
    // 160, 0 fails on green.
    return CountIn(image, box, [](Pixel p) { return p.r > 170 && p.g < 110 && p.b < 90; });
}

int WindowTesting::InkIn(const desktop::PixelImage& image, const Box& box) {
    return CountIn(image, box, IsInk);
}

float WindowTesting::ShareOf(const desktop::PixelImage& image, const Box& box, engine::Colour colour,
                             int tolerance) {
    // The difference must be strictly below the tolerance, so a tolerance of 0 matches nothing.
    const auto near = [tolerance](int channel, float wanted) {
        return std::abs(channel - wanted * 255) < static_cast<float>(tolerance);
    };
    const int matching = CountIn(image, box, [&](Pixel p) {
        return near(p.r, colour.r) && near(p.g, colour.g) && near(p.b, colour.b);
    });
    // Each side is held at zero on its own, since two negative sides would multiply to a positive
    // area. An empty box gives a share of 0 instead of a division by zero.
    const int all = std::max(0, box.right - box.left) * std::max(0, box.bottom - box.top);
    return all ? static_cast<float>(matching) / static_cast<float>(all) : 0.0f;
}

// Files already in the folder stay, so a test may call this again for each picture it ships; every
// call restarts the engine and reopens the window.
const std::filesystem::path& WindowFixture::UseShippedFolder() {
    std::filesystem::create_directories(DataDir() / "shipped");
    OpenOnShippedFolder(DataDir() / "shipped");
    return shippedDir;
}

void WindowFixture::OpenOnShippedFolder(const std::filesystem::path& folder) {
    // The host goes first because it was opened on the engine that is about to be replaced.
    host.reset();
    shippedDir = folder;
    RestartEngine();
    OpenWindow();
}

void WindowFixture::Push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    // A failed assertion leaves only this function; the test itself goes on.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void WindowFixture::PushClick(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = host->GetWindow().Id();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    Push(event);
    // Press and release share SDL's button structure, so the position and window carry over. Both
    // are queued with no frame between them.
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    Push(event);
}

// Alpha is not compared, and a difference equal to the tolerance passes.
void WindowTesting::ExpectColour(Pixel pixel, engine::Colour expected, int tolerance) {
    EXPECT_NEAR(pixel.r, expected.r * 255, tolerance);
    EXPECT_NEAR(pixel.g, expected.g * 255, tolerance);
    EXPECT_NEAR(pixel.b, expected.b * 255, tolerance);
}

// Finds the stretches of columns that hold a match, such as separate letters, with both ends
// included. Stretches fewer than `gap` empty columns apart are joined: with a gap of 3, matches in
// columns 10, 11, 14 and 18 give 10 to 14 and 18 to 18.
std::vector<std::pair<int, int>> WindowTesting::ColumnRuns(const desktop::PixelImage& image, const Box& box,
                                                           int gap,
                                                           const std::function<bool(Pixel)>& matches) {
    std::vector<std::pair<int, int>> runs;
    int empty = gap;
    for (int x = box.left; x < box.right; ++x) {
        bool any = false;
        for (int y = box.top; y < box.bottom && !any; ++y) any = matches(image.At(x, y));
        if (!any) {
            ++empty;
            continue;
        }
        if (empty >= gap || runs.empty()) runs.push_back({x, x});
        runs.back().second = x;
        empty = 0;
    }
    return runs;
}

}  // namespace tw::testing
