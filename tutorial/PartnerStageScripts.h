// The partner edition's guided stages: their first texts and hints, the steps that follow the
// speech panel's closes, the main panel's block count, the loop count list and the function
// panel, the palette, placed-block and run-button answers of each step, and the check that a
// block goes into a loop's body. Stages of level 1 and level 2 (the chosen level key) each count
// in their own counter of the tutorial. Main thread only.
#pragma once

namespace tw::engine {
class Collider;
}

namespace tw::editor {
class CommandManagerBase;
}

namespace tw::tutorial {

// Registers the edition's scripts; once at start-up (again replaces them).
void RegisterPartnerStageScripts();

// Whether a block dropped on `target` lands inside a loop's body, asked of the editor's block
// tree: on a Loop block itself, or on a block whose parent in the tree is a Loop (not under its
// bottom edge). A target that belongs to no placed block (a panel's own area) is let through; no
// target at all is refused.
bool IsDropInsideLoop(const engine::Collider* target);

}  // namespace tw::tutorial
