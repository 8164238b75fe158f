// The command panel view of the created-map game: the single-player view reduced to its main
// panel. Every panel asked for is the main panel; nested blocks are laid out with the top level's
// numbers; the count shows no limit and no colour; there are no texts to translate and no
// collaboration controls. It keeps the running highlight and the main panel's auto-scroll. While
// the result shows the suggested solution the button area stays hidden (the session answers that
// through isShowingSolution). The scene builds the widgets (LCCommandEditorScene with this view)
// and may replace the six layout settings. A scene component; main thread only.
#pragma once

#include <functional>

#include "editor/LCCommandUIManager.h"

namespace tw::editor {

struct LCCommandEditorScene;

class CSCommandUIManager : public LCCommandUIManager {
public:
    // The layout settings the scene may replace; these are the view's own.
    struct Settings {
        float cmdWidhtInsidePanel = 360;   // a placed block's width
        float collInPanelHeight = 70;      // a placed block's collider height
        float collDragHeight = 5;          // a dragged block's collider height
        float cmdYSpacingOffsetInRt = 12;  // the gap between blocks
        float cmdXPosOffsetInRt = 190;     // a placed block sits at minus this x
        float cmdDragWitchBuffer = 30;     // how much narrower a dragged block is
    };

    CSCommandUIManager() { SetSettings({}); }

    // The editor's widgets with this view, the function panels hidden for good.
    static LCCommandEditorScene BuildScene(engine::GameObject& canvas);

    void SetSettings(const Settings& replacement);
    const Settings& GetSettings() const { return settings; }

    float GetCommandYSpacingOffsetInRoot() override { return settings.cmdYSpacingOffsetInRt; }
    float GetCommandBottomSpacingInRoot() override { return kBottomSpacing; }
    float GetCommandDraggingWidthBuffer() override { return settings.cmdDragWitchBuffer; }

    // The run button with its enabled and interactable flags, without the single-player looks.
    void ShowRunButton(bool isEnableButton, bool isInteractable) override;
    // The button area again, unless the solution is being shown; stop and the scroll bar stay.
    void ShowNotRunningCommandsBtn() override;
    void OnLangChanged() override {}
    void SetMainPanelCurrentStepCount(PanelType panelType, int currentCount, int limitCount) override;

    engine::GameObject* GetPanelObject(PanelType panelType) override;
    bool CheckIsPanelScrollRectOnTop(PanelType panelType) override;
    engine::GameObject* GetContainerObject(ContainerType containerType) override;
    void HidePanel(PanelType panelType) override;
    void ShowPanel(PanelType panelType) override;
    engine::GameObject* GetFirstBarLine(PanelType panelType) override;
    void ResetScrollsVerticalNormPos() override;

    // Whether the created-map result is showing the suggested solution; none: never.
    std::function<bool()> isShowingSolution;

protected:
    BlockParent LayoutLevel(BlockParent /*kind*/) const override { return BlockParent::RootParent; }

private:
    static constexpr float kBottomSpacing = 30;
    Settings settings;
};

}  // namespace tw::editor
