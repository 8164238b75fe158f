/*
 * Finds the rect transform through the owner, looking it up afresh on each call.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace tw::engine {

RectTransform* Graphic::Rect() const { return Owner().GetComponent<RectTransform>(); }

}  // namespace tw::engine
