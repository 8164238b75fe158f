// The room scene's own panels drawn with the widget kit over the editor: the waiting look with
// Cancel, the ready-go count, Try Again, the teacher's pause, the observer and reconnecting
// overlays, the e-sports panel, the room's result after a win and the e-sports team report. Each
// is handed to the view, the HUD or the report that shows it. Main thread only.
#pragma once

namespace tw::engine {
class GameObject;
}
namespace tw::screens {

struct CollaborationGameSceneScreen;

// Builds the panels on a canvas of their own and wires them; the Ready button is the editor's.
void BuildCollaborationRoomPanels(CollaborationGameSceneScreen& screen);

}  // namespace tw::screens
