// The terms and privacy panel: forced, it stands over the home scene until the box is ticked and
// the accept button pressed, which records the installed terms version as accepted; for reading,
// from the settings panel, it has a close button only and calls the caller back once when closed.
// When no terms file can be read the panel says so and offers to retry or to leave without
// accepting (the next start forces it again). A scene object beside its TNCPanelView
// (GateScreens::BuildTNCPanel); main thread only.
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::screens {

class TNCPanelView;

class TNCPanelManager : public engine::Component {
public:
    void Show(bool isForceAccept, std::function<void()> onPanelClosed = {});
    // Hides the panel without calling anything.
    void Hide();
    // The installed version becomes the accepted one.
    static void ConfirmAccept();

    // Bound in the scene.
    void OnAcceptToggleClick(bool isOn);
    void OnAcceptBtnClick();
    void OnCloseBtnClick();
    // The load-failure message's buttons: read the terms file again, or leave the panel unaccepted.
    void OnRetryBtnClick();
    void OnLeaveBtnClick();

    bool IsAccepted() const { return isAccepted; }
    bool IsForceAccept() const { return isForceAccept; }

    engine::Ref<TNCPanelView> view;

private:
    void ShowView();
    void OnShowViewSuccess();
    // Runs the caller's closed action once.
    void RunPanelClosedAction();

    bool isAccepted = false;  // the state of the acceptance box
    bool isForceAccept = false;
    std::function<void()> panelClosedAction;  // reading mode only; called once
};

}  // namespace tw::screens
