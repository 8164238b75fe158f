/*
 * Checks the text formatting on its own, then runs the component in an engine with a fixed step,
 * so that each smoothed value can be worked out by hand. The fixture builds that engine, sets the
 * screen size and attaches the display; the tests advance frames and read the label back.
 */
#include <gtest/gtest.h>

#include "analytics/hosted/FPSDisplay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace tw::analytics {
namespace {

TEST(FPSDisplayTextTest, MillisecondsToOneDecimalAndAWholeFrameRate) {
    struct Case {
        float deltaTime;
        const char* text;
    };
    // The 0.4f case depends on single precision: in double, 1 / 0.4f falls just under 2.5 and
    // would round to 2.
    for (const Case& c :
         {Case{0.02f, "20.0 ms (50 fps)"}, Case{1.0f / 60, "16.7 ms (60 fps)"},
          Case{1.0f / 30, "33.3 ms (30 fps)"}, Case{0.004f, "4.0 ms (250 fps)"},
          Case{0.0008f, "0.8 ms (1250 fps)"}, Case{0.4f, "400.0 ms (3 fps)"}, Case{0.0f, "0.0 ms (0 fps)"}}) {
        EXPECT_EQ(FPSDisplay::FrameText(c.deltaTime), c.text) << c.deltaTime;
    }
}

class FPSDisplayTest : public tw::testing::EngineFixture {
protected:
    // An engine stepping 50 frames a second on a 1920 x 1080 screen.
    FPSDisplayTest() {
        engine::Engine::Options options;
        options.fixedStep = 0.02;
        // Destroys the fixture's engine before its replacement is built; assignment alone would
        // construct the new one while the old still existed.
        engine.reset();
        engine = std::make_unique<engine::Engine>(options);
        engine::Screen::Get().SetSize(1920, 1080);
        display = &engine::GameObject::Create("FPSDisplay").AddComponent<FPSDisplay>();
    }

    FPSDisplay* display = nullptr;
};

TEST_F(FPSDisplayTest, ASteadyFrameRateIsApproachedByATenthEachFrame) {
    Frames(1);
    EXPECT_NEAR(display->deltaTime, 0.002f, 1e-6f);
    Frames(1);
    // The second step closes a tenth of what is left: 0.002 + (0.02 - 0.002) * 0.1 = 0.0038.
    EXPECT_NEAR(display->deltaTime, 0.0038f, 1e-6f);
    // The gap shrinks by a factor of 0.9 a frame, so 200 more frames bring it well under the
    // tolerance.
    Frames(200);
    EXPECT_NEAR(display->deltaTime, 0.02f, 1e-6f);
    ASSERT_NE(display->Label(), nullptr);
    EXPECT_EQ(display->Label()->text, "20.0 ms (50 fps)");
}

TEST_F(FPSDisplayTest, TheLabelIsABandAcrossTheTopLeftTwoHundredthsOfTheScreenHigh) {
    Frames(1);
    engine::Text& label = *display->Label();
    EXPECT_EQ(FPSDisplay::LabelHeight(1080), 21);
    EXPECT_EQ(label.fontSize, 21);
    EXPECT_EQ(label.alignment, engine::TextAnchor::UpperLeft);
    EXPECT_EQ(label.colour.r, 1);
    EXPECT_EQ(label.colour.a, 1);
    auto corners = label.Rect()->GetWorldCorners();  // lower left, upper left, upper right, lower right
    EXPECT_FLOAT_EQ(corners[1].x, 0);
    EXPECT_FLOAT_EQ(corners[1].y, 1080);
    EXPECT_FLOAT_EQ(corners[2].x, 1920);
    // Heights count from the bottom of the screen, so the band's lower edge is at 1059.
    EXPECT_FLOAT_EQ(corners[0].y, 1080 - 21);

    engine::Screen::Get().SetSize(800, 449);
    // The new size reaches the label only through LateUpdate, so a frame must run first; 449 * 2 /
    // 100 then gives 8.
    Frames(1);
    EXPECT_EQ(label.fontSize, 8) << "whole units, rounded down";

    display->Owner().Destroy();
    Frames(1);
    EXPECT_EQ(engine->Find("FPSDisplayOverlay"), nullptr);
}

}  // namespace
}  // namespace tw::analytics
