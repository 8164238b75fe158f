// A picture (an image resource by name, as "Images/Tile") or a plain coloured rectangle when the
// name is empty; drawn whole, nine-sliced or partly filled. Headless runs keep only the name and,
// for sizing, the size the resource file declares. Owned by its game object; main thread only.
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutSource.h"

namespace tw::engine {

class Image final : public Graphic, public LayoutSource {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    struct Border {
        float left = 0, top = 0, right = 0, bottom = 0;  // picture pixels kept unstretched when sliced
    };

    Image() : Graphic(Kind::Image) {}
    explicit Image(std::string sprite, Colour colour = {}) : Graphic(Kind::Image), sprite(std::move(sprite)) {
        this->colour = colour;
    }

    // The picture's own size in pixels; 0 x 0 when there is none or its file is missing.
    Vec2 NativeSize() const;
    // Sizes the rect transform to the picture's own size.
    void SetNativeSize();

    float PreferredWidth() const override { return NativeSize().x; }
    float PreferredHeight() const override { return NativeSize().y; }
    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }

    std::string sprite;  // image resource name; empty draws the colour alone
    Type type = Type::Simple;
    Border border;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right,
                         // 2 top, 3 left
    float fillAmount = 1;  // 0..1 of the picture shown when filled
    bool fillClockwise = true;
    bool preserveAspect = false;
};

}  // namespace tw::engine
