/*
 * Hands out the GameDataCtx that PerEngine keeps for the current engine.
 */
#include "core/GameDataCtx.h"

#include "platform/engine/PerEngine.h"

namespace tw::core {

GameDataCtx& GameDataCtx::Current() { return engine::PerEngine<GameDataCtx>::Get("GameDataCtx"); }

}  // namespace tw::core
