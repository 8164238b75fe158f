/*
 * Gives a screen's labels their font and texts from a table of positions and text keys that each
 * screen class supplies. Start subscribes Relabel to language changes and then runs it once, so
 * the first labelling and all later ones take the same path. Relabel works in two passes: the font
 * goes to each label present, then the keyed labels are gathered into one list and handed to the
 * language manager.
 */
#include "ui/LabelArrayLanguageManager.h"

#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::ui {

void LabelArrayLanguageManager::Start() {
    langChangeListener.Listen(*this, &LabelArrayLanguageManager::Relabel);
    Relabel();
}

void LabelArrayLanguageManager::Relabel() {
    LanguageManager* language = LanguageManager::Instance();
    // Without a language manager the labels keep both font and text; the subscription made in
    // Start stays in place.
    if (!language) return;
    const std::string font = language->GetFont();
    for (const auto& handle : localizedLabels) {
        if (TextLabel* label = handle.Get()) label->SetFontName(font);
    }
    LanguageManager::LabelKeyList labels;
    for (const auto& [position, key] : KeyedPositions()) {
        // The position comes from the table, not from the array, so it is checked first: with 3
        // labels, position 3 gives null here, as does an empty handle.
        TextLabel* label = position < static_cast<int>(localizedLabels.size())
                               ? localizedLabels[static_cast<std::size_t>(position)].Get()
                               : nullptr;
        if (!label) {
            engine::Console::Warning(Owner().Name() + ": no label at position " + std::to_string(position) +
                                     " for '" + key + "'.");
            // A missing label costs only its own text; the rest of the table is still applied.
            continue;
        }
        labels.emplace_back(label, key);
    }
    language->SetWord(labels);
}

LabelArrayLanguageManager::Positions LoginLanguageManager::KeyedPositions() const {
    return {{0, "DUNRA_PASS"},
            {2, "USERNAME"},
            {3, "PASSWORD"},
            {4, "BTN_LOGIN"},
            {6, "TYPE_NICKNAME"},
            {7, "MALE"},
            {8, "FEMALE"},
            {9, "NEXT"},
            {10, "NICKNAME_CANNOT_BE_BLANK"},
            {11, "NEW_VERSION_AVAILABLE"},
            {12, "UPDATE_VERSION_TEXT"},
            {13, "UPDATE"},
            {14, "SKIP"},
            {15, "ERROR_MESSAGE"},
            {16, "LOGIN_NO_SCHOOL_PERMISSION"},
            {17, "CLOSE"},
            {18, "INCORRECT_LOGIN"},
            {19, "SERVER_CONNECTION_FAILED"}};
}

LabelArrayLanguageManager::Positions GeneralErrorLanguageManager::KeyedPositions() const {
    return {{1, "SERVER_CONNECTION_FAILED"}, {2, "BACK"}, {3, "TRY_AGAIN"}, {4, "CLOSE"}};
}

}  // namespace tw::ui
