// Toggles, sliders, input fields and drop-downs driven by a finger and a keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"

namespace tw::engine {
namespace {

// Every test builds its widgets under this fixture's own canvas and drives them by name or by
// screen position. `finger` is built from `*engine`, so the base fixture must have an engine ready
// before its members are constructed.
class WidgetsTest : public testing::EngineFixture {
protected:
    WidgetsTest() : canvas(Canvas::Create("Canvas")) {}
    // A widget with an image, centred `offset` pixels from the screen's centre.
    RectTransform& Widget(const std::string& name, Vec2 offset, Vec2 size, GameObject* parent = nullptr) {
        // With a parent given, the offset counts from the parent's centre instead: a "Check" at
        // {0, 0} lies in the middle of its option.
        RectTransform& rect = RectTransform::Create(name, parent ? *parent : canvas.Owner());
        rect.Place({0.5f, 0.5f}, {0.5f, 0.5f}, size, offset);
        rect.Owner().AddComponent<Image>();
        return rect;
    }
    Text& Label(RectTransform& parent) {
        RectTransform& label = RectTransform::Create("Label", parent);
        label.Stretch();
        auto& text = label.Owner().AddComponent<Text>();
        // The label covers the whole widget, so it is taken out of pointer hits and the widget's
        // own image receives them.
        text.raycastTarget = false;
        return text;
    }

    Canvas& canvas;
    testing::PointerDriver finger{*engine};
};

TEST_F(WidgetsTest, TogglesFlipOnClickAndAGroupKeepsExactlyOneOn) {
    auto& group = canvas.Owner().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The centres lie at x offsets -200, 0 and 200 and each option is 100 wide, so no two
        // overlap.
        RectTransform& rect = Widget("Option" + std::to_string(i), {-200.0f + 200 * i, 0}, {100, 50});
        RectTransform& mark = Widget("Check", {0, 0}, {20, 20}, &rect.Owner());
        mark.Owner().GetComponent<Image>()->raycastTarget = false;
        auto& toggle = rect.Owner().AddComponent<Toggle>();
        toggle.graphic = Ref<Graphic>(mark.Owner().GetComponent<Image>());
        // The state is set before the listener is added, so `changes` holds only what the clicks
        // cause.
        toggle.SetIsOnWithoutNotify(i == 0);
        toggle.SetGroup(&group);
        toggle.onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&toggle);
    }
    finger.Click("Option2");
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_FALSE(engine->Find("Canvas/Option0/Check")->GetComponent<Image>()->Enabled());
    // The toggle that loses its place reports before the one that takes it, and each reports once.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    finger.Click("Option2");  // the only one on stays on
    EXPECT_TRUE(toggles[2]->IsOn());
    // The same click that changed nothing above now turns the last toggle off.
    group.allowSwitchOff = true;
    finger.Click("Option2");
    EXPECT_FALSE(group.AnyOn());
}

TEST_F(WidgetsTest, SliderFollowsPressAndDragAcrossItsArea) {
    RectTransform& track = Widget("Volume", {0, 0}, {400, 40});
    RectTransform& fill = RectTransform::Create("Fill", track);
    fill.Stretch();
    auto& slider = track.Owner().AddComponent<Slider>();
    slider.fillRect = Ref<RectTransform>(&fill);
    slider.SetRange(0, 10);
    slider.wholeNumbers = true;
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The 400-pixel track is centred on x = 640 and runs from 440 to 840. A press at 540 is 100
    // pixels in, so 100 / 400 of the range 0 to 10 gives 2.5.
    finger.PressAt({640 - 100, 360});    // a quarter along
    EXPECT_FLOAT_EQ(slider.Value(), 3);  // 2.5 rounds to a whole number
    // x = 940 is 100 pixels beyond the right end, so the drag must keep its hold outside the
    // track.
    finger.MoveTo({640 + 300, 360}, 2);  // past the end clamps
    finger.Release();
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1);
    EXPECT_EQ(values.back(), 10);
    slider.SetInteractable(false);
    // x = 440 is the left end and would set 0 if the slider still answered; staying at 10 shows
    // the click was ignored.
    finger.ClickAt({640 - 200, 360});
    EXPECT_FLOAT_EQ(slider.Value(), 10);
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextWhenFocusedFilteredByItsContentType) {
    RectTransform& box = Widget("Email", {0, 0}, {300, 50});
    Text& label = Label(box);
    auto& field = box.Owner().AddComponent<InputField>();
    field.textComponent = Ref<Text>(&label);
    field.contentType = InputField::ContentType::IntegerNumber;
    field.characterLimit = 4;
    std::vector<std::string> ended, submitted;
    field.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    field.onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });
    EventSystem& keys = EventSystem::Get();

    keys.TypeText("12");
    Frames(1);
    EXPECT_EQ(field.GetText(), "");  // not focused yet
    finger.Click("Email");
    EXPECT_TRUE(field.IsFocused());
    // The minus sign counts towards the limit: '-', '1', '2' and '3' fill the four places, so 4, 5
    // and 6 are dropped.
    keys.TypeText("-1a2.3456");
    Frames(1);
    EXPECT_EQ(field.GetText(), "-123");  // letters and dots refused, cut at four characters
    // Both keys are sent before one frame and must act in order: Backspace turns "-123" into
    // "-12", then Return submits that text and ends the edit.
    keys.PressKey(KeyboardHandler::Key::Backspace);
    keys.PressKey(KeyboardHandler::Key::Return);
    Frames(1);
    EXPECT_EQ(label.text, "-12");
    EXPECT_EQ(submitted, std::vector<std::string>{"-12"});
    EXPECT_EQ(ended, std::vector<std::string>{"-12"});
    EXPECT_FALSE(field.IsFocused());

    // A password shows masks; clicking elsewhere ends the edit.
    field.contentType = InputField::ContentType::Password;
    // A limit of 0 means no limit, so the text may grow past four characters. The "-12" of the
    // first edit is still there and "pé!" is added to it.
    field.characterLimit = 0;
    finger.Click("Email");
    keys.TypeText("pé!");
    Frames(1);
    EXPECT_EQ(label.text, "******");  // six characters, é among them
    // The point lies far outside the box. The listener must receive the real text, not the masks
    // shown in the label.
    finger.ClickAt({50, 50});
    EXPECT_EQ(ended.back(), "-12pé!");
    EXPECT_FALSE(field.IsFocused());
}

TEST_F(WidgetsTest, DropdownOpensItsListAndChoosingAnItemSetsTheValue) {
    RectTransform& box = Widget("Language", {0, 100}, {200, 40});
    auto& dropdown = box.Owner().AddComponent<Dropdown>();
    // The caption shows the first option before any choice is made.
    dropdown.captionText = Ref<Text>(&Label(box));
    dropdown.AddOptions({{"English", ""}, {"Deutsch", ""}, {"Español", ""}});
    EXPECT_EQ(dropdown.captionText->text, "English");
    std::vector<int> chosen;
    dropdown.onValueChanged.AddListener([&](int v) { chosen.push_back(v); });

    finger.Click("Language");
    ASSERT_TRUE(dropdown.IsExpanded());
    // Item names carry the option's index from 0, then its text, so the third option is "Item 2".
    ASSERT_NE(engine->Find("Item 2: Español"), nullptr);
    // The list hangs below the box: its second item is 1.5 items under the box's bottom edge.
    std::optional<Vec2> second = finger.ScreenPointOf("Item 1: Deutsch");
    ASSERT_TRUE(second);
    // y grows upwards. The box's centre is at 460 and its bottom edge at 440; items are 40 high,
    // so 1.5 items are 60 and the centre is at 380.
    EXPECT_NEAR(second->y, 360 + 100 - 20 - 60, 1e-3);
    finger.Click("Item 2: Español");
    Frames(1);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(engine->Find("Dropdown List"), nullptr);
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(dropdown.captionText->text, "Español");
    // The listener gets the index of the chosen option, once.
    EXPECT_EQ(chosen, std::vector<int>{2});

    // A press beside the open list closes it without a choice.
    finger.Click("Language");
    // The point is outside both the box and its list, so the one entry in `chosen` remains the
    // earlier choice.
    finger.ClickAt({50, 50});
    Frames(1);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(chosen.size(), 1u);
}

}  // namespace
}  // namespace tw::engine
