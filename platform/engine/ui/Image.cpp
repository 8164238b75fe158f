/*
 * Reads the size from the image resource on each request, keeping no copy; SetNativeSize applies
 * even an empty sprite's zero size when there is a rect transform.
 */
#include "platform/engine/ui/Image.h"

#include "platform/engine/Resources.h"
#include "platform/engine/ui/RectTransform.h"

namespace tw::engine {

Vec2 Image::NativeSize() const {
    if (sprite.empty()) return {};
    auto image = ResourceManager::Get().LoadImage(sprite);
    return {static_cast<float>(image->width), static_cast<float>(image->height)};
}

void Image::SetNativeSize() {
    if (RectTransform* rect = Rect()) rect->SetSize(NativeSize());
}

}  // namespace tw::engine
