// Label binders: one label bound to one string-table key, and a component holding an ordered list
// of such bindings for a screen, in the form LanguageManager::SetWord takes. The labels belong to
// the screen that owns the module; the module never outlives them. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "ui/LanguageManager.h"

namespace tw::ui {

struct TextLocalization {
    using LocalizedLabel = ui::LocalizedLabel;

    TextLocalization() = default;
    TextLocalization(LocalizedLabel* label, std::string key) : targetTxt(label), langKey(std::move(key)) {}

    LocalizedLabel* targetTxt = nullptr;  // a label of the same screen
    std::string langKey;
};

class TextLocalizationModule : public engine::Component {
public:
    void AddTextTextLocalization(TextLocalization binding);
    // Label -> key for every binding, in list order. A label bound twice keeps its first key
    // (with a warning); bindings without a label are left out.
    LanguageManager::LabelKeyList GetTextLangKeyDict() const;

    std::vector<TextLocalization> textLocalizations;
};

}  // namespace tw::ui
