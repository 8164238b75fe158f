// A placed Loop block's count: the number shown on the block ("∞" for forever), its lock, and the
// count picker (1 to 5 and forever) that opens over the panels. The count itself lives in the
// placed block beside it, which the interpreter and the answer writer read. Lives on the loop
// block's object; main thread only.
#pragma once

#include <string>

#include "editor/WithChildActionBlockBase.h"

namespace tw::engine {
class Text;
}

namespace tw::editor {

class LCLoopActionBlock final : public WithChildActionBlockBase {
public:
    // The loop picker opens upwards with this top inset when the block sits low on the screen.
    static constexpr float upwardOptionGridTopInset = -540;
    static constexpr int infiniteCount = 999;

    void SetLoopNumberText(engine::Text* loopNumber);

    // The value when it is 1 to 5 or 999, else 1.
    static int GetLoopCountByTypeEnum(int loopCount);
    // Owner, count (not as a click) and lock. Palette loops get (1, unlocked).
    void InitLoop(int chosenLoopCount, bool setIsLocked, CommandManagerBase& commandManager);
    // The picker's options call this, as a click.
    void SetLoopCount(int chosenLoopCount) { SetLoopCount(chosenLoopCount, true); }
    // Stores and shows the count, closes the picker and, for a click, records the choice. The
    // tutorial may refuse the value, the initial one too; then nothing changes.
    void SetLoopCount(int chosenLoopCount, bool isCalledByClick);
    // The block's count area calls this when pressed.
    void OpenLoopCounterPanel();
    void CloseContainerPanel(bool isClosedByClick) override;

    int GetLoopCount() const;
    bool GetIsCurrentlyLoopInfinitely() const { return GetLoopCount() == infiniteCount; }
    bool GetIsLoopNumberLock() const { return GetIsLocked(); }
    std::string GetLoopNumberText() const;

private:
    engine::Ref<engine::Text> loopNumber;  // shows the count
};

}  // namespace tw::editor
