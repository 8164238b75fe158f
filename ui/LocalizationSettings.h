// Where the localization service reads and writes the user's language, the edition's root
// language and the edition itself. Main thread only.
#pragma once

#include "ui/LanguageManager.h"

namespace tw::ui::LocalizationSettings {

LanguageManager::LangType Language();
void SetLanguage(LanguageManager::LangType lang);
LanguageManager::LangType RootLanguage();
bool IsLearningCenterEdition();

}  // namespace tw::ui::LocalizationSettings
