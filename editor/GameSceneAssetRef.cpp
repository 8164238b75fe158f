/*
 * Finds how a command block should look by searching two lists that the scene supplies, one keyed
 * by command family and one by single action. Template lookups first turn the action into its
 * family, while picture lookups match the action directly. A failed search gives null, an empty
 * function or an empty string and logs nothing, so the caller decides how to react.
 */
#include "editor/GameSceneAssetRef.h"

#include "commands/CommandMapping.h"
#include "platform/engine/Camera.h"

namespace tw::editor {

// Blocks take this camera once, in their InitBlock, so it must be set before they are initialised.
void GameSceneAssetRef::SetCameraForInteraction(engine::Camera* camera) {
    cameraForInteraction = engine::Ref<engine::Camera>(camera);
}

// The result points into the stored list and is valid only until that list is replaced.
const GameSceneAssetRef::CommandTypePrefabMapping* GameSceneAssetRef::GetCommandTypeMapping(
    CommandActions action) const {
    const auto& families = commands::CommandMapping::CommandTypeActionsDict();
    const auto family = families.find(action);
    if (family == families.end()) {
        return nullptr;
    }
    for (const CommandTypePrefabMapping& mapping : commandTypePrefabMappingList) {
        if (mapping.commandType == family->second) {
            return &mapping;
        }
    }
    return nullptr;
}

// Calling an empty Template throws std::bad_function_call, so the caller must test it first.
GameSceneAssetRef::Template GameSceneAssetRef::GetActionBlockPrefab(CommandActions action) const {
    const CommandTypePrefabMapping* mapping = GetCommandTypeMapping(action);
    return mapping ? mapping->actionBlockPrefab : Template();
}

GameSceneAssetRef::Template GameSceneAssetRef::GetActionAnswerBlockPrefab(CommandActions action) const {
    const CommandTypePrefabMapping* mapping = GetCommandTypeMapping(action);
    return mapping ? mapping->actionAnswerBlockPrefab : Template();
}

const GameSceneAssetRef::CommandUIMapping* GameSceneAssetRef::GetCommandDetails(CommandActions action) const {
    for (const CommandUIMapping& mapping : commandUIMappingList) {
        if (mapping.commandAction == action) {
            return &mapping;
        }
    }
    return nullptr;
}

std::string GameSceneAssetRef::GetActionBlockSprite(CommandActions action) const {
    const CommandUIMapping* mapping = GetCommandDetails(action);
    return mapping ? mapping->actionBlockButtonSprite : std::string();
}

std::string GameSceneAssetRef::GetActionAnswerBlockIconSprite(CommandActions action) const {
    const CommandUIMapping* mapping = GetCommandDetails(action);
    return mapping ? mapping->iconSprite : std::string();
}

engine::Camera* GameSceneAssetRef::GetCameraForInteraction() const { return cameraForInteraction.Get(); }

}  // namespace tw::editor
