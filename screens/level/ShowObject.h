// Small helpers of the level scene's screens: showing a scene object held by a weak handle (nothing
// once it is gone), listening to language changes through a weak handle, and the font of a
// catalogue text. Main thread only.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WeakCallback.h"
#include "ui/LanguageManager.h"

inline void SetShown(const tw::engine::Ref<tw::engine::GameObject>& object, bool shown) {
    if (tw::engine::GameObject* live = object.Get()) live->SetActive(shown);
}

// Catalogue texts have no Arabic of their own: Arabic shows the English text, in the English font.
inline std::string ContentFont(tw::core::LangType lang) {
    tw::ui::LanguageManager* language = tw::ui::LanguageManager::Instance();
    if (!language) return {};
    return language->GetFont(lang == tw::core::LangType::Arab ? tw::core::LangType::English : lang);
}

// Calls `handler` on `target` at every language change while the target lives; returns the id that
// removes the listener. The handle matters: a component that never woke (made under a hidden
// parent) gets no OnDestroy to unsubscribe in.
template <class T>
int ListenToLanguage(T& target, void (T::*handler)()) {
    return tw::ui::LanguageManager::AddLangChangeListener(tw::engine::WeakCallback(target, handler));
}
