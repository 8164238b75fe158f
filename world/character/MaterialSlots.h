// A model part drawn with a list of materials: one renderer per slot, so a slot's colour can be
// swapped (the suit's colours by player index) the way a mesh's material list is. Plain data set
// by the character template; owned by its game object; main thread only.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Colour.h"
#include "platform/engine/render/MeshRenderer.h"

namespace tw::world {

class MaterialSlots : public engine::Component {
public:
    // A copy of the slots' colours, in slot order (a gone renderer reads as white).
    std::vector<engine::Colour> GetMaterials() const {
        std::vector<engine::Colour> materials;
        for (const engine::Ref<engine::MeshRenderer>& slot : renderers) {
            const engine::MeshRenderer* renderer = slot.Get();
            materials.push_back(renderer != nullptr ? renderer->colour : engine::Colour{});
        }
        return materials;
    }
    // Slot i takes colour i; extra colours or slots are left as they are.
    void SetMaterials(const std::vector<engine::Colour>& materials) {
        for (std::size_t i = 0; i < materials.size() && i < renderers.size(); ++i) {
            if (engine::MeshRenderer* renderer = renderers[i].Get()) renderer->colour = materials[i];
        }
    }

    std::vector<engine::Ref<engine::MeshRenderer>> renderers;  // one per material slot
};

}  // namespace tw::world
