// The class-level instance of a scene component, such as "the map manager of the loaded scene":
// a weak handle kept by the current engine, set by the component when it wakes and cleared when it
// goes. It reads as none once the component's object is destroyed (its scene unloaded), in any
// other engine, and once its engine is gone, so it never names a component of an earlier scene or
// run. The field itself is empty and constant; every scene manager declares it the same way:
//
//   static constexpr engine::SceneInstance<GameMapManagerBase> instance{};
//   static GameMapManagerBase* Instance() { return instance.Get(); }
//   void Awake() override { instance.Set(*this); }
//   void OnDestroy() override { instance.Clear(*this); }
//
// Main thread only.
#pragma once

#include "platform/engine/PerEngine.h"
#include "platform/engine/Ref.h"

namespace tw::engine {

template <class T>
class SceneInstance {
public:
    // None when no live component holds it; with no engine, none and a warning.
    T* Get() const { return PerEngine<Slot>::Get("SceneInstance").held.Get(); }
    // The newest component to wake becomes the instance.
    void Set(T& component) const { PerEngine<Slot>::Get("SceneInstance").held = Ref<T>(&component); }
    // Only the held component clears it; another copy going changes nothing.
    void Clear(const T& component) const {
        Slot* slot = PerEngine<Slot>::Find();
        if (slot && slot->held.Get() == &component) slot->held.Reset();
    }

private:
    struct Slot {
        Ref<T> held;
    };
};

}  // namespace tw::engine
