/*
 * Runs the kit's hub: it switches between the missions item and the board-game item, has the
 * chapter page load its levels, and leaves for other scenes from its buttons. Start picks the
 * item, subscribes to account binding and starts the first load; a binding to an existing account
 * repeats that load. GameDataCtx carries state across scene changes, so values are written there
 * before LoadScene is called. Callbacks that may arrive later hold a Ref to the hub rather than a
 * bare pointer, because the scene can be gone by then.
 */
#include "screens/kit/LearningKitSceneManager.h"

#include "account/AccountTracking.h"
#include "core/GameDataCtx.h"
#include "core/GameManager.h"
#include "core/SceneMapping.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Console.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/anim/Animator.h"
#include "screens/kit/LKAccountBindingController.h"
#include "screens/kit/LKChapterPageManager.h"
#include "screens/level/ShowObject.h"
#include "ui/CustomBtnBase.h"
#include "ui/GeneralLoadingScreen.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/UiShell.h"

namespace tw::screens {

using engine::Console;
using Tamblewood::Core::GameUtil;

namespace {

void ShowLoadingScreen() {
    if (ui::GeneralLoadingScreen* loading = ui::GeneralLoadingScreen::instance())
        loading->ShowLoadingScreen();
}

void LoadScene(core::SceneMapping::Scene scene) {
    if (GameUtil* util = GameUtil::Instance()) util->LoadScene(scene);
}

}  // namespace

// --- The view ------------------------------------------------------------------------------------

void LearningKitSceneUIManager::ShowItem(int itemIndex) {
    // Compares positions, so both lists must have the same order. With itemIndex 1, item 0 is
    // hidden and its button can be pressed, while item 1 is shown and its button is disabled. An
    // index outside the lists would hide every item, which is why ShowSceneItem checks it first.
    for (std::size_t i = 0; i < sceneItemObjDrawer.size(); ++i) {
        if (engine::GameObject* item = sceneItemObjDrawer[i].Get())
            item->SetActive(static_cast<int>(i) == itemIndex);
    }
    for (std::size_t i = 0; i < sceneItemSelectionBtnDrawer.size(); ++i) {
        if (ui::CustomBtnBase* button = sceneItemSelectionBtnDrawer[i].Get())
            button->SetIsInteractable(static_cast<int>(i) != itemIndex);
    }
}

void LearningKitSceneUIManager::ListenForWords() {
    // The guard keeps a repeated call from subscribing twice; such a call just applies the words
    // again.
    if (!langListener.Listening()) langListener.Listen(*this, &LearningKitSceneUIManager::OnLangChanged);
    OnLangChanged();
}

void LearningKitSceneUIManager::OnLangChanged() {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    // Without a language manager the labels keep the text they have.
    if (!language) return;
    ui::LanguageManager::LabelKeyList labels;
    for (const auto& [label, key] : wordLabels) {
        // Labels that no longer exist are left out, so the list passed on holds live pointers.
        if (ui::TextLabel* live = label.Get()) labels.emplace_back(live, key);
    }
    language->SetWord(labels);
}

void LearningKitSceneUIManager::SetReportButtonShown(bool isShown) {
    if (engine::GameObject* button = iARBtn.Get()) button->SetActive(isShown);
}

// --- Lifecycle -------------------------------------------------------------------------------------

const std::map<int, std::string>& LearningKitSceneManager::SceneItemIndexToAnimTriggerKeyDict() {
    // Animation triggers, not words: spelled so the string-table check does not take them for keys.
    static const std::map<int, std::string> triggers{{MissionsItem, std::string("GemsMode")},
                                                     {BoardGameItem, std::string("ARMode")}};
    // Returns a reference to one static map. ShowSceneItem compares find from one call with end
    // from another, which is valid just because both come from the same object; returning a copy
    // would break it.
    return triggers;
}

void LearningKitSceneManager::Start() {
    core::GameDataCtx& context = core::GameDataCtx::Current();
    ShowSceneItem(context.isBackToLKFromARBG ? BoardGameItem : MissionsItem);
    // The flag is good for one visit. A return from the board game opens its item, and the next
    // ordinary entry opens the missions again.
    context.isBackToLKFromARBG = false;
    engine::Ref<LearningKitSceneManager> self(this);
    // The event is reached through a static function and is not tied to this hub, so the listener
    // captures a Ref and its number is kept for OnDestroy.
    bindListener =
        LKAccountBindingController::BindAccConfirmedSuccessEvent().AddListener([self](bool isExisting) {
            // A new account has no progress of its own to show yet.
            if (!isExisting) return;
            if (LearningKitSceneManager* hub = self.Get()) hub->UpdateStageStatusAndUI();
        });
    isSubscribed = true;
    // Shows the button by the flag as it stands now; UpdateStageStatusAndUI does this again when
    // the page has finished, in case the flag has changed meanwhile.
    RefreshReportButton();
    UpdateStageStatusAndUI();
}

void LearningKitSceneManager::OnDestroy() {
    // The hub can be destroyed before Start has run. In that case bindListener was not given by
    // the event, and the flag keeps it from being used.
    if (isSubscribed) LKAccountBindingController::BindAccConfirmedSuccessEvent().RemoveListener(bindListener);
    isSubscribed = false;
}

void LearningKitSceneManager::RefreshReportButton() {
    if (LearningKitSceneUIManager* view = uIManager.Get())
        view->SetReportButtonShown(core::GameDataCtx::Current().isShowInAppReportBtn);
}

void LearningKitSceneManager::UpdateStageStatusAndUI() {
    LKChapterPageManager* page = chapterPageManager.Get();
    if (!page) {
        Console::Warning(
            "LearningKitSceneManager.UpdateStageStatusAndUI : no chapter page; set chapterPageManager.");
        return;
    }
    engine::Ref<LearningKitSceneManager> self(this);
    // The callback runs once the cards are placed, not when this call returns.
    page->GetLevelList(engine::WeakCallback(self, &LearningKitSceneManager::RefreshReportButton));
}

void LearningKitSceneManager::ShowSceneItem(int itemIndex) {
    const auto trigger = SceneItemIndexToAnimTriggerKeyDict().find(itemIndex);
    // An unknown index leaves before anything is touched, so the figures, the view and shownItem
    // keep agreeing on the previous item.
    if (trigger == SceneItemIndexToAnimTriggerKeyDict().end()) {
        Console::Warning("LearningKitSceneManager.ShowSceneItem : no item " + std::to_string(itemIndex) +
                         ".");
        return;
    }
    for (const auto& animator : animators) {
        if (engine::Animator* live = animator.Get()) live->SetTrigger(trigger->second);
    }
    if (engine::Animator* ring = ringVfxParticle.Get()) ring->Play("Ring");
    if (LearningKitSceneUIManager* view = uIManager.Get()) view->ShowItem(itemIndex);
    shownItem = itemIndex;
}

// --- Buttons -----------------------------------------------------------------------------------------

void LearningKitSceneManager::OnBackBtnClick() {
    ShowLoadingScreen();
    LoadScene(core::SceneMapping::Scene::VerifyAppData);
}

void LearningKitSceneManager::OnInAppReportBtnClick() {
    ShowLoadingScreen();
    // Stored before the load begins, so the report scene can already read where the user came from
    // when it starts.
    core::GameDataCtx::Current().IAREntryScene = core::SceneMapping::Scene::LearningKit;
    LoadScene(core::SceneMapping::Scene::InAppReport);
}

void LearningKitSceneManager::OnDriftLoopBtnClick() {
    // Tracked ahead of the permission check, so a tap counts even if the camera is then refused.
    account::AccountTracking::Track("tap_board_driftloop");
    GameUtil* util = GameUtil::Instance();
    if (!util) return;
    engine::Ref<LearningKitSceneManager> self(this);
    // Works in two steps. If the camera is already granted, the reminder opens at once; otherwise
    // CheckPermission runs, and its answer leads to the reminder or to the alert whose action
    // opens the app settings.
    util->CheckPermissionGranted(
        GameUtil::PermissionType::Camera,
        engine::IfAlive(self, [self](LearningKitSceneManager& hub, bool isGranted) {
            if (isGranted) {
                hub.ShowReminderPopup();
                return;
            }
            // Fetched again because this runs in a callback, when the pointer taken at the tap may
            // no longer be valid.
            GameUtil* live = GameUtil::Instance();
            if (!live) return;
            live->CheckPermission(GameUtil::PermissionType::Camera,
                                  engine::IfAlive(self, [](LearningKitSceneManager& asked, bool isAllowed) {
                                      if (isAllowed) {
                                          asked.ShowReminderPopup();
                                          return;
                                      }
                                      core::GameManager::ShowNoPermissionAlertPopup(
                                          [] { GameUtil::AndroidOpenSettingsApp(); }, {});
                                  }));
        }));
}

void LearningKitSceneManager::ShowReminderPopup() {
    using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
    using Tamblewood::UI::AlertPopup::AlertPopupDetails;
    using Style = Tamblewood::UI::StandardUI::StandardUIEnum::StandardButtonStyle;
    engine::Ref<LearningKitSceneManager> self(this);
    const AlertPopupDetails details = AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        "AR_REMINDER_TITLE", "AR_REMINDER_CONTENT",
        {AlertPopupButtonDetails("OK", Style::GeneralBlue_LC, true, true,
                                 engine::WeakCallback(self, &LearningKitSceneManager::EnterBoardGame))});
    // When no popup can be created nothing opens, and the hub stays as it is, since EnterBoardGame
    // is reached through the popup's button.
    if (auto* popup = GameUtil::CreateAlertPopupInstance(details, ui::UiShell::PopupType2Path)) popup->Show();
}

void LearningKitSceneManager::EnterBoardGame() {
    ShowLoadingScreen();
    // Must come before LoadScene: the new hub's Start reads this flag to open on the board-game
    // item.
    core::GameDataCtx::Current().isBackToLKFromARBG = true;
    // The board game is another program; what this one can do is come back to the hub, which then
    // opens on the board-game item and hides the loading screen once its cards are placed.
    Console::Log("The board game runs outside this program; back to the learning kit.");
    LoadScene(core::SceneMapping::Scene::LearningKit);
}

}  // namespace tw::screens
