// A palette block: shows how many of its kind may still be taken and, when pressed, makes a new
// placed block that follows the finger; a function block that is only tapped opens its function
// panel instead. FunctionActionBlock adds the normal and dim pictures of the two call blocks, and
// LCActionBlocksUIManager is the block's badge and picture. The editor builds the palette from
// the scene's templates and destroys it with each rebuild. Main thread only.
#pragma once

#include <string>

#include "analytics/usage/MicroBehaviourEnum.h"
#include "commands/CommandDetails.h"
#include "commands/CommandManagerDetails.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace tw::engine {
class Camera;
class GameObject;
class Image;
class Text;
}  // namespace tw::engine

namespace tw::editor {

class CommandManagerBase;
class LCActionBlocksAnswer;

// The badge and picture of a palette block, on the block's object.
class LCActionBlocksUIManager : public engine::Component {
public:
    void SetParts(engine::GameObject* commandLimitObject, engine::Image* commandImage,
                  engine::Text* commandLimit);

    void HideLimitObject();
    // Shows the badge with the count as a decimal number.
    void SetCommandLimitText(int limit);
    void SetImageSprite(const std::string& sprite);
    // Whether the picture catches the pointer; off while the block's own press is going on.
    void SetImageCatchesPointer(bool catches);

    bool IsLimitShown() const;
    std::string GetLimitText() const;
    std::string GetImageSprite() const;

private:
    engine::Ref<engine::GameObject> commandLimitObject;  // the count badge
    engine::Ref<engine::Image> commandImage;             // the picture
    engine::Ref<engine::Text> commandLimit;              // the count text
};

class LCActionBlocks : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::DragHandler,
                       public engine::PointerUpHandler {
public:
    using CommandActions = commands::CommandDetails::CommandActions;
    using PanelType = commands::CommandManagerDetails::PanelType;
    using RejectedReason = analytics::MicroBehaviourEnum::RejectedReason;

    // A count that has no limit; a ceiling for returns when the first limit was 0 or less.
    static constexpr int noLimit = -1;
    static constexpr int unlimitedCeiling = 999;

    void SetUIManager(LCActionBlocksUIManager* uiManager);
    // Owner, kind and limit; the palette picture from the scene's registry, and its camera.
    void InitBlock(CommandActions action, int commandLimit, CommandManagerBase& commandManager);

    // Function blocks only hide the badge. Otherwise the first call fixes the ceiling for returns,
    // the count is set, and a count of 0 or more shows on the badge.
    void SetCountLimit(int count);
    bool CheckIfCanAddOrDeductLimit() const;
    // A placed block of this kind was destroyed: one more may be taken, never above the ceiling.
    void AddCountToLimit();
    // A new block of this kind was placed: one fewer may be taken, never below 0.
    void DeductCountToLimit();
    // May a block be taken now; sets the reason of a refusal (UsedUp, Tutorial_Get) or None.
    bool CheckIsDraggable();

    CommandActions GetCommandAction() const { return commandAction; }
    int GetCountLimit() const { return countLimit; }
    int GetCountLimitMax() const { return countLimitMax; }
    RejectedReason GetRejectedReason() const { return rejectedReason; }
    // The placed block made by the current press; none between presses.
    LCActionBlocksAnswer* GetCreatedObject() const;
    LCActionBlocksUIManager* GetUIManager() const { return lcActionBlocksUiManager.Get(); }
    virtual bool IsFunctionBlock() const { return false; }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    CommandManagerBase* Editor() const { return commandManager.Get(); }

private:
    void RecordTakenFromPalette();
    // The end of a press: a function tap opens the panel and discards its block, anything else
    // is released where the finger is.
    void Release();
    void OpenFunctionPanel();

    engine::Ref<CommandManagerBase> commandManager;  // owner
    engine::Ref<LCActionBlocksUIManager> lcActionBlocksUiManager;
    CommandActions commandAction = CommandActions::Forward;
    engine::Ref<engine::Camera> uiCamera;             // from the registry
    engine::Ref<LCActionBlocksAnswer> createdObject;  // the block of the current press
    bool isClickCommand = false;                      // the current press of a function block is still a tap
    int countLimit = noLimit;                         // blocks that may still be taken; -1 no limit
    int countLimitMax = noLimit;                      // ceiling for returns, fixed by the first limit
    RejectedReason rejectedReason = RejectedReason::None;
    int focusListener = 0;  // application focus, while enabled
};

class FunctionActionBlock final : public LCActionBlocks {
public:
    void InitBlock(CommandActions action, int commandLimit, CommandManagerBase& commandManager,
                   std::string functionSprite, std::string functionDimSprite);
    // The dim picture while a function panel has the focus: calls cannot be placed there.
    void SetImageToDim(bool isDim);
    bool IsFunctionBlock() const override { return true; }

private:
    std::string functionSprite;
    std::string functionDimSprite;
};

}  // namespace tw::editor
