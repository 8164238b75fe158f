/*
 * Builds the created-mission scene as a tree of objects under one canvas and wires it to a view
 * and a controller, both added to the screen object. Build fills their references as it makes each
 * widget, and must be done by the first frame, when their Start methods use them. The buttons
 * reach the controller through weak callbacks. The lists are not made here: the controller makes
 * them later from the template it is given.
 */
#include "screens/classroom/menu/ClassroomSelectLevelScene.h"

#include <string>

#include "core/SceneMapping.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/classroom/menu/ClassroomSelectLevelManager.h"
#include "screens/creative/missions/CreativeSpaceQuestionDetailPanelManager.h"
#include "screens/creative/missions/MissionsScreen.h"
#include "ui/CustomBtnBase.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::screens {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::WeakCallback;
namespace theme = ui::theme;
using Manager = ClassroomSelectLevelManager;

// Sizes and positions below are in these units, with positions as offsets from the parent's centre
// and y upwards, so the screen runs from -640 to 640 across and -360 to 360 up.
constexpr float kDesignWidth = 1280;
constexpr float kDesignHeight = 720;
constexpr const char* kIntroClip = "Video/ClassroomIntro.mp4";

}  // namespace

void ClassroomSelectLevelScene::Register(engine::SceneManager& scenes) {
    // The lambda drops the engine it is handed, as Build works on the current one.
    scenes.Register(core::SceneMapping::GetSceneName(core::SceneMapping::Scene::ClassroomSelectLevel),
                    [](engine::Engine&) { Build(); });
}

void ClassroomSelectLevelScene::Build() {
    engine::Canvas& canvas = ui::FittedCanvas(CanvasName, 0, {kDesignWidth, kDesignHeight});
    GameObject& root = canvas.Owner();
    ui::TouchBlocker("Background", root, theme::hue::Navy);
    GameObject& screen = ui::PlacedRect("Screen", root, {kDesignWidth, kDesignHeight}, {0, 0}).Owner();
    auto& view = screen.AddComponent<ClassroomSelectLevelUIManager>();
    auto& manager = screen.AddComponent<Manager>();
    manager.uIManager = Ref(&view);

    ui::RoundIconButton("BackButton", screen, {64, 64}, {-590, 310}, ui::icon::Back,
                        WeakCallback(manager, &Manager::OnGameSceneBackBtnClick));
    GameObject& left = ui::PlacedRect("Left", screen, {280, 560}, {-480, -20}).Owner();
    // The white panel shows as a border 4 units wide round the 264 x 150 picture: (272 - 264) / 2
    // and (158 - 150) / 2.
    GameObject& frame = ui::ColourPanel("Video", left, {272, 158}, {0, 195}, theme::hue::White);
    engine::RectTransform& picture = ui::PlacedRect("Picture", frame, {264, 150}, {0, 0});
    engine::Image& video = picture.Owner().AddComponent<engine::Image>("", theme::hue::Night);
    video.raycastTarget = false;
    view.videoImage = Ref(&video);
    view.videoClip = engine::Engine::Current().GetFolders().shipped / kIntroClip;
    // Made after the picture and at its size, so it lies over the video and leaves the rest of the
    // screen in use while a clip is not ready.
    GameObject& loading = ui::PlacedRect("LoadingScreen", frame, {264, 150}, {0, 0}).Owner();
    loading.AddComponent<engine::Image>("", theme::WithAlpha(theme::hue::Night, 0.85f)).raycastTarget = false;
    ui::PictureBox("Spinner", loading, "Images/Classroom/Spinner", {72, 72}, {0, 0});
    view.videoLoadingScreenObj = Ref(&loading);
    ui::TextLabel& title = ui::Label("Title", left, {280, 60}, {0, 80}, 34, theme::TitleInk);
    view.leftCreativeSpaceTitleTxt = Ref(&title);
    ui::TextLabel& description = ui::Label("Description", left, {260, 150}, {0, -30}, 22, theme::LightInk);
    description.GetText().horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    view.leftDescriptionTxt = Ref(&description);
    ui::ButtonParts build =
        ui::TintedButton("BuildMissionButton", left, {260, 80}, {0, -220}, theme::ButtonFace,
                         WeakCallback(manager, &Manager::OnCreativeSpaceBtnClick));
    view.buildMissionBtnTxt = Ref(&build.label);

    ui::ButtonParts latest = ui::TintedButton("LatestToggle", screen, {240, 64}, {20, 300}, theme::ButtonFace,
                                              WeakCallback(manager, &Manager::OnShowLatestQuestionBtnClick));
    ui::ButtonParts popular =
        ui::TintedButton("PopularToggle", screen, {240, 64}, {280, 300}, theme::ButtonFace,
                         WeakCallback(manager, &Manager::OnShowPopularQuestionBtnClick));
    view.showLatestQuestionBtn = Ref(&latest.button);
    view.latestMissionBtnTxt = Ref(&latest.label);
    view.showPopularQuestionBtn = Ref(&popular.button);
    view.popularMissionBtnTxt = Ref(&popular.label);

    // Spans x -330 to 630, which leaves 10 units to the left panel's edge at -340. Its top is at
    // 240, below the toggles, which end at 268.
    GameObject& holder = ui::PlacedRect("Lists", screen, {960, 560}, {150, -40}).Owner();
    manager.scrollHolderTransform = Ref(&holder);
    // The lambda keeps its own count, hence mutable: call 0 makes LatestList and later calls
    // PopularList. This relies on Init asking for the latest missions first.
    int made = 0;
    manager.listTemplate = [made](GameObject& parent) mutable -> SelectCreativeLevelScrollManager& {
        return MissionsScreen::BuildList(made++ == 0 ? "LatestList" : "PopularList", parent, {0, 0});
    };
    // Must be set before Init runs, since Init passes it to each list.
    manager.quesitonDetailPanelManager = Ref(&MissionsScreen::BuildDetailPanel(root));
}

}  // namespace tw::screens
