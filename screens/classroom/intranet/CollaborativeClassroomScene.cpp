/*
 * Builds the intranet classroom scene in code: a root object carries the controller and the text
 * view, and a 1280 by 720 canvas holds the labels, the area for the name buttons and the two
 * command buttons. Build hands the created widgets to those two components as Ref links, which is
 * how they reach the screen later. The area for the names stays empty here, since the controller
 * fills it once the student list has arrived.
 */
#include "screens/classroom/intranet/CollaborativeClassroomScene.h"

#include "core/SceneMapping.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/classroom/intranet/CollaborativeClassroomSceneManager.h"
#include "screens/classroom/intranet/IntranetClassroomList.h"
#include "screens/classroom/intranet/SelectCollaborativeClassroomPanelController.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using engine::GameObject;
using engine::Ref;

void CollaborativeClassroomScene::Register(engine::SceneManager& scenes) {
    scenes.Register(core::SceneMapping::GetSceneName(core::SceneMapping::Scene::CollaborativeClassroom),
                    [](engine::Engine&) { Build(); });
}

CollaborativeClassroomSceneManager& CollaborativeClassroomScene::Build() {
    GameObject& root = GameObject::Create("CollaborativeClassroom");
    auto& manager = root.AddComponent<CollaborativeClassroomSceneManager>();
    auto& view = root.AddComponent<CollaborativeClassroomSceneUIManager>();
    // The controller reaches the texts only through this link, and Init skips them when it is
    // empty.
    manager.uiManager = Ref(&view);

    engine::Canvas& canvas = engine::Canvas::Create(CanvasName);
    canvas.Owner().AddComponent<ui::FitToScreen>(engine::Vec2{1280, 720});
    GameObject& page =
        ui::ColourPanel("Backdrop", canvas.Owner(), {1280, 720}, {0, 0}, ui::theme::hue::Night);
    ui::PictureBox("Astronaut", page, "Images/Partner/Astronaut_Boy", {120, 120}, {-560, 270});
    view.welcomeTitleTxt =
        Ref(&ui::Label("WelcomeTitle", page, {900, 60}, {0, 300}, 40, ui::theme::TitleInk));
    view.courseNameTxt = Ref(&ui::Label("CourseName", page, {900, 44}, {0, 250}, 30, ui::theme::LightInk));
    view.selectYourNameTxt =
        Ref(&ui::Label("SelectYourName", page, {900, 40}, {0, 195}, 28, ui::theme::LightInk));
    // CreateStudentNameBtn dereferences this link without a check, so it has to be set before a
    // student list is shown. The width of 1120 holds the four columns of 270, which take 1080.
    manager.studentNameParent = Ref(&ui::PlacedRect("StudentNames", page, {1120, 420}, {0, -20}).Owner());
    view.cantFindNameTxt = Ref(&ui::Label("CantFindName", page, {520, 40}, {-170, -310}, 24,
                                          ui::theme::LightInk, engine::TextAnchor::MiddleRight));
    ui::ButtonParts another = ui::TintedButton(
        "TryAnotherClassroomButton", page, {300, 64}, {260, -310}, ui::theme::ButtonFace,
        engine::WeakCallback(manager, &CollaborativeClassroomSceneManager::OnTryAnotherClassroomBtnClick),
        24);
    view.tryAnotherTxt = Ref(&another.label);
    ui::RoundIconButton("QuitButton", page, {84, 84}, {570, 290}, ui::icon::Close,
                        engine::WeakCallback(manager, &CollaborativeClassroomSceneManager::OnQuitBtnClick));

    // There are no home buttons in this scene, so null is passed and the listener's two button
    // callbacks stay unset.
    IntranetClassroomList list = IntranetClassroomList::Build(nullptr);
    // OnTryAnotherClassroomBtnClick opens the panel through this link; without it the button does
    // nothing.
    manager.selectCollaborativeClassroomPanelController = Ref(&list.panel);
    return manager;
}

}  // namespace tw::screens
