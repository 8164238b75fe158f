#include "screens/kit/ResendEmailTimerController.h"

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

void ResendEmailTimerController::Init(const std::string& textKey) {
    resendEmailStringKey = textKey;
    if (!isInitialized) {
        if (tw::engine::GameObject* object = resendEmailBtnObject.Get()) {
            resendEmailBtn = tw::engine::Ref(object->GetComponent<tw::engine::Button>());
            resendEmailCustomBtn = tw::engine::Ref(object->GetComponent<tw::ui::CustomBtnBase>());
        }
        tw::engine::Ref<ResendEmailTimerController> self(this);
        langChangeListener = tw::ui::LanguageManager::AddLangChangeListener(
            tw::engine::WeakCallback(self, &ResendEmailTimerController::OnLangChanged));
        counterListener = tw::core::GameManager::CounterCountdownEvent().AddListener(
            [self](tw::core::GameManager::CounterType type, int remainingTime) {
                if (type != tw::core::GameManager::CounterType::ResendEmail) return;
                if (ResendEmailTimerController* timer = self.Get()) timer->OnResendCountdown(remainingTime);
            });
        isInitialized = true;
    }
    OnLangChanged();
}

void ResendEmailTimerController::StartCounting() {
    if (tw::core::GameManager* manager = tw::core::GameManager::Instance())
        manager->StartCounterCoroutine(ResendEmailTime, 0, tw::core::GameManager::CounterType::ResendEmail);
}

void ResendEmailTimerController::OnResendCountdown(int remainingTime) {
    currentCountdown = remainingTime;
    SetResendEmailBtnAndText(remainingTime);
}

void ResendEmailTimerController::SetResendEmailBtnAndText(int remainingTime) {
    const bool isOpen = remainingTime <= 0;
    if (tw::ui::CustomBtnBase* custom = resendEmailCustomBtn.Get()) {
        custom->SetIsInteractable(isOpen);
    } else if (tw::engine::Button* button = resendEmailBtn.Get()) {
        button->SetInteractable(isOpen);
    }
    if (tw::ui::TextLabel* label = resendEmailText.Get()) {
        label->SetText(isOpen ? resendEmailString
                              : resendEmailString + " (" + std::to_string(remainingTime) + ")");
    }
}

void ResendEmailTimerController::OnLangChanged() {
    tw::ui::LanguageManager* language = tw::ui::LanguageManager::Instance();
    if (!language) return;
    if (tw::ui::TextLabel* label = resendEmailText.Get()) label->SetFontName(language->GetFont());
    resendEmailString = language->GetWord(resendEmailStringKey);
    SetResendEmailBtnAndText(currentCountdown);
}

void ResendEmailTimerController::OnDestroy() {
    if (!isInitialized) return;
    tw::ui::LanguageManager::RemoveLangChangeListener(langChangeListener);
    tw::core::GameManager::CounterCountdownEvent().RemoveListener(counterListener);
    isInitialized = false;
}
