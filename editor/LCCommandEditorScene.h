// The command editor's widgets made in code, as a single-player or collaboration game scene holds
// them on its camera canvas: the palette down the left, the three panels stacked on the right
// (each with its header, scroll view, scroll bar and drop colliders), the run and stop buttons at
// the foot of the stage between them, the drag layer and the picker layer on top, the panels' fade animator,
// and the editor (LCCommandManager) with its view (LCCommandUIManager) wired to all of it. The builder
// keeps one record of the view's widgets (parts), the one it hands to the view. The objects belong to
// the current scene; the handles read none once they are gone. Main thread only.
#pragma once

#include <functional>
#include <map>

#include "commands/CommandManagerDetails.h"
#include "editor/LCCommandEditorParts.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class Button;
class Collider;
class GameObject;
}  // namespace tw::engine

namespace tw::editor {

class LCCommandManager;
class LCCommandUIManager;

struct LCCommandEditorScene {
    using PanelType = commands::CommandManagerDetails::PanelType;

    // The canvas the widgets are laid out on, in canvas units, top-left origin for the numbers below.
    static constexpr float kCanvasWidth = 1920;
    static constexpr float kCanvasHeight = 1080;
    // The panels' frame: its right edge is kMargin in from the canvas's, its top kMargin down.
    static constexpr float kMargin = 20;
    static constexpr float kReaderWidth = 560;
    static constexpr float kReaderHeight = 1040;
    static constexpr float kHeaderHeight = 90;  // above each panel's visible area
    static constexpr float kPanelWidth = 520;   // a panel's blocks area; the scroll bar beside it
    static constexpr float kTopStripHeight = 24;
    static constexpr float kPaletteWidth = 460;

    // A panel's objects beyond the widgets its view keeps.
    struct PanelObjects {
        engine::Ref<engine::GameObject> view;        // the panel's whole view, faded in and out
        engine::Ref<engine::Collider> baseCollider;  // "CommandsParent": the visible area
        engine::Ref<engine::Collider> topCollider;   // "1stChildCollider": the strip above the first block
        engine::Ref<engine::Button> closeButton;     // function panels only
    };

    // Adds the view to the command area's object; none: the single-player view.
    using ViewMaker = std::function<LCCommandUIManager&(engine::GameObject& commandUI)>;
    // Adds the editor to its object; none: the single-player editor.
    using EditorMaker = std::function<LCCommandManager&(engine::GameObject& editorObject)>;

    // Makes the widgets under `canvas` (a canvas of kCanvasWidth x kCanvasHeight units).
    static LCCommandEditorScene Build(engine::GameObject& canvas, const ViewMaker& makeView = {},
                                      const EditorMaker& makeEditor = {});

    engine::Ref<LCCommandManager> editor;
    engine::Ref<LCCommandUIManager> view;
    LCCommandEditorParts parts;  // the view's widgets, as handed to it
    std::map<PanelType, PanelObjects> panels;
};

}  // namespace tw::editor
