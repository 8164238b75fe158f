#include "world/character/LCPlayerController.h"

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "core/AccountStoreView.h"
#include "core/GameDataConstant.h"
#include "core/PreferenceAccess.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSource.h"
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
using Situation = GameMapGeneralInfo::PlayerActionSituation;
using Direction = GameMapGeneralInfo::Direction;

constexpr float kFastSpeed = GameDataConstant::fastForwardAnimationSpeedScale;
// sin 135 degrees: the jump's arc reaches the height difference there.
constexpr float kSinThreeQuarterPi = 0.70710677f;

bool Contains(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

CollectableItem* ItemOfParent(const engine::Collider& volume) {
    engine::GameObject* parent = volume.Owner().Parent();
    return parent != nullptr ? parent->GetComponent<CollectableItem>() : nullptr;
}

void LogCollectedItem(const char* itemType) {
    WorldHooks::Get().LogTrackerEvent("trigger_game_collect_item", "item_type", itemType);
}

}  // namespace

const char* LCPlayerController::StateName(AnimationType type, bool isGirl) {
    static const char* const boy[] = {"boy_idle", "boy_walk", "boy_jump", "boy_turn",
                                      "boy_take", "boy_win",  "boy_lose"};
    static const char* const girl[] = {"girl_idle", "girl_walk", "girl_jump", "girl_turn",
                                       "girl_take", "girl_win",  "girl_lose"};
    const int index = static_cast<int>(type);
    if (index < 0 || index > 6) return "";
    return isGirl ? girl[index] : boy[index];
}

bool LCPlayerController::IsGirl() {
    const int gender = AccountStoreView::UserGender();
    return gender != 0 && gender != -1;
}

// --- The character interface ---------------------------------------------------------------------

void LCPlayerController::InitAdditionalConfig(const AdditionalConfigArray& additionalConfigArray) {
    Result<PlayerCtrlEnum::AdditionalConfig> config =
        PlayerCtrlEnum::ReadAdditionalConfig(additionalConfigArray);
    if (!config) {
        engine::Console::Error("LCPlayerController.InitAdditionalConfig : " + config.Message() +
                               "; ignored.");
        return;
    }
    playerNum = config->playerNum;
    if (engine::GameObject* arrow = headArrow.Get()) arrow->SetActive(config->showHeadMarker);
    SetColliderActive(config->colliderActive);
}

void LCPlayerController::ShowPlayer() { Owner().SetActive(true); }

void LCPlayerController::HidePlayer() { Owner().SetActive(false); }

void LCPlayerController::SetPlayerToInitPos() {
    SetPlayerPos(initialPos.position, initialPos.direction);
    PlayAnimation(AnimationType::Idle, false);
}

void LCPlayerController::StopPlayerAction() { StopAllRoutines(); }

void LCPlayerController::PlayCommand(CommandActions /*commandActions*/, StatusCallback /*onFinished*/) {}

void LCPlayerController::UpdateCurrentPos(const PlayerActionDetails& playerActionDetails) {
    currentPos = ApplyOutcome(currentPos, playerActionDetails);
}

void LCPlayerController::DoEndGameAction() {
    StopPlayerAction();
    PlayAnimation(AnimationType::Win, false);
}

bool LCPlayerController::CheckCurrentIfCondition(IfTypeEnum ifType) {
    const GameMapManagerBase* stage = GameMapManagerBase::Instance();
    return stage != nullptr && stage->CheckIfCondition(currentPos.position, currentPos.direction, ifType);
}

void LCPlayerController::InitPlayer(ICodingGameManager* manager, int newPlayerId,
                                    const PlayerPositionAndDirection& initPos, bool newIsPlaySFX,
                                    int newPlayerIndex) {
    PlayerCtrlBase::InitPlayer(manager, newPlayerId, initPos, newIsPlaySFX, newPlayerIndex);
    SetGenderAnimators();
    PlayAnimation(defaultAnimationType, true);
    TintSuit();
}

void LCPlayerController::PlayCommandDetailFlow(const PlayerActionDetails& playerActionDetails,
                                               Continuation onFinished) {
    const PlayerPositionAndDirection& destination = playerActionDetails.GetDestPos();
    switch (playerActionDetails.GetSituation()) {
        case Situation::Forward:
            StartRoutine(MoveForward(destination, isPlaySFX, std::move(onFinished)));
            return;
        case Situation::RotateLeft:
        case Situation::RotateRight:
            StartRoutine(RotatePlayerAnimation(destination.direction, std::move(onFinished)));
            return;
        case Situation::JumpUp:
        case Situation::JumpDown:
            // The game hears of a landing one frame after it.
            StartRoutine(JumpForward(destination, [this, onFinished = std::move(onFinished)] {
                StartRoutine(AfterOneFrame(onFinished));
            }));
            return;
        case Situation::CollectGoodCrystal:
            CollectCollectable(true, std::move(onFinished));
            return;
        case Situation::CollectBadCrystal:
            CollectCollectable(false, std::move(onFinished));
            return;
        case Situation::Idle:
            StartRoutine(PlayWaitAnim(std::move(onFinished)));
            return;
        case Situation::FallToWater:
        case Situation::FallToGround:
        case Situation::HitWall:
        case Situation::JumpToSameLevel:
            // A failed move is not acted out: the figure idles on its cell beside the sign.
            if (popupSignAnimator) StartRoutine(PlayCannotWalkPopupSignCoroutine());
            StartRoutine(PlayWaitAnim(std::move(onFinished)));
            return;
    }
}

// --- Own operations ----------------------------------------------------------------------------------

void LCPlayerController::SetColliderActive(bool isActive) {
    if (auto* collider = Owner().GetComponent<engine::BoxCollider>()) collider->SetEnabled(isActive);
}

void LCPlayerController::SetPlayerPos(const Position& position, Direction direction) {
    GetTransform().localPosition = WorldOf(position);
    if (engine::GameObject* facing = playerObject.Get()) {
        facing->GetTransform().localRotation = GameMapGeneralInfo::GetRotationByDirection(direction);
    }
    currentPos = initialPos;
}

void LCPlayerController::PlayAnimation(AnimationType type, bool isFirstAnim) {
    if (type == AnimationType::Idle && !isFirstAnim && currentAnimType == AnimationType::Idle) {
        engine::Console::Log("Already idle. Do not play animation again.");
        return;
    }
    const float speed = AnimSpeed();
    engine::Animator* suit = spaceSuitAnimator.Get();
    if (suit != nullptr) suit->speed = speed;
    const bool girl = IsGirl();
    animator = genderAnimator[girl ? 1 : 0];
    engine::Animator* body = animator.Get();
    if (body != nullptr) body->speed = speed;
    if (type == AnimationType::Walk) {
        const float walking = speed * GameDataConstant::walkingNormalAnimationSpeed;
        if (suit != nullptr) suit->speed = walking;
        if (body != nullptr) body->speed = walking;
    }
    const int index = static_cast<int>(type);
    if (index >= 0 && index <= 6) {
        const char* state = StateName(type, girl);
        if (body != nullptr) body->Play(state, 0);
        if (suit != nullptr) suit->Play(state, 0);
    }
    currentAnimType = type;
}

void LCPlayerController::SetGenderAnimators() {
    const std::size_t shown = IsGirl() ? 1 : 0;
    for (std::size_t i = 0; i < genderSpaceman.size(); ++i) {
        if (engine::GameObject* figure = genderSpaceman[i].Get()) figure->SetActive(i == shown);
    }
    animator = genderAnimator[shown];
    if (engine::Animator* suit = spaceSuitAnimator.Get()) suit->SetController(genderRuntimeAnimators[shown]);
}

void LCPlayerController::PlayStepSound() {
    if (engine::AudioSource* sound = stepSound.Get()) sound->Play();
}

void LCPlayerController::CollectCollectable(bool isGoodCrystal, Continuation onFinished) {
    if (isGoodCrystal) {
        if (IStageResult* result = IStageResult::Instance()) result->AddStarCollect();
        StartRoutine(CollectCrystalAnimation(std::move(onFinished)));
    } else {
        StartRoutine(CollectBadCrystalAnim(std::move(onFinished)));
    }
}

void LCPlayerController::TintSuit() {
    const auto tint = [this](MaterialSlots* part, const std::vector<engine::Colour>& choices,
                             std::size_t slot) {
        if (part == nullptr || choices.empty()) return;
        std::vector<engine::Colour> materials = part->GetMaterials();
        if (materials.size() <= slot) {
            engine::Console::Warning("LCPlayerController.InitPlayer : '" + part->Owner().Name() + "' has " +
                                     std::to_string(materials.size()) +
                                     " materials; the suit keeps its colours.");
            return;
        }
        const auto count = static_cast<int>(choices.size());
        materials[slot] = choices[static_cast<std::size_t>(((playerIndex % count) + count) % count)];
        part->SetMaterials(materials);
    };
    tint(spacemanHelmet.Get(), spacemanHelmetMaterials, 1);
    tint(spacemanUpper.Get(), spacemanUpperMaterials, 0);
}

engine::Vec3 LCPlayerController::WorldOf(const Position& cell) const {
    const GameMapManagerBase* stage = GameMapManagerBase::Instance();
    return stage != nullptr ? stage->ConvertToGameBaseCoor(cell) : engine::Vec3{};
}

double LCPlayerController::Now() const { return engine::Engine::Current().GetTime().GameTime(); }

// --- Routines ------------------------------------------------------------------------------------

engine::Routine LCPlayerController::MoveForward(PlayerPositionAndDirection destPos, bool playWalkingSound,
                                                Continuation onFinished) {
    const double start = Now();
    const engine::Vec3 from = WorldOf(currentPos.position);
    const engine::Vec3 to = WorldOf(destPos.position);
    if (engine::GameObject* facing = playerObject.Get()) {
        facing->GetTransform().localRotation = GameMapGeneralInfo::GetRotationByDirection(destPos.direction);
    }
    const double duration = GameDataConstant::walkingAnimationTime / AnimSpeed();
    if (playWalkingSound && Tamblewood::Core::PreferenceAccess::GetInt(SoundManager::UseSoundKey, 0) == 1) {
        PlayStepSound();
    }
    PlayAnimation(AnimationType::Walk, false);
    if (GameMapManagerBase* stage = GameMapManagerBase::Instance()) {
        stage->PostLeavingActionFromTile(currentPos.position);
    }
    for (double elapsed = 0; elapsed <= duration + engine::Time::kEpsilon; elapsed = Now() - start) {
        GetTransform().localPosition = engine::Vec3::Lerp(from, to, static_cast<float>(elapsed / duration));
        co_await engine::NextFrame{};
    }
    GetTransform().localPosition = to;
    PlayAnimation(AnimationType::Idle, false);
    onFinished();
}

engine::Routine LCPlayerController::RotatePlayerAnimation(Direction destRotation, Continuation onFinished) {
    const double start = Now();
    const engine::Quat from = GameMapGeneralInfo::GetRotationByDirection(currentPos.direction);
    const engine::Quat to = GameMapGeneralInfo::GetRotationByDirection(destRotation);
    const double duration = GameDataConstant::rotateAnimationTime / AnimSpeed();
    PlayAnimation(AnimationType::Turn, false);
    engine::GameObject* facing = playerObject.Get();
    for (double elapsed = 0; elapsed <= duration + engine::Time::kEpsilon; elapsed = Now() - start) {
        if (facing != nullptr) {
            facing->GetTransform().localRotation =
                engine::Quat::Slerp(from, to, static_cast<float>(elapsed / duration));
        }
        co_await engine::NextFrame{};
    }
    if (facing != nullptr) facing->GetTransform().localRotation = to;
    PlayAnimation(AnimationType::Idle, false);
    onFinished();
    co_await engine::NextFrame{};
}

engine::Routine LCPlayerController::JumpForward(PlayerPositionAndDirection destPos, Continuation onFinished) {
    const engine::Vec3 from = WorldOf(currentPos.position);
    const engine::Vec3 to = WorldOf(destPos.position);
    const float rise = std::fabs(from.y - to.y);
    const float arc = rise / kSinThreeQuarterPi;
    const double duration = GameDataConstant::jumpingAnimationTime / AnimSpeed();
    const double start = Now();
    PlayAnimation(AnimationType::Jump, false);
    if (GameMapManagerBase* stage = GameMapManagerBase::Instance()) {
        stage->PostLeavingActionFromTile(currentPos.position);
    }
    engine::Vec3 step{1, 0, 0};  // Right, and any other direction
    if (destPos.direction == Direction::Left) step = {-1, 0, 0};
    if (destPos.direction == Direction::Down) step = {0, 0, -1};
    if (destPos.direction == Direction::Up) step = {0, 0, 1};
    const float threeQuarterPi = 0.75f * std::numbers::pi_v<float>;
    for (double elapsed = 0; elapsed <= duration + engine::Time::kEpsilon; elapsed = Now() - start) {
        const auto t = static_cast<float>(elapsed / duration);
        engine::Vec3 at = from + step * t;
        at.y = from.y < to.y ? from.y + std::sin(t * threeQuarterPi) * arc
                             : (from.y - rise) + std::sin((1 - t) * threeQuarterPi) * arc;
        GetTransform().localPosition = at;
        co_await engine::NextFrame{};
    }
    GetTransform().localPosition = to;
    PlayAnimation(AnimationType::Idle, false);
    onFinished();
    co_await engine::NextFrame{};
}

engine::Routine LCPlayerController::CollectCrystalAnimation(Continuation onFinished) {
    return PickUpCrystal(true, std::move(onFinished));
}

engine::Routine LCPlayerController::CollectBadCrystalAnim(Continuation onFinished) {
    return PickUpCrystal(false, std::move(onFinished));
}

// The two pick-ups differ in their waits, in the burst, in removing the crystal and in the sound:
// a bad crystal stays on the stage for the game to reset the run.
engine::Routine LCPlayerController::PickUpCrystal(bool isGoodCrystal, Continuation onFinished) {
    const Position cell = currentPos.position;
    GameMapManagerBase* stage = GameMapManagerBase::Instance();
    CollectableItem* found = stage != nullptr ? stage->GetCollectableItem(cell) : nullptr;
    if (found == nullptr) {
        engine::Console::Error("Should not go to this case. Please check.");
        onFinished();
        co_return;
    }
    const engine::Ref<CollectableItem> item(found);
    const bool fast = AnimSpeed() == kFastSpeed;
    PlayAnimation(AnimationType::Take, false);
    co_await engine::WaitSeconds{isGoodCrystal ? kGoodCrystalTake : kBadCrystalTake};
    if (CollectableItem* live = item.Get()) live->CollectCrystal(isGoodCrystal);
    if (isGoodCrystal) {
        co_await engine::WaitSeconds{fast ? kGoodCrystalShowFast : kGoodCrystalShow};
        if (GameMapManagerBase* current = GameMapManagerBase::Instance()) current->DestroyCollectable(cell);
        if (AccountStoreView::PlayerNumber() == playerNum) {
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayGetCrystalSound();
        }
        onFinished();
        co_await engine::NextFrame{};
        LogCollectedItem("good_crystal");
    } else {
        co_await engine::WaitSeconds{fast ? kBadCrystalShowFast : kBadCrystalShow};
        onFinished();
        LogCollectedItem("bad_crystal");
    }
}

engine::Routine LCPlayerController::PlayWaitAnim(Continuation onFinished) {
    PlayAnimation(AnimationType::Idle, false);
    co_await engine::WaitSeconds{GameDataConstant::stopAnimationTime / AnimSpeed()};
    onFinished();
}

engine::Routine LCPlayerController::PlayCannotWalkPopupSignCoroutine() {
    if (engine::Animator* sign = popupSignAnimator.Get()) sign->SetTrigger("SignFail");
    co_await engine::WaitSeconds{kFailSignSeconds};
    if (engine::Animator* sign = popupSignAnimator.Get()) sign->SetTrigger("SignOff");
}

engine::Routine LCPlayerController::AfterOneFrame(Continuation onFinished) {
    co_await engine::NextFrame{};
    onFinished();
}

// --- Trigger contacts ------------------------------------------------------------------------------

void LCPlayerController::OnTriggerEnter(engine::Collider& other) {
    const std::string& name = other.Owner().Name();
    if (name == "endPoint") {
        if (ICodingGameManager* game = ICodingGameManager::Instance()) game->EndPointReached(playerId);
    }
    if (Contains(name, "Fire")) engine::Console::Log("death by fire");
    if (Contains(name, "Switch")) {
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

void LCPlayerController::OnTriggerExit(engine::Collider& other) {
    const std::string& name = other.Owner().Name();
    if (name == "endPoint") {
        if (IStageResult* result = IStageResult::Instance()) result->EndPointLeave();
    }
    if (Contains(name, "collectable") || Contains(name, "badCrystal")) {
        if (CollectableItem* item = ItemOfParent(other)) item->ChangeBallToCrystal();
    }
}

}  // namespace tw::world
