// The missions screens' small label helpers: a word of the current language, and labels and
// objects set through handles that may be gone. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::engine {
class GameObject;
}

namespace tw::screens {
namespace MissionLabels {

inline std::string Word(std::string_view key, const std::vector<std::string>& params = {}) {
    return ui::LanguageManager::Instance()->GetWord(key, params);
}

inline void SetLabel(const engine::Ref<ui::TextLabel>& label, const std::string& text) {
    if (ui::TextLabel* live = label.Get()) live->SetText(text);
}

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool isShown) {
    if (engine::GameObject* live = object.Get()) live->SetActive(isShown);
}

// The component's object.
template <class T>
void SetShown(const engine::Ref<T>& component, bool isShown) {
    if (T* live = component.Get()) live->Owner().SetActive(isShown);
}

}  // namespace MissionLabels

}  // namespace tw::screens
