/*
 * Stores label-to-key bindings as they come and filters them only when the list is built, so null
 * and repeated labels stay in the vector and a repeated one warns again on each build.
 */
#include "ui/TextLocalization.h"

#include <algorithm>

#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"

namespace tw::ui {

void TextLocalizationModule::AddTextTextLocalization(TextLocalization binding) {
    textLocalizations.push_back(std::move(binding));
}

LanguageManager::LabelKeyList TextLocalizationModule::GetTextLangKeyDict() const {
    LanguageManager::LabelKeyList list;
    for (const TextLocalization& binding : textLocalizations) {
        if (binding.targetTxt == nullptr) continue;
        // Compares label pointers, not keys: two labels may share a key, but one label may not
        // have two.
        const bool seen = std::any_of(list.begin(), list.end(), [&binding](const auto& entry) {
            return entry.first == binding.targetTxt;
        });
        if (seen) {
            engine::Console::Warning("TextLocalizationModule on '" + Owner().Name() +
                                     "': a label is bound twice; '" + binding.langKey +
                                     "' is ignored, the first key stays.");
            continue;
        }
        list.emplace_back(binding.targetTxt, binding.langKey);
    }
    return list;
}

}  // namespace tw::ui
