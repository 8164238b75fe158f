// The terms panel: over a dimmed screen, a board with the title, the close button, the content
// area (the scrollable terms text, or the message that it could not be loaded with retry and
// leave), the acceptance box with its text and the accept button; and the gate screens' install.
#include <string>

#include "core/GameDataConstant.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Engine.h"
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
#include "ui/GateWidgets.h"
#include "ui/TextLabel.h"

using namespace GateWidgets;

namespace {

constexpr int kSortingOrder = 400;  // over the menus and the settings panel, under the popups
constexpr Colour kPaper = Colour::FromHex(0xFFFFFF);
constexpr Colour kTick = Colour::FromHex(0x7CC85A);

// The scroll view fills the content area; its text hugs its string below the top edge.
void BuildTextView(TNCPanelView& view, GameObject& area) {
    tw::engine::RectTransform& scrollRect = tw::engine::RectTransform::Create("TextScrollView", area);
    scrollRect.Stretch();
    scrollRect.Owner().AddComponent<tw::engine::Image>("", kPaper);
    scrollRect.Owner().AddComponent<tw::engine::Mask>();
    auto& scroll = scrollRect.Owner().AddComponent<tw::engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = tw::engine::ScrollRect::MovementType::Clamped;

    tw::engine::RectTransform& content = tw::engine::RectTransform::Create("FileText", scrollRect);
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({-48, 0});
    content.SetAnchoredPosition({0, -24});
    tw::ui::TextLabel& text = tw::ui::TextLabel::Add(content.Owner(), 24);
    text.GetText().colour = kInk;
    text.GetText().alignment = tw::engine::TextAnchor::UpperLeft;
    text.GetText().verticalOverflow = tw::engine::Text::VerticalOverflow::Overflow;
    text.GetText().raycastTarget = false;
    content.Owner().AddComponent<tw::engine::ContentSizeFitter>(
        tw::engine::ContentSizeFitter::FitMode::Unconstrained,
        tw::engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.content = tw::engine::Ref(&content);

    view.uiTextScrollView = tw::engine::Ref(&scroll);
    view.uiTextViewRectTransform = tw::engine::Ref(&content);
    view.fileText = tw::engine::Ref(&text);
}

void BuildLoadFailed(TNCPanelManager& manager, TNCPanelView& view, GameObject& area) {
    GameObject& message = Blocker("TNCLoadFailed", area, kPaper);
    tw::ui::TextLabel& text = Label("LoadFailedText", message, {800, 120}, {0, 60}, 30);
    text.GetText().horizontalOverflow = tw::engine::Text::HorizontalOverflow::Wrap;
    ButtonParts retry = Button("RetryButton", message, {240, 72}, {-140, -80}, kButtonColour,
                               Call<TNCPanelManager>(manager, &TNCPanelManager::OnRetryBtnClick));
    ButtonParts leave = Button("LeaveButton", message, {240, 72}, {140, -80}, kPanelColour,
                               Call<TNCPanelManager>(manager, &TNCPanelManager::OnLeaveBtnClick));
    view.loadFailedObject = tw::engine::Ref(&message);
    view.loadFailedText = tw::engine::Ref(&text);
    view.retryBtnText = tw::engine::Ref(&retry.label);
    view.leaveBtnText = tw::engine::Ref(&leave.label);
    message.SetActive(false);
}

void BuildAcceptance(TNCPanelManager& manager, TNCPanelView& view, GameObject& board) {
    GameObject& base = Widget("AcceptToggleBase", board, {900, 64}, {0, -215}).Owner();
    GameObject& box = Panel("AcceptToggle", base, {52, 52}, {-420, 0}, kPaper);
    auto& toggle = box.AddComponent<tw::engine::Toggle>();
    GameObject& tick = Panel("Checkmark", box, {34, 34}, {0, 0}, kTick);
    auto* mark = tick.GetComponent<tw::engine::Image>();
    mark->raycastTarget = false;
    mark->SetEnabled(false);  // the toggle shows its mark only on a change, and it starts off
    toggle.graphic = tw::engine::Ref<tw::engine::Graphic>(mark);
    tw::engine::Ref<TNCPanelManager> handle(&manager);
    toggle.onValueChanged.AddListener([handle](bool isOn) {
        if (TNCPanelManager* panel = handle.Get()) panel->OnAcceptToggleClick(isOn);
    });
    tw::ui::TextLabel& desc = Label("AcceptDescText", base, {800, 64}, {40, 0}, 24);
    desc.GetText().alignment = tw::engine::TextAnchor::MiddleLeft;

    ButtonParts accept = Button("AcceptButton", board, {280, 76}, {0, -305}, kButtonColour,
                                Call<TNCPanelManager>(manager, &TNCPanelManager::OnAcceptBtnClick));
    view.acceptToggleBase = tw::engine::Ref(&base);
    view.acceptToggle = tw::engine::Ref(&toggle);
    view.acceptDescText = tw::engine::Ref(&desc);
    view.acceptBtn = tw::engine::Ref<CustomBtnBase>(&accept.button);
    view.acceptBtnText = tw::engine::Ref(&accept.label);
}

}  // namespace

TNCPanelManager& GateScreens::BuildTNCPanel() {
    tw::engine::Canvas& canvas = FittedCanvas(TNCPanelRootName, kSortingOrder, {1280, 800});
    GameObject& root = canvas.Owner();
    auto& manager = root.AddComponent<TNCPanelManager>();
    auto& view = root.AddComponent<TNCPanelView>();
    manager.view = tw::engine::Ref(&view);

    GameObject& panel = Blocker("TNCPanel", root, kDim);
    GameObject& board = Panel("Board", panel, {1060, 780}, {0, 0}, kPanelColour);
    view.titleText = tw::engine::Ref(&Label("TitleText", board, {900, 56}, {0, 350}, 36));
    ButtonParts close = Button("CloseButton", board, {64, 64}, {488, 350}, kButtonColour,
                               Call<TNCPanelManager>(manager, &TNCPanelManager::OnCloseBtnClick));
    close.label.SetText("X");
    tw::engine::RectTransform& area =
        Widget("WebView", board, {TNCPanelView::ContentWidth, TNCPanelView::ForcedContentHeight}, {0, 85});
    BuildTextView(view, area.Owner());
    BuildLoadFailed(manager, view, area.Owner());
    BuildAcceptance(manager, view, board);

    view.wholePanelObject = tw::engine::Ref(&panel);
    view.closeBtn = tw::engine::Ref(&close.object);
    view.webView = tw::engine::Ref(&area);
    panel.SetActive(false);
    return manager;
}

TNCPanelManager& GateScreens::FindOrBuildTNCPanel() {
    if (auto* found = tw::engine::Engine::Current().FindObjectOfType<TNCPanelManager>(true)) return *found;
    return BuildTNCPanel();
}

void GateScreens::Install() {
    Tamblewood::Core::ScreenTemplates::Register(std::string(GameDataConstant::ParentalGateResourcesFileName),
                                                BuildParentalGate);
    SettingsPanelHooks::Hooks().showTermsPanel = [](std::function<void()> onPanelClosed) {
        FindOrBuildTNCPanel().Show(false, std::move(onPanelClosed));
    };
}

void GateScreens::Uninstall() {
    Tamblewood::Core::ScreenTemplates::Unregister(GameDataConstant::ParentalGateResourcesFileName);
    SettingsPanelHooks::Hooks().showTermsPanel = nullptr;
}
