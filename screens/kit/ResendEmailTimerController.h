// The resend-verification button's countdown: while the process-wide resend counter runs, the
// button is closed and its label counts the seconds down; at 0 it opens with the plain text. Sits
// on a resend button (the learning kit's e-mail panel, the settings panel); every initialised timer
// follows the same counter, so a countdown started by one drives all. Lives with its button; main
// thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Ref.h"
#include "screens/settings/SettingsPanelHooks.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class Button;
class GameObject;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
namespace tw::ui {
class CustomBtnBase;
}  // namespace tw::ui

namespace tw::screens {

class ResendEmailTimerController : public ResendEmailTimerBase {
public:
    static constexpr int ResendEmailTime = 60;  // seconds of one countdown

    // Remembers the label's key; the first call also finds the button and subscribes to language
    // changes and to the counter. Every call relabels for the last value received.
    void Init(const std::string& textKey) override;
    // Starts the shared counter from 60 down to 0 (a running one starts over).
    void StartCounting() override;
    // Open with the plain text at 0 or less; closed with "<text> (<seconds>)" otherwise.
    void SetResendEmailBtnAndText(int remainingTime);

    int CurrentCountdown() const { return currentCountdown; }  // -1 until a value arrives
    bool IsInitialized() const { return isInitialized; }

    // Set by the builder; they live as long as this component.
    engine::Ref<engine::GameObject> resendEmailBtnObject;
    engine::Ref<ui::TextLabel> resendEmailText;

    ResendEmailTimerController() = default;
    // A timer initialised under a hidden parent never wakes and gets no OnDestroy: its
    // subscriptions end here.
    ~ResendEmailTimerController() override { StopListening(); }

protected:
    void OnDestroy() override { StopListening(); }

private:
    void OnLangChanged();
    void OnResendCountdown(int remainingTime);
    void StopListening();

    engine::Ref<engine::Button> resendEmailBtn;
    engine::Ref<ui::CustomBtnBase> resendEmailCustomBtn;  // wins over the plain button when both exist
    std::string resendEmailStringKey;
    std::string resendEmailString;
    int currentCountdown = -1;
    bool isInitialized = false;
    ui::LanguageListener langChangeListener;  // while initialised
    int counterListener = 0;
    std::uint64_t counterEpoch = 0;  // of the engine whose counter event holds `counterListener`
};

}  // namespace tw::screens
