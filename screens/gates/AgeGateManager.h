// The age gate before the login panel: the player types an age of up to two digits on a keypad
// and presses Done; the gate raises ageGateFinishedEvent with whether the age passes (13 or more)
// and keeps nothing of it. AgeGateManager holds the logic, AgeGateUIManager the widgets and
// AgeGateBtn each key. Scene objects of the screen that holds the gate (GateScreens::BuildAgeGate);
// the login panel subscribes to the finished event. Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
}
namespace tw::ui {
class TextLabel;
}
namespace tw::screens {

class AgeGateManager;

}  // namespace tw::screens
namespace tw::ui {
class CustomBtnBase;
}  // namespace tw::ui

namespace tw::screens {

class AgeGateBtn : public engine::Component {
public:
    enum class BtnType { NonZeroDigit = 0, Zero = 1, Clear = 2, Done = 3 };

    // Bound to the key: hands it to the manager, or logs a warning when it has none.
    void OnBtnClick();
    // The key's label read as a digit; -1 with the warning "Cannot get a valid digit." otherwise.
    int GetDigit() const;

    BtnType btnType = BtnType::NonZeroDigit;
    engine::Ref<ui::TextLabel> btnText;  // for digit keys, the digit the key enters
    engine::Ref<AgeGateManager> ageGateManager;
};

class AgeGateUIManager : public engine::Component {
public:
    using BtnType = AgeGateBtn::BtnType;

    void Show();
    void Hide();
    // The typed age, or the placeholder when none.
    void DisplayInputtedAge(std::optional<int> age);
    // For NonZeroDigit every such key, otherwise the one key of that type. Clear and Done label
    // themselves whenever they are enabled.
    void SetAgeGateBtnInteractable(BtnType type, bool isInteractable);
    void SetLocalization();

    bool IsShown() const;

    engine::Ref<engine::GameObject> ageGateObject;
    engine::Ref<engine::GameObject> ageGateBtnContainer;
    engine::Ref<ui::TextLabel> ageGateQuestionText;
    engine::Ref<ui::TextLabel> ageGateInputtedAgePlaceholder;
    engine::Ref<ui::TextLabel> ageGateInputtedAgeText;

private:
    // Collects the keys below the container on first use; the last key of a type wins.
    void CollectKeys();
    static void SetKeyInteractable(const engine::Ref<AgeGateBtn>& key, bool isInteractable);

    bool hasCollectedKeys = false;
    std::vector<engine::Ref<AgeGateBtn>> nonZeroDigitBtns;
    engine::Ref<AgeGateBtn> zeroBtn;
    engine::Ref<AgeGateBtn> clearBtn;
    engine::Ref<AgeGateBtn> doneBtn;
};

class AgeGateManager : public engine::Component {
public:
    static constexpr int PassedAgeGateAge = 13;
    static constexpr int NoOfInputDigitAllowed = 2;

    // Starts empty, labels the panel and shows it.
    void ShowAgeGate();
    void AgeGateBtnClicked(const AgeGateBtn& key);
    // Bound to the close button: hides the panel and raises ageGateCancelledEvent.
    void OnCloseBtnClick();

    // Appends a digit; refused with a warning for a value outside 0 to 9, a full input or a
    // leading 0.
    void AddDigitToCurrentInputtedAge(int digit);
    void SetAge(std::optional<int> age);
    // With an age: hides the panel and raises ageGateFinishedEvent with whether it passes.
    void SubmitCurrentInputtedAge();
    static bool CheckIsPassedAgeGate(int age) { return age >= PassedAgeGateAge; }

    std::optional<int> CurrentInputtedAge() const { return currentInputtedAge; }

    engine::Event<bool> ageGateFinishedEvent;  // passed
    engine::Event<> ageGateCancelledEvent;
    engine::Ref<AgeGateUIManager> uiManager;

private:
    // The smallest value that already has every allowed digit (10 for two digits).
    int MinFullDigitValue();

    int minFullDigitValue = -1;  // computed on first use
    std::optional<int> currentInputtedAge;
};

}  // namespace tw::screens
