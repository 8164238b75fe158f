// A full configuration set: the framework's fields plus the edition, web site, realtime endpoint,
// socket transport, classroom-platform root and region. Plain value; main thread or any.
#pragma once

#include <string>

#include "core/GameConfigSetBase.h"

namespace tw::core {

class GameConfigSet : public Tamblewood::Core::GameConfigSetBase {
public:
    // Every field at its default; quillspaceURL empty.
    GameConfigSet() = default;
    GameConfigSet(std::string gameConfigSetName, std::string overrideBundleId,
                  GameConfigEnum::Environment environment, std::string baseURL, std::string orbwickWebBaseURL,
                  std::string socketURL, std::string twLogURL, GameConfigEnum::AnalyticsType analyticsType,
                  GameConfigEnum::AndroidAppPlatform androidAppPlatform, GameConfigEnum::GameMode gameMode,
                  GameConfigEnum::SocketTransportType socketTransportType, bool isUseAssetBundle,
                  std::string quillspaceURL, GameConfigEnum::Region region);

    std::string orbwickWebBaseURL;  // root of the product web site
    std::string socketURL;          // realtime endpoint, ending in "/socket.io/"
    GameConfigEnum::GameMode gameMode = GameConfigEnum::GameMode::Brisklark;
    GameConfigEnum::SocketTransportType socketTransportType = GameConfigEnum::SocketTransportType::None;
    std::string quillspaceURL;  // root of the classroom platform; empty keeps the stored one
    GameConfigEnum::Region region = GameConfigEnum::Region::Global;

protected:
    void AppendFields(std::vector<FieldRef>& fields) override;
};

}  // namespace tw::core
