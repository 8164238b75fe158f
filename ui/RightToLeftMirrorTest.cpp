/*
 * Checks that mirrored widgets change sides with the language and return to where they were built.
 * Each test starts a LanguageManager, builds a small row of rects, attaches mirrors and then
 * compares anchored positions. The first test attaches before the language changes and the second
 * one after it, so both ways into the placement are covered.
 */
#include <gtest/gtest.h>

#include "core/GameSetting.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/RightToLeftMirror.h"
#include "ui/testing/LocalizationFixture.h"

namespace tw::ui {
namespace {

using LangType = LanguageManager::LangType;

class RightToLeftMirrorTest : public testing::LocalizationFixture {
protected:
    void SetUp() override {
        WriteMinimalTables();
        core::GameSetting::SetLanguage(LangType::English);
    }
    static engine::RectTransform& At(const char* name, engine::GameObject& parent, float x) {
        engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
        // The y of 7 is there to show that mirroring leaves the height alone.
        rect.SetAnchoredPosition({x, 7});
        return rect;
    }
    static float X(const engine::RectTransform& rect) { return rect.AnchoredPosition().x; }
};

TEST_F(RightToLeftMirrorTest, ARowOfAHiddenPanelTradesSidesWithEveryChangeOfReadingDirection) {
    LanguageManager& language = StartManager();
    engine::GameObject& panel = engine::RectTransform::Create("Panel").Owner();
    panel.SetActive(false);  // built hidden, as panels are: its components never woke
    engine::GameObject& row = At("Row", panel, 0).Owner();
    engine::RectTransform& label = At("Label", row, -220);
    engine::RectTransform& toggle = At("Switch", row, 20);
    engine::RectTransform& bar = At("Bar", row, -20);
    auto& fill = bar.Owner().AddComponent<engine::Image>();
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    auto& plain = toggle.Owner().AddComponent<engine::Image>();  // not filled: its origin stays
    // Attached once positions and images are set, because a mirror records x and fill origin at
    // this moment.
    RightToLeftMirror::AttachToChildren(row);

    language.SetLang(LangType::Arab);
    // Mirroring across the row's middle turns the sign of x here: -220 becomes 220, and 20 becomes
    // -20.
    EXPECT_EQ(X(label), 220);
    EXPECT_EQ(X(toggle), -20);
    EXPECT_EQ(X(bar), 20);
    EXPECT_EQ(label.AnchoredPosition().y, 7);
    EXPECT_EQ(fill.fillOrigin, 1) << "the bar fills from the right";
    EXPECT_EQ(plain.fillOrigin, 0);
    // Thai reads left to right, so the label goes from 220 back to its built -220.
    language.SetLang(LangType::Thai);
    EXPECT_EQ(X(label), -220);
    EXPECT_EQ(X(toggle), 20);
    EXPECT_EQ(fill.fillOrigin, 0);
    // Attached twice, it keeps the place it was first built at.
    RightToLeftMirror::Attach(label.Owner());
    language.SetLang(LangType::Arab);
    EXPECT_EQ(X(label), 220);
}

TEST_F(RightToLeftMirrorTest, AttachedUnderArabicItStandsMirroredAtOnceAndAGoneOneIsNoTrouble) {
    LanguageManager& language = StartManager();
    language.SetLang(LangType::Arab);
    engine::GameObject& row = engine::RectTransform::Create("Row").Owner();
    engine::RectTransform& label = At("Label", row, -220);
    // Arabic is already current, so the placement inside Attach alone must give 220.
    RightToLeftMirror::Attach(label.Owner());
    EXPECT_EQ(X(label), 220);
    row.Destroy();
    Frames(1);
    language.SetLang(LangType::English);  // the destroyed mirror's listener must not run
}

}  // namespace
}  // namespace tw::ui
