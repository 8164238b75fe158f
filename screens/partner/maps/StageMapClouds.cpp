/*
 * Runs the drifting clouds as two components: the generator's endless routine makes clouds through
 * the cloudTemplate callback, and each cloud then moves itself every frame and destroys its own
 * object at the end. The generator keeps no hold on a cloud it has made.
 */
#include "screens/partner/maps/StageMapClouds.h"

#include "account/AccountStore.h"
#include "core/util/RandomSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace tw::screens {
namespace {

// Draws within [1, 6] in hundredths, from the game's one random source.
constexpr int kSpeedSteps = 100;

}  // namespace

void StageMapCloudGenerator::Start() { StartRoutine(GenerateClouds()); }

engine::Routine StageMapCloudGenerator::GenerateClouds() {
    while (true) {
        GenerateCloud();
        co_await engine::WaitSeconds{CloudInterval};
    }
}

void StageMapCloudGenerator::GenerateCloud() {
    const bool isLevelOne = levelKey == 1;
    const auto& containers = isLevelOne ? levelOneContainers : levelTwoContainers;
    const auto& sprites = isLevelOne ? levelOneSprites : levelTwoSprites;
    engine::GameObject* container = containers[topCloudsTurn ? 0 : 1].Get();
    // The turn passes before the check below, so a missing container costs one cloud and the bands
    // still alternate.
    topCloudsTurn = !topCloudsTurn;
    if (!container || !cloudTemplate) return;
    const int pick = Tamblewood::Core::RandomSource::Range(0, static_cast<int>(sprites.size()));
    cloudTemplate(*container, sprites[static_cast<std::size_t>(pick)]);
}

void StageMapClouds::Start() {
    speed = static_cast<float>(Tamblewood::Core::RandomSource::Range(kSpeedSteps, 6 * kSpeedSteps + 1)) /
            static_cast<float>(kSpeedSteps);
    endPoint = account::AccountStore::ChosenLevelKey() == 2 ? LevelTwoEndPoint : DefaultEndPoint;
}

void StageMapClouds::Update() {
    if (!continueMoving) {
        Owner().Destroy();
        return;
    }
    auto* rect = Owner().GetComponent<engine::RectTransform>();
    if (!rect) return;
    // With speed 6 and the default end point, a cloud at -22998 moves to -23004, then to -23010
    // with the flag cleared, and is destroyed on the third frame.
    const engine::Vec2 position = rect->AnchoredPosition();
    rect->SetAnchoredPosition({position.x - speed, position.y});
    // Past the end it moves once more and goes on the next frame.
    if (position.x < endPoint) continueMoving = false;
}

}  // namespace tw::screens
