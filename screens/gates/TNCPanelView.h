// The terms panel's widgets: the title, the scrollable text of the installed terms file, the
// acceptance box with its text and the accept button (forced mode) or the close button (reading
// mode), and the panel's own message with retry and leave buttons for when no terms file can be
// read. The text is put in place by a frame-stepped routine of this component, stopped by Hide.
// A scene object beside its TNCPanelManager (GateScreens::BuildTNCPanel); main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace tw::engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Toggle;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
namespace tw::ui {
class CustomBtnBase;
}  // namespace tw::ui

namespace tw::screens {

class TNCPanelView : public engine::Component {
public:
    static constexpr float ContentWidth = 960;
    static constexpr float ForcedContentHeight = 466;
    static constexpr float ReadingContentHeight = 690;

    // Lays the panel out for its mode, labels it and fills the text from the terms file of the
    // current language (else the root language's); onShowViewSuccess runs once the text is in
    // place, onShowViewFailed when no terms file can be read (the panel's message shows instead).
    void Show(bool isForceAccept, bool isDefaultToggleInteractable, std::function<void()> onShowViewSuccess,
              std::function<void()> onShowViewFailed = {});
    // Stops filling the text and hides the panel.
    void Hide();
    // Ticks or clears the box when asked; the accept button is interactable exactly when isAccept.
    void SetAcceptDisplay(bool isAccept, bool isNeedToControlToggle);
    void SetAcceptToggleInteractable(bool isInteractable);
    void SetLocalization();

    bool IsShown() const;
    bool IsShowingLoadFailure() const;

    engine::Ref<engine::GameObject> wholePanelObject;
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::GameObject> acceptToggleBase;  // the box with its text
    engine::Ref<engine::Toggle> acceptToggle;
    engine::Ref<ui::CustomBtnBase> acceptBtn;
    engine::Ref<engine::RectTransform> webView;  // the content area, sized by the mode
    engine::Ref<engine::RectTransform> uiTextViewRectTransform;
    engine::Ref<engine::ScrollRect> uiTextScrollView;
    engine::Ref<ui::TextLabel> fileText;
    engine::Ref<ui::TextLabel> titleText;
    engine::Ref<ui::TextLabel> acceptDescText;
    engine::Ref<ui::TextLabel> acceptBtnText;
    // Shown in place of the text when no terms file can be read.
    engine::Ref<engine::GameObject> loadFailedObject;
    engine::Ref<ui::TextLabel> loadFailedText;
    engine::Ref<ui::TextLabel> retryBtnText;
    engine::Ref<ui::TextLabel> leaveBtnText;

private:
    engine::Routine FillContent(std::function<void()> onShowViewSuccess,
                                std::function<void()> onShowViewFailed);
    void SetLoadFailedShown(bool isShown);

    engine::RoutineHandle contentRoutine;
};

}  // namespace tw::screens
