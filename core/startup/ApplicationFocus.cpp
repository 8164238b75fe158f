/*
 * Passes all three calls on to one event kept for each engine. An id therefore means something
 * only to the engine that was current when AddListener returned it.
 */
#include "core/startup/ApplicationFocus.h"

#include "platform/engine/Event.h"
#include "platform/engine/PerEngine.h"

namespace Tamblewood::Core {
namespace {

tw::engine::Event<bool>& FocusEvent() {
    return tw::engine::PerEngine<tw::engine::Event<bool>>::Get("ApplicationFocus");
}

}  // namespace

int ApplicationFocus::AddListener(std::function<void(bool hasFocus)> listener) {
    return FocusEvent().AddListener(std::move(listener));
}

void ApplicationFocus::RemoveListener(int id) { FocusEvent().RemoveListener(id); }

void ApplicationFocus::Notify(bool hasFocus) { FocusEvent().Invoke(hasFocus); }

}  // namespace Tamblewood::Core
