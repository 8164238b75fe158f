/*
 * Finds the language panel, searching the scene when the kept reference yields none, and hands out
 * the current engine's click hooks.
 */
#include "ui/SettingsLanguageHooks.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PerEngine.h"

namespace tw::ui {

LanguageChangeTarget* LanguageChangeTarget::FindInScene(engine::Ref<engine::Component>& kept) {
    if (auto* panel = dynamic_cast<LanguageChangeTarget*>(kept.Get())) return panel;
    auto* found = engine::Engine::Current().FindObjectOfType<LanguageChangeTarget>();
    // LanguageChangeTarget is no Component itself, hence the cast across.
    kept = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(found));
    return found;
}

SettingsClickReporting& SettingsClickReporting::Hooks() {
    return engine::PerEngine<SettingsClickReporting>::Get("SettingsClickReporting");
}

}  // namespace tw::ui
