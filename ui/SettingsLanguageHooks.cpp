#include "ui/SettingsLanguageHooks.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PerEngine.h"

LanguageChangeTarget* LanguageChangeTarget::FindInScene(tw::engine::Ref<tw::engine::Component>& kept) {
    if (auto* panel = dynamic_cast<LanguageChangeTarget*>(kept.Get())) return panel;
    auto* found = tw::engine::Engine::Current().FindObjectOfType<LanguageChangeTarget>();
    kept = tw::engine::Ref<tw::engine::Component>(dynamic_cast<tw::engine::Component*>(found));
    return found;
}

SettingsClickReporting& SettingsClickReporting::Hooks() {
    return tw::engine::PerEngine<SettingsClickReporting>::Get("SettingsClickReporting");
}
