// Page touch in a real window: a strip of five textbook pages under the touch router, zoomed by a
// two-finger pinch to x2.5, panned to its right edge and pulled on until a flick turns the page, and
// a tap that toggles the reader's controls.
#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"
#include "screens/textbook/ScrollPageInfo.h"
#include "screens/textbook/TextbookTouchController.h"
#include "screens/textbook/testing/TextbookStripHost.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::screens {
namespace {

using engine::Vec2;
using testing::TextbookStripHost;
using tw::testing::PointerDriver;

constexpr Vec2 kCentre{640, 360};

// The local game server's page pictures, two books of three pages one after the other.
std::string PictureOf(int page) {
    const int book = page <= 3 ? 1 : 2, number = page <= 3 ? page : page - 3;
    return "Images/Server/Textbooks/book-68-" + std::to_string(book) + "/page_" + std::to_string(number);
}

class TextbookTouchWindowTest : public tw::testing::WindowTestOf<tw::testing::EngineFixture, 1280, 720> {
protected:
    void SetUp() override {
        WindowTestOf::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        engine::ResourceManager::Get().AddRoot(TW_SHIPPED_DIR);
        engine::ResourceManager::Get().AddRoot(std::string(TW_SOURCE_DIR) + "/data");
        engine::Canvas& canvas = engine::Canvas::Create("Canvas");
        ui::ColourPanel("Backdrop", canvas.Owner(), {1280, 720}, {0, 0}, ui::theme::Ink);
        host = &TextbookStripHost::Create(canvas.Owner(), 5, {1280, 720}, &PictureOf);
        host->PlaceAt(2);
        Frames(2);
    }
    ScrollPageInfo& Page(int page) { return *host->GetLoadedScrollPageInfo(page); }
    float Scale(int page) { return Page(page).slideImage->GetTransform().LocalScale().x; }

    TextbookStripHost* host = nullptr;
    PointerDriver left{GetEngine(), 0};
    PointerDriver right{GetEngine(), 1};
};

TEST_F(TextbookTouchWindowTest, PinchZoomsThePageAPullPastItsEdgeAndAFlickTurnItAndATapToggles) {
    for (int page = 1; page <= 5; ++page) {
        EXPECT_FALSE(Page(page).loadingIcon->ActiveSelf()) << "page " << page << " has its picture";
    }
    Screenshot("TextbookTouchPage");

    // Two fingers spread from 200 to 600 apart over ten frames: the page grows to x2.5 and no more.
    left.PressAt(kCentre - Vec2{100, 0});
    right.PressAt(kCentre + Vec2{100, 0});
    PointerDriver::MoveTogether({{&left, kCentre - Vec2{300, 0}}, {&right, kCentre + Vec2{300, 0}}}, 10);
    right.Release();
    left.Release();
    EXPECT_FLOAT_EQ(Scale(2), 2.5f);
    EXPECT_TRUE(Page(2).GetIsZoomMode());
    EXPECT_EQ(host->FocusPage(), 2);
    Screenshot("TextbookTouchZoomed");

    // One finger pans the zoomed page leftwards to its right edge, then pulls the strip on.
    left.PressAt({1100, 360});
    left.MoveTo({300, 360}, 16);
    EXPECT_TRUE(Page(2).CheckIsReachedRightEdge());
    EXPECT_FLOAT_EQ(host->StripX(), host->GetXPosOfPage(2));
    left.MoveTo({100, 360}, 8);
    EXPECT_LT(host->StripX(), host->GetXPosOfPage(2) - 100);
    Screenshot("TextbookTouchEdgePull", 1);
    // A quick last step is a flick: the next page comes, the zoomed one is reset.
    left.MoveTo({60, 360}, 1);
    left.Release();
    EXPECT_EQ(host->FocusPage(), 3);
    EXPECT_FLOAT_EQ(Scale(2), 1);
    Frames(60);
    EXPECT_FLOAT_EQ(host->StripX(), host->GetXPosOfPage(3));
    Screenshot("TextbookTouchNextPage");

    // A tap shows or hides the controls; a press held past the tap window does not.
    left.Tap(*host->bookView.Get());
    EXPECT_EQ(host->toggles, 1);
    left.PressAt(kCentre);
    left.Hold(0.5);
    left.Release();
    EXPECT_EQ(host->toggles, 1);
}

}  // namespace
}  // namespace tw::screens
