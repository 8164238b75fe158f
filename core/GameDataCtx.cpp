#include "core/GameDataCtx.h"

#include "platform/engine/PerEngine.h"

GameDataCtx& GameDataCtx::Current() { return tw::engine::PerEngine<GameDataCtx>::Get("GameDataCtx"); }
