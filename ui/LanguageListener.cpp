/*
 * Ties one language-change subscription to the engine in which it was made.
 */
#include "ui/LanguageListener.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "ui/LanguageManager.h"

namespace tw::ui {

void LanguageListener::Listen(std::function<void()> callback) {
    Stop();
    id = LanguageManager::AddLangChangeListener(std::move(callback));
    epoch = engine::Engine::Epoch();
}

void LanguageListener::Stop() {
    // Without the epoch check, a leftover id could remove another owner's subscription.
    if (id != 0 && epoch == engine::Engine::Epoch()) LanguageManager::RemoveLangChangeListener(id);
    id = 0;
}

}  // namespace tw::ui
