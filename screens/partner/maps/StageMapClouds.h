// The clouds drifting across the partner stage map: a generator that makes one when the map
// starts and one every ten seconds, alternating between the top and the bottom band of the
// level's pair, and the clouds themselves, which drift left at their own speed and go once past
// their end point. Scene components built by PartnerMapScenes; main thread only.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace tw::engine {
class GameObject;
}

namespace tw::screens {

class StageMapClouds;

class StageMapCloudGenerator : public engine::Component {
public:
    static constexpr double CloudInterval = 10.0;  // seconds of game time between two clouds

    // Makes one cloud with its sprite under the container; the layout's cloud template.
    using CloudFactory =
        std::function<StageMapClouds&(engine::GameObject& container, const std::string& sprite)>;

    // The level key whose containers and sprites are used (1, or any other for the second pair).
    int levelKey = 1;
    bool topCloudsTurn = true;
    std::array<engine::Ref<engine::GameObject>, 2> levelOneContainers;  // top, bottom
    std::array<engine::Ref<engine::GameObject>, 2> levelTwoContainers;
    std::array<std::string, 4> levelOneSprites;
    std::array<std::string, 4> levelTwoSprites;
    CloudFactory cloudTemplate;

    // One cloud into the band whose turn it is; then the other band's turn.
    void GenerateCloud();

protected:
    void Start() override;

private:
    engine::Routine GenerateClouds();
};

class StageMapClouds : public engine::Component {
public:
    static constexpr float DefaultEndPoint = -23000;
    static constexpr float LevelTwoEndPoint = -27000;

    float speed = 0;  // canvas units a frame, drawn from 1 to 6 when it starts
    bool continueMoving = true;
    float endPoint = DefaultEndPoint;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace tw::screens
