// Mirrors a widget's place across its parent's middle while the language reads right to left, so
// a row's label stands right of its switch in Arabic: the place it was built at, mirrored across
// the middle (`MirrorAcross`), and a bar filled from the left filled from the right.
// Follows every language change from the moment it is attached, also while its panel is hidden.
// A component; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
}

namespace tw::ui {

class RightToLeftMirror final : public engine::Component {
public:
    // Remembers the object's present anchored x as the left-to-right place and places it for the
    // current language. Returns the mirror (one per object).
    static RightToLeftMirror& Attach(engine::GameObject& object);
    // A mirror on each child of `row`, so the whole row reads from the right.
    static void AttachToChildren(engine::GameObject& row);

    void Place(bool rightToLeft);

private:
    void Refresh();

    float designX = 0;
    int designFillOrigin = 0;
    LanguageListener listener;
};

}  // namespace tw::ui
