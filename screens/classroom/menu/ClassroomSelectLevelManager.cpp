/*
 * Runs the created-mission scene with two components: a view that plays the intro clip and sets
 * the toggles' looks, and a controller that holds the lists and answers the buttons. The
 * controller's Init makes one list per content type and then calls the latest toggle's handler, so
 * the first showing and a press share one path. A toggle handler shows one list, hides the other
 * and has the view restyle the toggles. The video runs apart from this: a routine waits for the
 * clip, then Update hands each new frame to the screen.
 */
#include "screens/classroom/menu/ClassroomSelectLevelManager.h"

#include "core/SceneMapping.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "screens/classroom/menu/ClassroomMenuLabels.h"
#include "screens/creative/missions/MissionsScreen.h"
#include "ui/CustomBtnBase.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"

namespace tw::screens {

using Tamblewood::Core::GameUtil;
using Scene = core::SceneMapping::Scene;

// --- The view ------------------------------------------------------------------------------------

// Both toggle colours take the latest toggle's text colour as laid out, once.
void ClassroomSelectLevelUIManager::CaptureToggleColours() {
    if (hasToggleColours) return;
    hasToggleColours = true;
    // Ink stands in when there is no label. The flag is already set by then, so a label that turns
    // up later is not read.
    engine::Colour laidOut = ui::theme::Ink;
    if (ui::TextLabel* label = latestMissionBtnTxt.Get()) laidOut = label->GetText().colour;
    brightBtnTextColor = ui::theme::WithAlpha(laidOut, 1.0f);
    // 125 of 255 is an alpha of about 0.49, so the dim text is the bright colour at half strength.
    dimBtnTextColor = ui::theme::WithAlpha(laidOut, static_cast<float>(dimTextAlpha) / 255.0f);
}

// Both are defined here because the header only forward-declares VideoPlayer, and the unique_ptr
// needs the complete type to delete it.
ClassroomSelectLevelUIManager::ClassroomSelectLevelUIManager() = default;
ClassroomSelectLevelUIManager::~ClassroomSelectLevelUIManager() = default;

void ClassroomSelectLevelUIManager::Start() {
    CaptureToggleColours();
    PlayVideo();
    if (ui::LanguageManager* language = ui::LanguageManager::Instance()) {
        language->SetWord({{buildMissionBtnTxt.Get(), "CS_BUILD_MISSION"},
                           {latestMissionBtnTxt.Get(), "CS_LATEST_MISSION"},
                           {popularMissionBtnTxt.Get(), "CS_POPULAR_MISSION"},
                           {leftCreativeSpaceTitleTxt.Get(), "CS_CREATIVE_SPACE"},
                           {leftDescriptionTxt.Get(), "CS_CREATE_MISSION_DESCRIPTION"}});
    }
}

void ClassroomSelectLevelUIManager::PlayVideo() {
    if (!videoPlayer) videoPlayer = video::MakeVideoPlayer();
    // An earlier routine may still be waiting for the clip; left running, it would poll the same
    // player and call Play a second time.
    StopRoutine(videoRoutine);
    videoRoutine = StartRoutine(VideoRoutine());
}

engine::Routine ClassroomSelectLevelUIManager::VideoRoutine() {
    if (engine::GameObject* overlay = videoLoadingScreenObj.Get()) overlay->SetActive(true);
    videoPlayer->Prepare(videoClip);
    // Tested once ahead of the wait, so a clip that is not ready is logged a single time and not
    // on every frame of the loop.
    if (!videoPlayer->IsPrepared()) {
        TWLOG_Important(
            "ClassroomSelectLevelUIManager: the intro video is not prepared: " + videoPlayer->Error(),
            Category::System);
    }
    while (!videoPlayer->IsPrepared()) co_await engine::NextFrame{};
    if (engine::GameObject* overlay = videoLoadingScreenObj.Get()) overlay->SetActive(false);
    videoPlayer->Play();
}

bool ClassroomSelectLevelUIManager::IsVideoPlaying() const { return videoPlayer && videoPlayer->IsPlaying(); }

// Each new picture goes to the screen as a live picture of this scene's own name.
void ClassroomSelectLevelUIManager::Update() {
    if (!videoPlayer || !videoPlayer->IsPlaying()) return;
    engine::Engine& engine = engine::Engine::Current();
    const video::VideoFrame* before = videoPlayer->CurrentFrame();
    // The number is copied before Advance, which may put another frame in place of this one; 0
    // stands for no frame yet.
    const std::uint64_t shown = before ? before->number : 0;
    videoPlayer->Advance(engine.GetTime().UnscaledDeltaTime());
    const video::VideoFrame* frame = videoPlayer->CurrentFrame();
    engine::Image* image = videoImage.Get();
    // Does nothing when the frame is the one already on screen. The empty name lets the first
    // picture through even if Advance did not change the frame number.
    if (!frame || !image || (frame->number == shown && !videoPictureName.empty())) return;
    if (videoPictureName.empty()) videoPictureName = "Live/ClassroomIntro_" + std::to_string(Id().generation);
    auto picture = std::make_shared<engine::LivePicture>();
    picture->width = frame->width;
    picture->height = frame->height;
    picture->rgba = frame->rgba;
    picture->version = frame->number;
    engine::ResourceManager::Get(engine).SetLivePicture(videoPictureName, std::move(picture));
    image->sprite = videoPictureName;
    // Build gives the image a dark fill for the time before the first picture; left on, it would
    // tint the video.
    image->colour = ui::theme::Untinted;
}

void ClassroomSelectLevelUIManager::OnDestroy() {
    if (!videoPictureName.empty()) {
        // The engine may already be gone at shutdown, hence TryCurrent. An empty name means no
        // picture was ever set, so there is none to withdraw.
        if (engine::Engine* engine = engine::Engine::TryCurrent())
            engine::ResourceManager::Get(*engine).SetLivePicture(videoPictureName, nullptr);
    }
}

void ClassroomSelectLevelUIManager::SetGeneralLoadingScreen(bool isActive) {
    GameUtil* util = GameUtil::Instance();
    if (!util) return;
    if (isActive) {
        util->ShowLoadingCanvas(nullptr, true);
    } else {
        util->HideLoadingCanvas(nullptr);
    }
}

// The toggle of the list on show cannot be pressed again, and its text is bright.
void ClassroomSelectLevelUIManager::ShowToggleLook(bool isLatest) {
    // The controller's Start can reach this before the view's own Start has run, so the colours
    // are captured here as well; whichever comes second finds the flag set.
    CaptureToggleColours();
    const auto look = [this](const engine::Ref<ui::ColorTintImageTextBtn>& button,
                             const engine::Ref<ui::TextLabel>& text, bool isOnShow) {
        if (ui::ColorTintImageTextBtn* live = button.Get()) live->SetIsInteractable(!isOnShow);
        if (ui::TextLabel* label = text.Get())
            label->SetColour(isOnShow ? brightBtnTextColor : dimBtnTextColor);
    };
    look(showLatestQuestionBtn, latestMissionBtnTxt, isLatest);
    look(showPopularQuestionBtn, popularMissionBtnTxt, !isLatest);
}

// --- The controller ------------------------------------------------------------------------------

void ClassroomSelectLevelManager::Init() {
    if (ClassroomSelectLevelUIManager* view = uIManager.Get()) view->SetGeneralLoadingScreen(true);
    engine::GameObject* holder = scrollHolderTransform.Get();
    if (!holder || !listTemplate) return;
    // The order matters: the template that Build supplies names its first list LatestList and the
    // next PopularList.
    for (ContentType type : {ContentType::LatestMission, ContentType::PopularMission}) {
        SelectCreativeLevelScrollManager& list = listTemplate(*holder);
        list.Init(quesitonDetailPanelManager, type);
        levelScrollManagerList.emplace_back(&list);
    }
    OnShowLatestQuestionBtnClick();
}

void ClassroomSelectLevelManager::ShowDesireQuestionScroll(ContentType type) {
    // Both lists stay in place and are only shown or hidden, so a switch keeps their items. A list
    // whose reference has died is passed over.
    for (const engine::Ref<SelectCreativeLevelScrollManager>& ref : levelScrollManagerList) {
        if (SelectCreativeLevelScrollManager* list = ref.Get())
            MissionsScreen::SetListShown(*list, list->GetContentType() == type);
    }
}

// Null before Init has made the lists, or when the list of that type is gone.
SelectCreativeLevelScrollManager* ClassroomSelectLevelManager::GetSelectCreativeLevelScroll(
    ContentType type) const {
    for (const engine::Ref<SelectCreativeLevelScrollManager>& ref : levelScrollManagerList) {
        if (SelectCreativeLevelScrollManager* list = ref.Get(); list && list->GetContentType() == type)
            return list;
    }
    return nullptr;
}

void ClassroomSelectLevelManager::OnShowLatestQuestionBtnClick() {
    PlayClassroomConfirmSound();
    ShowDesireQuestionScroll(ContentType::LatestMission);
    if (ClassroomSelectLevelUIManager* view = uIManager.Get()) view->ShowLatestQuesitonScroll();
}

void ClassroomSelectLevelManager::OnShowPopularQuestionBtnClick() {
    PlayClassroomConfirmSound();
    ShowDesireQuestionScroll(ContentType::PopularMission);
    if (ClassroomSelectLevelUIManager* view = uIManager.Get()) view->ShowPopularQuesitonScroll();
}

void ClassroomSelectLevelManager::OnCreativeSpaceBtnClick() {
    PlayClassroomConfirmSound();
    // The overlay goes up before the load starts, so that it covers the change of scene.
    if (ClassroomSelectLevelUIManager* view = uIManager.Get()) view->SetGeneralLoadingScreen(true);
    if (GameUtil* util = GameUtil::Instance()) util->LoadScene(Scene::CreativeSpace);
}

void ClassroomSelectLevelManager::OnGameSceneBackBtnClick() {
    PlayClassroomConfirmSound();
    if (ClassroomSelectLevelUIManager* view = uIManager.Get()) view->SetGeneralLoadingScreen(true);
    if (GameUtil* util = GameUtil::Instance()) util->LoadScene(Scene::Classroom);
}

}  // namespace tw::screens
