/*
 * Fills a loading screen's texts and places its dot to suit the language, and lets callers show or
 * hide the overlay. Awake registers the instance and OnDestroy clears it; Start subscribes to
 * language changes and also applies the texts once itself. Both routes lead through ApplyTexts, so
 * whatever depends on the language, the dot's side included, belongs there.
 */
#include "ui/GeneralLoadingScreen.h"

#include "core/GameConfig.h"
#include "core/util/GameUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::ui {

void GeneralLoadingScreen::Awake() { current.Set(*this); }

void GeneralLoadingScreen::Start() {
    langListener.Listen(*this, &GeneralLoadingScreen::ApplyTexts);
    ApplyTexts();
    if (core::GameConfig::GameMode() == core::GameConfigEnum::GameMode::Classroom) {
        if (engine::GameObject* logo = tamblewoodLogo.Get()) logo->SetActive(false);
    }
    if (engine::RectTransform* dot = loadingDot.Get()) dot->Owner().SetActive(true);
}

void GeneralLoadingScreen::OnDestroy() {
    langListener.Stop();
    current.Clear(*this);
}

void GeneralLoadingScreen::ApplyTexts() {
    LanguageManager* languages = LanguageManager::Instance();
    // Without a language manager the version number and the dot's place are left as they are too.
    if (!languages) return;
    if (TextLabel* label = loadingText.Get()) {
        label->SetFontName(languages->GetFont());
        label->SetText(languages->GetWord("LOADING"));
    }
    if (core::GameConfig::GameMode() == core::GameConfigEnum::GameMode::DUNRA) {
        if (TextLabel* label = textBookEditionText.Get()) {
            label->SetFontName(languages->GetFont());
            label->SetText(languages->GetWord("TEXTBOOK_EDITION"));
        }
    }
    if (TextLabel* label = versionNumText.Get()) {
        label->SetText("v" + Tamblewood::Core::GameUtil::GetVersionNumberString(true));
    }
    PlaceDot();
}

void GeneralLoadingScreen::PlaceDot() {
    engine::RectTransform* dot = loadingDot.Get();
    if (!dot) return;
    const bool isArab =
        LanguageManager::Instance() && LanguageManager::Instance()->Lang() == core::LangType::Arab;
    // Mirrored for Arabic: x is -110 instead of 110, while y stays at -10.
    dot->SetAnchoredPosition({isArab ? -110.0f : 110.0f, -10.0f});
    engine::Vec3 position = dot->GetTransform().LocalPosition();
    // The anchored position carries no z, so z is cleared separately and the x and y just read are
    // written back.
    position.z = 0;
    dot->GetTransform().SetLocalPosition(position);
    // The scale is absolute, so a repeated call for the same language does not flip the dot back.
    dot->GetTransform().SetLocalScale({isArab ? -1.0f : 1.0f, 1, 1});
}

void GeneralLoadingScreen::ShowLoadingScreen() {
    if (engine::GameObject* overlay = canvas.Get()) overlay->SetActive(true);
}

void GeneralLoadingScreen::HideLoadingScreen() {
    if (engine::GameObject* overlay = canvas.Get()) overlay->SetActive(false);
}

bool GeneralLoadingScreen::IsShown() const {
    const engine::GameObject* overlay = canvas.Get();
    // Also false when the overlay itself is active but a parent is not.
    return overlay && overlay->ActiveInHierarchy();
}

}  // namespace tw::ui
