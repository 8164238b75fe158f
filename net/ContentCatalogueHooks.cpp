/*
 * Forwards the server layer's catalogue calls to the functions held for the current engine,
 * answering none or doing nothing where a function is unset.
 */
#include "net/ContentCatalogueHooks.h"

#include "platform/engine/PerEngine.h"

namespace Tamblewood::Networking {

ContentCatalogueHooks& ContentCatalogueHooks::Hooks() {
    return tw::engine::PerEngine<ContentCatalogueHooks>::Get("ContentCatalogueHooks");
}

std::optional<std::string> ContentCatalogueHooks::LevelDetailsJSONFileName(
    tw::core::LCEnum::ProgramType programType) {
    // Bound by reference, so the function is tested and called in place without a copy.
    const auto& hook = Hooks().getLevelDetailsJSONFileName;
    return hook ? hook(programType) : std::nullopt;
}

void ContentCatalogueHooks::ReloadAllDetails() {
    if (Hooks().reloadAllDetails) Hooks().reloadAllDetails();
}

void ContentCatalogueHooks::ReloadDetails(tw::core::LCEnum::ProgramType programType) {
    if (Hooks().reloadDetails) Hooks().reloadDetails(programType);
}

}  // namespace Tamblewood::Networking
