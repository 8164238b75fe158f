// Marks the end object's flag; the cloth waves by its own animation. No behaviour of its own.
// Owned by the scene; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
}

namespace tw::world {

class EndFlag : public engine::Component {
public:
    engine::Ref<engine::GameObject> flagCloth;  // the cloth, set by the template
};

}  // namespace tw::world
