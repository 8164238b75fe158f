// What the game scene asks of the in-game tutorial, filled by the tutorial subsystem at start-up:
// its hint objects and speech panel built into each new game scene; whether the chosen question forbids the
// opening camera flight, whether its flow is completed, whether a reset is allowed now and whether its
// dimming overlay is up; and what it is told (a speed change, a reset about to happen, a later game's reset
// of its objects, the start of a game with a tutorial). An unset query answers as a question without a
// tutorial would; an unset notification does nothing. One per engine (Engine::Extension); main thread only.
#pragma once

#include <functional>

#include "platform/engine/Engine.h"

namespace tw::session {

struct SingleModeGameSceneScreen;

class GameSceneTutorialHooks final : public engine::EngineExtension {
public:
    explicit GameSceneTutorialHooks(engine::Engine& /*engine*/) {}
    static GameSceneTutorialHooks& Get(engine::Engine& engine = engine::Engine::Current()) {
        return engine.Extension<GameSceneTutorialHooks>();
    }

    bool IsDisableOpeningAnim(int questionId) const {
        return isDisableOpeningAnim && isDisableOpeningAnim(questionId);
    }
    bool IsTutorialFlowCompleted() const { return !isTutorialFlowCompleted || isTutorialFlowCompleted(); }
    bool CheckCanResetCommand() const { return !checkCanResetCommand || checkCanResetCommand(); }
    bool IsOverlayShown() const { return isOverlayShown && isOverlayShown(); }
    static void Call(const std::function<void()>& hook) {
        if (hook) hook();
    }

    // Adds the tutorial's objects to a game scene just built, and hands them its parts.
    std::function<void(SingleModeGameSceneScreen& screen)> buildTutorial;
    std::function<bool(int questionId)> isDisableOpeningAnim;
    std::function<bool()> isTutorialFlowCompleted;
    std::function<bool()> checkCanResetCommand;
    std::function<bool()> isOverlayShown;
    std::function<void()> actionAfterChangeSpeed;
    std::function<void()> actionBeforeResetCommand;
    std::function<void()> resetTutorialObjects;
    std::function<void()> startTutorial;
};

}  // namespace tw::session
