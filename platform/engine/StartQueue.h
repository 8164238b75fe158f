// The engine's queue of components awaiting Start: those that were active and enabled while not yet
// started, in creation order (registration numbers rise with creation), each once; the start pass skips and
// drops any already started. Engine internals only (the engine and GameObject fill it); main thread only.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/engine/Component.h"

namespace tw::engine::detail {

inline void QueueToStart(std::vector<Component*>& queue, Component& component) {
    const auto made = component.Id().generation;
    // Mostly a component just made, so newer than any queued: it goes last without a search.
    if (queue.empty() || queue.back()->Id().generation < made) {
        queue.push_back(&component);
        return;
    }
    const auto at = std::lower_bound(
        queue.begin(), queue.end(), made,
        [](const Component* queued, auto number) { return queued->Id().generation < number; });
    if (at == queue.end() || *at != &component) queue.insert(at, &component);
}

}  // namespace tw::engine::detail
