/*
 * Connects a scene manager to a single-player game through the game's ready and finished events.
 * Attach stores the game, gives it a link back and adds both listeners; Detach removes them. In
 * between, a finished game closes the stage result, and each ready event after the first starts it
 * afresh.
 */
#include "session/HeadlessGameSceneManager.h"

#include "platform/engine/WeakCallback.h"
#include "session/LCStageResult.h"
#include "session/SingleModeCodingGameManager.h"

namespace tw::session {

void HeadlessGameSceneManager::Attach(SingleModeCodingGameManager& game) {
    // Dropping the former game first keeps its events from reaching this manager after a second
    // Attach.
    Detach();
    codingGameManager = engine::Ref<SingleModeCodingGameManager>(&game);
    const engine::Ref<HeadlessGameSceneManager> self(this);
    game.gameSceneManager = engine::Ref<CodingGameSceneManagerBase>(this);
    readyListener = game.gameReadyEvent.AddListener(
        engine::WeakCallback(self, &HeadlessGameSceneManager::OnCodingGameReady));
    finishedListener = game.gameFinishedEvent.AddListener(
        engine::WeakCallback(self, &HeadlessGameSceneManager::OnCodingGameFinished));
    SetCameraRotatePoint();
}

void HeadlessGameSceneManager::Detach() {
    // A game already destroyed yields null here, leaving only the reference to reset.
    if (SingleModeCodingGameManager* game = codingGameManager.Get()) {
        game->gameReadyEvent.RemoveListener(readyListener);
        game->gameFinishedEvent.RemoveListener(finishedListener);
    }
    codingGameManager.Reset();
}

void HeadlessGameSceneManager::OnDestroy() {
    Detach();
    CodingGameSceneManagerBase::OnDestroy();
}

void HeadlessGameSceneManager::OnCodingGameReady() {
    // The first game's result starts with the scene; each later one starts again here.
    if (++gamesReady > 1) {
        if (LCStageResult* result = stageResult.Get()) result->InitStageResult();
    }
}

void HeadlessGameSceneManager::OnCodingGameFinished() {
    if (LCStageResult* result = stageResult.Get()) result->GameEnd();
}

}  // namespace tw::session
