// The command editor's widgets, as its scene builder makes them (LCCommandEditorScene) and its view
// (LCCommandUIManager) keeps them: one record of handles, filled once by the builder and handed to
// the view. Any handle may be none; each reads none once its object is gone. Main thread only.
#pragma once

#include <map>
#include <vector>

#include "commands/CommandManagerDetails.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace tw::engine

namespace tw::ui {
class TextLabel;
}

namespace tw::editor {

struct LCCommandEditorParts {
    // One panel's widgets.
    struct PanelParts {
        engine::Ref<engine::RectTransform> panel;      // its children are the placed blocks
        engine::Ref<engine::ScrollRect> scrollRect;    // on the panel's parent, the visible area
        engine::Ref<engine::GameObject> firstBarLine;  // the insertion line above the first block
        engine::Ref<ui::TextLabel> limitText;          // the count, or count/limit
        engine::Ref<ui::TextLabel> moveLimitText;      // "MOVE" beside the count; optional on the main panel
        engine::Ref<ui::TextLabel> moveLabelText;      // the panel's own "MOVE" label
        engine::Ref<ui::TextLabel> titleText;          // a function panel's title; "START" on the main panel
    };

    engine::Ref<engine::GameObject> commandUIObj;          // the whole command area
    engine::Ref<engine::Animator> commandsReaderAnimator;  // plays the panels' fades
    std::map<commands::CommandManagerDetails::PanelType, PanelParts> panels;
    engine::Ref<engine::GameObject> tempLoopIfContainer;         // open pickers
    engine::Ref<engine::GameObject> answerBlockContainer;        // the palette
    engine::Ref<engine::GameObject> answerBlockAnswerContainer;  // blocks being created or dragged
    engine::Ref<engine::GameObject> buttonsContainer;            // hidden while a program runs
    engine::Ref<engine::Button> runButtonSingle;
    engine::Ref<ui::TextLabel> runButtonTextSingle;
    engine::Ref<engine::Image> runButtonImageSingle;
    engine::Ref<engine::Button> runButtonCollaboration;
    engine::Ref<engine::Button> stopButton;
    engine::Ref<ui::TextLabel> runBtnText;
    engine::Ref<ui::TextLabel> stopBtnText;
    std::vector<engine::Ref<engine::GameObject>> collaborationCanvasObjects;
};

}  // namespace tw::editor
