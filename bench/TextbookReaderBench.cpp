// The textbook reader in a 1280x720 window under Mesa's software OpenGL, opened on a book of
// full-screen (1280x720) page pictures from the local game server, as a class reads it.
// TextbookSwipe: pages turned one after the other (the strip gliding to the next page, a new
// neighbour's picture loaded at each turn), every frame drawn and shown: frames a second beside the
// target of 60, and CPU time of all threads per frame beside one blended quad over the whole window
// measured in the same run, with the renderer's fast paths off (0) and on (1); one iteration is one
// page turn. TextbookPageMemory/10 and /100: a book of that many pages flipped through to its end;
// the bytes of its page pictures' textures still held (bounded by the strip's three page views),
// of its thumbnails' (all shown in the thumbnail panel), of all textures, and the process's resident
// memory. Skipped without a display or the server.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/FrameCost.h"
#include "core/GameConfig.h"
#include "core/GameDataCtx.h"
#include "net/APICallHandler.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/TextureCache.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/http/testing/DevServer.h"
#include "screens/start/PlaceholderScene.h"
#include "screens/textbook/InteractiveLessons.h"
#include "screens/textbook/TextbookEditModeController.h"
#include "ui/LanguageManager.h"
#include "ui/UiShell.h"

namespace {

using namespace tw;
using Clock = std::chrono::steady_clock;
using screens::TextbookCanvasController;
using screens::TextbookEditModeController;

constexpr int kPageWidth = 1280;
constexpr int kPageHeight = 720;
constexpr std::size_t kPageBytes = std::size_t{kPageWidth} * kPageHeight * 4;

// The server's full-screen book of that many pages.
std::string FullScreenBook(int pages) { return "book-fullscreen-" + std::to_string(pages); }

double ResidentMegabytes() {
    long size = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The classroom edition in a shown window, its lessons scene open on a full-screen book.
class ReaderWindow {
public:
    explicit ReaderWindow(benchmark::State& state)
        : engine(bench::FreshDataOptions("textbook-reader")), host(bench::OpenBenchWindow(state, engine)) {}
    ~ReaderWindow() {
        host.reset();
        engine.RequestQuit();
    }

    // An error to skip with, or empty once the book is open with its three pages drawn.
    std::string OpenBook(int pages) {
        if (!host) return "no display can be opened; run under xvfb-run";
        core::GameConfig::SetBaseURL(testing::DevServerUrl() + "/s/textbook-reader-bench-" +
                                     std::to_string(::getpid()));
        device::DeviceSettings::SetApplication("2.3.4", 57, "org.example.coding");
        ui::LanguageManager::Instance()->SetLang(core::LangType::English);
        core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::Classroom);
        core::GameConfig::SetEnvironment(core::GameConfigEnum::Environment::Dev);
        Tamblewood::Networking::APICallHandler::Instance()->Init(core::GameConfigEnum::GameMode::Classroom);
        ui::UiShell::Install();
        screens::PlaceholderScene::RegisterMissing(engine.Scenes());
        screens::InteractiveLessonsScene::Register(engine.Scenes());
        core::GameDataCtx::Current().isILNeedToCallApi = true;
        engine.Scenes().Load("InteractiveLessons");
        if (!StepUntil([] {
                const TextbookCanvasController* scene = TextbookCanvasController::Instance.Get();
                return scene && !scene->lessonButtonControllers.empty() && !scene->IsLoading();
            }))
            return "the lessons did not show (is the local game server running?)";
        screens::ChapterInfo::OpenBook(FullScreenBook(pages));
        if (!StepUntil([this] {
                const TextbookCanvasController* scene = TextbookCanvasController::Instance.Get();
                return Reader() && Reader()->isBookOpenned && !scene->IsLoading() && Settled();
            }))
            return "the book did not open";
        if (PageTextures() == 0) return "the page pictures were not drawn";
        return "";
    }

    TextbookEditModeController* Reader() {
        const TextbookCanvasController* scene = TextbookCanvasController::Instance.Get();
        return scene ? scene->editModeController.Get() : nullptr;
    }
    bool Settled() { return Reader()->StripX() == Reader()->GetXPosOfPage(Reader()->focusPage); }
    // One drawn frame.
    void Frame() {
        host->RedrawNextFrame();
        engine.Step();
    }
    // Turns one page on, or back from the last page; the frames until the strip rests there.
    int TurnPage(bool& forward) {
        TextbookEditModeController& reader = *Reader();
        const int pages = reader.pageThumbnailDict.empty() ? 0 : reader.pageThumbnailDict.rbegin()->first;
        if (reader.focusPage >= pages) forward = false;
        if (reader.focusPage <= 1) forward = true;
        reader.ShowNeigborPage(!forward);
        int frames = 0;
        do {
            Frame();
            ++frames;
        } while (!Settled() && frames < 600);
        return frames;
    }
    // Textures of full-screen page pictures the window holds, and their bytes.
    std::size_t PageTextures(std::size_t* bytes = nullptr, std::size_t* thumbnailBytes = nullptr) {
        std::size_t count = 0, pageBytes = 0, thumbnails = 0;
        host->Textures().ForEachHeld([&](const std::string& name, const desktop::TextureInfo& info) {
            if (name.find("Textbooks/book-fullscreen-") == std::string::npos) return;
            const std::size_t size =
                static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * 4;
            if (info.width >= kPageWidth && info.height >= kPageHeight) {
                ++count;
                pageBytes += size;
            } else {
                thumbnails += size;
            }
        });
        if (bytes) *bytes = pageBytes;
        if (thumbnailBytes) *thumbnailBytes = thumbnails;
        return count;
    }

    engine::Engine engine;
    std::unique_ptr<desktop::DesktopHost> host;

private:
    template <typename Condition>
    bool StepUntil(const Condition& done) {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(120);
        while (Clock::now() < deadline) {
            Frame();
            if (done()) return true;
        }
        return false;
    }
};

void TextbookSwipe(benchmark::State& state) {
    engine::Console::SetEchoToStderr(false);
    ReaderWindow window(state);
    if (const std::string error = window.OpenBook(10); !error.empty()) {
        state.SkipWithError(error.c_str());
        engine::Console::SetEchoToStderr(true);
        return;
    }
    window.host->SetFastPaths(state.range(0) != 0);
    const double blendedQuad = bench::BlendedFullWindowQuadMilliseconds(*window.host);
    bool forward = true;
    long frames = 0;
    const double cpuStart = bench::ProcessCpuMilliseconds();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) frames += window.TurnPage(forward);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (frames > 0 && seconds > 0) {
        state.counters["frames_per_second"] = static_cast<double>(frames) / seconds;
        state.counters["cpu_ms_per_frame"] =
            (bench::ProcessCpuMilliseconds() - cpuStart) / static_cast<double>(frames);
        state.counters["frames_per_turn"] =
            static_cast<double>(frames) / static_cast<double>(state.iterations());
    }
    state.counters["target_fps"] = 60;
    state.counters["blended_quad_cpu_ms"] = blendedQuad;
    engine::Console::SetEchoToStderr(true);
}
BENCHMARK(TextbookSwipe)->ArgName("fast")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void TextbookPageMemory(benchmark::State& state) {
    engine::Console::SetEchoToStderr(false);
    const int pages = static_cast<int>(state.range(0));
    ReaderWindow window(state);
    if (const std::string error = window.OpenBook(pages); !error.empty()) {
        state.SkipWithError(error.c_str());
        engine::Console::SetEchoToStderr(true);
        return;
    }
    for (auto _ : state) {
        bool forward = true;
        while (window.Reader()->focusPage < pages) window.TurnPage(forward);
    }
    std::size_t pageBytes = 0, thumbnailBytes = 0;
    state.counters["page_textures"] = static_cast<double>(window.PageTextures(&pageBytes, &thumbnailBytes));
    state.counters["page_texture_mb"] = static_cast<double>(pageBytes) / (1024.0 * 1024.0);
    state.counters["bound_mb"] = static_cast<double>(3 * kPageBytes) / (1024.0 * 1024.0);
    state.counters["thumbnail_texture_mb"] = static_cast<double>(thumbnailBytes) / (1024.0 * 1024.0);
    state.counters["all_texture_mb"] =
        static_cast<double>(window.host->Textures().Bytes()) / (1024.0 * 1024.0);
    state.counters["resident_mb"] = ResidentMegabytes();
    engine::Console::SetEchoToStderr(true);
}
BENCHMARK(TextbookPageMemory)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
