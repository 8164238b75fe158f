/*
 * Checks layout end to end: each test builds widgets under a 300 by 400 panel, gets them laid out,
 * and compares the resulting sizes and corners with figures worked out by hand. Most tests run a
 * frame to apply the layout, and one also rebuilds the panel at once; a changed field reaches the
 * rects only through such a pass. Text's own measurements are instead read straight after a
 * change, with no frame between. The expected text sizes rest on the fixture's measurer giving
 * each character half the font size in width.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace tw::engine {
namespace {

// A size source of a class the layout has never heard of, and a group of its own.
class FixedSize : public Component, public LayoutSource {
public:
    // Only the preferred sizes are overridden, so minimum and flexible sizes stay at the base's
    // -1, meaning no say. The class is not among those KindOfClass compares by type, so it is
    // found as a source through dynamic_cast.
    float PreferredWidth() const override { return 70; }
    float PreferredHeight() const override { return 30; }
};
// A distinct dynamic type gets its own entry in the rebuilder's table of classes, and its height
// must come from this override: 45, not the 30 of its base.
class StackedFixedSize final : public FixedSize {
public:
    float PreferredHeight() const override { return 45; }
};
// Both a group and a source, yet not one of the group classes matched by exact type, so it takes
// the rebuilder's general path.
class OwnColumn final : public HorizontalOrVerticalLayoutGroup {
public:
    OwnColumn() : HorizontalOrVerticalLayoutGroup(true) {}
};

class LayoutGroupTest : public testing::EngineFixture {
protected:
    LayoutGroupTest()
        : canvas(Canvas::Create("Canvas")), panel(RectTransform::Create("Panel", canvas.Owner())) {
        panel.Place({0, 1}, {0, 1}, {300, 400}, {0, 0});  // top-left corner of the screen
    }
    RectTransform& AddChild(const char* name, float preferredWidth, float preferredHeight) {
        RectTransform& child = RectTransform::Create(name, panel);
        auto& element = child.Owner().AddComponent<LayoutElement>();
        element.preferredWidth = preferredWidth;
        element.preferredHeight = preferredHeight;
        return child;
    }
    // Top-left corner of a child relative to the panel's top-left corner, y growing downwards.
    static Vec2 TopLeft(const RectTransform& child) {
        // Local position plus the rect's own offset gives the child's corner in the parent's
        // space, where y grows upwards; subtracting the child's top edge from the parent's turns
        // it downwards. The child must have a parent rect, and its scale and rotation are not
        // taken into account.
        Rect rect = child.GetRect();
        Vec3 local = child.GetTransform().LocalPosition();
        Rect parent = child.ParentRect()->GetRect();
        return {local.x + rect.x - parent.x, (parent.y + parent.height) - (local.y + rect.y + rect.height)};
    }

    // Declared before panel because members are initialised in declaration order and panel is
    // created under the canvas's owner.
    Canvas& canvas;
    RectTransform& panel;
};

TEST_F(LayoutGroupTest, VerticalGroupStacksChildrenByPreferredHeightsWithPaddingAndSpacing) {
    auto& group = panel.Owner().AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 10, 20, 0};
    group.spacing = 5;
    // Left on, this would share the 250 pixels of spare height among the children, and they would
    // no longer keep their preferred heights.
    group.childForceExpandHeight = false;
    RectTransform& a = AddChild("A", 100, 50);
    RectTransform& b = AddChild("B", 100, 30);
    RectTransform& hidden = AddChild("Hidden", 100, 500);
    // An inactive child is not gathered, so it adds neither its 500 pixels nor a gap: C starts at
    // 75 + 30 + 5 = 110.
    hidden.Owner().SetActive(false);
    RectTransform& c = AddChild("C", 100, 40);
    Frames(1);

    EXPECT_EQ(TopLeft(a), (Vec2{10, 20}));
    EXPECT_EQ(TopLeft(b), (Vec2{10, 75}));
    EXPECT_EQ(TopLeft(c), (Vec2{10, 110}));
    // Widths fill the panel less padding (force-expanded across).
    EXPECT_EQ(a.Size(), (Vec2{280, 50}));
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 20 + 50 + 5 + 30 + 5 + 40);
}

TEST_F(LayoutGroupTest, HorizontalGroupSharesExtraRoomAmongFlexibleChildrenAndAlignsTheRest) {
    auto& group = panel.Owner().AddComponent<HorizontalLayoutGroup>();
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    group.childAlignment = TextAnchor::MiddleCentre;
    RectTransform& fixed = AddChild("Fixed", 100, 40);
    RectTransform& stretchy = AddChild("Stretchy", 50, 20);
    Frames(1);
    // 150 preferred in 300: no flexible child, so the row is centred.
    EXPECT_EQ(TopLeft(fixed), (Vec2{75, 180}));
    // Each child is centred across the row by its own height: (400 - 40) / 2 = 180 for the first,
    // (400 - 20) / 2 = 190 for this one.
    EXPECT_EQ(TopLeft(stretchy), (Vec2{175, 190}));

    stretchy.Owner().GetComponent<LayoutElement>()->flexibleWidth = 1;
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(TopLeft(fixed).x, 0);
    // The only flexible child takes all the spare width: 50 + (300 - 150) = 200. With no room left
    // over, centring no longer shifts the row.
    EXPECT_EQ(stretchy.Size().x, 200);
}

TEST_F(LayoutGroupTest, GridFillsRowsAndAFitterSizesTheContentToItsPreferredHeight) {
    auto& grid = panel.Owner().AddComponent<GridLayoutGroup>();
    grid.cellSize = {90, 50};
    grid.spacing = {15, 10};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    // The fitter shares the grid's object and reads the height the grid worked out. It is applied
    // before the grid places its cells, so they are placed in the already resized panel. The width
    // stays 300, which three columns fill exactly: 3 * 90 + 2 * 15.
    panel.Owner().AddComponent<ContentSizeFitter>(ContentSizeFitter::FitMode::Unconstrained,
                                                  ContentSizeFitter::FitMode::PreferredSize);
    for (const char* name : {"0", "1", "2", "3", "4"}) RectTransform::Create(name, panel);
    Frames(1);
    EXPECT_EQ(TopLeft(*engine->Find("Canvas/Panel/1")->GetComponent<RectTransform>()), (Vec2{105, 0}));
    // Index 4 is the second cell of the second row: x = 90 + 15, y = 50 + 10.
    EXPECT_EQ(TopLeft(*engine->Find("Canvas/Panel/4")->GetComponent<RectTransform>()), (Vec2{105, 60}));
    EXPECT_EQ(engine->Find("Canvas/Panel/4")->GetComponent<RectTransform>()->Size(), (Vec2{90, 50}));
    EXPECT_FLOAT_EQ(panel.Height(), 110);  // two rows of 50 and a gap of 10
}

TEST_F(LayoutGroupTest, SourcesAndGroupsOfAnyClassAreLaidOutAndEachObjectsOwnComponentsCount) {
    // Each class is met several times and among others: what one object has says nothing of the next.
    auto& column = panel.Owner().AddComponent<OwnColumn>();
    column.childForceExpandHeight = false;
    column.childControlWidth = false;
    RectTransform& plain = RectTransform::Create("Plain", panel);
    plain.Owner().AddComponent<CanvasGroup>();
    RectTransform& fixed = RectTransform::Create("Fixed", panel);
    fixed.Owner().AddComponent<CanvasGroup>();
    fixed.Owner().AddComponent<FixedSize>();
    RectTransform& stacked = RectTransform::Create("Stacked", panel);
    stacked.Owner().AddComponent<StackedFixedSize>();
    RectTransform& off = RectTransform::Create("Off", panel);
    // A disabled source is skipped when sizes are queried, but the child itself still takes part
    // in layout, with a height of 0.
    off.Owner().AddComponent<FixedSize>().SetEnabled(false);
    auto& inner = stacked.Owner().AddComponent<OwnColumn>();  // a nested group of the same class
    // Disabled, it has no say in the size of its object, which leaves the 45 of the other source.
    inner.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(plain.Height(), 0);
    EXPECT_EQ(fixed.Height(), 30);
    EXPECT_EQ(stacked.Height(), 45);
    EXPECT_EQ(off.Height(), 0);
    // The two children above with a height, 30 + 45, push this one down; spacing is 0.
    EXPECT_EQ(TopLeft(off).y, 75);
    EXPECT_FLOAT_EQ(column.PreferredHeight(), 75);
}

TEST_F(LayoutGroupTest, TextPreferredSizeComesFromTheMeasurerAndWrapsAtTheRectWidth) {
    RectTransform& label = RectTransform::Create("Label", panel);
    auto& text = label.Owner().AddComponent<Text>("hello world again", 20);
    label.Owner().AddComponent<ContentSizeFitter>(ContentSizeFitter::FitMode::PreferredSize,
                                                  ContentSizeFitter::FitMode::PreferredSize);
    Frames(1);
    EXPECT_EQ(label.Size(), (Vec2{170, 20}));  // 17 characters of 10 pixels, one line of 20

    // The horizontal fit must be released before the width is set, or the next pass would put it
    // back to 170.
    label.Owner().GetComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::Unconstrained;
    // 120 pixels hold the 11 characters of "hello world" (110) but not all 17 (170), hence two
    // lines. The height follows in the same frame because the vertical pass runs after the widths
    // are settled.
    label.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120);
    Frames(1);
    EXPECT_EQ(label.Size(), (Vec2{120, 40}));  // "hello world" / "again"
    text.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    Frames(1);
    EXPECT_EQ(label.Height(), 20);
}

TEST_F(LayoutGroupTest, RichTextTagsTakeNoRoomAndBestFitShrinksTheFontUntilTheTextFits) {
    RectTransform& label = RectTransform::Create("Label", panel);
    label.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    label.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 20);
    auto& text = label.Owner().AddComponent<Text>("Run <color=#FED90C>3</color>", 20);
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 50);  // "Run 3": 5 characters of 10 pixels
    text.richText = false;
    // All 28 characters now count, 23 of them belonging to the tags.
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 280);  // the tags shown as written

    text.text = "Girar a la izquierda";  // 20 characters: 200 pixels at size 20
    text.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    EXPECT_EQ(text.DrawnFontSize(), 20);
    text.bestFit = true;
    EXPECT_EQ(text.DrawnFontSize(), 10);  // 20 characters of 5 pixels fill the 100 pixels
    text.bestFitMinSize = 12;
    // At size 12 a character is 6 pixels wide, so the text takes 120 of the 100 available.
    EXPECT_EQ(text.DrawnFontSize(), 12);  // never below the smallest size, even when it overflows
    text.text = "Run";
    EXPECT_EQ(text.DrawnFontSize(), 20);  // a text that fits keeps its size
}

}  // namespace
}  // namespace tw::engine
