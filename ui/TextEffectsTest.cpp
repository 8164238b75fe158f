/*
 * Exercises the small text and scrolling components inside a running UI shell: the truncator, the
 * rolling label, page snapping, the loading screen and overlay, and the frame rate display. Each
 * test builds its objects under a canvas or from a template, steps the engine with Frames and then
 * reads positions and texts back. Times are written as frame counts at thirty frames a second, so
 * the expected moments depend on that rate. Two derived fixtures add a marquee and a five-page
 * scroll view.
 */
#include <gtest/gtest.h>

#include "core/GameConfig.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "ui/GeneralLoadingCanvas.h"
#include "ui/GeneralLoadingScreen.h"
#include "ui/LanguageManager.h"
#include "ui/MobileUtilsScript.h"
#include "ui/PageController.h"
#include "ui/RollingTextController.h"
#include "ui/ScrollRectSnap.h"
#include "ui/TextLabel.h"
#include "ui/TruncateTextController.h"
#include "ui/testing/UiShellFixture.h"

namespace tw::ui {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Ref;
using engine::Text;

class TextEffectsTest : public testing::UiShellFixture {
protected:
    static constexpr int kFramesPerSecond = 30;

    // Makes the canvas on first use and returns the same one for the rest of the test, so objects
    // built by separate helpers share a root.
    GameObject& Screen() {
        if (!screen) screen = &engine::Canvas::Create("Screen").Owner();
        return *screen;
    }
    Text& Label(const std::string& name, GameObject& parent, std::string value) {
        return RectTransform::Create(name, parent).Owner().AddComponent<Text>(std::move(value));
    }

    GameObject* screen = nullptr;
};

TEST_F(TextEffectsTest, TruncatorCutsLongLabelsToTheirLimitAndATail) {
    GameObject& list = Screen();
    Text& longName = Label("Long", list, std::string(40, 'a'));
    Text& exact = Label("Exact", list, std::string(35, 'b'));
    // The limit counts characters, not bytes: four of them keep twelve bytes here, where a cut
    // after four bytes would split the second character.
    Text& thai = Label("Thai", list, "สวัสดีครับ");  // ten characters, thirty bytes
    auto& truncator = RectTransform::Create("Row", list).Owner().AddComponent<TruncateTextController>();
    // The default set is expected to cut at 35 characters and add "...". The tail comes on top of
    // the limit, so 40 letters become 35 plus 3. The label of exactly 35 must stay whole.
    truncator.truncateSets = {TruncateTextController::TruncateSet(),
                              TruncateTextController::TruncateSet(Ref(&exact), 35, "..."),
                              TruncateTextController::TruncateSet(Ref(&thai), 4, "~")};
    truncator.truncateSets[0].targetText = Ref(&longName);
    Text& other = Label("Other", list, std::string(50, 'c'));
    GameObject& hidden = RectTransform::Create("Hidden", list).Owner();
    hidden.AddComponent<TruncateTextController>().truncateSets = {
        TruncateTextController::TruncateSet(Ref(&other), 5, "...")};
    hidden.SetActive(false);

    TruncateTextController::TruncateText(list);

    EXPECT_EQ(longName.text, std::string(35, 'a') + "...");
    EXPECT_EQ(exact.text, std::string(35, 'b'));
    EXPECT_EQ(thai.text, "สวัส~");
    EXPECT_EQ(other.text.size(), 50u) << "an inactive truncator is left out";
    EXPECT_EQ(truncator.GetTruncateSetByText(&thai)->maxCharNum, 4);
    // A set is found only through the truncator that holds it; this label belongs to the hidden
    // one.
    EXPECT_EQ(truncator.GetTruncateSetByText(&other), nullptr);
}

class MarqueeTest : public TextEffectsTest {
protected:
    // Builds a 200 wide frame with a label starting at its left edge. The marquee sits on the
    // screen object, not on the label, so the label's place is changed only through the two
    // references set here. The label's y of 5 gives the narrow case something to check as kept.
    RollingTextController& MakeMarquee(std::string value) {
        auto& frame = RectTransform::Create("Frame", Screen());
        frame.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {200, 40}, {0, 0});
        auto& frameImage = frame.Owner().AddComponent<engine::Image>();
        auto& labelRect = RectTransform::Create("Label", frame.Owner());
        labelRect.Place({0, 0.5f}, {0, 0.5f}, {10, 30}, {0, 5});
        label = &labelRect.Owner().AddComponent<Text>(std::move(value), 20);
        label->horizontalOverflow = Text::HorizontalOverflow::Overflow;
        auto& marquee = Screen().AddComponent<RollingTextController>();
        marquee.rollingText = Ref(label);
        marquee.rollingTextMaskImage = Ref(&frameImage);
        return marquee;
    }
    float LabelX() const { return label->Rect()->AnchoredPosition().x; }
    float LabelWidth() const { return label->Rect()->Width(); }

    Text* label = nullptr;
};

TEST_F(MarqueeTest, NarrowLabelIsCentredAndNeverMoves) {
    RollingTextController& marquee = MakeMarquee("Hi");
    Frames(1);
    ASSERT_LT(LabelWidth(), 200);
    EXPECT_FALSE(marquee.IsRolling());
    // Half of the free space on each side: a label 40 wide would sit at x 80.
    EXPECT_FLOAT_EQ(LabelX(), (200 - LabelWidth()) * 0.5f);
    EXPECT_FLOAT_EQ(label->Rect()->AnchoredPosition().y, 5) << "y is kept";
    // Five seconds is well past the two-second wait after which a wide label would start to slide.
    Frames(5 * kFramesPerSecond);
    EXPECT_FLOAT_EQ(LabelX(), (200 - LabelWidth()) * 0.5f);
}

// One round is two seconds of rest, four of sliding, two of rest, then a jump to the start, or
// frames 60, 180 and 240. Counting the first frame, the checks fall on frames 59, 121, 183, 235
// and 245, a few frames clear of each change so that a small shift in start-up does not matter.
TEST_F(MarqueeTest, WideLabelWaitsSlidesWaitsAndJumpsBack) {
    RollingTextController& marquee = MakeMarquee(std::string(60, 'W'));
    Frames(1);
    ASSERT_GT(LabelWidth(), 200);
    ASSERT_TRUE(marquee.IsRolling());
    // The distance by which the label overhangs the frame, to the left: a width of 500 ends at
    // -300, where its right edge meets the frame's.
    const float end = -(LabelWidth() - 200);
    EXPECT_FLOAT_EQ(marquee.endingPosX, end);
    // At even speed one of the 120 sliding frames covers about 0.8% of the way, so 3% allows
    // between three and four frames.
    const float frameTolerance = std::abs(end) * 0.03f;

    Frames(2 * kFramesPerSecond - 2);
    EXPECT_FLOAT_EQ(LabelX(), 0) << "still for two seconds";
    Frames(2 * kFramesPerSecond + 2);
    EXPECT_NEAR(LabelX(), end * 0.5f, frameTolerance) << "halfway after two of the four sliding seconds";
    Frames(2 * kFramesPerSecond + 2);
    EXPECT_FLOAT_EQ(LabelX(), end);
    Frames(2 * kFramesPerSecond - 8);
    EXPECT_FLOAT_EQ(LabelX(), end) << "still at the end for two seconds";
    Frames(10);
    EXPECT_FLOAT_EQ(LabelX(), 0) << "back to the start for the next round";

    Screen().SetActive(false);
    // The label is still too wide for the frame, so it is the inactive object that must keep the
    // reset from starting a new round.
    marquee.ResetRollingEffect();
    EXPECT_FALSE(marquee.IsRolling());
}

// Stands in for the page dots and records the calls, so a test can see both the last page reported
// and whether one was reported at all.
class RecordingDots : public PageController {
public:
    void init(int count) override { dots = count; }
    void setCurrentPage(int page) override { pages.push_back(page); }
    int dots = 0;
    std::vector<int> pages;
};

class PageSnapTest : public TextEffectsTest {
protected:
    // The content is 2000 wide in a 400 wide view, which leaves 1600 to scroll: five pages, 400 or
    // 0.25 apart. The page count and the dots are set before the first frame, since the tests
    // expect the points and the dot count to be ready after it.
    PageSnapTest() {
        auto& view = RectTransform::Create("Pages", Screen());
        view.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0});
        view.Owner().AddComponent<engine::Image>();
        auto& content = RectTransform::Create("Content", view.Owner());
        content.Place({0, 0.5f}, {0, 0.5f}, {2000, 200}, {0, 0});
        scroll = &view.Owner().AddComponent<engine::ScrollRect>();
        scroll->content = Ref(&content);
        scroll->vertical = false;
        dots = &view.Owner().AddComponent<RecordingDots>();
        snap = &view.Owner().AddComponent<ScrollRectSnap>();
        snap->screens = 5;
        snap->pageController = Ref<PageController>(dots);
        Frames(1);
    }

    engine::ScrollRect* scroll = nullptr;
    RecordingDots* dots = nullptr;
    ScrollRectSnap* snap = nullptr;
};

TEST_F(PageSnapTest, DragEndSnapsToTheNearestPageAfterAFifthOfASecond) {
    EXPECT_EQ(dots->dots, 5);
    EXPECT_EQ(snap->points, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    // 0.125 lies exactly between pages 0 and 1 and goes to the lower, while 0.13 already goes to
    // 1. 0.37 is 0.12 from page 1 and 0.13 from page 2, so it goes back.
    const std::pair<float, int> cases[] = {{0.6f, 2}, {0.0f, 0}, {0.13f, 1}, {0.125f, 0},
                                           {0.9f, 4}, {1.0f, 4}, {0.37f, 1}};
    for (const auto& [position, page] : cases) {
        scroll->SetHorizontalNormalizedPosition(position);
        snap->DragEnd();
        // Stops one frame short of the delay: for 0.2 seconds that is five frames, and the sixth
        // starts the snap.
        Frames(static_cast<int>(ScrollRectSnap::SnapDelay * kFramesPerSecond) - 1);
        EXPECT_FALSE(snap->LerpH) << "waits before snapping from " << position;
        Frames(1);
        EXPECT_EQ(snap->page, page) << position;
        EXPECT_FLOAT_EQ(snap->targetH, snap->points[page]) << position;
        EXPECT_EQ(dots->pages.back(), page) << position;
        // Leaves the glide time to settle, so the next case starts from rest.
        Frames(2 * kFramesPerSecond);
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), snap->points[page], 1e-3) << position;
        EXPECT_FALSE(snap->LerpH) << position;
    }
}

// Here DragEnd is not called by hand. The pointer events have to reach both the scroll view and
// the snapping component, which sit on the same object.
TEST_F(PageSnapTest, APlayersDragHeardBesideTheScrollViewSnaps) {
    tw::testing::PointerDriver finger(GetEngine());
    const engine::Vec2 centre = *finger.ScreenPointOf("Screen/Pages");
    // 960 of the 1600 scrollable pixels: normalised 0.6, nearest to page 2.
    finger.Drag(centre, {centre.x - 960, centre.y}, 8);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.6f, 0.02f);
    Frames(static_cast<int>(ScrollRectSnap::SnapDelay * kFramesPerSecond) + 2 * kFramesPerSecond);
    EXPECT_EQ(snap->page, 2);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-3);
}

TEST_F(PageSnapTest, NextAndPreviousStopAtTheEndsAndADragStopsTheGlide) {
    snap->PrevPage();
    EXPECT_EQ(snap->page, 0);
    EXPECT_FALSE(snap->LerpH);
    // Four steps reach the last page; the two further ones must neither pass it nor wrap round.
    for (int i = 0; i < 6; ++i) snap->NextPage();
    EXPECT_EQ(snap->page, 4);
    EXPECT_FLOAT_EQ(snap->targetH, 1);
    EXPECT_TRUE(snap->LerpH);
    // Two frames put the view in the middle of its glide, so a position that then holds still
    // shows that OnDrag ended it.
    Frames(2);
    snap->OnDrag();
    const float heldAt = scroll->HorizontalNormalizedPosition();
    Frames(5);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), heldAt);
    EXPECT_EQ(dots->pages, std::vector<int>{0}) << "next and previous leave the dots alone";
}

TEST_F(TextEffectsTest, LoadingScreenTextsVersionAndMirroredDot) {
    // Version, build number and game mode are set before the template is instantiated, so that
    // they are in place when the screen fills its texts. The version label joins the first two:
    // "v", "2.3.1", "." and 45.
    device::DeviceSettings::SetApplication("2.3.1", 45, "app.test");
    core::GameConfig::SetGameMode(core::GameConfigEnum::GameMode::Classroom);
    GameObject* made = Tamblewood::Core::ScreenTemplates::Instantiate(UiShell::LoadingScreenPath);
    ASSERT_NE(made, nullptr);
    Frames(1);
    GeneralLoadingScreen* screen = GeneralLoadingScreen::instance();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->loadingText.Get()->Value(), "Loading...");
    EXPECT_EQ(screen->versionNumText.Get()->Value(), "v2.3.1.45");
    EXPECT_EQ(screen->textBookEditionText.Get()->Value(), "") << "only the partner edition";
    EXPECT_FALSE(screen->tamblewoodLogo.Get()->ActiveSelf()) << "no maker's logo in the classroom edition";
    RectTransform* dot = screen->loadingDot.Get();
    EXPECT_TRUE(dot->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(dot->AnchoredPosition().x, 110);
    EXPECT_FLOAT_EQ(dot->AnchoredPosition().y, -10);

    // No frame is run before the checks, so the screen has to follow the language change within
    // SetLang itself. For the right-to-left language the dot moves from x 110 to -110 and is
    // flipped.
    LanguageManager::Instance()->SetLang(core::LangType::Arab);
    EXPECT_FLOAT_EQ(dot->AnchoredPosition().x, -110);
    EXPECT_FLOAT_EQ(dot->GetTransform().LocalScale().x, -1);
    EXPECT_EQ(screen->loadingText.Get()->Value(), LanguageManager::Instance()->GetWord("LOADING"));
    LanguageManager::Instance()->SetLang(core::LangType::English);

    screen->HideLoadingScreen();
    EXPECT_FALSE(screen->IsShown());
    screen->ShowLoadingScreen();
    EXPECT_TRUE(screen->IsShown());
    made->Destroy();
    // The object is gone, and the instance cleared, only once a frame has passed after Destroy.
    Frames(1);
    EXPECT_EQ(GeneralLoadingScreen::instance(), nullptr);
}

TEST_F(TextEffectsTest, DefaultLoadingOverlayIsMadeOnceAndLetsTouchesThroughWhenAsked) {
    GetEngine().Scenes().Register("Next", [](auto&) {});
    auto& util = *Tamblewood::Core::GameUtil::Instance();
    util.ShowLoadingCanvas(nullptr, false);
    // A second call must reuse the first overlay. Shows are not counted either: the single hide
    // below is enough to turn the canvas off.
    util.ShowLoadingCanvas(nullptr, false);
    const auto overlays = GetEngine().FindObjectsOfType<GeneralLoadingCanvas>();
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_TRUE(overlays[0]->IsCanvasEnabled());
    // The false passed above leaves the dimming image out of touch handling, so what lies under it
    // still gets the touches.
    EXPECT_FALSE(overlays[0]->Owner().FindChild("Dim")->GetComponent<engine::Image>()->raycastTarget);
    util.HideLoadingCanvas(nullptr);
    EXPECT_FALSE(overlays[0]->IsCanvasEnabled());
    // Hiding an overlay that is already hidden must do no harm.
    util.HideLoadingCanvas(nullptr);

    // Shown again so that the overlay is up while the scene changes.
    util.ShowLoadingCanvas(nullptr, true);
    GetEngine().Scenes().Load("Next");
    Frames(1);
    EXPECT_TRUE(GetEngine().FindObjectsOfType<GeneralLoadingCanvas>(true).empty())
        << "a scene change removes it";
}

TEST_F(TextEffectsTest, FrameRateOverlayShowsFramesPerRealSecondNearTheTopRight) {
    auto& overlay = GameObject::Create("Stats").AddComponent<MobileUtilsScript>();
    // Ten frames, a third of a second, must be enough for the first reading.
    Frames(1 + 9);
    EXPECT_EQ(overlay.fps, "FPS: 30");
    Text* label = overlay.label.Get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "FPS: 30");
    EXPECT_FLOAT_EQ(label->Rect()->AnchoredPosition().x, 1280 - 100);
    EXPECT_FLOAT_EQ(label->Rect()->AnchoredPosition().y, -10);
    EXPECT_FLOAT_EQ(label->Rect()->Width(), 150);
}

}  // namespace

}  // namespace tw::ui
