// Small helpers of the level scene's screens: showing a scene object held by a weak handle (nothing
// once it is gone, from SceneObjectSwitch.h) and the font of a catalogue text. Main thread only.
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

}  // namespace tw::screens
