// The age gate: over a dimmed screen, a board with the question, the typed age (or its
// placeholder), a keypad of the digits with Clear and Done, and the close button.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/gates/AgeGateManager.h"
#include "screens/gates/GateScreens.h"
#include "ui/CustomBtnBase.h"
#include "ui/TextLabel.h"
#include "ui/WidgetKit.h"

using tw::engine::GameObject;
using tw::engine::Vec2;
using tw::engine::WeakCallback;
using namespace tw::ui;

namespace {

constexpr int kSortingOrder = 650;  // over the login panel, under the parental gate

// One row of the keypad table. The name becomes the key object's name, and the row's position in
// kKeys, not a field here, decides where the key is placed.
struct Key {
    const char* name;
    const char* label;  // digits only; Clear and Done label themselves
    AgeGateBtn::BtnType type;
};

// Three columns, four rows, left to right and top to bottom.
constexpr Key kKeys[] = {
    {"Key1", "1", AgeGateBtn::BtnType::NonZeroDigit}, {"Key2", "2", AgeGateBtn::BtnType::NonZeroDigit},
    {"Key3", "3", AgeGateBtn::BtnType::NonZeroDigit}, {"Key4", "4", AgeGateBtn::BtnType::NonZeroDigit},
    {"Key5", "5", AgeGateBtn::BtnType::NonZeroDigit}, {"Key6", "6", AgeGateBtn::BtnType::NonZeroDigit},
    {"Key7", "7", AgeGateBtn::BtnType::NonZeroDigit}, {"Key8", "8", AgeGateBtn::BtnType::NonZeroDigit},
    {"Key9", "9", AgeGateBtn::BtnType::NonZeroDigit}, {"KeyClear", "", AgeGateBtn::BtnType::Clear},
    {"Key0", "0", AgeGateBtn::BtnType::Zero},         {"KeyDone", "", AgeGateBtn::BtnType::Done},
};

// The table index gives the cell: index % 3 is the column and index / 3 the row, 140 units apart
// across and 100 down. Key1 has index 0 and lands at x = -140, y = 150. Key0 has index 10, so
// column 1 and row 3 put it at x = 0, y = 150 - 300 = -150.
void AddKey(GameObject& container, int index, const Key& key, AgeGateManager& manager) {
    const Vec2 position{static_cast<float>(index % 3 - 1) * 140, 150 - static_cast<float>(index / 3) * 100};
    // The button starts without a callback, because the component that handles the click can only
    // be added once the button's object exists. The listener follows as the last step, when the
    // key has its type, label and manager.
    ButtonParts parts = TintedButton(key.name, container, {124, 86}, position, theme::ButtonFace, {});
    parts.label.GetText().fontSize =
        key.type == AgeGateBtn::BtnType::NonZeroDigit || key.type == AgeGateBtn::BtnType::Zero ? 40 : 26;
    parts.label.SetText(key.label);
    auto& ageKey = parts.object.AddComponent<AgeGateBtn>();
    ageKey.btnType = key.type;
    // GetDigit reads this label, so the text set above is also the value a digit key enters.
    ageKey.btnText = tw::engine::Ref(&parts.label);
    ageKey.ageGateManager = tw::engine::Ref(&manager);
    parts.button.onClick.AddListener(WeakCallback(ageKey, &AgeGateBtn::OnBtnClick));
}

}  // namespace

// Both components sit on the canvas root, above the panel that gets switched off, so hiding the
// panel does not deactivate them.
AgeGateManager& GateScreens::BuildAgeGate() {
    tw::engine::Canvas& canvas = FittedCanvas(AgeGateRootName, kSortingOrder, {1280, 720});
    GameObject& root = canvas.Owner();
    auto& manager = root.AddComponent<AgeGateManager>();
    auto& view = root.AddComponent<AgeGateUIManager>();
    manager.uiManager = tw::engine::Ref(&view);

    GameObject& panel = TouchBlocker("AgeGatePanel", root, theme::Dim);
    GameObject& board = ColourPanel("Board", panel, {520, 660}, {0, 0}, theme::Board);
    view.ageGateQuestionText = tw::engine::Ref(&Label("AgeGateQuestionText", board, {440, 50}, {0, 280}, 34));
    GameObject& display = ColourPanel("AgeDisplay", board, {240, 72}, {0, 205}, theme::FieldFace);
    // The placeholder and the typed age fill the same rectangle, so they must not be visible
    // together.
    tw::ui::TextLabel& placeholder = Label("AgeGateInputtedAgePlaceholder", display, {220, 64}, {0, 0}, 32);
    placeholder.GetText().colour = theme::PlaceholderInk;
    view.ageGateInputtedAgePlaceholder = tw::engine::Ref(&placeholder);
    view.ageGateInputtedAgeText =
        tw::engine::Ref(&Label("AgeGateInputtedAgeText", display, {220, 64}, {0, 0}, 44));
    // The keys reach from -202 to 202 across and from -193 to 193 down, which just fits this 420
    // by 400 rectangle.
    GameObject& keys = PlacedRect("AgeGateBtnContainer", board, {420, 400}, {0, -75}).Owner();
    int index = 0;
    for (const Key& key : kKeys) AddKey(keys, index++, key, manager);
    tw::ui::ShowPicture(TintedButton("CloseButton", board, {64, 64}, {218, 288}, theme::ButtonFace,
                                     WeakCallback(manager, &AgeGateManager::OnCloseBtnClick))
                            .label,
                        tw::ui::icon::Close);

    view.ageGateObject = tw::engine::Ref(&panel);
    view.ageGateBtnContainer = tw::engine::Ref(&keys);
    // Switched off once every part is linked, so nothing shows until ShowAgeGate.
    panel.SetActive(false);
    return manager;
}
