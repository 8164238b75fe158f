// Callbacks that hold their object by a Ref and reach it only while it lives: how a button, a
// listener or a late reply calls a component that may be destroyed before it fires. Once the
// object is gone the callback does nothing and returns a value-initialised result (false, 0, an
// empty value). Main thread only, like the Ref inside.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace tw::engine {

// A callable that calls `method` on the object `ref` names, passing its arguments on.
template <class T, class C, class R, class... Params>
    requires std::derived_from<T, C>
auto WeakCallback(Ref<T> ref, R (C::*method)(Params...)) {
    return [ref, method](Params... args) -> R {
        if (T* live = ref.Get()) return (live->*method)(std::forward<Params>(args)...);
        return R();
    };
}

// The same for an object at hand: the callback keeps only a Ref to it.
template <class T, class C, class R, class... Params>
    requires std::derived_from<T, C> && std::derived_from<T, Object>
auto WeakCallback(T& target, R (C::*method)(Params...)) {
    return WeakCallback(Ref<T>(&target), method);
}

// A callable that runs `action(object, arguments...)` while the object `ref` names lives.
template <class T, class F>
auto IfAlive(Ref<T> ref, F action) {
    return [ref, action = std::move(action)](
               auto&&... args) -> std::invoke_result_t<const F&, T&, decltype(args)...> {
        using Result = std::invoke_result_t<const F&, T&, decltype(args)...>;
        if (T* live = ref.Get()) return std::invoke(action, *live, std::forward<decltype(args)>(args)...);
        return Result();
    };
}

}  // namespace tw::engine
