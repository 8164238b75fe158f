/*
 * Runs a keypad on which a player types an age, and reports whether that age passes. A key press
 * goes from AgeGateBtn to AgeGateManager, which changes the typed age through SetAge; that in turn
 * makes AgeGateUIManager redraw the number and enable just the keys that are valid next. The age
 * is empty until a first digit is accepted. ShowAgeGate starts a round, and Done or the close
 * button ends it by hiding the panel and then raising the matching event.
 */
#include "screens/gates/AgeGateManager.h"

#include <charconv>
#include <string>

#include "account/AccountTracking.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

using engine::Console;

// --- AgeGateBtn -------------------------------------------------------------------------------

void AgeGateBtn::OnBtnClick() {
    AgeGateManager* manager = ageGateManager.Get();
    if (!manager) {
        Console::Warning("AgeGateBtn.OnBtnClick : the key '" + Owner().Name() +
                         "' has no age gate manager; set ageGateManager.");
        return;
    }
    manager->AgeGateBtnClicked(*this);
}

// The whole label must parse as a number: "7" gives 7, while an empty label or "7a" gives -1. A
// longer number such as "12" is returned unchanged, and the manager's range check turns it down.
int AgeGateBtn::GetDigit() const {
    const ui::TextLabel* label = btnText.Get();
    const std::string text = label ? label->Value() : std::string();
    int digit = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), digit);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        Console::Warning("AgeGateBtn.GetDigit : Cannot get a valid digit.");
        return -1;
    }
    return digit;
}

// --- AgeGateUIManager -----------------------------------------------------------------------

void AgeGateUIManager::Show() {
    // Texts are set before the panel is activated, so it does not appear with words of an earlier
    // language.
    SetLocalization();
    if (engine::GameObject* panel = ageGateObject.Get()) panel->SetActive(true);
}

void AgeGateUIManager::Hide() {
    if (engine::GameObject* panel = ageGateObject.Get()) panel->SetActive(false);
}

// A panel that is active itself but sits under an inactive parent counts as not shown.
bool AgeGateUIManager::IsShown() const {
    const engine::GameObject* panel = ageGateObject.Get();
    return panel && panel->ActiveInHierarchy();
}

// The placeholder and the number exclude each other: exactly one of the two is active, depending
// on whether there is an age.
void AgeGateUIManager::DisplayInputtedAge(std::optional<int> age) {
    if (ui::TextLabel* placeholder = ageGateInputtedAgePlaceholder.Get())
        placeholder->Owner().SetActive(!age.has_value());
    if (ui::TextLabel* text = ageGateInputtedAgeText.Get()) {
        text->Owner().SetActive(age.has_value());
        text->SetText(age ? std::to_string(*age) : std::string());
    }
}

void AgeGateUIManager::SetAgeGateBtnInteractable(BtnType type, bool isInteractable) {
    // Keys are gathered on first use, which comes before the panel is shown, because ShowAgeGate
    // resets the age first.
    if (!hasCollectedKeys) CollectKeys();
    switch (type) {
        case BtnType::NonZeroDigit:
            for (const auto& key : nonZeroDigitBtns) SetKeyInteractable(key, isInteractable);
            return;
        case BtnType::Zero:
            SetKeyInteractable(zeroBtn, isInteractable);
            return;
        case BtnType::Clear:
        case BtnType::Done: {
            const auto& key = type == BtnType::Clear ? clearBtn : doneBtn;
            SetKeyInteractable(key, isInteractable);
            ui::LanguageManager* language = ui::LanguageManager::Instance();
            ui::TextLabel* label = key ? key->btnText.Get() : nullptr;
            // The word is refreshed when the key becomes usable; a disabled key keeps the text it
            // had.
            if (isInteractable && language && label)
                language->SetWord({{label, type == BtnType::Clear ? "AGE_GATE_CLEAR" : "AGE_GATE_DONE"}});
            return;
        }
    }
}

void AgeGateUIManager::SetLocalization() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    if (!language) return;
    ui::LanguageManager::LabelKeyList labels;
    if (ui::TextLabel* question = ageGateQuestionText.Get())
        labels.emplace_back(question, "AGE_GATE_QUESTION");
    if (ui::TextLabel* placeholder = ageGateInputtedAgePlaceholder.Get())
        labels.emplace_back(placeholder, "AGE_GATE_AGE_PLACEHOLDER");
    language->SetWord(labels);
}

void AgeGateUIManager::CollectKeys() {
    // Set before the container is checked, so the search happens once; keys added to the container
    // later are not picked up.
    hasCollectedKeys = true;
    engine::GameObject* container = ageGateBtnContainer.Get();
    if (!container) return;
    std::vector<AgeGateBtn*> keys;
    container->GetComponentsInChildren(keys, true);
    for (AgeGateBtn* key : keys) {
        switch (key->btnType) {
            case BtnType::NonZeroDigit:
                nonZeroDigitBtns.emplace_back(key);
                break;
            case BtnType::Zero:
                // Zero, Clear and Done hold one key each, so with duplicates the last one found
                // wins, whereas the non-zero digits are all kept.
                zeroBtn = engine::Ref(key);
                break;
            case BtnType::Clear:
                clearBtn = engine::Ref(key);
                break;
            case BtnType::Done:
                doneBtn = engine::Ref(key);
                break;
        }
    }
}

void AgeGateUIManager::SetKeyInteractable(const engine::Ref<AgeGateBtn>& key, bool isInteractable) {
    AgeGateBtn* live = key.Get();
    if (ui::CustomBtnBase* button = live ? live->Owner().GetComponent<ui::CustomBtnBase>() : nullptr)
        button->SetIsInteractable(isInteractable);
}

// --- AgeGateManager ---------------------------------------------------------------------------

void AgeGateManager::ShowAgeGate() {
    // Clears the age left from an earlier round before the panel becomes visible, and puts the
    // keys in their starting state.
    SetAge(std::nullopt);
    if (AgeGateUIManager* view = uiManager.Get()) view->Show();
}

void AgeGateManager::AgeGateBtnClicked(const AgeGateBtn& key) {
    switch (key.btnType) {
        case AgeGateBtn::BtnType::NonZeroDigit:
        case AgeGateBtn::BtnType::Zero:
            // An unreadable key yields -1, which the digit range check rejects, so the age does
            // not change.
            AddDigitToCurrentInputtedAge(key.GetDigit());
            return;
        case AgeGateBtn::BtnType::Clear:
            SetAge(std::nullopt);
            return;
        case AgeGateBtn::BtnType::Done:
            SubmitCurrentInputtedAge();
            return;
    }
}

// The panel is hidden before the event, so listeners already find the gate closed. The typed age
// is kept until the next ShowAgeGate.
void AgeGateManager::OnCloseBtnClick() {
    account::AccountTracking::Track("tap_age_gate_close");
    if (AgeGateUIManager* view = uiManager.Get()) view->Hide();
    ageGateCancelledEvent.Invoke();
}

void AgeGateManager::AddDigitToCurrentInputtedAge(int digit) {
    if (digit < 0 || digit > 9) {
        Console::Warning("AgeGateManager.AddDigitToCurrentInputtedAge : " + std::to_string(digit) +
                         " is not a digit; the age stays as it is.");
        return;
    }
    // Length is judged by value: with a limit of two digits the threshold is 10, so 9 still takes
    // a digit and 10 does not. This also bounds the multiplication below.
    if (currentInputtedAge && *currentInputtedAge >= MinFullDigitValue()) {
        Console::Warning("AgeGateManager.AddDigitToCurrentInputtedAge : the age already has " +
                         std::to_string(NoOfInputDigitAllowed) + " digits; the digit is ignored.");
        return;
    }
    // Refusing a leading zero keeps the value and its digit count in step, which the threshold
    // test above relies on.
    if (!currentInputtedAge && digit == 0) {
        Console::Warning("AgeGateManager.AddDigitToCurrentInputtedAge : an age cannot start with 0.");
        return;
    }
    // Appends in decimal: 1 followed by 2 gives 1 * 10 + 2 = 12.
    SetAge(currentInputtedAge ? *currentInputtedAge * 10 + digit : digit);
}

// Every change of the age goes through here, so the display and the keys match the stored value.
// The age is stored even when there is no view.
void AgeGateManager::SetAge(std::optional<int> age) {
    currentInputtedAge = age;
    AgeGateUIManager* view = uiManager.Get();
    if (!view) return;
    view->DisplayInputtedAge(age);
    using BtnType = AgeGateBtn::BtnType;
    // With a limit of two digits, no age enables just the non-zero digits, 5 enables every key,
    // and 12 leaves Clear and Done.
    const bool canTakeDigit = !age || *age < MinFullDigitValue();
    view->SetAgeGateBtnInteractable(BtnType::NonZeroDigit, canTakeDigit);
    view->SetAgeGateBtnInteractable(BtnType::Zero, age.has_value() && canTakeDigit);
    view->SetAgeGateBtnInteractable(BtnType::Clear, age.has_value());
    view->SetAgeGateBtnInteractable(BtnType::Done, age.has_value());
}

void AgeGateManager::SubmitCurrentInputtedAge() {
    if (!currentInputtedAge) {
        Console::Warning(
            "AgeGateManager.SubmitCurrentInputtedAge : no age has been typed; Done does nothing.");
        return;
    }
    // An empty Done returns above, so it is neither tracked nor closes the gate. Listeners receive
    // the verdict, not the age itself.
    account::AccountTracking::Track("tap_age_gate_done");
    if (AgeGateUIManager* view = uiManager.Get()) view->Hide();
    ageGateFinishedEvent.Invoke(CheckIsPassedAgeGate(*currentInputtedAge));
}

// The smallest number with the full count of digits, ten to the power of the limit minus one: a
// limit of 3 goes 1, 10, 100. A negative field means not computed yet; later calls reuse the
// result.
int AgeGateManager::MinFullDigitValue() {
    if (minFullDigitValue < 0) {
        minFullDigitValue = 1;
        for (int i = 1; i < NoOfInputDigitAllowed; ++i) minFullDigitValue *= 10;
    }
    return minFullDigitValue;
}

}  // namespace tw::screens
