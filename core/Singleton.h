// Base of every app-wide service: `class AudioManager : public Singleton<AudioManager>`. The
// static accessor finds the one T of the loaded scenes or creates a persistent "(singleton) <type>"
// object holding a new T, under a per-type lock. The held instance and its lock belong to the
// current engine, so a new engine (a new run, a new test) starts without one. The held instance is
// a weak handle: when the held object is destroyed the handle is cleared (only that one), so the
// next access finds or creates again. Once the application is quitting (the engine's RequestQuit,
// an engine being destroyed, or no engine at all) the accessor refuses with a warning and gives
// none. Main thread only; the lock guards find-or-create.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "core/Logable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PerEngine.h"
#include "platform/engine/Ref.h"

namespace Tamblewood::Core {

// The parts of the accessor that do not depend on T.
class SingletonSupport {
public:
    // "Tamblewood.Core.GameUtil" for Tamblewood::Core::GameUtil, "GameManager" for tw::core::GameManager.
    static std::string FullTypeName(const std::type_info& type);
    static bool ApplicationIsQuitting();
    static void WarnAccessAfterQuit(const std::string& typeName);
    static void ErrorMoreThanOne();
    static void LogAdopted(const tw::engine::Component& found);
    // Attaches `service` to a new persistent "(singleton) <type>" object and says so.
    static tw::engine::Component& CreateHolder(const std::string& typeName,
                                               std::unique_ptr<tw::engine::Component> service);
};

template <class T>
class Singleton : public LogableMonoBahaviour {
public:
    // The one T, found or created on first use; none while the application is quitting.
    static T* Instance() {
        if (SingletonSupport::ApplicationIsQuitting()) {
            SingletonSupport::WarnAccessAfterQuit(SingletonSupport::FullTypeName(typeid(T)));
            return nullptr;
        }
        Held& held = tw::engine::PerEngine<Held>::Get("Singleton");
        std::lock_guard<std::recursive_mutex> guard(held._lock);
        if (T* instance = held._instance.Get()) return instance;
        held._instance = tw::engine::Ref<T>(FindOrCreate(held));
        return held._instance.Get();
    }
    // The same accessor under its second name.
    static T* instance() { return Instance(); }
    static bool applicationIsQuitting() { return SingletonSupport::ApplicationIsQuitting(); }

protected:
    // Noted, so that the accessor searches the scene for a T only once one (or one of a subclass) was made.
    Singleton() {
        if (Held* held = tw::engine::PerEngine<Held>::TryGet()) held->_made = true;
    }

    // Clears the held handle when the held object is the one going; other copies change nothing.
    // (The handle is weak, so a service that overrides OnDestroy without calling this is still
    // replaced once its object is gone.)
    void OnDestroy() override {
        Held* held = tw::engine::PerEngine<Held>::Find();
        if (held && held->_instance.Get() == static_cast<T*>(this)) held->_instance.Reset();
    }

private:
    // One per engine and T.
    struct Held {
        // Recursive: creating T runs its Awake, which may reach the accessor again.
        std::recursive_mutex _lock;
        tw::engine::Ref<T> _instance;  // none also when its object was destroyed
        bool _made = false;            // a T was made while this engine ran
    };

    static T* FindOrCreate(const Held& held) {
        tw::engine::Engine& engine = tw::engine::Engine::Current();
        // A search walks every component of the scene; none can be a T before one was made.
        T* found = held._made ? engine.FindObjectOfType<T>() : nullptr;
        if (found && engine.FindObjectsOfType<T>().size() > 1) {
            SingletonSupport::ErrorMoreThanOne();
            return found;
        }
        if (found) {
            SingletonSupport::LogAdopted(*found);
            return found;
        }
        return &static_cast<T&>(
            SingletonSupport::CreateHolder(SingletonSupport::FullTypeName(typeid(T)), std::make_unique<T>()));
    }
};

}  // namespace Tamblewood::Core
