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

namespace tw::screens {

using engine::GameObject;
using engine::Vec2;
using engine::WeakCallback;
using namespace tw::ui;

namespace {

constexpr int kSortingOrder = 400;  // over the menus and the settings panel, under the popups

// The scroll view fills the content area; its text hugs its string below the top edge.
void BuildTextView(TNCPanelView& view, GameObject& area) {
    engine::RectTransform& scrollRect = engine::RectTransform::Create("TextScrollView", area);
    scrollRect.Stretch();
    scrollRect.Owner().AddComponent<engine::Image>("", theme::Paper);
    scrollRect.Owner().AddComponent<engine::Mask>();
    auto& scroll = scrollRect.Owner().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;

    engine::RectTransform& content = engine::RectTransform::Create("FileText", scrollRect);
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({-48, 0});
    content.SetAnchoredPosition({0, -24});
    ui::TextLabel& text = ui::TextLabel::Add(content.Owner(), 24);
    text.GetText().colour = theme::Ink;
    text.GetText().alignment = engine::TextAnchor::UpperLeft;
    text.GetText().verticalOverflow = engine::Text::VerticalOverflow::Overflow;
    text.GetText().raycastTarget = false;
    content.Owner().AddComponent<engine::ContentSizeFitter>(
        engine::ContentSizeFitter::FitMode::Unconstrained, engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.content = engine::Ref(&content);

    view.uiTextScrollView = engine::Ref(&scroll);
    view.uiTextViewRectTransform = engine::Ref(&content);
    view.fileText = engine::Ref(&text);
}

void BuildLoadFailed(TNCPanelManager& manager, TNCPanelView& view, GameObject& area) {
    GameObject& message = TouchBlocker("TNCLoadFailed", area, theme::Paper);
    ui::TextLabel& text = Label("LoadFailedText", message, {800, 120}, {0, 60}, 30);
    text.GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    ButtonParts retry = TintedButton("RetryButton", message, {240, 72}, {-140, -80}, theme::ButtonFace,
                                     WeakCallback(manager, &TNCPanelManager::OnRetryBtnClick));
    ButtonParts leave = TintedButton("LeaveButton", message, {240, 72}, {140, -80}, theme::Board,
                                     WeakCallback(manager, &TNCPanelManager::OnLeaveBtnClick));
    view.loadFailedObject = engine::Ref(&message);
    view.loadFailedText = engine::Ref(&text);
    view.retryBtnText = engine::Ref(&retry.label);
    view.leaveBtnText = engine::Ref(&leave.label);
    message.SetActive(false);
}

void BuildAcceptance(TNCPanelManager& manager, TNCPanelView& view, GameObject& board) {
    GameObject& base = PlacedRect("AcceptToggleBase", board, {900, 64}, {0, -215}).Owner();
    GameObject& box = ColourPanel("AcceptToggle", base, {52, 52}, {-420, 0}, theme::FieldFace);
    auto& toggle = box.AddComponent<engine::Toggle>();
    GameObject& tick = ColourPanel("Checkmark", box, {34, 34}, {0, 0}, theme::Correct);
    auto* mark = tick.GetComponent<engine::Image>();
    mark->raycastTarget = false;
    mark->SetEnabled(false);  // the toggle shows its mark only on a change, and it starts off
    toggle.graphic = engine::Ref<engine::Graphic>(mark);
    toggle.onValueChanged.AddListener(WeakCallback(manager, &TNCPanelManager::OnAcceptToggleClick));
    ui::TextLabel& desc = Label("AcceptDescText", base, {800, 64}, {40, 0}, 24);
    desc.GetText().alignment = engine::TextAnchor::MiddleLeft;

    ButtonParts accept = TintedButton("AcceptButton", board, {280, 76}, {0, -305}, theme::ButtonFace,
                                      WeakCallback(manager, &TNCPanelManager::OnAcceptBtnClick));
    view.acceptToggleBase = engine::Ref(&base);
    view.acceptToggle = engine::Ref(&toggle);
    view.acceptDescText = engine::Ref(&desc);
    view.acceptBtn = engine::Ref<ui::CustomBtnBase>(&accept.button);
    view.acceptBtnText = engine::Ref(&accept.label);
}

}  // namespace

TNCPanelManager& GateScreens::BuildTNCPanel() {
    engine::Canvas& canvas = FittedCanvas(TNCPanelRootName, kSortingOrder, {1280, 800});
    GameObject& root = canvas.Owner();
    auto& manager = root.AddComponent<TNCPanelManager>();
    auto& view = root.AddComponent<TNCPanelView>();
    manager.view = engine::Ref(&view);

    GameObject& panel = TouchBlocker("TNCPanel", root, theme::Dim);
    GameObject& board = ColourPanel("Board", panel, {1060, 780}, {0, 0}, theme::Board);
    view.titleText = engine::Ref(&Label("TitleText", board, {900, 56}, {0, 350}, 36));
    ButtonParts close = TintedButton("CloseButton", board, {64, 64}, {488, 350}, theme::ButtonFace,
                                     WeakCallback(manager, &TNCPanelManager::OnCloseBtnClick));
    ui::ShowPicture(close.label, ui::icon::Close);
    engine::RectTransform& area = PlacedRect(
        "WebView", board, {TNCPanelView::ContentWidth, TNCPanelView::ForcedContentHeight}, {0, 85});
    BuildTextView(view, area.Owner());
    BuildLoadFailed(manager, view, area.Owner());
    BuildAcceptance(manager, view, board);

    view.wholePanelObject = engine::Ref(&panel);
    view.closeBtn = engine::Ref(&close.object);
    view.webView = engine::Ref(&area);
    panel.SetActive(false);
    return manager;
}

TNCPanelManager& GateScreens::FindOrBuildTNCPanel() {
    if (auto* found = engine::Engine::Current().FindObjectOfType<TNCPanelManager>(true)) return *found;
    return BuildTNCPanel();
}

void GateScreens::Install() {
    Tamblewood::Core::ScreenTemplates::Register(
        std::string(core::GameDataConstant::ParentalGateResourcesFileName), BuildParentalGate);
    SettingsPanelHooks::Hooks().showTermsPanel = [](std::function<void()> onPanelClosed) {
        FindOrBuildTNCPanel().Show(false, std::move(onPanelClosed));
    };
}

void GateScreens::Uninstall() {
    Tamblewood::Core::ScreenTemplates::Unregister(core::GameDataConstant::ParentalGateResourcesFileName);
    SettingsPanelHooks::Hooks().showTermsPanel = nullptr;
}

}  // namespace tw::screens
