// Test fixture: a fresh headless engine per test on the fixed 1/30 s clock, with its own empty
// data folder (removed afterwards), a console capture for asserting expected messages, a wait on
// work done in real time (another thread, a reply over loopback), and a finger (PointerDriver) that
// presses the engine's widgets as a child would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"

namespace tw::testing {

class PointerDriver;

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    engine::Engine& GetEngine() { return *engine; }
    // Runs whole frames of the fixed clock.
    void Frames(int count) { engine->RunFrames(count); }
    // Frames, 5 ms of real time apart, until `done` holds, for at most `seconds` of a loaded
    // machine's time; whether it held. At that pace the fixed clock's minute spans about nine real
    // seconds, so a time-out counted in game time still gives a loopback reply room to arrive.
    bool WaitFor(const std::function<bool()>& done, double seconds = 60);
    // Ends this engine and starts a new one on the same folders, as a restart of the game would.
    void RestartEngine();
    const std::filesystem::path& DataDir() const { return dataDir; }
    // The finger on the current engine; a restart gives a new one on the new engine.
    PointerDriver& Finger();
    // The finger's press and release on the object at `path`; a test failure, naming the path,
    // when no active object has it.
    void Click(std::string_view path);
    bool LoggedWarning(std::string_view fragment) const {
        return console.Contains(engine::Console::Severity::Warning, fragment);
    }
    bool LoggedError(std::string_view fragment) const {
        return console.Contains(engine::Console::Severity::Error, fragment);
    }

    engine::ConsoleCapture console;
    std::filesystem::path dataDir;
    std::filesystem::path shippedDir;  // empty unless a test sets it before RestartEngine
    std::unique_ptr<engine::Engine> engine;

private:
    engine::Engine::Options MakeOptions() const;

    std::unique_ptr<PointerDriver> finger;  // made on first use, for the engine of that time
};

}  // namespace tw::testing
