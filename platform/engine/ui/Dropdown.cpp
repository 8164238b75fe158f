/*
 * Keeps a list of options with one chosen index, and builds the open list on demand as temporary
 * objects under the canvas root. Changes of the index pass through Set or ClearOptions, which
 * refresh the caption from it. Show creates the blocker and the panel of items, whose listeners
 * reach back through a Ref to the drop-down; Hide destroys both and clears the refs that mark the
 * list as open.
 */
#include "platform/engine/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace tw::engine {

void Dropdown::AddOptions(const std::vector<Option>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Goes back to 0 with the options: an index of 3 kept over a later AddOptions of two would
    // make the refresh read past the end.
    value = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::Set(int index, bool notify) {
    // With no options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. With three options, 7 becomes 2 and -1 becomes 0.
    int clamped = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    bool changed = clamped != value;
    value = clamped;
    RefreshShownValue();
    // Raised last, so listeners find the value and the caption already changed.
    if (changed && notify) onValueChanged.Invoke(value);
}

void Dropdown::RefreshShownValue() {
    const Option* shown = options.empty() ? nullptr : &options[static_cast<std::size_t>(value)];
    if (Text* caption = captionText.Get()) caption->text = shown ? shown->text : "";
    if (Image* picture = captionImage.Get()) {
        picture->sprite = shown ? shown->image : "";
        picture->SetEnabled(shown && !shown->image.empty());
    }
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerEventData::Button::Left && IsActiveAndEnabled() && IsInteractable()) Show();
}

void Dropdown::Show() {
    // A second list would overwrite the refs to the first, and Hide could no longer reach it.
    if (IsExpanded() || options.empty()) return;
    Canvas* canvas = UiSystem::CanvasOf(Owner());
    auto* own = Owner().GetComponent<RectTransform>();
    if (!canvas || !own) return;
    RectTransform& root = *canvas->Rect();
    Ref<Dropdown> self(this);

    RectTransform& shade = RectTransform::Create("Blocker", root);
    shade.Stretch();
    shade.Owner().AddComponent<Image>().colour = {0, 0, 0, 0};  // invisible, still catches presses
    shade.Owner().AddComponent<Button>().onClick.AddListener(WeakCallback(self, &Dropdown::Hide));
    blocker = Ref<GameObject>(&shade.Owner());

    // Hangs from the drop-down's lower-left corner, as wide as it is.
    Vec3 corner = root.GetTransform().InverseTransformPoint(own->GetWorldCorners()[0]);
    // The panel is placed from the root's centre: with the centre at (640, 360), a corner at (700,
    // 300) becomes (60, -60).
    Vec2 rootOrigin = root.GetRect().Centre();
    float height = itemHeight > 0 ? itemHeight : own->Height();
    RectTransform& panel = RectTransform::Create("Dropdown List", root);
    panel.Place({0.5f, 0.5f}, {0, 1}, {own->Width(), height * static_cast<float>(options.size())},
                Vec2{corner.x, corner.y} - rootOrigin);
    panel.Owner().AddComponent<Image>();
    list = Ref<GameObject>(&panel.Owner());
    // Items are a snapshot: options added or values set while the list is open do not show in it.
    for (std::size_t i = 0; i < options.size(); ++i) {
        RectTransform& item =
            RectTransform::Create("Item " + std::to_string(i) + ": " + options[i].text, panel);
        item.Place({0, 1}, {0, 1}, {own->Width(), height}, {0, -height * static_cast<float>(i)});
        item.Owner().AddComponent<Image>();
        int index = static_cast<int>(i);
        item.Owner().AddComponent<Button>().onClick.AddListener(IfAlive(self, [index](Dropdown& dropdown) {
            dropdown.SetValue(index);
            dropdown.Hide();
        }));
        RectTransform& label = RectTransform::Create("Item Label", item);
        label.Stretch();
        auto& text = label.Owner().AddComponent<Text>(options[i].text, itemFontSize);
        text.alignment = TextAnchor::MiddleLeft;
        text.raycastTarget = false;
        // Items are drawn on white: they take the caption's ink, not the default white.
        if (const Text* caption = captionText.Get()) text.colour = caption->colour;
        if (i == static_cast<std::size_t>(value))
            item.Owner().GetComponent<Image>()->colour = {0.85f, 0.85f, 0.85f, 1};
    }
}

void Dropdown::Hide() {
    if (GameObject* shown = list.Get()) shown->Destroy();
    if (GameObject* shade = blocker.Get()) shade->Destroy();
    // Cleared here so that IsExpanded is false at once.
    list.Reset();
    blocker.Reset();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the canvas root, not under this object, so it has to be closed
    // explicitly.
    Hide();
}

}  // namespace tw::engine
