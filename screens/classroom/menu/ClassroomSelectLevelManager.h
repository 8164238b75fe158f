// The classroom's created-mission scene ("ClassroomSelectLevel"): the latest and the popular
// missions, one list each behind two toggles, the mission detail panel their items open, the
// build-mission button (to the map editor) and the back button (to the menu). The view holds the
// toggles' looks, the labels and the loading overlay. Scene components built by
// ClassroomSelectLevelScene; main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/Logable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneInstance.h"
#include "platform/engine/render/Colour.h"
#include "screens/creative/missions/SelectCreativeLevelScrollManager.h"

namespace tw::engine {
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::video {
class VideoPlayer;
}
namespace tw::ui {
class ColorTintImageTextBtn;
class TextLabel;
}  // namespace tw::ui

namespace tw::screens {

class CreativeSpaceQuestionDetailPanelManager;

class ClassroomSelectLevelUIManager : public Tamblewood::LogableMonoBahaviour {
public:
    // The opacity of the toggle text of the list not on show, of 255.
    static constexpr int dimTextAlpha = 125;

    // The game's loading overlay, which the lists hide when a download ends.
    void SetGeneralLoadingScreen(bool isActive);
    void ShowLatestQuesitonScroll() { ShowToggleLook(true); }
    void ShowPopularQuesitonScroll() { ShowToggleLook(false); }
    // Starts the intro video again: its loading overlay shows until the player has prepared the
    // clip, checked once a frame, then it plays. A clip that never prepares keeps its overlay,
    // which covers the video alone.
    void PlayVideo();
    bool IsVideoPlaying() const;

    engine::Ref<ui::ColorTintImageTextBtn> showLatestQuestionBtn;
    engine::Ref<ui::ColorTintImageTextBtn> showPopularQuestionBtn;
    engine::Ref<ui::TextLabel> latestMissionBtnTxt;
    engine::Ref<ui::TextLabel> popularMissionBtnTxt;
    engine::Ref<ui::TextLabel> buildMissionBtnTxt;
    engine::Ref<ui::TextLabel> leftCreativeSpaceTitleTxt;
    engine::Ref<ui::TextLabel> leftDescriptionTxt;
    engine::Colour brightBtnTextColor;
    engine::Colour dimBtnTextColor;
    std::unique_ptr<video::VideoPlayer> videoPlayer;
    std::filesystem::path videoClip;
    engine::Ref<engine::Image> videoImage;  // shows the player's pictures
    engine::Ref<engine::GameObject> videoLoadingScreenObj;

    ClassroomSelectLevelUIManager();
    ~ClassroomSelectLevelUIManager() override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CaptureToggleColours();
    void ShowToggleLook(bool isLatest);
    engine::Routine VideoRoutine();
    bool hasToggleColours = false;
    engine::RoutineHandle videoRoutine;
    std::string videoPictureName;
};

class ClassroomSelectLevelManager : public Tamblewood::LogableMonoBahaviour {
public:
    using ContentType = SelectCreativeLevelScrollManager::ContentType;
    // Makes one list, not yet initialised, under the holder.
    using ListTemplate = std::function<SelectCreativeLevelScrollManager&(engine::GameObject& holder)>;

    static constexpr engine::SceneInstance<ClassroomSelectLevelManager> instance{};
    static ClassroomSelectLevelManager* Instance() { return instance.Get(); }

    void Init();
    void ShowDesireQuestionScroll(ContentType type);
    SelectCreativeLevelScrollManager* GetSelectCreativeLevelScroll(ContentType type) const;
    void OnShowLatestQuestionBtnClick();
    void OnShowPopularQuestionBtnClick();
    void OnCreativeSpaceBtnClick();
    void OnGameSceneBackBtnClick();

    engine::Ref<ClassroomSelectLevelUIManager> uIManager;
    ListTemplate listTemplate;
    engine::Ref<engine::GameObject> scrollHolderTransform;
    engine::Ref<CreativeSpaceQuestionDetailPanelManager> quesitonDetailPanelManager;
    std::vector<engine::Ref<SelectCreativeLevelScrollManager>> levelScrollManagerList;

protected:
    void Awake() override { instance.Set(*this); }
    void Start() override { Init(); }
    void OnDestroy() override { instance.Clear(*this); }
};

}  // namespace tw::screens
