/*
 * Gives each test its own engine and scratch folder. The constructor makes the folder first and
 * then the engine on it; the destructor drops the finger, then the engine, then the folder.
 * RestartEngine swaps the engine but keeps the folder, so saved data carries over.
 */
#include "platform/engine/testing/EngineFixture.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/engine/testing/PointerDriver.h"

namespace tw::testing {
namespace {
// The process id keeps test processes running side by side apart, the counter the tests within one
// process. Clearing first drops what an earlier process with the same id left behind.
std::filesystem::path NewTempDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("tw-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

EngineFixture::EngineFixture() : dataDir(NewTempDir()) {
    engine = std::make_unique<engine::Engine>(MakeOptions());
}

EngineFixture::~EngineFixture() {
    // The finger holds a reference to the engine, so it goes first.
    finger.reset();
    engine.reset();
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(dataDir, error);
}

engine::Engine::Options EngineFixture::MakeOptions() const {
    engine::Engine::Options options;
    options.folders.persistentData = dataDir / "data";
    options.folders.temporary = dataDir / "tmp";
    options.folders.shipped = shippedDir;
    return options;
}

void EngineFixture::RestartEngine() {
    finger.reset();
    engine.reset();
    engine = std::make_unique<engine::Engine>(MakeOptions());
}

bool EngineFixture::WaitFor(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // running a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

PointerDriver& EngineFixture::Finger() {
    if (!finger) finger = std::make_unique<PointerDriver>(*engine);
    return *finger;
}

void EngineFixture::Click(std::string_view path) { Finger().Click(path); }

}  // namespace tw::testing
