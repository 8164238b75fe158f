// A placed block: a node of the block tree (it derives from CommandBlockStructure) and the
// on-screen block with its icon, label, lock decoration, insertion line and running highlight.
// It can be picked up, dragged, dropped into a panel or thrown away; where it lands is the
// editor's decision. A Loop or If block carries an LCLoopActionBlock or LCIfActionBlock beside it.
// Lives on its template's root object, under a panel, a loop or if body, or the drag layer; the
// editor destroys it. Main thread only.
#pragma once

#include <vector>

#include "commands/CommandBlockStructure.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/physics/TriggerHandler.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace tw::engine {
class BoxCollider2D;
class Camera;
class Collider;
class GameObject;
class Image;
class RectTransform;
}  // namespace tw::engine

namespace tw::ui {
class TextLabel;
}

namespace tw::commands {

class CommandManagerBase;

class LCActionBlocksAnswer final : public engine::Component,
                                   public CommandBlockStructure,
                                   public engine::PointerDownHandler,
                                   public engine::DragHandler,
                                   public engine::PointerUpHandler,
                                   public engine::TriggerHandler {
public:
    // A dragged block stands this far along the camera ray through the pointer, in world units.
    static constexpr float pointerRayDistance = 9.5f;
    // Only drop colliders on these layers count; the editors put placed blocks on the second.
    static constexpr int panelColliderLayer = 8;
    static constexpr int placedBlockLayer = 9;

    // The template's widgets; any may be missing (a label-less block, say).
    struct Parts {
        engine::GameObject* line = nullptr;            // insertion marker under the block
        engine::GameObject* arrowHighlight = nullptr;  // shown while the block is the running step
        engine::Image* actionImage = nullptr;          // the icon
        ui::TextLabel* actionText = nullptr;           // the label
        engine::RectTransform* tubeLock = nullptr;     // lock decoration; its parent shows only when locked
        engine::BoxCollider2D* boxCollider = nullptr;  // on this block's own object
    };

    LCActionBlocksAnswer();

    // The placed block a tree node is; none for a panel root or a foreign node.
    static LCActionBlocksAnswer* FromNode(CommandStructureBase* node);
    // The world point pointerRayDistance along the camera's ray through a screen point.
    static engine::Vec3 PointerWorldPosition(const engine::Camera* camera, engine::Vec2 screenPosition);

    void SetParts(const Parts& parts);
    // Kind, owner, camera and interaction; icon turned by kind, label in the current language, lock.
    void InitBlock(CommandActions action, CommandManagerBase& commandManager, bool isInteractionActive,
                   bool isLocked);
    // Stores the lock, shows or hides the decoration; a locked block is not removable.
    void UpdateIsLocked(bool isLockedValue);
    void AdjustTubeLock(float tubeLockWidth);
    void ShowArrowHighlight(bool isShow);

    // The editor allows this kind now and the tutorial does not hold this block.
    bool CheckIsDraggable();
    // The current drop target carries a placed block of that kind (asked by the tutorial).
    bool CheckIsStickIntoTargetContainer(CommandActions targetCommandAction) const;

    // The drag, as the palette (for a new block) or this block's own pointer handlers drive it.
    // `grabbed` is where in the block the finger took it, from (0, 0) its lower left to (1, 1) its
    // upper right: that point stays under the finger, so the block lands where the finger points.
    void StartDrag(engine::Vec2 screenPosition, bool isInitiallyFromCommandPanel, bool isDisplayOutscreen,
                   engine::Vec2 grabbed = {0.5f, 0.5f});
    // Where in `rect` (as StartDrag takes it) the screen point lies, kept inside the rect.
    static engine::Vec2 GrabPoint(const engine::RectTransform* rect, engine::Vec2 screenPosition);
    void MoveDrag(engine::Vec2 screenPosition);
    void EndDrag();
    // The block a function tap made: removed without a sound or a decision.
    void DiscardTappedBlock();

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void SetDraggingBool(bool isDragging) { isStartedDrag = isDragging; }
    bool GetIsStartedDrag() const { return isStartedDrag; }
    bool GetIsDragFromPanel() const { return isDragFromPanel; }
    // Over a panel's area or its top line.
    bool GetIsInsideCommandPanel() const { return enterContainer || firstChildContainer; }
    bool GetEnterContainer() const { return enterContainer; }
    bool GetFirstChildContainer() const { return firstChildContainer; }
    bool GetIsInitialized() const { return isInitialized; }
    bool GetIsInteractionActive() const { return isInteractionActive; }
    float GetLockedWorldPosXInMainPanel() const { return lockedWorldPosXInMainPanel; }
    engine::GameObject* GetLineIndicator() const;
    engine::GameObject* GetArrowHighlight() const;
    engine::Image* GetActionImage() const;
    ui::TextLabel* GetActionText() const;
    engine::RectTransform* GetTubeLock() const;
    engine::BoxCollider2D* GetBoxCollider() const;
    CommandManagerBase* GetContainingCommandManager() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class OverlapChange { Entered, Left };

    // Only the dragged block's collider is a trigger, so overlaps are sought for it alone.
    void SetDetectingOverlaps(bool detecting);
    void ApplyIcon();
    void ApplyLabel();
    // Counts only panel colliders on layers 8 and 9 that are not part of this block itself.
    bool CountsAsDropTarget(const engine::Collider& other) const;
    void UpdatePanelFlags(const engine::Collider& other, OverlapChange change);
    // The world x of the level-1 block that holds this one (itself at level 1).
    float TopLevelAncestorWorldX() const;
    void DecideDrop(CommandManagerBase& editor);
    void ReturnLockedBlock(CommandManagerBase& editor);
    void ThrowAway(CommandManagerBase& editor);

    engine::Ref<CommandManagerBase> commandManager;  // owner
    engine::Ref<engine::GameObject> line;
    engine::Ref<engine::GameObject> arrowHighlight;
    engine::Ref<engine::Image> actionImage;
    engine::Ref<ui::TextLabel> actionText;
    engine::Ref<engine::RectTransform> tubeLock;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    engine::Ref<engine::Camera> uiCamera;  // from the scene's registry
    float lockedWorldPosXInMainPanel = 0;  // world x kept while a locked block is dragged
    engine::Vec3 grabOffset;               // from the finger to the block's pivot while dragged
    bool isStartedDrag = false;
    bool enterContainer = false;       // over a panel's area ("CommandsParent")
    bool firstChildContainer = false;  // over a panel's top line ("1stChildCollider")
    bool isInitialized = false;
    bool isDragFromPanel = false;
    bool isInteractionActive = true;  // false for display-only blocks
    int focusListener = 0;            // application focus, while enabled
};

}  // namespace tw::commands
