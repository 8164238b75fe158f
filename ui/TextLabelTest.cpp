#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/ui/Text.h"
#include "ui/TextLabel.h"

namespace tw::ui {
namespace {

using engine::TextAnchor;

class TextLabelTest : public tw::testing::EngineFixture {};

TEST_F(TextLabelTest, RightToLeftReachesTheEngineTextWithItsAlignmentMirrored) {
    TextLabel& label = TextLabel::Add(engine::GameObject::Create("Title"));
    engine::Text& text = label.GetText();
    text.alignment = TextAnchor::MiddleLeft;

    label.SetText("قبل 5 د");
    label.SetRightToLeft(true);
    EXPECT_EQ(text.text, "قبل 5 د");  // ordered only when drawn
    EXPECT_TRUE(text.rightToLeft);
    EXPECT_EQ(text.alignment, TextAnchor::MiddleRight);
    label.SetRightToLeft(true);  // the same direction again mirrors nothing
    EXPECT_EQ(text.alignment, TextAnchor::MiddleRight);

    label.SetRightToLeft(false);
    EXPECT_FALSE(text.rightToLeft);
    EXPECT_EQ(text.alignment, TextAnchor::MiddleLeft);

    // A label designed right-aligned keeps that in a left-to-right language.
    text.alignment = TextAnchor::LowerRight;
    label.SetRightToLeft(false);
    EXPECT_EQ(text.alignment, TextAnchor::LowerRight);

    // A centred text stays centred either way.
    text.alignment = TextAnchor::UpperCentre;
    label.SetRightToLeft(true);
    EXPECT_TRUE(text.rightToLeft);
    EXPECT_EQ(text.alignment, TextAnchor::UpperCentre);
}

}  // namespace
}  // namespace tw::ui
