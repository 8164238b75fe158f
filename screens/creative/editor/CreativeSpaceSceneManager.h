// The flow of the created-map editor scene: the introduction's START, the quit confirmation, the
// mission-created overlay, the language of the editor's labels, and the panel that opens on a
// valid board. Holds the references between the editor, its view and the scene's panels. A
// component of the editor scene, owned by its object; main thread only.
#pragma once

#include <functional>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/LanguageListener.h"
#include "world/SolutionSet.h"
#include "world/creative/CSBoardSnapshot.h"

namespace tw::engine {
class GameObject;
}

namespace tw::screens {

class CSMapCreatorInfoInputPanelManager;
class CreativeSpaceQuestionDetailPanelManager;

}  // namespace tw::screens

namespace tw::screens {

class CreativeSpaceMapCreationManager;
class CSMapEditingSceneUIManager;

class CreativeSpaceSceneManager final : public engine::Component {
public:
    void OnLangChanged();
    // The introduction's START: the board is freed and the top text box shown.
    void OnBuildYourMissionStaetBtnClick();
    // Asks whether to leave; nothing is saved.
    void OnQuitBtnClick();
    // Leaves for the classroom's mission list.
    void OnConfirmLeaveBtnClick();
    void SetCreatorInfoInputPanelActive(bool isActive);
    // The board passed validation: the creator details panel opens with the board's map and the
    // solver's answer (both kept here too); after the upload it shows the mission-created overlay,
    // then the detail panel. A board that makes no map gets a popup in words instead.
    void ShowCreatorInfoInputPanel(world::CSBoardSnapshot board, world::SolutionSet solution);
    // The mission-created overlay for three seconds, then onOverlayFadeOut (when given).
    void ShowMissionCreateSuccessPanel(std::function<void()> onOverlayFadeOut);
    // True while a palette button ("Button_Create..." in its name) is the focused control.
    bool GetIsClickingOverAdditionalObjBtn() const;

    const std::optional<world::CSBoardSnapshot>& GetValidatedBoard() const { return validatedBoard; }
    const std::optional<world::SolutionSet>& GetValidatedSolution() const { return validatedSolution; }

    // Set by the scene.
    engine::Ref<CSMapEditingSceneUIManager> uiManager;
    engine::Ref<CreativeSpaceMapCreationManager> mapCreationManager;
    engine::Ref<engine::GameObject> questionDetailPanel;    // the mission detail panel
    engine::Ref<engine::GameObject> creatorInfoInputPanel;  // the creator details panel
    engine::Ref<engine::GameObject> buildYourMissionPanel;  // the introduction, holding its overlay
    engine::Ref<CSMapCreatorInfoInputPanelManager> creatorPanel;
    engine::Ref<CreativeSpaceQuestionDetailPanelManager> detailPanel;

protected:
    void Start() override;

private:
    engine::Routine ShowMissionCreateSuccessCoroutine(std::function<void()> onOverlayFadeOut);
    static void ShowMissionNotMadePopup();

    ui::LanguageListener langChangedListener;
    std::optional<world::CSBoardSnapshot> validatedBoard;
    std::optional<world::SolutionSet> validatedSolution;
};

}  // namespace tw::screens
