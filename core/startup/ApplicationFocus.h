// The application's moves to and from the foreground: a phone's pause and resume, a desktop
// window's focus. The platform host (or a test) raises it; screens that must look again at
// something on return, such as the permission gate, listen. The listeners belong to the current
// engine; main thread only.
#pragma once

#include <functional>

namespace Tamblewood::Core {

class ApplicationFocus {
public:
    ApplicationFocus() = delete;

    // Returns an id for RemoveListener.
    static int AddListener(std::function<void(bool hasFocus)> listener);
    static void RemoveListener(int id);
    // Tells every listener, in the order they were added.
    static void Notify(bool hasFocus);
};

}  // namespace Tamblewood::Core
