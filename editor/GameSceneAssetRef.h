// The game scene's registry of command-block looks: the palette and placed-block templates of
// each family, the palette picture and placed-block icon of each action, and the camera through
// which pointer positions become world positions. The scene fills it when it is built and hands it
// to its editors (CommandManagerBase::SetBlockRegistry); every block reads it through its editor.
// One per game scene; main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "commands/CommandDetails.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class Camera;
class GameObject;
}  // namespace tw::engine

namespace tw::editor {

class GameSceneAssetRef : public engine::Component {
public:
    using CommandActions = commands::CommandDetails::CommandActions;
    using CommandType = commands::CommandDetails::CommandType;
    // Builds a new copy of a block template under `parent` and gives its root object.
    using Template = std::function<engine::GameObject*(engine::GameObject& parent)>;

    struct CommandTypePrefabMapping {
        CommandType commandType{};
        Template actionBlockPrefab;        // palette block
        Template actionAnswerBlockPrefab;  // placed block
    };

    struct CommandUIMapping {
        CommandActions commandAction{};
        std::string actionBlockButtonSprite;  // palette picture (image resource name)
        std::string iconSprite;               // icon of a placed block; empty for kinds without one
    };

    void SetCameraForInteraction(engine::Camera* camera);
    void SetCommandTypePrefabMappingList(std::vector<CommandTypePrefabMapping> mappings) {
        commandTypePrefabMappingList = std::move(mappings);
    }
    void SetCommandUIMappingList(std::vector<CommandUIMapping> mappings) {
        commandUIMappingList = std::move(mappings);
    }

    // The first template mapping of the action's family, or none.
    const CommandTypePrefabMapping* GetCommandTypeMapping(CommandActions action) const;
    // The palette or placed template; an empty function when there is none.
    Template GetActionBlockPrefab(CommandActions action) const;
    Template GetActionAnswerBlockPrefab(CommandActions action) const;
    // The first picture mapping of the action, or none.
    const CommandUIMapping* GetCommandDetails(CommandActions action) const;
    // The picture names; empty when there is none.
    std::string GetActionBlockSprite(CommandActions action) const;
    std::string GetActionAnswerBlockIconSprite(CommandActions action) const;
    engine::Camera* GetCameraForInteraction() const;

private:
    engine::Ref<engine::Camera> cameraForInteraction;
    std::vector<CommandTypePrefabMapping> commandTypePrefabMappingList;
    std::vector<CommandUIMapping> commandUIMappingList;
};

}  // namespace tw::editor
