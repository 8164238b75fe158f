/*
 * Holds the parts of the singleton accessor that need no template parameter: readable type names,
 * the quitting test, the creation of the holder object and the console messages.
 * Singleton<T>::Instance asks ApplicationIsQuitting first and looks for or creates an instance
 * only when the answer is no. No state is kept here; the held instance lives with the template.
 */
#include "core/Singleton.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>

#include "core/startup/QuitWait.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"

namespace Tamblewood::Core {

std::string SingletonSupport::FullTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. It must outlive
    // raw, which is only a view into it.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string_view raw = status == 0 && demangled ? demangled.get() : type.name();
    // Our own namespaces (tw::core, tw::screens::testing, ...) are not part of a class's name; the
    // framework's (Tamblewood::Core) are.
    if (raw.starts_with("tw::")) {
        // Drops leading scopes while they start with a lower-case letter:
        // tw::screens::testing::Foo loses three and leaves Foo. A last part without "::" is kept
        // even in lower case.
        while (!raw.empty() && std::islower(static_cast<unsigned char>(raw.front()))) {
            const std::size_t scope = raw.find("::");
            if (scope == std::string_view::npos) break;
            raw.remove_prefix(scope + 2);
        }
    }
    std::string name;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Turns each "::" into one dot and skips the second colon, so Tamblewood::Core::GameUtil
        // reads Tamblewood.Core.GameUtil.
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += raw[i];
        }
    }
    return name;
}

bool SingletonSupport::ApplicationIsQuitting() {
    tw::engine::Engine* engine = tw::engine::Engine::TryCurrent();
    // While the quit waits for work in flight, that work still reaches the services it needs.
    return !engine || (engine->QuitRequested() && !tw::core::QuitWait::IsWaiting());
}

void SingletonSupport::WarnAccessAfterQuit(const std::string& typeName) {
    tw::engine::Console::Warning(
        "[Singleton] Instance '" + typeName +
        "' already destroyed on application quit. Won't create again - returning null.");
}

// Only reports; the accessor still goes on to use the instance it found.
void SingletonSupport::ErrorMoreThanOne() {
    tw::engine::Console::Error(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning "
        "the "
        "scene might fix it.");
}

// The new object takes ownership of the service, so the returned reference is good only while that
// object keeps the component. It is made persistent before the service is attached.
tw::engine::Component& SingletonSupport::CreateHolder(const std::string& typeName,
                                                      std::unique_ptr<tw::engine::Component> service) {
    tw::engine::GameObject& object = tw::engine::GameObject::Create("(singleton) " + typeName);
    object.DontDestroyOnLoad();
    tw::engine::Component& created = object.AddComponent(std::move(service));
    tw::engine::Console::Log("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                             object.Name() + "' was created with DontDestroyOnLoad.");
    return created;
}

void SingletonSupport::LogAdopted(const tw::engine::Component& found) {
    tw::engine::Console::Log("[Singleton] Using instance already created: " + found.Owner().Name());
}

}  // namespace Tamblewood::Core
