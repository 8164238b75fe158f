// The looks of the command blocks: the palette and placed-block templates of each family, built
// from the pictures under "CommandBlocks/" (drawn by tools/blockart), and the palette picture and
// icon of each action. A game scene hands them to its GameSceneAssetRef when it is built.
// Stateless; main thread only.
#pragma once

#include <string>

#include "commands/CommandDetails.h"
#include "editor/GameSceneAssetRef.h"

namespace tw::engine {
class Camera;
class GameObject;
}  // namespace tw::engine

namespace tw::editor {

class CommandBlockTemplates {
public:
    using CommandActions = commands::CommandDetails::CommandActions;
    using CommandType = commands::CommandDetails::CommandType;

    // Sizes of a fresh block, in canvas units; the panel view resizes placed blocks by level.
    static constexpr float paletteBlockSize = 128;
    static constexpr float placedBlockWidth = 463;
    static constexpr float placedBlockHeight = 100;
    static constexpr float headerHeight = 100;          // a loop or if block's header
    static constexpr float emptyWithChildHeight = 183;  // a loop or if block with an empty body

    CommandBlockTemplates() = delete;

    // The image resource name of a picture: "CommandBlocks/" + name.
    static std::string Picture(std::string_view name);
    // The registry's five template pairs and fourteen picture entries, and its camera.
    static void FillRegistry(GameSceneAssetRef& registry, engine::Camera* cameraForInteraction);
    // The normal and dim palette pictures of the two call blocks (the panel view's).
    static std::string FunctionBlockSprite(CommandActions call, bool isDim);

    static engine::GameObject* BuildPaletteBlock(engine::GameObject& parent, CommandType family);
    static engine::GameObject* BuildPlacedBlock(engine::GameObject& parent, CommandType family);
};

}  // namespace tw::editor
