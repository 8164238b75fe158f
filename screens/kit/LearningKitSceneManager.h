// The learning-kit hub: two items switched by their buttons, the missions item (the chapter page)
// and the board-game item, whose start button checks the camera permission and shows the reminder
// before handing over to the board game outside this program. It reloads the chapter page's
// progress when a guest has just bound an existing account. A scene component of the learning-kit
// scene (LearningKitScene sets its references) beside its view; main thread only.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class Animator;
}
namespace tw::ui {
class CustomBtnBase;
class TextLabel;
}  // namespace tw::ui
namespace tw::screens {

class LKChapterPageManager;

// The hub's widgets: one object and one selection button per item, and the report button.
class LearningKitSceneUIManager : public engine::Component {
public:
    // Item i's object shown and the others hidden; every button open except item i's.
    void ShowItem(int itemIndex);
    void SetReportButtonShown(bool isShown);
    // The hub's words ("MISSIONS" on its item button, "PLAY" on the board game's), written now and
    // on every language change.
    void ListenForWords();

    std::vector<std::pair<engine::Ref<ui::TextLabel>, std::string>> wordLabels;
    std::vector<engine::Ref<engine::GameObject>> sceneItemObjDrawer;
    std::vector<engine::Ref<ui::CustomBtnBase>> sceneItemSelectionBtnDrawer;
    engine::Ref<engine::GameObject> iARBtn;

private:
    void OnLangChanged();
    ui::LanguageListener langListener;
};

class LearningKitSceneManager : public engine::Component {
public:
    static constexpr int MissionsItem = 0;
    static constexpr int BoardGameItem = 1;
    // Item index -> animation trigger of the hub's figures.
    static const std::map<int, std::string>& SceneItemIndexToAnimTriggerKeyDict();

    // --- Button handlers -------------------------------------------------------------------
    void OnChapterItemBtnClick() { ShowSceneItem(MissionsItem); }
    void OnARBGItemBtnClick() { ShowSceneItem(BoardGameItem); }
    void OnBackBtnClick();
    void OnInAppReportBtnClick();
    // The tracker event, the camera permission (asked for when not granted), then the reminder.
    void OnDriftLoopBtnClick();

    void ShowSceneItem(int itemIndex);
    // Reloads the progress and rebuilds the chapter page.
    void UpdateStageStatusAndUI();

    int ShownItem() const { return shownItem; }

    // References set by the scene's builder; they live with the scene.
    engine::Ref<LearningKitSceneUIManager> uIManager;
    engine::Ref<LKChapterPageManager> chapterPageManager;
    std::vector<engine::Ref<engine::Animator>> animators;  // the three figures
    engine::Ref<engine::Animator> ringVfxParticle;         // the ring effect, replayed

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowReminderPopup();
    // The reminder's button: the board game lies outside this program; see LearningKitScene.h.
    void EnterBoardGame();
    void RefreshReportButton();

    int shownItem = -1;
    int bindListener = 0;  // the bind event's listener id while subscribed
    bool isSubscribed = false;
};

}  // namespace tw::screens
