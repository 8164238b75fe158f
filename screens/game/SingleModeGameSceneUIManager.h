// The view of the single-player game scene: the player's avatar and name, the mission number, the
// two speed buttons (the one of the current level shows), the top buttons' compass animation, the
// in-game canvas and the leave panel with its texts in the current language. A scene component;
// main thread only.
#pragma once

#include <string>

#include "account/AccountStore.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class Animator;
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class SingleModeGameSceneUIManager : public engine::Component {
public:
    static constexpr const char* TopButtonShowCompassAnimStateName = "TopButtons_FadeIn1";
    static constexpr const char* TopButtonNotShowCompassAnimStateName = "TopButtons_FadeIn2";

    // The mission label: the word, one blank, the number with at least three digits ("MISSION 007").
    static std::string MissionLabel(const std::string& missionWord, int questionNumber);

    void SetUserProfile(const std::string& displayName, account::AccountStore::Gender gender, int questionId);
    // 2: the level-1 button shows (a click leads to level 2); otherwise the level-2 one.
    void UpdateAnimSpeedBtn(int speedOfNextBtnClick);
    void ShowCompassWithAnim(bool isShowCompass);
    void SetInGameCanvasActive(bool isActive);
    void SetPausePanelActive(bool isActive);
    void OnLangChanged();

    // Set in the scene (any may be none).
    engine::Ref<engine::GameObject> inGameCanvas;
    engine::Ref<engine::Image> userGenderImage;
    std::string maleAstronautSprite;
    std::string femaleAstronautSprite;
    engine::Ref<ui::TextLabel> usernameText;
    engine::Ref<ui::TextLabel> missionNumberText;
    engine::Ref<engine::GameObject> fastForwardButton_x1;
    engine::Ref<engine::GameObject> fastForwardButton_x2;
    engine::Ref<engine::GameObject> pauseButton;
    engine::Ref<engine::GameObject> resetCommandsButton;
    engine::Ref<engine::Animator> topButtonsAnimator;
    engine::Ref<engine::GameObject> leaveRoomPanel;
    engine::Ref<ui::TextLabel> leaveRoomPanelTitleText;
    engine::Ref<ui::TextLabel> leaveRoomPanelResumeBtnText;
    engine::Ref<ui::TextLabel> leaveRoomPanelLeaveBtnText;

protected:
    void Start() override;

private:
    ui::LanguageListener langListener;
};

}  // namespace tw::screens
