/*
 * Checks tweens by running the engine a set number of frames and reading the properties they
 * drive. The expected numbers rest on a step of 1/30 s, so 15 frames make half a second. Between
 * them the tests cover exact arrival, easing with delay and pause, replacement, completion by
 * Kill, and the end of the owning object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Tween.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"

namespace tw::engine {
namespace {

class TweenTest : public testing::EngineFixture {};

TEST_F(TweenTest, MoveArrivesExactlyOnTheLastFrameAndCallsItsCallbackThen) {
    GameObject& block = GameObject::Create("Block");
    std::int64_t completedOn = -1;
    Tween move =
        Tween::Move(block, {3, 0, 0}, 1.0f).OnComplete([&] { completedOn = engine->GetTime().FrameCount(); });
    Frames(15);
    EXPECT_NEAR(block.GetTransform().LocalPosition().x, 1.5f, 1e-4);
    EXPECT_TRUE(move.IsPlaying());
    Frames(15);
    EXPECT_EQ(completedOn, 30);
    // Compared exactly, unlike the halfway check, because the last step assigns the target instead
    // of interpolating.
    EXPECT_EQ(block.GetTransform().LocalPosition(), (Vec3{3, 0, 0}));
    EXPECT_FALSE(move.IsPlaying());
}

TEST_F(TweenTest, EasingDelayAndPauseShapeTheProgress) {
    GameObject& panel = GameObject::Create("Panel");
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0;
    // Half a second of delay and one of duration: after 30 frames the run is 0.5 s, and InQuad
    // gives 0.5 * 0.5 = 0.25.
    Tween::Fade(group, 1, 1.0f, Ease::InQuad).SetDelay(0.5f);
    Frames(15);
    EXPECT_NEAR(group.alpha, 0, 1e-6);  // the delay just ran out
    Frames(15);
    EXPECT_NEAR(group.alpha, 0.25f, 1e-4);  // half way in time, a quarter in value
    engine->GetTime().SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(group.alpha, 0.25f, 1e-4);
    GameObject& clock = GameObject::Create("Clock");
    float seen = 0;
    // The time scale is still 0 here, so only unscaled time can bring this tween to its end.
    Tween::Value(clock, 10, 20, 0.5f, [&](float value) { seen = value; }).SetUnscaled();
    Frames(15);
    EXPECT_FLOAT_EQ(seen, 20);
}

TEST_F(TweenTest, NewTweenOfTheSamePropertyReplacesTheOldAndKillCanComplete) {
    RectTransform& rect = RectTransform::Create("Card");
    rect.SetAnchoredPosition({0, 0});
    int firstDone = 0, secondDone = 0;
    Tween::MoveAnchored(rect, {100, 0}, 1.0f).OnComplete([&] { ++firstDone; });
    Frames(15);
    // Adding this erases the first tween at 50 of 100, so firstDone stays 0.
    Tween second = Tween::MoveAnchored(rect, {0, 100}, 1.0f).OnComplete([&] { ++secondDone; });
    Tween::Scale(rect.Owner(), {2, 2, 2}, 1.0f);  // another property runs beside it
    Frames(15);
    EXPECT_NEAR(rect.AnchoredPosition().x, 25, 1e-3);  // from (50, 0) half way to (0, 100)
    EXPECT_NEAR(rect.AnchoredPosition().y, 50, 1e-3);
    // Applies the target and calls the callback before returning, so no frame is needed before the
    // checks.
    second.Kill(true);
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{0, 100}));
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    // Tweens end with their object: no callback, no crash.
    Tween::Rotate(rect.Owner(), Quat::AngleAxis(90, {0, 0, 1}), 1.0f).OnComplete([&] { ++firstDone; });
    rect.Owner().Destroy();
    // Longer than the 30 frames the rotation needed, so a surviving tween would have called back.
    Frames(40);
    EXPECT_EQ(firstDone, 0);
}

}  // namespace
}  // namespace tw::engine
