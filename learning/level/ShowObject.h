// Small helpers of the level scene's screens: showing a scene object held by a weak handle (nothing
// once it is gone), and the font of a catalogue text. Main thread only.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/LanguageManager.h"

inline void SetShown(const tw::engine::Ref<tw::engine::GameObject>& object, bool shown) {
    if (tw::engine::GameObject* live = object.Get()) live->SetActive(shown);
}

// Catalogue texts have no Arabic of their own: Arabic shows the English text, in the English font.
inline std::string ContentFont(LangType lang) {
    LanguageManager* language = LanguageManager::Instance();
    if (!language) return {};
    return language->GetFont(lang == LangType::Arab ? LangType::English : lang);
}
