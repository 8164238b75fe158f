// The terms panel: over a dimmed screen, a board with the title, the close button, the content
// area (the scrollable terms text, or the message that it could not be loaded with retry and
// leave), the acceptance box with its text and the accept button; and the gate screens' install.
#include <string>

#include "core/GameDataConstant.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "screens/gates/GateScreens.h"
#include "screens/gates/TNCPanelManager.h"
#include "screens/gates/TNCPanelView.h"
#include "screens/settings/SettingsPanelHooks.h"
#include "ui/CustomBtnBase.h"
#include "ui/TextLabel.h"
#include "ui/WidgetKit.h"

using tw::engine::GameObject;
using tw::engine::Vec2;
using tw::engine::WeakCallback;
using namespace tw::ui;

namespace {

constexpr int kSortingOrder = 400;  // over the menus and the settings panel, under the popups

// The scroll view fills the content area; its text hugs its string below the top edge.
void BuildTextView(TNCPanelView& view, GameObject& area) {
    // The scroll view stretches with the area, so it follows when the view resizes the area for
    // forced or reading mode.
    tw::engine::RectTransform& scrollRect = tw::engine::RectTransform::Create("TextScrollView", area);
    scrollRect.Stretch();
    scrollRect.Owner().AddComponent<tw::engine::Image>("", theme::Paper);
    scrollRect.Owner().AddComponent<tw::engine::Mask>();
    auto& scroll = scrollRect.Owner().AddComponent<tw::engine::ScrollRect>();
    scroll.horizontal = false;
    // Clamped stops the text at its ends instead of letting a drag pull it past them.
    scroll.movementType = tw::engine::ScrollRect::MovementType::Clamped;

    tw::engine::RectTransform& content = tw::engine::RectTransform::Create("FileText", scrollRect);
    // Anchored along the whole top edge with the pivot at the top, so longer text grows downwards
    // only. The size delta of -48 is relative to the parent's width: 960 - 48 = 912, which leaves
    // 24 on each side, and the offset of -24 leaves the same gap above the first line.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({-48, 0});
    content.SetAnchoredPosition({0, -24});
    tw::ui::TextLabel& text = tw::ui::TextLabel::Add(content.Owner(), 24);
    text.GetText().colour = theme::Ink;
    text.GetText().alignment = tw::engine::TextAnchor::UpperLeft;
    // The text may run past its rectangle, whose height starts at 0 and is set by the fitter below
    // from the preferred height. The width stays unconstrained because the anchors already give
    // it.
    text.GetText().verticalOverflow = tw::engine::Text::VerticalOverflow::Overflow;
    // Touches pass through the letters to the scroll view behind them.
    text.GetText().raycastTarget = false;
    content.Owner().AddComponent<tw::engine::ContentSizeFitter>(
        tw::engine::ContentSizeFitter::FitMode::Unconstrained,
        tw::engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.content = tw::engine::Ref(&content);

    view.uiTextScrollView = tw::engine::Ref(&scroll);
    view.uiTextViewRectTransform = tw::engine::Ref(&content);
    view.fileText = tw::engine::Ref(&text);
}

// Builds the message as a sibling of the scroll view in the same area; the view shows one of the
// two at a time. The labels get their words later, from SetLocalization.
void BuildLoadFailed(TNCPanelManager& manager, TNCPanelView& view, GameObject& area) {
    GameObject& message = TouchBlocker("TNCLoadFailed", area, theme::Paper);
    tw::ui::TextLabel& text = Label("LoadFailedText", message, {800, 120}, {0, 60}, 30);
    text.GetText().horizontalOverflow = tw::engine::Text::HorizontalOverflow::Wrap;
    // Two buttons 240 wide centred at -140 and 140 span -260 to -20 and 20 to 260, so 40 units
    // stay between them.
    ButtonParts retry = TintedButton("RetryButton", message, {240, 72}, {-140, -80}, theme::ButtonFace,
                                     WeakCallback(manager, &TNCPanelManager::OnRetryBtnClick));
    ButtonParts leave = TintedButton("LeaveButton", message, {240, 72}, {140, -80}, theme::Board,
                                     WeakCallback(manager, &TNCPanelManager::OnLeaveBtnClick));
    view.loadFailedObject = tw::engine::Ref(&message);
    view.loadFailedText = tw::engine::Ref(&text);
    view.retryBtnText = tw::engine::Ref(&retry.label);
    view.leaveBtnText = tw::engine::Ref(&leave.label);
    // Starts hidden, and only a failed load brings it up.
    message.SetActive(false);
}

// The row and the button are separate children of the board, so the view has to switch both off
// for reading mode. Their clicks go to the manager, which keeps the accepted state; the view only
// displays it.
void BuildAcceptance(TNCPanelManager& manager, TNCPanelView& view, GameObject& board) {
    GameObject& base = PlacedRect("AcceptToggleBase", board, {900, 64}, {0, -215}).Owner();
    // Inside the 900 wide row the box spans -446 to -394 and the text -360 to 440, so they stay 34
    // apart. A wider text needs its centre moved as well, or it runs into the box.
    GameObject& box = ColourPanel("AcceptToggle", base, {52, 52}, {-420, 0}, theme::FieldFace);
    auto& toggle = box.AddComponent<tw::engine::Toggle>();
    GameObject& tick = ColourPanel("Checkmark", box, {34, 34}, {0, 0}, theme::Correct);
    auto* mark = tick.GetComponent<tw::engine::Image>();
    // The mark lies over the box, so it must not take the touch meant for the toggle.
    mark->raycastTarget = false;
    mark->SetEnabled(false);  // the toggle shows its mark only on a change, and it starts off
    toggle.graphic = tw::engine::Ref<tw::engine::Graphic>(mark);
    toggle.onValueChanged.AddListener(WeakCallback(manager, &TNCPanelManager::OnAcceptToggleClick));
    tw::ui::TextLabel& desc = Label("AcceptDescText", base, {800, 64}, {40, 0}, 24);
    desc.GetText().alignment = tw::engine::TextAnchor::MiddleLeft;

    // Spans -343 to -267 on a board that ends at -390, 20 units below the row, which ends at -247.
    ButtonParts accept = TintedButton("AcceptButton", board, {280, 76}, {0, -305}, theme::ButtonFace,
                                      WeakCallback(manager, &TNCPanelManager::OnAcceptBtnClick));
    view.acceptToggleBase = tw::engine::Ref(&base);
    view.acceptToggle = tw::engine::Ref(&toggle);
    view.acceptDescText = tw::engine::Ref(&desc);
    view.acceptBtn = tw::engine::Ref<CustomBtnBase>(&accept.button);
    view.acceptBtnText = tw::engine::Ref(&accept.label);
}

}  // namespace

// Manager and view sit on the canvas root, while only the panel below it is switched on and off.
// The components therefore stay on an active object while the panel is hidden, and hiding the
// panel takes the dimming, the board and everything on it along.
TNCPanelManager& GateScreens::BuildTNCPanel() {
    tw::engine::Canvas& canvas = FittedCanvas(TNCPanelRootName, kSortingOrder, {1280, 800});
    GameObject& root = canvas.Owner();
    auto& manager = root.AddComponent<TNCPanelManager>();
    auto& view = root.AddComponent<TNCPanelView>();
    manager.view = tw::engine::Ref(&view);

    GameObject& panel = TouchBlocker("TNCPanel", root, theme::Dim);
    GameObject& board = ColourPanel("Board", panel, {1060, 780}, {0, 0}, theme::Board);
    view.titleText = tw::engine::Ref(&Label("TitleText", board, {900, 56}, {0, 350}, 36));
    ButtonParts close = TintedButton("CloseButton", board, {64, 64}, {488, 350}, theme::ButtonFace,
                                     WeakCallback(manager, &TNCPanelManager::OnCloseBtnClick));
    // The close button carries an icon instead of a word, so SetLocalization has no entry for it.
    tw::ui::ShowPicture(close.label, tw::ui::icon::Close);
    // Starts with the forced mode's size and centre; each Show sets both again for its own mode,
    // so a change here alone does not last. The centre of 85 matches kForcedContentCentreY in the
    // view.
    tw::engine::RectTransform& area = PlacedRect(
        "WebView", board, {TNCPanelView::ContentWidth, TNCPanelView::ForcedContentHeight}, {0, 85});
    BuildTextView(view, area.Owner());
    BuildLoadFailed(manager, view, area.Owner());
    BuildAcceptance(manager, view, board);

    view.wholePanelObject = tw::engine::Ref(&panel);
    view.closeBtn = tw::engine::Ref(&close.object);
    view.webView = tw::engine::Ref(&area);
    panel.SetActive(false);
    return manager;
}

// Reuses the panel already in the scene, so repeated openings share one panel and its state; a
// second one is not stacked over it.
TNCPanelManager& GateScreens::FindOrBuildTNCPanel() {
    if (auto* found = tw::engine::Engine::Current().FindObjectOfType<TNCPanelManager>(true)) return *found;
    return BuildTNCPanel();
}

void GateScreens::Install() {
    Tamblewood::Core::ScreenTemplates::Register(std::string(GameDataConstant::ParentalGateResourcesFileName),
                                                BuildParentalGate);
    // The hook captures no panel but looks one up at each call, so it stays usable after the scene
    // that held an earlier panel is gone. Passing false opens the reading mode, and the caller's
    // action is moved along to run on closing.
    SettingsPanelHooks::Hooks().showTermsPanel = [](std::function<void()> onPanelClosed) {
        FindOrBuildTNCPanel().Show(false, std::move(onPanelClosed));
    };
}

// Takes back both registrations of Install, under the same template name.
void GateScreens::Uninstall() {
    Tamblewood::Core::ScreenTemplates::Unregister(GameDataConstant::ParentalGateResourcesFileName);
    SettingsPanelHooks::Hooks().showTermsPanel = nullptr;
}
