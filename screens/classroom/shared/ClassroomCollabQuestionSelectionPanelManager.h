// The classroom menu's choice before a shared-device game: two or four players and how hard the
// question should be. Next fetches one question from the game server, keeps its map for the game
// scene and loads the shared-device game. A failed fetch offers Retry and Close; closing (or a
// failure with no retry popup to offer) takes the loading screen down and says so on the panel,
// so an offline child can always leave. A scene component on the panel; main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Colour.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::world {
class LCMapDataInfo;
}
namespace tw::ui {
class CustomBtnBase;
class TextLabel;
}  // namespace tw::ui

namespace tw::screens {

class ClassroomCollabQuestionSelectionPanelManager;

// One play-mode button of the panel: a locked one shows its lock and ignores presses.
class ClassroomCollabPlayModeButtonController : public engine::Component {
public:
    void OnPlayModeBtnClick();
    void SetPlayModeBtnIsSelectedStatus(bool selected);
    void UpdateButtonUI();

    bool isSelected = false;
    bool isLocked = false;
    int playMode = -1;
    engine::Ref<ClassroomCollabQuestionSelectionPanelManager> questionSelectionManager;
    engine::Ref<ui::CustomBtnBase> selfBtn;
    engine::Ref<engine::GameObject> lockMaskObj;
    engine::Ref<ui::TextLabel> selfText;
};

class ClassroomCollabQuestionSelectionPanelManager : public engine::Component {
public:
    static const engine::Colour& TextColorSelected();
    static const engine::Colour& TextColorNotSelected();

    // Two players and easy, as every time the panel opens.
    void OnShown();
    void SelectPlayMode(int playMode);
    void OnDifficultyBtnClick(int difficulty);
    void CheckAndUpdateNextBtnInteractable();
    void OnNextBtnClick();
    void OnCloseBtnClick();
    void SetLabels();

    int GetSelectedPlayMode() const { return selectedPlayMode; }
    int GetSelectedDifficulty() const { return selectedDifficulty; }

    // Builds the panel, hidden, under the menu's screen (the menu's collaboration hook).
    static engine::GameObject& Build(engine::GameObject& screen);

    // Set by the builder.
    std::vector<engine::Ref<ClassroomCollabPlayModeButtonController>> playModeBtnList;
    std::vector<engine::Ref<ui::CustomBtnBase>> difficultyBtnList;
    std::vector<engine::Ref<ui::TextLabel>> difficultyBtnTextList;
    engine::Ref<engine::Image> difficultyBtnRandomImg;
    engine::Ref<ui::CustomBtnBase> nextBtn;
    engine::Ref<ui::TextLabel> titleText, subtitleText, playModeBtnText_2P, playModeBtnText_4P,
        difficultyBtnText_easy, difficultyBtnText_inter, difficultyBtnText_hard, nextBtnText;
    engine::Ref<ui::TextLabel> failureText;  // shown after a fetch the child gave up on

protected:
    void OnEnable() override { OnShown(); }
    void Start() override;

private:
    void OnQuestion(std::shared_ptr<world::LCMapDataInfo> map);
    void OnFailure(const std::string& message, const std::string& type);
    void SetLoadingShown(bool shown);

    int selectedPlayMode = -1;
    int selectedDifficulty = -1;
    ui::LanguageListener langListener;
};

}  // namespace tw::screens
