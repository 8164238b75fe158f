/*
 * Ties one resend button to the game manager's countdown event and to language changes. Init comes
 * first, as it finds the button and subscribes. StartCounting only starts the manager's counter;
 * the seconds come back through the event, are stored and then drawn. A language change redraws
 * from the stored value, so a running count keeps its place. StopListening ends both
 * subscriptions, after which Init can subscribe again.
 */
#include "screens/kit/ResendEmailTimerController.h"

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

void ResendEmailTimerController::Init(const std::string& textKey) {
    resendEmailStringKey = textKey;
    if (!isInitialized) {
        if (engine::GameObject* object = resendEmailBtnObject.Get()) {
            resendEmailBtn = engine::Ref(object->GetComponent<engine::Button>());
            resendEmailCustomBtn = engine::Ref(object->GetComponent<ui::CustomBtnBase>());
        }
        // The handler holds a Ref instead of a bare pointer, so a call after this component is
        // gone finds null and does nothing.
        engine::Ref<ResendEmailTimerController> self(this);
        langChangeListener.Listen(*this, &ResendEmailTimerController::OnLangChanged);
        counterListener = core::GameManager::CounterCountdownEvent().AddListener(
            [self](core::GameManager::CounterType type, int remainingTime) {
                if (type != core::GameManager::CounterType::ResendEmail) return;
                if (ResendEmailTimerController* timer = self.Get()) timer->OnResendCountdown(remainingTime);
            });
        // Taken together with the listener id, which is meaningful only to this engine's event.
        counterEpoch = engine::Engine::Epoch();
        isInitialized = true;
    }
    // Also runs on repeated calls, so a new key shows at once.
    OnLangChanged();
}

void ResendEmailTimerController::StartCounting() {
    if (core::GameManager* manager = core::GameManager::Instance())
        manager->StartCounterCoroutine(ResendEmailTime, 0, core::GameManager::CounterType::ResendEmail);
}

void ResendEmailTimerController::OnResendCountdown(int remainingTime) {
    currentCountdown = remainingTime;
    SetResendEmailBtnAndText(remainingTime);
}

void ResendEmailTimerController::SetResendEmailBtnAndText(int remainingTime) {
    // The initial -1 counts as open, like 0; a value of 42 closes the button and adds " (42)".
    const bool isOpen = remainingTime <= 0;
    if (ui::CustomBtnBase* custom = resendEmailCustomBtn.Get()) {
        custom->SetIsInteractable(isOpen);
    } else if (engine::Button* button = resendEmailBtn.Get()) {
        button->SetInteractable(isOpen);
    }
    if (ui::TextLabel* label = resendEmailText.Get()) {
        label->SetText(isOpen ? resendEmailString
                              : resendEmailString + " (" + std::to_string(remainingTime) + ")");
    }
}

void ResendEmailTimerController::OnLangChanged() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!language) return;
    if (ui::TextLabel* label = resendEmailText.Get()) label->SetFontName(language->GetFont());
    resendEmailString = language->GetWord(resendEmailStringKey);
    SetResendEmailBtnAndText(currentCountdown);
}

// Both OnDestroy and the destructor come here; the flag makes the second call do nothing.
void ResendEmailTimerController::StopListening() {
    if (!isInitialized) return;
    langChangeListener.Stop();
    // Once that engine has ended, its event and the subscription went with it.
    if (counterEpoch == engine::Engine::Epoch())
        core::GameManager::CounterCountdownEvent().RemoveListener(counterListener);
    isInitialized = false;
}

}  // namespace tw::screens
