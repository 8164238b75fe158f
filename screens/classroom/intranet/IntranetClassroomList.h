// Builds the classroom choice panel, hidden, with its listener for classrooms on the local
// network, on a canvas of its own over the scene's panels and under the popups. In the home scene the
// listener also shows and hides the home's intranet button and its badge. Main thread, while the scene is
// being built.
#pragma once

namespace tw::classroom {
class UDPReceive;
}

namespace tw::screens {

class IntranetClassroomButtons;
class SelectCollaborativeClassroomPanelController;

struct IntranetClassroomList {
    static constexpr const char* CanvasName = "SelectCollaborativeClassroomCanvas";

    SelectCollaborativeClassroomPanelController& panel;
    classroom::UDPReceive& listener;

    // `home` is the home scene's controller, or none in another scene.
    static IntranetClassroomList Build(IntranetClassroomButtons* home);
    // Builds one into every home scene (the home's classroom-list hook).
    static void InstallIntoHome();
};

}  // namespace tw::screens
