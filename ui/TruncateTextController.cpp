/*
 * Shortens label text in place, following each component's list of sets; the full text is not
 * kept. The static entry point walks a tree of objects and lets each active component cut its own
 * labels.
 */
#include "ui/TruncateTextController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/text/Utf8.h"

namespace tw::ui {

void TruncateTextController::TruncateText(engine::GameObject& rootParent) {
    std::vector<TruncateTextController*> truncators;
    rootParent.GetComponentsInChildren(truncators, false);
    for (TruncateTextController* truncator : truncators) {
        if (truncator->IsActiveAndEnabled()) truncator->CheckAndReplaceTailString();
    }
}

void TruncateTextController::CheckAndReplaceTailString() {
    for (TruncateSet& set : truncateSets) {
        engine::Text* label = set.targetText.Get();
        // A negative maximum switches cutting off for its set.
        if (!label || set.maxCharNum < 0) continue;
        const std::u32string characters = text::DecodeUtf8(label->text);
        if (characters.size() <= static_cast<std::size_t>(set.maxCharNum)) continue;
        // The tail comes on top of the maximum: with 5 and "...", "abcdefgh" becomes "abcde...",
        // and a second pass yields the same.
        label->text =
            text::EncodeUtf8(std::u32string_view(characters).substr(0, set.maxCharNum)) + set.tailString;
    }
}

TruncateTextController::TruncateSet* TruncateTextController::GetTruncateSetByText(const engine::Text* text) {
    for (TruncateSet& set : truncateSets) {
        // Points into truncateSets, so adding or removing sets can invalidate it.
        if (set.targetText.Get() == text) return &set;
    }
    return nullptr;
}

}  // namespace tw::ui
