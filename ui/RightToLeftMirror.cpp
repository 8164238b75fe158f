/*
 * Keeps a widget's built x and fill origin and works out its placement from them for the current
 * reading direction. Attach records both, subscribes, then places once; later language changes
 * come in through Refresh, which turns the language into a direction for Place. Since Place starts
 * from the recorded values, repeated changes do not add up.
 */
#include "ui/RightToLeftMirror.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/LanguageManager.h"
#include "ui/WidgetKit.h"

namespace tw::ui {

RightToLeftMirror& RightToLeftMirror::Attach(engine::GameObject& object) {
    // A second Attach returns before the recording below, as the present x may already be a
    // mirrored one.
    if (auto* existing = object.GetComponent<RightToLeftMirror>()) return *existing;
    auto& mirror = object.AddComponent<RightToLeftMirror>();
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        mirror.designX = rect->AnchoredPosition().x;
    }
    if (const auto* image = object.GetComponent<engine::Image>()) mirror.designFillOrigin = image->fillOrigin;
    // Subscribed here, not on waking: panels are built hidden, and a language chosen before one
    // is first shown must still place it.
    mirror.listener.Listen(mirror, &RightToLeftMirror::Refresh);
    mirror.Refresh();
    return mirror;
}

void RightToLeftMirror::AttachToChildren(engine::GameObject& row) {
    for (engine::GameObject* child : row.Children()) Attach(*child);
}

void RightToLeftMirror::Refresh() {
    const LanguageManager* language = LanguageManager::Instance();
    Place(language != nullptr && language->IsRTL());
}

void RightToLeftMirror::Place(bool rightToLeft) {
    auto* rect = Owner().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    // Back to the built x first, so a repeated right-to-left call does not flip the widget back.
    rect->SetAnchoredPosition({designX, rect->AnchoredPosition().y});
    if (rightToLeft) MirrorAcross(*rect, 0);
    auto* image = Owner().GetComponent<engine::Image>();
    if (image != nullptr && image->type == engine::Image::Type::Filled &&
        image->fillMethod == engine::Image::FillMethod::Horizontal) {
        image->fillOrigin = rightToLeft ? 1 - designFillOrigin : designFillOrigin;
    }
}

}  // namespace tw::ui
