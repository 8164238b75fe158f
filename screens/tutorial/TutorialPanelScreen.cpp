/*
 * Builds the speech panel's object tree in code and returns the TutorialManager that drives it.
 * The manager sits on the root canvas and gets references to both text labels, the overlay, its
 * image and the frame. A click on the overlay or on the next button runs the same
 * CloseTutorialPanel. The overlay is the parent of everything visible, so switching it alone shows
 * or hides the panel.
 */
#include "screens/tutorial/TutorialPanelScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/game/GamePictures.h"
#include "tutorial/TutorialManager.h"
#include "ui/TextLabel.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using tutorial::TutorialManager;

namespace {

// The panel's own design, wide enough for the frame's long form (2350 units).
constexpr Vec2 kDesign{2560, 1440};
constexpr Vec2 kFrame{2350, 400};
constexpr Vec2 kFramePosition{0, -480};
// Sized to fit between the frame's pictures: centred at x 60, the text spans -760 to 880, while
// the speaker ends at -980 + 150 = -830 and the button starts at 1040 - 85 = 955.
constexpr Vec2 kText{1640, 340};
constexpr Vec2 kTextPosition{60, 0};
constexpr int kFontSize = 60;

}  // namespace

std::string TutorialPanelScreen::Picture(const std::string& name) { return "Images/Tutorial/" + name; }

TutorialManager& TutorialPanelScreen::Build(int sortingOrder) {
    GameObject& root = ui::FittedCanvas(kRootName, sortingOrder, kDesign).Owner();
    GameObject& overlay = ui::TouchBlocker("Overlay", root, {1, 1, 1, TutorialManager::kDimAlpha});
    // Dereferenced at once, so TouchBlocker must have put an Image on the overlay.
    engine::Image& dim = *overlay.GetComponent<engine::Image>();
    dim.sprite = Picture("Dim");
    auto& tap = overlay.AddComponent<engine::Button>();
    GameObject& panel = ui::PlacedRect("Panel", overlay, kDesign, {0, 0}).Owner();
    GameObject& frame = ui::ColourPanel("Frame", panel, kFrame, kFramePosition, ui::theme::Board);
    session::GamePictures::Round(frame);
    ui::PictureBox("Speaker", frame, session::GamePictures::Picture("AstronautMale"), {300, 300}, {-980, 20});
    ui::TextLabel& text = ui::Label("Text_content", frame, kText, kTextPosition, kFontSize, ui::theme::Ink,
                                    engine::TextAnchor::MiddleLeft);
    ui::TextLabel& arab = ui::Label("Text_content_arab", frame, kText, kTextPosition, kFontSize,
                                    ui::theme::Ink, engine::TextAnchor::MiddleLeft);
    // Both labels share one place and size, so only one may be active at a time.
    arab.Owner().SetActive(false);
    engine::Button& next = ui::PlainButton("NextButton", frame, {170, 170}, {1040, -130}, ui::theme::Untinted,
                                           Picture("Button_Next"));

    auto& manager = root.AddComponent<TutorialManager>();
    manager.tutorialText = Ref<ui::TextLabel>(&text);
    manager.ArabtutorialText = Ref<ui::TextLabel>(&arab);
    manager.overlay = Ref<GameObject>(&overlay);
    manager.overlayImage = Ref<engine::Image>(&dim);
    manager.entireFrame = Ref<engine::RectTransform>(frame.GetComponent<engine::RectTransform>());
    const auto close = engine::WeakCallback(manager, &TutorialManager::CloseTutorialPanel);
    tap.onClick.AddListener(close);
    next.onClick.AddListener(close);
    // Hides the overlay rather than the root, which leaves the manager's own object active.
    overlay.SetActive(false);
    return manager;
}

}  // namespace tw::screens
