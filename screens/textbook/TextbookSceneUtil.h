// Small helpers the textbook scene's components share.
#pragma once

#include <string>

#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
}  // namespace tw::engine

namespace tw::screens::textbook {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
bool IsShown(const engine::Ref<engine::GameObject>& object);
void ConfirmSound();
// Destroys every child of parent (none: nothing).
void ClearChildren(engine::GameObject* parent);
// The picture name of a cached file, the data folder being one of the picture roots; "" for a file
// that is missing or does not decode, so a failed page keeps its loading icon.
std::string CachedPictureSprite(const std::string& file);

}  // namespace tw::screens::textbook
