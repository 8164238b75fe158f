// The no-permission panel of the configuration scene: over a dimmed screen, a board that says the
// application needs the permission, with the quit and confirm buttons; labelled in the current
// language when it starts and again on every language change. A scene object beside its
// AndroidPermissionManager (GateScreens::BuildPermissionGate); main thread only.
#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
}

namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class AndroidPermissionUIManager : public engine::Component {
public:
    // Shows the overlay and the panel.
    void OpenAndroidPermissionPanel();
    void SetLocalization();
    bool IsPanelShown() const;

    // Title, message, quit button, confirm button.
    std::array<engine::Ref<ui::TextLabel>, 4> localizedLabels;
    engine::Ref<engine::GameObject> permissionOverlay;
    engine::Ref<engine::GameObject> noPermissionPanel;

protected:
    void Start() override;

private:
    ui::LanguageListener langListener;
};

}  // namespace tw::screens
