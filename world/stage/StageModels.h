// The looks of the stage, made in code from primitives and generated meshes in the stage palette:
// the tiles, the broken tile with its loose pieces, the end object with its flag and ring, the
// crystals (each with its magic-box shell), the switch-and-door pairs, the obstacle, the fire, the
// two stage bases and the skies. Each builder makes a new root object, wired with its behaviours,
// trigger volumes and animators as the stage builder and the characters expect; they are the
// templates a stage scene hands to LCStageMapManager. Main thread only, inside a running engine.
#pragma once

#include <memory>

#include "platform/engine/render/RenderSettings.h"
#include "world/GameMapGeneralInfo.h"

namespace tw::engine {
struct AnimatorController;
class GameObject;
}  // namespace tw::engine

namespace tw::world::StageModels {

// Tiles stand with their top at their root (the cell's height) and reach one level (0.5) down.
engine::GameObject& NormalTile();
// Root, a child with the LCBrokenTile, and four pieces under that child that fall apart.
engine::GameObject& BrokenTile();
// A golden platform with a flag and a turning ring; its trigger volume is named "endPoint".
engine::GameObject& EndObject();
// For the parent of the map's tiles and end objects: "Idle", and the win's "ClearPlanet_1", in
// which every end object under it celebrates (its ring spins fast and bounces, its flag swells) and then
// settles.
std::shared_ptr<const engine::AnimatorController> EndCelebration();
// A good or bad crystal (the type its CollectableItem carries), with its hidden magic-box shell.
engine::GameObject& Crystal(GameMapGeneralInfo::CollectableType type);
// Switch-and-door template `index`: both parts wear the index's marker colour.
engine::GameObject& SwitchAndDoor(int index);
engine::GameObject& Obstacle();
// A fire for show, with a trigger volume named "Fire".
engine::GameObject& Fire();
// The two stage bases, each a root holding its BaseCrystalAndWater; about 16 units across, their
// top 1 unit below the ground level, with a solid ground for falling pieces.
engine::GameObject& StageOneBase();
engine::GameObject& StageTwoBase();
// The first level's night sky and the second level's violet one.
engine::RenderSettings::Sky SkyOne();
engine::RenderSettings::Sky SkyTwo();

}  // namespace tw::world::StageModels
