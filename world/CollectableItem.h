// A collectable object on the stage (crystal, magic box, fire): what the grid rules ask of it is
// its type; a magic box carries the type of the crystal it hides. Created by a stage builder,
// owned by the scene; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "world/GameMapGeneralInfo.h"

namespace tw::world {

class CollectableItem : public engine::Component {
public:
    using CollectableType = GameMapGeneralInfo::CollectableType;

    CollectableItem() = default;
    explicit CollectableItem(CollectableType type) : collectableType(type) {}

    void SetCollectableType(CollectableType type) { collectableType = type; }
    CollectableType GetCollectableType() const { return collectableType; }

private:
    CollectableType collectableType = CollectableType::None;
};

}  // namespace tw::world
