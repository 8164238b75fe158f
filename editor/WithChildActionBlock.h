// What the editors ask of a placed loop or if block without knowing which of the two it is: where
// its body's blocks are laid out, the marker and drop collider under the body, and its picker.
// Implemented by LCLoopActionBlock and LCIfActionBlock, components beside the placed block.
// Main thread only.
#pragma once

#include <vector>

namespace tw::engine {
class Collider;
class GameObject;
}  // namespace tw::engine

namespace tw::editor {

class LCActionBlocksAnswer;

class IWithChildActionBlockAnswer {
public:
    virtual ~IWithChildActionBlockAnswer() = default;

    // The object whose children are the body's block objects.
    virtual engine::GameObject* GetChildParent() const = 0;
    // The body's block objects in screen order, as a new list.
    virtual std::vector<engine::GameObject*> GetCurrentChildCommandList() const = 0;
    // The marker shown when a block would be dropped right after the body.
    virtual engine::GameObject* GetBottomLineIndicatorObject() const = 0;
    // The drop collider under the body.
    virtual engine::Collider* GetBottomBoxCollider() const = 0;
    virtual LCActionBlocksAnswer* GetActionBlocksAnswerComponent() const = 0;
};

class IWithContainerActionBlockAnswer {
public:
    virtual ~IWithContainerActionBlockAnswer() = default;

    // Closes the block's picker; isClosedByClick when the player tapped the backdrop.
    virtual void CloseContainerPanel(bool isClosedByClick) = 0;
};

}  // namespace tw::editor
