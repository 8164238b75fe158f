// Base of every drawn widget: a colour, a tint that selectables' colour transitions set, and whether
// pointer rays stop on it. The window's renderer draws the colour times the tint times the alpha of
// the canvas groups above. Owned by its game object; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/render/Colour.h"

namespace tw::engine {

class RectTransform;

class Graphic : public Component {
public:
    enum class Kind { Image, Text };

    Kind GetKind() const { return kind; }
    RectTransform* Rect() const;
    // colour x tint, channel by channel.
    Colour TintedColour() const {
        return {colour.r * tint.r, colour.g * tint.g, colour.b * tint.b, colour.a * tint.a};
    }

    Colour colour;
    Colour tint;                // set by a selectable's colour transition; white otherwise
    bool raycastTarget = true;  // pointer rays stop here (and reach the handlers up the hierarchy)

protected:
    explicit Graphic(Kind kind) : kind(kind) {}

private:
    Kind kind;
};

}  // namespace tw::engine
