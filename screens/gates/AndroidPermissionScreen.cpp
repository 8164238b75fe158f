// The permission gate: its manager on the configuration scene's manager object, and the
// no-permission panel on a canvas of its own: a dimmed overlay and a board with the title, the
// message and the quit and confirm buttons, both hidden until a refusal opens them.
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "screens/gates/AndroidPermissionManager.h"
#include "screens/gates/AndroidPermissionUIManager.h"
#include "screens/gates/GateScreens.h"
#include "ui/TextLabel.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using engine::GameObject;
using engine::Vec2;
using engine::WeakCallback;
using namespace tw::ui;

namespace {

constexpr int kSortingOrder = 100;  // over the configuration scene's own canvas

}  // namespace

AndroidPermissionManager& GateScreens::BuildPermissionGate(GameObject& managerObject) {
    auto& manager = managerObject.AddComponent<AndroidPermissionManager>();
    engine::Canvas& canvas = FittedCanvas(NoPermissionRootName, kSortingOrder, {1280, 720});
    GameObject& root = canvas.Owner();
    auto& view = root.AddComponent<AndroidPermissionUIManager>();
    manager.androidPermissionUiManager = engine::Ref(&view);

    GameObject& overlay = TouchBlocker("PermissionOverlay", root, theme::Dim);
    GameObject& panel = ColourPanel("NoPermissionPanel", root, {900, 460}, {0, 0}, theme::Board);
    ui::TextLabel& title = Label("Title", panel, {820, 70}, {0, 160}, 36);
    ui::TextLabel& message = Label("Message", panel, {800, 160}, {0, 30}, 26);
    message.GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    ButtonParts quit = TintedButton("QuitButton", panel, {260, 80}, {-160, -150}, theme::Board,
                                    WeakCallback(manager, &AndroidPermissionManager::OnApplicationQuitBtn));
    ButtonParts confirm =
        TintedButton("OpenSettingsButton", panel, {260, 80}, {160, -150}, theme::ButtonFace,
                     WeakCallback(manager, &AndroidPermissionManager::OnGameConfigSceneOpenSettingBtnClick));
    view.localizedLabels = {engine::Ref(&title), engine::Ref(&message), engine::Ref(&quit.label),
                            engine::Ref(&confirm.label)};
    view.permissionOverlay = engine::Ref(&overlay);
    view.noPermissionPanel = engine::Ref(&panel);
    overlay.SetActive(false);
    panel.SetActive(false);
    return manager;
}

}  // namespace tw::screens
