/*
 * Builds a vertical list of ten cells in a running engine fixture and compares the scroll position
 * after ScrollToCell with positions worked out by hand. A second test shrinks the content below
 * the view and then removes it, checking the logged message each time.
 */
#include <gtest/gtest.h>

#include "core/util/ScrollRectExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/ScrollRect.h"

namespace Tamblewood::Extension::UI::Scroll {
namespace {

using tw::engine::LayoutElement;
using tw::engine::RectTransform;
using tw::engine::ScrollRect;
using Type = ScrollRectExtension::ScrollToCellType;

// A 300-pixel view over ten 100-pixel cells spaced 10 apart with 5 pixels of padding: 1100 pixels.
class ScrollRectExtensionTest : public tw::testing::EngineFixture {
protected:
    ScrollRectExtensionTest() {
        auto& canvas = tw::engine::Canvas::Create("Canvas");
        RectTransform& view = RectTransform::Create("List", canvas.Owner());
        view.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {0, 0});
        content = &RectTransform::Create("Content", view);
        content->Place({0.5f, 1}, {0.5f, 1}, {300, 1100}, {0, 0});
        auto& group = content->Owner().AddComponent<tw::engine::VerticalLayoutGroup>();
        group.spacing = 10;
        group.padding = {0, 0, 5, 5};
        for (int i = 0; i < 10; ++i) {
            RectTransform& cell = RectTransform::Create("Cell" + std::to_string(i), *content);
            cell.Owner().AddComponent<LayoutElement>().preferredHeight = 100;
        }
        // No viewport is set, so ScrollToCell measures the list's own 300-pixel rectangle instead.
        scroll = &view.Owner().AddComponent<ScrollRect>();
        scroll->content = tw::engine::Ref<RectTransform>(content);
        Frames(1);
    }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectExtensionTest, PutsTheCellAtTheStartOrTheEndOfTheView) {
    struct Case {
        int index;
        Type type;
        float position;
    };
    // Of 1100 pixels, 800 are hidden. Cell 3 starts at 5 + 3 * 110 = 335, less one spacing 325.
    // Six cells follow it, so at the end of the view 5 + 6 * 110 - 10 = 655 pixels remain below.
    // The other rows cover the two ends, where the type has no effect, and the clamping of 20 to 9
    // and of -2 to 0.
    const Case cases[] = {
        {3, Type::First, 1 - 325.0f / 800},
        {3, Type::Last, 655.0f / 800},
        {0, Type::Last, 1},
        {9, Type::First, 0},
        {20, Type::First, 0},
        {-2, Type::First, 1},
    };
    for (const Case& c : cases) {
        ScrollRectExtension::ScrollToCell(*scroll, c.index, c.type);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.position, 1e-3) << c.index;
    }
}

TEST_F(ScrollRectExtensionTest, ListsThatCannotScrollStayWhereTheyAre) {
    // Cells that ignore layout do not count: three cells are left, and they fit the view.
    for (int i = 3; i < 10; ++i) {
        content->Owner().FindChild("Cell" + std::to_string(i))->GetComponent<LayoutElement>()->ignoreLayout =
            true;
    }
    // A height of 200 is under the view's 300. Index 1 is a middle cell of the three left, so the
    // call reaches the size check; index 0 or 2 would set an end position without it.
    content->SetSizeDelta({300, 200});
    ScrollRectExtension::ScrollToCell(*scroll, 1, Type::First);
    EXPECT_TRUE(console.Contains(tw::engine::Console::Severity::Info, "It already shows all cells."));

    // Without content the call returns before it looks for a layout group.
    scroll->content = {};
    ScrollRectExtension::ScrollToCell(*scroll, 1, Type::First);
    EXPECT_TRUE(LoggedWarning("The content of scrollRect is null. Do not do anything."));
}

}  // namespace
}  // namespace Tamblewood::Extension::UI::Scroll
