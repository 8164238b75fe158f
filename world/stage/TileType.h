// A stage template: a function that builds a new copy of one kind of stage object and returns its
// root, for the stage builder to place and attach. The tile templates also carry their name.
// Templates are set by the scene and kept by the builder; they run on the main thread.
#pragma once

#include <functional>
#include <string>

namespace tw::engine {
class GameObject;
}

namespace tw::world {

using StageTemplate = std::function<engine::GameObject&()>;

struct TileType {
    std::string name;    // "NormalTile", "BrokenTile"
    StageTemplate make;  // builds one tile of this kind
};

}  // namespace tw::world
