// Small helpers of the level scene's screens: showing a scene object held by a weak handle (nothing
// once it is gone, from SceneObjectSwitch.h), listening to language changes through a weak handle,
// and the font of a catalogue text. Main thread only.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WeakCallback.h"
#include "screens/game/SceneObjectSwitch.h"
#include "ui/LanguageManager.h"

namespace tw::screens {

// Catalogue texts have no Arabic of their own: Arabic shows the English text, in the English font.
inline std::string ContentFont(core::LangType lang) {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!language) return {};
    return language->GetFont(lang == core::LangType::Arab ? core::LangType::English : lang);
}

// Calls `handler` on `target` at every language change while the target lives; returns the id that
// removes the listener. The handle matters: a component that never woke (made under a hidden
// parent) gets no OnDestroy to unsubscribe in.
template <class T>
int ListenToLanguage(T& target, void (T::*handler)()) {
    return ui::LanguageManager::AddLangChangeListener(engine::WeakCallback(target, handler));
}

}  // namespace tw::screens
