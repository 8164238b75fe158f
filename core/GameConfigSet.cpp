/*
 * Builds a full configuration set and adds its own fields to the list through which the base class
 * reads and writes fields by name. The base reaches AppendFields through a virtual call, so its
 * lookups cover both classes.
 */
#include "core/GameConfigSet.h"

#include <utility>

namespace tw::core {

GameConfigSet::GameConfigSet(std::string gameConfigSetName, std::string overrideBundleId,
                             GameConfigEnum::Environment environment, std::string baseURL,
                             std::string orbwickWebBaseURL, std::string socketURL, std::string twLogURL,
                             GameConfigEnum::AnalyticsType analyticsType,
                             GameConfigEnum::AndroidAppPlatform androidAppPlatform,
                             GameConfigEnum::GameMode gameMode,
                             GameConfigEnum::SocketTransportType socketTransportType, bool isUseAssetBundle,
                             std::string quillspaceURL, GameConfigEnum::Region region)
    : orbwickWebBaseURL(std::move(orbwickWebBaseURL)),
      socketURL(std::move(socketURL)),
      gameMode(gameMode),
      socketTransportType(socketTransportType),
      quillspaceURL(std::move(quillspaceURL)),
      region(region) {
    // Inherited members cannot be named in this constructor's initializer list, so they are
    // assigned here, after the base part has been default-constructed. Each parameter hides the
    // member of the same name, which makes `this->` necessary.
    this->gameConfigSetName = std::move(gameConfigSetName);
    this->overrideBundleId = std::move(overrideBundleId);
    this->environment = environment;
    this->baseURL = std::move(baseURL);
    this->twLogURL = std::move(twLogURL);
    this->analyticsType = analyticsType;
    this->androidAppPlatform = androidAppPlatform;
    this->isUseAssetBundle = isUseAssetBundle;
}

// The order here is the order in which fields are listed: this class's first, then the inherited
// ones. A member left out cannot be found by name.
void GameConfigSet::AppendFields(std::vector<FieldRef>& fields) {
    fields.push_back(TextField("orbwickWebBaseURL", orbwickWebBaseURL));
    fields.push_back(TextField("socketURL", socketURL));
    fields.push_back(EnumField("gameMode", gameMode));
    fields.push_back(EnumField("socketTransportType", socketTransportType));
    fields.push_back(TextField("quillspaceURL", quillspaceURL));
    fields.push_back(EnumField("region", region));
    GameConfigSetBase::AppendFields(fields);
}

}  // namespace tw::core
