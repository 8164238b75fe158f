// The view of the shared-device game scene: the in-game canvas with the mission label and the
// leave button (the top buttons, which fade in with each new game), the try-again button, the
// count-in canvas, the pause panel and the play-mode title of the mission description; every label
// is set again on a language change. A scene component; main thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class Animator;
class GameObject;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class ClassroomGameSceneUIManager : public engine::Component {
public:
    static constexpr const char* TopButtonShowCompassAnimStateName = "TopButtons_FadeIn1";
    static constexpr const char* TopButtonNotShowCompassAnimStateName = "TopButtons_FadeIn2";

    void SetLabels();
    // "MISSION" + " " + the number.
    void SetUserProfile(int missionNo);
    // The play-mode title: {1} the players, {2} the difficulty shown.
    void SetPlayModeTitle(int players, const std::string& difficultyName);
    // Leave button hidden and the count-in shown for `lastingTime` seconds, then the other way round.
    void ShowReadyGoCanvas(float lastingTime);
    void SetTryAgainButtonActive(bool active);
    void SetInGameCanvasActive(bool active);
    void SetPausePanelActive(bool active);
    // The top buttons' fade-in with or without the compass; the animator runs only while it plays.
    void ShowCompassWithAnim(bool isShowCompass);

    engine::Ref<engine::GameObject> inGameCanvas;
    engine::Ref<engine::GameObject> tryAgainButton;
    engine::Ref<engine::GameObject> readyGoCanvas;
    engine::Ref<engine::GameObject> leaveBtnObj;
    engine::Ref<engine::GameObject> leaveRoomPanel;
    engine::Ref<engine::Animator> topButtonsAnimator;
    engine::Ref<ui::TextLabel> missionNumberText, tryAgainBtnText, pauseTitleText, resultTitleText,
        missionSuccessText, leaveRoomPanelTitleText, leaveRoomPanelResumeBtnText, leaveRoomPanelLeaveBtnText,
        playModeDescMissionTitleText, playModeDescPlayModeTitleText, playModeDescStartBtnText, readyText;

protected:
    void Start() override;

private:
    ui::LanguageListener langListener;
    int missionNo = 0;
    int players = 0;
    std::string difficultyName;
    int readyGoToken = 0;
};

}  // namespace tw::screens
