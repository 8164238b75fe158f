/*
 * Maps resource paths to factories, one map per engine, and builds a template by running the
 * factory stored under its path.
 */
#include "core/util/ScreenTemplates.h"

#include <map>

#include "platform/engine/PerEngine.h"

namespace Tamblewood::Core {
namespace {

using FactoryMap = std::map<std::string, ScreenTemplates::Factory, std::less<>>;

// The map's std::less<> lets find take a string_view without building a string.
FactoryMap& Factories() { return tw::engine::PerEngine<FactoryMap>::Get("ScreenTemplates"); }

}  // namespace

void ScreenTemplates::Register(std::string resourcePath, Factory factory) {
    // Registering a path again replaces its earlier factory.
    Factories()[std::move(resourcePath)] = std::move(factory);
}

void ScreenTemplates::Unregister(std::string_view resourcePath) {
    if (auto found = Factories().find(resourcePath); found != Factories().end()) Factories().erase(found);
}

tw::engine::GameObject* ScreenTemplates::Instantiate(std::string_view resourcePath) {
    auto found = Factories().find(resourcePath);
    // An empty factory counts as no template, since calling it would throw.
    return found == Factories().end() || !found->second ? nullptr : found->second();
}

}  // namespace Tamblewood::Core
