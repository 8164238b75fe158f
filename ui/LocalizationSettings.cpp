/*
 * Answers with constants: English for both languages and true for the edition; the setter discards
 * its argument.
 */
#include "ui/LocalizationSettings.h"

namespace tw::ui::LocalizationSettings {

LanguageManager::LangType Language() { return LanguageManager::LangType::English; }
void SetLanguage(LanguageManager::LangType) {}
LanguageManager::LangType RootLanguage() { return LanguageManager::LangType::English; }
bool IsLearningCenterEdition() { return true; }

}  // namespace tw::ui::LocalizationSettings
