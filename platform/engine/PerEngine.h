// State that would otherwise be a static of its class (a service's data, a hook point that a
// higher layer fills, a cache): one T per engine, value-initialised on first use and destroyed with
// its engine, so a new engine starts a new world and nothing leaks from one run (or test) to the
// next. Without a current engine (before the first, after the last, or once the engine is tearing
// its extensions down and T is already gone) Get logs a warning and hands out a stand-in T: made
// anew whenever an engine has started or ended since, so no engine ever sees what was set in it.
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"

namespace tw::engine {

template <class T>
class PerEngine {
public:
    PerEngine() = delete;

    // The current engine's T. `owner` names the state in the warning ("ConverterHooks").
    static T& Get(std::string_view owner) {
        Engine* engine = Engine::TryCurrent();
        if (Holder* held = engine ? engine->TryExtension<Holder>() : nullptr) return held->value;
        Console::Warning(std::string(owner) +
                         ": no running engine; answering with empty state, and what is set now is lost.");
        return StandIn();
    }
    // As Get, but null in place of the stand-in, and without a warning.
    static T* TryGet() {
        Engine* engine = Engine::TryCurrent();
        Holder* held = engine ? engine->TryExtension<Holder>() : nullptr;
        return held ? &held->value : nullptr;
    }
    // The current engine's T when it was made; never makes one and never warns.
    static T* Find() {
        Engine* engine = Engine::TryCurrent();
        Holder* held = engine ? engine->FindExtension<Holder>() : nullptr;
        return held ? &held->value : nullptr;
    }

private:
    struct Holder : EngineExtension {
        explicit Holder(Engine&) {}
        T value{};
    };
    // Kept while no engine starts or ends, so a reference handed out stays valid for the caller.
    static T& StandIn() {
        thread_local std::optional<T> standIn;
        thread_local std::uint64_t madeAt = 0;
        if (!standIn || madeAt != Engine::Epoch()) {
            standIn.emplace();
            madeAt = Engine::Epoch();
        }
        return *standIn;
    }
};

}  // namespace tw::engine
