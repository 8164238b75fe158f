/*
 * Runs an astronaut's moves as routines spread over frames and answers the trigger volumes met on
 * the way. WalkTo, TurnTo and PickUpCrystal take their start from currentPos and leave it as it
 * is; UpdateCurrentPos applies a move's outcome separately. While a walk runs, movingTo holds its
 * destination, and the trigger handlers compare the end point and the switch with that cell. Each
 * routine that runs to its end calls its continuation once, which is how the caller learns that it
 * may go on.
 */
#include "world/character/AstronautController.h"

#include <string>
#include <string_view>

#include "core/AccountStoreView.h"
#include "core/GameDataConstant.h"
#include "core/PreferenceAccess.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "ui/AudioManager.h"
#include "ui/SoundManager.h"
#include "world/CollectableItem.h"
#include "world/GameMapManagerBase.h"
#include "world/WorldHooks.h"
#include "world/character/MaterialSlots.h"
#include "world/stage/FloorSwitchesAndDoor.h"

namespace tw::world {

namespace {

using Tamblewood::Core::AccountStoreView;
using Direction = GameMapGeneralInfo::Direction;

bool Contains(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

// The volume is a child of the item's object, so the component is looked up one level higher. Null
// means no parent or a parent that is no item, and callers check for it.
CollectableItem* ItemOfParent(const engine::Collider& volume) {
    engine::GameObject* parent = volume.Owner().Parent();
    return parent != nullptr ? parent->GetComponent<CollectableItem>() : nullptr;
}

void LogCollectedItem(const char* itemType) {
    WorldHooks::Get().LogTrackerEvent("trigger_game_collect_item", "item_type", itemType);
}

}  // namespace

// --- The character interface ---------------------------------------------------------------------

void AstronautController::InitAdditionalConfig(const AdditionalConfigArray& additionalConfigArray) {
    Result<PlayerCtrlEnum::AdditionalConfig> config =
        PlayerCtrlEnum::ReadAdditionalConfig(additionalConfigArray);
    // The array is read as a whole before anything is applied, so a bad one leaves the number, the
    // marker and the collider as they were.
    if (!config) {
        engine::Console::Error(std::string(LogName()) + ".InitAdditionalConfig : " + config.Message() +
                               "; ignored.");
        return;
    }
    playerNum = config->playerNum;
    ShowHeadMarker(config->showHeadMarker);
    SetColliderActive(config->colliderActive);
}

void AstronautController::ShowPlayer() { Owner().SetActive(true); }

void AstronautController::HidePlayer() { Owner().SetActive(false); }

void AstronautController::PlayCommand(CommandActions /*commandActions*/, StatusCallback /*onFinished*/) {}

// Moves only the logical cell and facing; the transforms are set by the routines and by
// SetPlayerPos.
void AstronautController::UpdateCurrentPos(const PlayerActionDetails& playerActionDetails) {
    currentPos = ApplyOutcome(currentPos, playerActionDetails);
}

bool AstronautController::CheckCurrentIfCondition(IfTypeEnum ifType) {
    const GameMapManagerBase* grid = stage.Get();
    // Without a stage every condition counts as false.
    return grid != nullptr && grid->CheckIfCondition(currentPos.position, currentPos.direction, ifType);
}

void AstronautController::SetPlayerPos(const Position& position, Direction direction) {
    GetTransform().SetLocalPosition(WorldOf(position));
    if (engine::GameObject* facing = playerObject.Get()) {
        facing->GetTransform().SetLocalRotation(GameMapGeneralInfo::GetRotationByDirection(direction));
    }
    // The arguments place only the figure, while the logical state returns to initialPos; the two
    // agree when the arguments are the initial cell and facing.
    currentPos = initialPos;
    movingTo.reset();  // a walk stopped part way ends here
}

void AstronautController::DoEndGameAction() {
    // Stopping comes first, so that a walk or turn still running cannot go on moving the figure
    // during the win animation.
    StopPlayerAction();
    PlayAnimation(AnimationType::Win, false, false);
}

void AstronautController::InitPlayer(ICodingGameManager* manager, int newPlayerId,
                                     const PlayerPositionAndDirection& initPos, bool newIsPlaySFX,
                                     int newPlayerIndex) {
    // The base call has to come before TintSuit, which reads playerIndex; this method does not set
    // it itself.
    PlayerCtrlBase::InitPlayer(manager, newPlayerId, initPos, newIsPlaySFX, newPlayerIndex);
    PrepareFigure();
    PlayAnimation(defaultAnimationType, true, false);
    TintSuit();
}

bool AstronautController::CheckAlreadyIdle(AnimationType type, bool isFirstAnim) const {
    // currentAnimType starts as Idle before anything has played, so without the isFirstAnim
    // exception a character's opening idle would be taken for a repeat.
    if (type != AnimationType::Idle || isFirstAnim || currentAnimType != AnimationType::Idle) return false;
    engine::Console::Log("Already idle. Do not play animation again.");
    return true;
}

void AstronautController::TintSuit() {
    const auto tint = [this](MaterialSlots* part, const std::vector<engine::Colour>& choices,
                             std::size_t slot) {
        if (part == nullptr || choices.empty()) return;
        std::vector<engine::Colour> materials = part->GetMaterials();
        // A part with too few materials keeps its colours, because writing to the slot would run
        // past the end of the vector.
        if (materials.size() <= slot) {
            engine::Console::Warning(std::string(LogName()) + ".InitPlayer : '" + part->Owner().Name() +
                                     "' has " + std::to_string(materials.size()) +
                                     " materials; the suit keeps its colours.");
            return;
        }
        const auto count = static_cast<int>(choices.size());
        // The double remainder keeps the index in range for negative players too: with 4 colours,
        // index 5 gives 1, and -1 gives (-1 + 4) % 4 = 3.
        materials[slot] = choices[static_cast<std::size_t>(((playerIndex % count) + count) % count)];
        part->SetMaterials(materials);
    };
    tint(spacemanHelmet.Get(), spacemanHelmetMaterials, 1);
    tint(spacemanUpper.Get(), spacemanUpperMaterials, 0);
}

engine::Vec3 AstronautController::WorldOf(const Position& cell) const {
    const GameMapManagerBase* grid = stage.Get();
    // Without a stage every cell maps to the origin.
    return grid != nullptr ? grid->ConvertToGameBaseCoor(cell) : engine::Vec3{};
}

double AstronautController::Now() const { return engine::Engine::Current().GetTime().GameTime(); }

// --- Routines ------------------------------------------------------------------------------------

engine::Routine AstronautController::WalkTo(PlayerPositionAndDirection destPos, bool playWalkingSound,
                                            Continuation atEnd) {
    const double start = Now();
    // Both ends come from cells and not from the transform, so the walk starts exactly on the cell
    // of currentPos even if the figure stood elsewhere.
    const engine::Vec3 from = WorldOf(currentPos.position);
    const engine::Vec3 to = WorldOf(destPos.position);
    if (engine::GameObject* facing = playerObject.Get()) {
        facing->GetTransform().SetLocalRotation(
            GameMapGeneralInfo::GetRotationByDirection(destPos.direction));
    }
    const double duration = core::GameDataConstant::walkingAnimationTime / AnimSpeed();
    // The default of 0 means that steps stay silent until the setting has been stored as 1.
    if (playWalkingSound &&
        Tamblewood::Core::PreferenceAccess::GetInt(ui::SoundManager::UseSoundKey, 0) == 1) {
        PlayStepSound();
    }
    PlayAnimation(AnimationType::Walk, false, false);
    // currentPos still names the start cell here, since nothing in the walk changes it.
    if (GameMapManagerBase* grid = stage.Get()) grid->PostLeavingActionFromTile(currentPos.position);
    movingTo = destPos.position;
    // Progress follows the game clock, not a count of frames. For a duration of 1 and frames 0.4
    // apart, the loop places the figure at 0, 0.4 and 0.8 and ends at 1.2; the line after the loop
    // covers the rest of the way.
    for (double elapsed = 0; elapsed <= duration + engine::Time::kEpsilon; elapsed = Now() - start) {
        GetTransform().SetLocalPosition(engine::Vec3::Lerp(from, to, static_cast<float>(elapsed / duration)));
        co_await engine::NextFrame{};
    }
    GetTransform().SetLocalPosition(to);
    // Cleared before the continuation runs, because that may start the next move, which needs
    // movingTo for itself.
    movingTo.reset();
    atEnd();
}

// isTurnLeft only selects the animation; the rotation itself follows the arc between the two
// facings. `seconds` must be above zero, as the elapsed time is divided by it.
engine::Routine AstronautController::TurnTo(Direction destRotation, double seconds, bool isTurnLeft,
                                            Continuation atEnd) {
    const double start = Now();
    const engine::Quat to = GameMapGeneralInfo::GetRotationByDirection(destRotation);
    const engine::QuatArc arc(GameMapGeneralInfo::GetRotationByDirection(currentPos.direction), to);
    PlayAnimation(AnimationType::Turn, false, isTurnLeft);
    engine::GameObject* facing = playerObject.Get();
    for (double elapsed = 0; elapsed <= seconds + engine::Time::kEpsilon; elapsed = Now() - start) {
        if (facing != nullptr)
            facing->GetTransform().SetLocalRotation(arc.At(static_cast<float>(elapsed / seconds)));
        co_await engine::NextFrame{};
    }
    // The last pass of the loop can fall short of the end, so the exact facing is set once more.
    if (facing != nullptr) facing->GetTransform().SetLocalRotation(to);
    atEnd();
    co_await engine::NextFrame{};
}

// A bad crystal stays on the stage for the game to reset the run.
engine::Routine AstronautController::PickUpCrystal(bool isGoodCrystal, double takeSeconds, double showSeconds,
                                                   Continuation onFinished) {
    // The cell is copied before the waits, so the crystal removed later is the one found now, even
    // if currentPos changes in between.
    const Position cell = currentPos.position;
    GameMapManagerBase* grid = stage.Get();
    CollectableItem* found = grid != nullptr ? grid->GetCollectableItem(cell) : nullptr;
    if (found == nullptr) {
        engine::Console::Error("Should not go to this case. Please check.");
        // The continuation is called here too, or a caller waiting for the pick-up would never go
        // on.
        onFinished();
        co_return;
    }
    // Held as a Ref and looked up again after the wait, since the item may be gone by then.
    const engine::Ref<CollectableItem> item(found);
    PlayAnimation(AnimationType::Take, false, false);
    co_await engine::WaitSeconds{takeSeconds};
    if (CollectableItem* live = item.Get()) live->CollectCrystal(isGoodCrystal);
    co_await engine::WaitSeconds{showSeconds};
    if (isGoodCrystal) {
        if (GameMapManagerBase* current = stage.Get()) current->DestroyCollectable(cell);
        // The sound plays only for the character whose number matches the account's player number;
        // the crystal leaves the stage for any character.
        if (AccountStoreView::PlayerNumber() == playerNum) {
            if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGetCrystalSound();
        }
        onFinished();
        co_await engine::NextFrame{};
        LogCollectedItem("good_crystal");
    } else {
        onFinished();
        LogCollectedItem("bad_crystal");
    }
}

engine::Routine AstronautController::WaitThen(double seconds, Continuation onFinished) {
    co_await engine::WaitSeconds{seconds};
    onFinished();
}

engine::Routine AstronautController::AfterOneFrame(Continuation onFinished) {
    co_await engine::NextFrame{};
    onFinished();
}

// --- Trigger contacts ------------------------------------------------------------------------------

bool AstronautController::EndsMoveAt(const engine::GameObject* placed) const {
    // A missing object or stage counts as no match, so the contact is ignored.
    const GameMapManagerBase* grid = stage.Get();
    return placed != nullptr && grid != nullptr && grid->GetGridPositionOfObject(*placed) == MoveEndCell();
}

// Volumes are told apart by object name, and the checks are independent, so a name that fits
// several runs each of them. The end point and the switch also ask EndsMoveAt: in a walk from cell
// A to the switch on B, movingTo is B, so a contact halfway counts although currentPos is still A.
// The fire, crystal and box branches go by name alone.
void AstronautController::OnTriggerEnter(engine::Collider& other) {
    const std::string& name = other.Owner().Name();
    // The end's volume hangs under the end object, which stands on the end's cell.
    if (name == "endPoint" && EndsMoveAt(other.Owner().Parent())) {
        isOnEndPoint = true;
        OnEndPointEnter();
    }
    if (Contains(name, "Fire")) engine::Console::Log("death by fire");
    // The plate carries its own volume and stands on the switch's cell.
    if (Contains(name, "Switch") && EndsMoveAt(&other.Owner())) {
        engine::GameObject* parent = other.Owner().Parent();
        if (auto* pair = parent != nullptr ? parent->GetComponent<FloorSwitchesAndDoor>() : nullptr)
            pair->SwitchHit();
    }
    if (Contains(name, "collectable") || Contains(name, "badCrystal")) {
        CollectableItem* item = ItemOfParent(other);
        if (engine::Animator* crystal = item != nullptr ? item->crystalAnimator.Get() : nullptr) {
            crystal->Play("Crystal_Ready", 0);
        }
    }
    if (Contains(name, "magicBox")) {
        if (CollectableItem* item = ItemOfParent(other)) {
            if (engine::GameObject* crystal = item->crystalObject.Get()) crystal->SetActive(true);
            if (engine::GameObject* box = item->crystalBox.Get()) box->SetActive(false);
        }
    }
}

void AstronautController::OnTriggerExit(engine::Collider& other) {
    const std::string& name = other.Owner().Name();
    // The flag pairs each exit with an accepted enter, so brushing past the end's volume reports
    // neither. The cell is not compared again, because a character that leaves is usually bound
    // for another one.
    if (name == "endPoint" && isOnEndPoint) {
        isOnEndPoint = false;
        OnEndPointExit();
    }
    if (Contains(name, "collectable") || Contains(name, "badCrystal")) {
        if (CollectableItem* item = ItemOfParent(other)) item->ChangeBallToCrystal();
    }
}

}  // namespace tw::world
