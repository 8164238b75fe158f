/*
 * Builds the list of classrooms found on the local network: a panel to choose from and the UDP
 * listener that feeds it, both on one holder object under a canvas of their own. The listener
 * reports to the panel and, when home buttons are given, also switches the home screen's button
 * and badge. The classroom scene calls Build directly, while the home screen gets the list through
 * an installed hook.
 */
#include "screens/classroom/intranet/IntranetClassroomList.h"

#include "classroom/discovery/UDPReceive.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/classroom/intranet/SelectCollaborativeClassroomPanelController.h"
#include "screens/home/VerifyAppData.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using engine::GameObject;
using engine::Ref;

namespace {
constexpr int kSortingOrder = 310;  // over the settings panel (300), under the popups (500)
}

IntranetClassroomList IntranetClassroomList::Build(IntranetClassroomButtons* home) {
    GameObject& canvas = ui::FittedCanvas(CanvasName, kSortingOrder, {1280, 720}).Owner();
    GameObject& holder =
        ui::PlacedRect(SelectCollaborativeClassroomPanelController::PanelName, canvas, {1280, 720}, {0, 0})
            .Owner();
    auto& panel = holder.AddComponent<SelectCollaborativeClassroomPanelController>();
    auto& listener = holder.AddComponent<classroom::UDPReceive>();

    GameObject& layer = ui::TouchBlocker("Panel", holder, ui::theme::Dim);
    GameObject& board = ui::ColourPanel("Board", layer, {760, 600}, {0, 0}, ui::theme::Board);
    panel.headerTxt = Ref(&ui::Label("Header", board, {600, 56}, {0, 250}, 36, ui::theme::Ink));
    ui::RoundIconButton(
        "CloseButton", board, {72, 72}, {340, 260}, ui::icon::Close,
        engine::WeakCallback(panel, &SelectCollaborativeClassroomPanelController::OnCloseBtnClick));
    panel.courseParent = Ref(&ui::PlacedRect("Courses", board, {700, 480}, {0, -40}).Owner());
    // Only the layer is hidden. The holder with the panel controller and the listener stays
    // active, so the listener is not switched off along with the closed panel.
    layer.SetActive(false);
    panel.panel = Ref(&layer);

    listener.selectCollaborativeClassroomPanelController =
        world::InterfaceRef<classroom::ICoursePanel>(&panel);
    if (home) {
        // The callbacks keep a weak link, because the listener may call after the home buttons are
        // gone; such a call then does nothing.
        const world::InterfaceRef<IntranetClassroomButtons> buttons(home);
        listener.setIntranetCollabButtonActive = [buttons](bool isActive) {
            if (IntranetClassroomButtons* live = buttons.Get()) live->SetIntranetCollabButtonActive(isActive);
        };
        listener.setIntranetCollabButtonBadgeActive = [buttons](bool isActive) {
            if (IntranetClassroomButtons* live = buttons.Get())
                live->SetIntranetCollabButtonBadgeActive(isActive);
        };
    }
    return {panel, listener};
}

void IntranetClassroomList::InstallIntoHome() {
    // The home buttons are looked up when the hook runs, not when it is installed, and a null
    // there simply builds the list without them. The object passed in is ignored, since the list
    // makes its own canvas. The returned address stays valid after Build's result is gone, because
    // that result only refers to the panel component.
    HomeSceneLinks::Hooks().addClassroomList = [](GameObject&) -> ClassroomListPanel* {
        return &Build(VerifyAppData::Instance()).panel;
    };
}

}  // namespace tw::screens
