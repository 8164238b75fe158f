/*
 * Assembles the configuration scene from code and hands every piece to its manager component.
 * Registration stores the settings in a builder that the scene manager runs on loading. The
 * builder creates the canvas with its cover, then the manager object, and then fills the manager's
 * fields with the settings, the panel's widgets and the two row factories. The manager reads those
 * fields when it starts, so the wiring must be finished before that.
 */
#include "screens/start/GameConfigScene.h"

#include "core/SceneMapping.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/start/GameConfigSceneManager.h"
#include "screens/start/StartupWidgets.h"
#include "ui/Theme.h"

namespace tw::screens {

using namespace tw::engine;

namespace {

// The text starts empty and is filled in when the chooser opens. The callers step y by 24, the
// height of a line, so the lines sit directly under each other.
Ref<Text> InfoLine(GameObject& panel, const char* name, float y) {
    Text& text = StartupWidgets::Label(name, panel, "", {-330, y}, {560, 24}, 16);
    text.alignment = TextAnchor::MiddleLeft;
    return Ref<Text>(&text);
}

// Build information on top, the rows below, the two buttons at the bottom.
void BuildChooserPanel(GameConfigSceneManager& manager, GameObject& canvas) {
    GameObject& panel = StartupWidgets::Panel("ChooserPanel", canvas, ui::theme::hue::Dusk).Owner();
    manager.chooserPanel = Ref<GameObject>(&panel);
    manager.ProjectVersionText = InfoLine(panel, "ProjectVersionText", 330);
    manager.TWFrameworkVersionText = InfoLine(panel, "TWFrameworkVersionText", 306);
    manager.OSVersionText = InfoLine(panel, "OSVersionText", 282);
    manager.ScreenResolutionText = InfoLine(panel, "ScreenResolutionText", 258);

    RectTransform& rows = RectTransform::Create("VerticalLayout", panel);
    // The pivot at the top centre makes 240 the upper edge, just below the last information line,
    // and the rows grow downward from there.
    rows.Place({0.5f, 0.5f}, {0.5f, 1}, {900, 460}, {0, 240});
    auto& layout = rows.Owner().AddComponent<VerticalLayoutGroup>();
    layout.spacing = 2;
    layout.childForceExpandHeight = false;
    manager.verticalLayout = Ref<GameObject>(&rows.Owner());
    // Both templates are functions, called by the manager once per row with the layout object as
    // parent.
    manager.dropdownTemplate = &StartupWidgets::DropdownRow;
    manager.inputFieldTemplate = &StartupWidgets::InputFieldRow;

    StartupWidgets::LabelledButton("ConfirmButton", panel, "Enter", {200, -320}, {240, 50})
        .onClick.AddListener(WeakCallback(manager, &GameConfigSceneManager::OnConfirmButtonClick));
    StartupWidgets::LabelledButton("ClearPreferencesButton", panel, "Clear preferences", {-200, -320},
                                   {240, 50})
        .onClick.AddListener(WeakCallback(manager, &GameConfigSceneManager::OnClearPreferencesButtonClick));
    // Stays hidden on an automatic start; only StartChooser shows it.
    panel.SetActive(false);
}

}  // namespace

GameConfigSceneManager& GameConfigScene::Build(const Settings& settings) {
    GameObject& canvas = Canvas::Create("GameConfigCanvas").Owner();
    GameObject& overlay =
        StartupWidgets::Panel("PermissionCheckOverlay", canvas, ui::theme::hue::Dusk).Owner();

    GameObject& managerObject = GameObject::Create("GameConfigSceneManager");
    auto& manager = managerObject.AddComponent<GameConfigSceneManager>();
    manager.permissionCheckOverlay = Ref<GameObject>(&overlay);
    manager.isDebugBuild = settings.isDebugBuild;
    manager.chooseEnvironment = settings.chooseEnvironment;
    manager.isAutoToStg = settings.isAutoToStg;
    manager.commandLineConfigSet = settings.configSet;
    BuildChooserPanel(manager, canvas);
    if (settings.addPermissionGate) {
        // The service is placed on the manager's own object. If this stays empty, the manager goes
        // on without a permission check.
        manager.androidPermissionManager =
            Ref<Tamblewood::Core::PermissionGate>(settings.addPermissionGate(managerObject));
    }
    return manager;
}

void GameConfigScene::Register(SceneManager& scenes, Settings settings) {
    // The lambda owns its settings, because the scene is built after this call has returned and
    // can be built more than once.
    scenes.Register(core::SceneMapping::GetSceneName(core::SceneMapping::Scene::GameConfig),
                    [settings = std::move(settings)](Engine&) { Build(settings); });
}

}  // namespace tw::screens
