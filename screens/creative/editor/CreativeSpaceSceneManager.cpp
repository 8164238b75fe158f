/*
 * Runs the editor scene's transitions between its view, its panels and the quit popup, holding no
 * drawing or editing logic of its own. A board that passed validation enters through
 * ShowCreatorInfoInputPanel, is turned into a mission and handed to the creator panel, which later
 * calls back here for the success overlay. Handles are looked up again at each use and a gone
 * object skips its step, so callbacks that run later must go through a handle too.
 */
#include "screens/creative/editor/CreativeSpaceSceneManager.h"

#include <string>
#include <utility>

#include "core/SceneMapping.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/EventSystem.h"
#include "screens/creative/editor/CSMapEditingSceneUIManager.h"
#include "screens/creative/editor/CreativeSpaceMapCreationManager.h"
#include "screens/creative/missions/CSMapCreatorInfoInputPanelManager.h"

namespace tw::screens {

namespace {

using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
using Tamblewood::UI::AlertPopup::AlertPopupDetails;
using Style = AlertPopupButtonDetails::StandardButtonStyle;

constexpr double kMissionCreatedSeconds = 3;

}  // namespace

void CreativeSpaceSceneManager::Start() {
    // The direct call after subscribing fills the labels once at start, without waiting for a
    // language change.
    langChangedListener.Listen(*this, &CreativeSpaceSceneManager::OnLangChanged);
    OnLangChanged();
}

void CreativeSpaceSceneManager::OnLangChanged() {
    if (CSMapEditingSceneUIManager* view = uiManager.Get()) view->OnLangChanged();
    // The creator panel listens for itself only once it has been opened.
    if (CSMapCreatorInfoInputPanelManager* panel = creatorPanel.Get()) {
        if (CSMapCreatorInfoInputPanelUIManager* labels = panel->uiManager.Get()) labels->OnLangChanged();
    }
}

void CreativeSpaceSceneManager::OnBuildYourMissionStaetBtnClick() {
    if (engine::GameObject* panel = buildYourMissionPanel.Get()) panel->SetActive(false);
    if (CSMapEditingSceneUIManager* view = uiManager.Get()) view->SetTopTextBoxObjActive(true);
    CreativeSpaceMapCreationManager::PlayConfirmSound();
}

void CreativeSpaceSceneManager::OnQuitBtnClick() {
    CreativeSpaceMapCreationManager::PlayConfirmSound();
    // The popup's buttons run long after this method has returned, so they capture this handle by
    // value and look the scene up at the click; a bare this could dangle.
    engine::Ref<CreativeSpaceSceneManager> self(this);
    // Wraps a button's action. The action is a plain function pointer, so only lambdas without
    // captures fit, and the scene reaches them as the argument.
    const auto freezeThen = [self](void (*action)(CreativeSpaceSceneManager&)) {
        return [self, action] {
            CreativeSpaceSceneManager* scene = self.Get();
            if (scene == nullptr) return;
            // The freeze is set before the action, for CANCEL as well as QUIT.
            if (CreativeSpaceMapCreationManager* editor = scene->mapCreationManager.Get())
                editor->SetIsFreezeItemThisFrame(true);
            action(*scene);
        };
    };
    const AlertPopupDetails details = AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        "SURE_TO_QUIT", "CS_MAP_PROGRESS_WILL_NOT_SAVE",
        {AlertPopupButtonDetails("CANCEL", Style::GeneralWhite_LC, true, true,
                                 freezeThen([](CreativeSpaceSceneManager&) {
                                     CreativeSpaceMapCreationManager::PlayConfirmSound();
                                 })),
         AlertPopupButtonDetails(
             "QUIT", Style::GeneralYellow_LC, true, true,
             freezeThen([](CreativeSpaceSceneManager& scene) { scene.OnConfirmLeaveBtnClick(); }))});
    if (auto* popup = Tamblewood::Core::GameUtil::CreateAlertPopupInstance(
            details, "Prefabs/LCGeneralPopupCanvas_Type2"))
        popup->Show();
}

void CreativeSpaceSceneManager::OnConfirmLeaveBtnClick() {
    // Without a GameUtil instance no scene is loaded and only the sound plays.
    if (auto* util = Tamblewood::Core::GameUtil::Instance())
        util->LoadScene(core::SceneMapping::Scene::ClassroomSelectLevel);
    CreativeSpaceMapCreationManager::PlayConfirmSound();
}

void CreativeSpaceSceneManager::SetCreatorInfoInputPanelActive(bool isActive) {
    if (engine::GameObject* panel = creatorInfoInputPanel.Get()) panel->SetActive(isActive);
}

void CreativeSpaceSceneManager::ShowCreatorInfoInputPanel(world::CSBoardSnapshot board,
                                                          world::SolutionSet solution) {
    // Both are stored before any check, so the getters return them even when the panel is gone or
    // the board makes no map. The parameters are moved from here on; read the members instead.
    validatedBoard = std::move(board);
    validatedSolution = std::move(solution);
    CSMapCreatorInfoInputPanelManager* panel = creatorPanel.Get();
    if (panel == nullptr) return;
    int traps = 0, crystals = 0;
    // Fills traps and crystals as well as the map, so it must run before MakeValidatedMission
    // takes the counts.
    const tw::Result<world::LCMapDataInfo> map = validatedBoard->GenerateMapDataInfo(traps, crystals);
    // A failed map passes its status into the mission result, so the single check below covers
    // both steps.
    tw::Result<CSMapCreatorInfoInputPanelManager::ValidatedMission> mission =
        map.Ok() ? CSMapCreatorInfoInputPanelManager::MakeValidatedMission(
                       &map.Value(), traps, crystals, validatedSolution->GetSolutionCmdList())
                 : tw::Result<CSMapCreatorInfoInputPanelManager::ValidatedMission>::Failure(map.GetStatus());
    if (!mission.Ok()) {
        engine::Console::Error("CreativeSpaceSceneManager: the mission cannot be shared: " +
                               mission.Message());
        ShowMissionNotMadePopup();
        return;
    }
    engine::Ref<CreativeSpaceSceneManager> self(this);
    // Set before InitAndShow, together with the detail panel, so the panel has both from the
    // moment it opens. IfAlive ties the call to the scene's handle.
    panel->showMissionCreateSuccessPanel =
        engine::IfAlive(self, [](CreativeSpaceSceneManager& scene, std::function<void()> afterOverlay) {
            scene.ShowMissionCreateSuccessPanel(std::move(afterOverlay));
        });
    panel->detailPanel = detailPanel;
    panel->InitAndShow(std::move(mission.Value()));
}

void CreativeSpaceSceneManager::ShowMissionNotMadePopup() {
    const AlertPopupDetails details = AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        "ERROR_MESSAGE", "CS_QUESTION_NOT_AVAILABLE_CONTENT",
        {AlertPopupButtonDetails("CLOSE", Style::GeneralYellow_LC, true, true)});
    if (auto* popup = Tamblewood::Core::GameUtil::CreateAlertPopupInstance(
            details, "Prefabs/LCGeneralPopupCanvas_Type2"))
        popup->Show();
}

void CreativeSpaceSceneManager::ShowMissionCreateSuccessPanel(std::function<void()> onOverlayFadeOut) {
    StartRoutine(ShowMissionCreateSuccessCoroutine(std::move(onOverlayFadeOut)));
}

// The callback is taken by value so that the coroutine's frame owns it across the wait; a
// reference could dangle by then.
engine::Routine CreativeSpaceSceneManager::ShowMissionCreateSuccessCoroutine(
    std::function<void()> onOverlayFadeOut) {
    if (CSMapEditingSceneUIManager* view = uiManager.Get()) view->SetMissionCreateSuccessOverlayActive(true);
    co_await engine::WaitSeconds(kMissionCreatedSeconds);
    // The view is looked up afresh because it may have gone during the wait.
    if (CSMapEditingSceneUIManager* view = uiManager.Get()) view->SetMissionCreateSuccessOverlayActive(false);
    // Calling an empty std::function would throw, hence the test.
    if (onOverlayFadeOut) onOverlayFadeOut();
}

bool CreativeSpaceSceneManager::GetIsClickingOverAdditionalObjBtn() const {
    const engine::GameObject* focused = engine::EventSystem::Get().CurrentSelected();
    // Matches the text anywhere in the name: Button_CreateCrystal counts, Button_Quit does not.
    // With nothing focused the result is false.
    return focused != nullptr && focused->Name().find("Button_Create") != std::string::npos;
}

}  // namespace tw::screens
