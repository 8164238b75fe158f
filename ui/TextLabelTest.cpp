#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/ui/Text.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::ui {
namespace {

using engine::TextAnchor;

class TextLabelTest : public tw::testing::EngineFixture {};

TEST_F(TextLabelTest, RightToLeftReachesTheEngineTextWithItsAlignmentMirrored) {
    TextLabel& label = TextLabel::Add(engine::GameObject::Create("Title"));
    engine::Text& text = label.GetText();
    text.alignment = TextAnchor::MiddleLeft;

    // The localization layer's reversed line arrives flagged, so the window draws it as it stands.
    LanguageManager::SetArabStringNewLine(&label, "abc");
    EXPECT_EQ(text.text, "cba");
    EXPECT_TRUE(text.rightToLeft);
    EXPECT_EQ(text.alignment, TextAnchor::MiddleRight);

    label.SetRightToLeft(false);
    EXPECT_FALSE(text.rightToLeft);
    EXPECT_EQ(text.alignment, TextAnchor::MiddleLeft);

    // A centred text stays centred either way.
    text.alignment = TextAnchor::UpperCentre;
    label.SetRightToLeft(true);
    EXPECT_TRUE(text.rightToLeft);
    EXPECT_EQ(text.alignment, TextAnchor::UpperCentre);
}

}  // namespace
}  // namespace tw::ui
