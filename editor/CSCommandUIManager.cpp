/*
 * Narrows the shared command view to one panel by overriding its panel calls in two ways. Lookups
 * of the panel object and its scroll state answer for the main panel whatever was asked, while
 * showing, hiding, counting and bar lines ignore the function panels. Layout numbers come from the
 * settings, which are partly handed to the base class and partly read through the getters.
 */
#include "editor/CSCommandUIManager.h"

#include <string>

#include "editor/LCCommandEditorScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollRect.h"
#include "ui/TextLabel.h"

namespace tw::editor {

using Panel = commands::CommandManagerDetails::PanelType;

LCCommandEditorScene CSCommandUIManager::BuildScene(engine::GameObject& canvas) {
    LCCommandEditorScene scene =
        LCCommandEditorScene::Build(canvas, [](engine::GameObject& commandUI) -> LCCommandUIManager& {
            return commandUI.AddComponent<CSCommandUIManager>();
        });
    // Hidden once here; ShowPanel ignores these panels, so it cannot bring them back.
    for (auto& [panel, objects] : scene.panels) {
        if (panel == Panel::MainPanel) continue;
        if (engine::GameObject* view = objects.view.Get()) view->SetActive(false);
    }
    return scene;
}

// The x offset is stored positive and handed on negated: 190 becomes -190. Block spacing and the
// drag buffer are not passed, as their getters read settings directly; the bottom spacing is a
// constant that no settings change.
void CSCommandUIManager::SetSettings(const Settings& replacement) {
    settings = replacement;
    SetSceneNumbers({settings.cmdWidhtInsidePanel, settings.collInPanelHeight, settings.collDragHeight,
                     -settings.cmdXPosOffsetInRt, kBottomSpacing});
}

void CSCommandUIManager::ShowRunButton(bool isEnableButton, bool isInteractable) {
    if (engine::Button* run = parts.runButtonSingle.Get()) {
        run->Owner().SetActive(true);
        run->SetEnabled(isEnableButton);
        run->SetInteractable(isInteractable);
    }
    if (engine::Button* stop = parts.stopButton.Get()) stop->Owner().SetActive(false);
    SetMainScrollbarInteractable(true);
}

void CSCommandUIManager::ShowNotRunningCommandsBtn() {
    // The function is tested first because calling an empty std::function throws.
    if (isShowingSolution && isShowingSolution()) return;
    if (engine::GameObject* buttons = parts.buttonsContainer.Get()) buttons->SetActive(true);
}

void CSCommandUIManager::SetMainPanelCurrentStepCount(PanelType panelType, int currentCount,
                                                      int /*limitCount*/) {
    // A function panel's count is dropped rather than shown as the main panel's.
    if (panelType != Panel::MainPanel) return;
    const auto found = parts.panels.find(Panel::MainPanel);
    if (ui::TextLabel* text = found == parts.panels.end() ? nullptr : found->second.limitText.Get()) {
        text->SetText(std::to_string(currentCount));
    }
}

engine::GameObject* CSCommandUIManager::GetPanelObject(PanelType /*panelType*/) {
    // The base class is named explicitly; an unqualified call would come back to this override
    // without end.
    return LCCommandUIManager::GetPanelObject(Panel::MainPanel);
}

bool CSCommandUIManager::CheckIsPanelScrollRectOnTop(PanelType /*panelType*/) {
    return LCCommandUIManager::CheckIsPanelScrollRectOnTop(Panel::MainPanel);
}

engine::GameObject* CSCommandUIManager::GetContainerObject(ContainerType containerType) {
    // There is no temporary loop-or-if container in this view, so callers must expect null for it.
    return containerType == ContainerType::TempLoopIf ? nullptr
                                                      : LCCommandUIManager::GetContainerObject(containerType);
}

void CSCommandUIManager::HidePanel(PanelType panelType) {
    if (panelType == Panel::MainPanel) LCCommandUIManager::HidePanel(panelType);
}

void CSCommandUIManager::ShowPanel(PanelType panelType) {
    if (panelType == Panel::MainPanel) LCCommandUIManager::ShowPanel(panelType);
}

engine::GameObject* CSCommandUIManager::GetFirstBarLine(PanelType panelType) {
    return panelType == Panel::MainPanel ? LCCommandUIManager::GetFirstBarLine(panelType) : nullptr;
}

void CSCommandUIManager::ResetScrollsVerticalNormPos() {
    // Position 1 is the top of a vertical list.
    if (engine::ScrollRect* scroll = GetPanelScrollRect(Panel::MainPanel))
        scroll->SetVerticalNormalizedPosition(1);
}

}  // namespace tw::editor
