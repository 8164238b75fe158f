// Test support for the stage world: the game session's side of the links, as small as the stage
// and the characters need it (the session subsystem builds the real managers on top of this one).
// A game manager with a settable speed and run flag that lists the end-point reports, and a result
// bookkeeping that keeps the crystal counts and the counter text. A test hands them to the stage and
// the characters as the game scene's builder does. Header-only; main thread only, inside a test's
// engine.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "world/GameSessionLinks.h"

namespace tw::world::testing {

class TestCodingGame : public engine::Component, public ICodingGameManager {
public:
    float GetAnimSpeed() const override { return animSpeed; }
    bool IsRunningInControlPlayersCommands() const override { return isRunningInControlPlayersCommands; }
    void EndPointReached(int playerId) override { endPointReports.push_back(playerId); }

    float animSpeed = 1.5f;
    bool isRunningInControlPlayersCommands = true;
    std::vector<int> endPointReports;  // player ids, in the order reported
};

class TestStageResult : public engine::Component, public IStageResult {
public:
    void SetTotalStarsInMap(int count) override { totalStarsInMap = count; }
    void SetTotalNumberOfGoodCrystal(int goodCrystalCount) override {
        totalNumberOfGoodCrystal = goodCrystalCount;
        totalStarsInMap += goodCrystalCount;
        counterShown = totalStarsInMap != 0;
        if (counterShown) counterText = "0/" + std::to_string(totalStarsInMap);
    }
    void AddStarCollect() override { ++totalStars; }
    void EndPointLeave() override { ++endPointLeaves; }

    int totalStars = 0;
    int totalStarsInMap = 0;
    int totalNumberOfGoodCrystal = 0;
    bool counterShown = false;
    std::string counterText;
    int endPointLeaves = 0;
};

}  // namespace tw::world::testing
