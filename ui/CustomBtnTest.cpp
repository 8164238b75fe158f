/*
 * Drives the three button classes with a simulated mouse and compares the resulting states,
 * colours and sprites. The fixture builds one object with a picture and a label, plus a second
 * picture elsewhere for the pointer to go to. Each test adds its own button component to that
 * object, fills in its references and runs a frame so that Start has happened. Expected colours
 * are computed from the base colours and the default tints.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/CustomBtnBase.h"

namespace tw::ui {
namespace {

using engine::Colour;
using engine::Image;
using engine::Ref;
using engine::Text;
using State = CustomBtnBase::BtnState;

// Neither base is white, so a button that replaced the base colour with the tint instead of
// multiplying would fail.
constexpr Colour kImageBase{0.8f, 0.6f, 0.4f, 1};
constexpr Colour kTextBase{0.5f, 0.5f, 1, 1};
// These repeat the default highlightedColor, pressColor and disabled alpha of CustomBtnBase; a
// change to those defaults has to be made here too.
constexpr float kHighlight = 245 / 255.0f, kPress = 200 / 255.0f, kDisabledAlpha = 128 / 255.0f;

// Multiplies a base colour by a grey tint: the picture's red of 0.8 under kPress becomes 0.8 * 200
// / 255, about 0.627.
Colour Times(Colour c, float rgb, float a = 1) { return {c.r * rgb, c.g * rgb, c.b * rgb, c.a * a}; }

void ExpectColour(Colour actual, Colour expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5) << what;
}

class CustomBtnTest : public tw::testing::EngineFixture {
protected:
    CustomBtnTest() {
        engine::Canvas& canvas = engine::Canvas::Create("Screen");
        auto& button = engine::RectTransform::Create("Button", canvas.Owner());
        button.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {200, 80}, {0, 0});
        image = &button.Owner().AddComponent<Image>("Images/Button", kImageBase);
        auto& label = engine::RectTransform::Create("Label", button.Owner());
        text = &label.Owner().AddComponent<Text>("Go");
        text->colour = kTextBase;
        // Keeps the label from taking the pointer in place of the button beneath it.
        text->raycastTarget = false;
        auto& elsewhere = engine::RectTransform::Create("Elsewhere", canvas.Owner());
        // Anchored away from the centre, so moving the pointer here leaves the button.
        elsewhere.Place({0.1f, 0.1f}, {0.5f, 0.5f}, {50, 50}, {0, 0});
        elsewhere.Owner().AddComponent<Image>();
        buttonObject = &button.Owner();
    }

    ColorTintImageTextBtn& AddTintButton() {
        auto& tint = buttonObject->AddComponent<ColorTintImageTextBtn>();
        // Must be set before the first frame, because Init reads the label's base colour through
        // it.
        tint.btnText = Ref(text);
        tint.onClick.AddListener([this] { ++clicks; });
        return tint;
    }

    engine::GameObject* buttonObject = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    int clicks = 0;
};

TEST_F(CustomBtnTest, TintButtonShowsItsFourStatesFromThePointer) {
    ColorTintImageTextBtn& button = AddTintButton();
    tw::testing::PointerDriver mouse(GetEngine(), -1);
    Frames(1);

    ASSERT_TRUE(mouse.MoveTo("Button"));
    EXPECT_EQ(button.GetDisplayedState(), State::Highlighted);
    ExpectColour(image->colour, Times(kImageBase, kHighlight), "highlighted picture");
    ExpectColour(text->colour, Times(kTextBase, kHighlight), "highlighted label");

    ASSERT_TRUE(mouse.Press("Button"));
    EXPECT_EQ(button.GetDisplayedState(), State::Pressed);
    ExpectColour(image->colour, Times(kImageBase, kPress), "pressed picture");

    // Dragged out and back in while held.
    ASSERT_TRUE(mouse.MoveTo("Elsewhere"));
    EXPECT_EQ(button.GetDisplayedState(), State::Normal);
    ExpectColour(image->colour, kImageBase, "normal picture");
    ASSERT_TRUE(mouse.MoveTo("Button"));
    // The hold survives leaving the button, so coming back shows Pressed rather than Highlighted.
    EXPECT_EQ(button.GetDisplayedState(), State::Pressed);
    mouse.Release();
    EXPECT_EQ(button.GetDisplayedState(), State::Normal);
    // The detour does not cancel the click, and it does not add a second one.
    EXPECT_EQ(clicks, 1);

    button.SetIsInteractable(false);
    EXPECT_EQ(button.GetDisplayedState(), State::Disabled);
    // The disabled tint has the same grey as the pressed one, 200 / 255, and differs only in its
    // alpha, hence kPress together with kDisabledAlpha.
    ExpectColour(image->colour, Times(kImageBase, kPress, kDisabledAlpha), "disabled picture");
    ExpectColour(text->colour, Times(kTextBase, kPress, kDisabledAlpha), "disabled label");
    // Without the interactable check this click would raise the count to 2, and leaving the button
    // would show Normal.
    ASSERT_TRUE(mouse.Click("Button"));
    ASSERT_TRUE(mouse.MoveTo("Elsewhere"));
    EXPECT_EQ(button.GetDisplayedState(), State::Disabled) << "pointer events are ignored while disabled";
    EXPECT_EQ(clicks, 1);
}

TEST_F(CustomBtnTest, DisablingBeforeStartStillCapturesTheSceneColours) {
    ColorTintImageTextBtn& button = AddTintButton();
    // Start has not run yet, so this call has to capture the base colours itself before it paints
    // the disabled tint.
    button.SetIsInteractable(false);
    // Start runs now, on graphics that are already tinted. A second capture here would take the
    // disabled tint as the base, and the checks below would fail.
    Frames(1);
    button.SetIsInteractable(true);
    ExpectColour(image->colour, kImageBase, "restored picture");
    ExpectColour(text->colour, kTextBase, "restored label");
}

TEST_F(CustomBtnTest, UnderlineButtonTintsLabelAndUnderlineTogether) {
    // The underline gets the same base as the button's picture, so the two can be told apart only
    // by the tint: red falls to about 0.627 here and stays 0.8 there.
    auto& underline =
        engine::RectTransform::Create("Underline", *buttonObject).Owner().AddComponent<Image>("", kImageBase);
    auto& button = buttonObject->AddComponent<UnderlineTextBtn>();
    button.btnText = Ref(text);
    button.underlineImage = Ref(&underline);
    Frames(1);
    tw::testing::PointerDriver mouse(GetEngine(), -1);
    ASSERT_TRUE(mouse.Press("Button"));
    ExpectColour(underline.colour, Times(kImageBase, kPress), "pressed underline");
    ExpectColour(text->colour, Times(kTextBase, kPress), "pressed label");
    ExpectColour(image->colour, kImageBase, "the button's own picture is not this button's to tint");
}

TEST_F(CustomBtnTest, SpriteButtonSwapsToItsDisabledPictureInExactlyTheDisabledColour) {
    auto& button = buttonObject->AddComponent<NonInteractableSpriteBtn>();
    button.nonInteractableSprite = "Images/ButtonGrey";
    Frames(1);
    button.SetIsInteractable(false);
    EXPECT_EQ(image->sprite, "Images/ButtonGrey");
    // The class makes its disabled colour opaque white and assigns it as it is; multiplied with
    // the base it would read 0.8, 0.6, 0.4.
    ExpectColour(image->colour, {1, 1, 1, 1}, "disabled colour, not multiplied");
    button.SetIsInteractable(true);
    // The sprite captured at Start comes back, although the picture has held the grey one in
    // between.
    EXPECT_EQ(image->sprite, "Images/Button");
    ExpectColour(image->colour, kImageBase, "normal");
    tw::testing::PointerDriver mouse(GetEngine(), -1);
    ASSERT_TRUE(mouse.MoveTo("Button"));
    ExpectColour(image->colour, Times(kImageBase, kHighlight), "highlighted");
}

}  // namespace

}  // namespace tw::ui
