// A drop-down list: shows the chosen option's text (and picture) in its caption; a click opens a
// list of the options below it on top of its canvas, with a transparent blocker behind the list
// that closes it when pressed. Choosing an item sets the value, raises onValueChanged and closes
// the list. Items are named "Item <index>: <text>" under "Dropdown List", so tests press them by
// name. Owned by its game object; main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace tw::engine {

class Dropdown final : public Selectable, public PointerClickHandler {
public:
    struct Option {
        std::string text;
        std::string image;  // picture resource name; may be empty
    };

    const std::vector<Option>& Options() const { return options; }
    void AddOptions(const std::vector<Option>& more);
    void ClearOptions();
    int Value() const { return value; }
    // Clamped to the options; raises onValueChanged on a change.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list); }

    void OnPointerClick(PointerEventData& data) override;

    Ref<Text> captionText;
    Ref<Image> captionImage;
    float itemHeight = 0;  // 0: the drop-down's own height
    int itemFontSize = 14;
    Event<int> onValueChanged;

protected:
    void OnDisable() override;

private:
    void Set(int index, bool notify);

    std::vector<Option> options;
    int value = 0;
    Ref<GameObject> list;
    Ref<GameObject> blocker;
};

}  // namespace tw::engine
