// What the stage world asks of the coding game session that runs it: the game manager's animation
// speed, run flag and end-point report; the result bookkeeping's crystal counts; the game scene's
// camera turn. The session subsystem sits above this one, so its managers implement these
// interfaces; the scene's builder hands them to the stage and the camera rig, the stage hands them
// on to the objects it builds and the game manager to the characters it spawns, each as an
// InterfaceRef, which reads none once the manager is gone. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::world {

// A weak handle to a scene component that implements interface I: none once the component is
// destroyed, or when the object given was no component.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    explicit InterfaceRef(I* object) : ref(dynamic_cast<const engine::Component*>(object)), object(object) {}

    // While the component lives it is the object given (a destroyed one reads as none, also in its
    // own destructor), so the interface's address is known without the cross-cast, read every frame.
    I* Get() const { return ref.Get() ? object : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { ref.Reset(); }

private:
    engine::Ref<engine::Component> ref;
    I* object = nullptr;
};

// The running game's manager (single-player, created-map, classroom and collaboration games).
class ICodingGameManager {
public:
    // The running game's animation speed (1.5 normal, 2.5 fast, 1.0 in the shared-device game);
    // character durations are divided by it.
    virtual float GetAnimSpeed() const = 0;
    // True while the in-control players' programs run: broken tiles break only then.
    virtual bool IsRunningInControlPlayersCommands() const = 0;
    // A character touched the end point.
    virtual void EndPointReached(int playerId) = 0;
    // True while a finger drags something of the game's own (a command block): the camera rig
    // does not pan under it then.
    virtual bool IsBlockingCameraPan() const { return false; }

protected:
    ~ICodingGameManager() = default;
};

// The result bookkeeping of the current game scene: the crystal counter and the end point.
class IStageResult {
public:
    // The stage's good crystals that lie in view (the build sets it before adding hidden ones).
    virtual void SetTotalStarsInMap(int count) = 0;
    // Stores the hidden good crystals and adds them to the stage's total; shows the counter
    // ("0/" and the total) or hides it when the total is 0.
    virtual void SetTotalNumberOfGoodCrystal(int goodCrystalCount) = 0;
    // One good crystal collected in the current run.
    virtual void AddStarCollect() = 0;
    // A character stepped off the end point.
    virtual void EndPointLeave() = 0;

protected:
    ~IStageResult() = default;
};

// The running game scene's flow controller, as far as the camera strips need it.
class IGameSceneCamera {
public:
    // Turns the scene's perspective camera about the world's vertical axis through the scene's
    // rotation point by `angle` degrees; nothing while the scene blocks camera drags.
    virtual void RotateCamera(float angle) = 0;

protected:
    ~IGameSceneCamera() = default;
};

}  // namespace tw::world
