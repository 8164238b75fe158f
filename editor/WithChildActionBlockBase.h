// What a placed loop block and a placed if block share, beside their placed block: the object
// that holds the body's blocks, the marker and drop collider under the body, the lock over the
// count or condition, and a picker that opens in the editor's picker layer and closes back into
// its home. LCLoopActionBlock and LCIfActionBlock derive from it. Lives on the block's object;
// main thread only.
#pragma once

#include <vector>

#include "analytics/usage/MicroBehaviourEnum.h"
#include "editor/WithChildActionBlock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class Collider;
class GameObject;
class GridLayoutGroup;
}  // namespace tw::engine

namespace tw::editor {

class CommandManagerBase;

class WithChildActionBlockBase : public engine::Component,
                                 public IWithChildActionBlockAnswer,
                                 public IWithContainerActionBlockAnswer {
public:
    using SpecialTarget = analytics::MicroBehaviourEnum::SpecialTarget;

    // A picker whose position in the picker layer is this low opens its options upwards.
    static constexpr float lowPickerPositionY = -375;
    // The option grid's top inset when the picker opens downwards.
    static constexpr float normalOptionGridTopInset = 105;

    // The template's widgets; any may be missing.
    struct Parts {
        engine::GameObject* childParent = nullptr;      // holds the body's block objects
        engine::GameObject* picker = nullptr;           // the options, hidden while closed
        engine::GameObject* pickerHome = nullptr;       // where the picker lives while closed
        engine::GridLayoutGroup* optionGrid = nullptr;  // the options' layout, whose top inset moves
        engine::GameObject* bottomLine = nullptr;       // marker under the body
        engine::Collider* bottomCollider = nullptr;     // drop collider under the body
        engine::GameObject* lockIcon = nullptr;         // over the count or condition
    };

    void SetParts(const Parts& parts);

    // The body on `object`, the one GetComponent<WithChildActionBlockBase> finds. Only the two final
    // classes derive from this one (the constructor is theirs alone), so two looks by exact type
    // stand in for a cast of each component: a block's placed-block component has many bases.
    static WithChildActionBlockBase* Of(const engine::GameObject& object);

    engine::GameObject* GetChildParent() const override;
    std::vector<engine::GameObject*> GetCurrentChildCommandList() const override;
    engine::GameObject* GetBottomLineIndicatorObject() const override;
    engine::Collider* GetBottomBoxCollider() const override;
    LCActionBlocksAnswer* GetActionBlocksAnswerComponent() const override;

    // Shows the lock icon and stores the flag.
    void SetIsLocked(bool isLocked);
    bool GetIsLocked() const { return isLocked; }
    // This block's picker is the one open in its editor.
    bool IsPickerOpen() const;
    engine::GameObject* GetPicker() const;
    engine::GridLayoutGroup* GetOptionGrid() const;
    bool GetNeedToAdjustContainer() const { return needToAdjustContainer; }
    CommandManagerBase* GetCommandManager() const;

protected:
    void SetCommandManager(CommandManagerBase& editor);
    // Whether the picker may open: not locked, no program running. The tutorial is asked by the
    // caller, after these.
    bool CheckPickerMayOpen() const;
    // Shows the picker in the editor's picker layer and records the opening; a picker low on the
    // screen opens upwards with `upwardTopInset`. Gives the picker's position in the layer.
    engine::Vec3 OpenPicker(float upwardTopInset, SpecialTarget openTarget);
    // Hides the picker and puts it home (at its home's origin when `toHomeOrigin`). A closed
    // picker only stays hidden: another block's picker may be the open one.
    void ClosePicker(bool isClosedByClick, bool toHomeOrigin);

private:
    friend class LCLoopActionBlock;
    friend class LCIfActionBlock;
    WithChildActionBlockBase() = default;

    engine::Ref<CommandManagerBase> commandManager;  // owner
    engine::Ref<engine::GameObject> childParent;
    engine::Ref<engine::GameObject> picker;
    engine::Ref<engine::GameObject> pickerHome;
    engine::Ref<engine::GridLayoutGroup> optionGrid;
    engine::Ref<engine::GameObject> bottomLine;
    engine::Ref<engine::Collider> bottomCollider;
    engine::Ref<engine::GameObject> lockIcon;
    bool isLocked = false;               // the count or condition may not be changed
    bool needToAdjustContainer = false;  // the picker opened upwards; its inset goes back on close
};

}  // namespace tw::editor
