// One running game: the object registry and scene graph, the clock, the routine scheduler, the
// main-thread queue, scenes, folders and the preference store, and the frame loop over them.
// Owned by main() (or a test fixture); the newest one is current and reachable through
// Engine::Current() while it lives. What would otherwise be process-wide state (services, hook
// points, caches) lives in its extensions, so a new engine is a new world. Everything here is
// main-thread only except Queue().Post.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Folders.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/ObjectRegistry.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace tw::engine {

class GameObject;
class Preferences;
class SharedReads;

// Per-engine state of a layer (UI, physics, audio, the game's services and hook points): made on
// first use through Engine::Extension<T>() with the engine as its argument, and destroyed after the
// scene's objects, newest first.
class EngineExtension {
public:
    EngineExtension() = default;
    EngineExtension(const EngineExtension&) = delete;
    EngineExtension& operator=(const EngineExtension&) = delete;
    virtual ~EngineExtension() = default;
};

class Engine {
public:
    // Extra work the platform layers hang on each frame, in frame order.
    enum class FramePhase {
        Poll,       // after the main-thread queue: network clients deliver completions
        Input,      // pointer and keyboard delivery
        FixedStep,  // after each fixed step's FixedUpdate calls: trigger contacts
        Render,     // after destroys and scene loads, when a window exists
    };

    struct Options {
        Time::ClockMode clock = Time::ClockMode::FixedStep;
        double fixedStep = 1.0 / 30.0;
        Folders folders;  // an empty persistent folder keeps preferences in memory only
        // Caches of file reads kept across the engines given the same one; none: this engine's own.
        std::shared_ptr<SharedReads> shared;
    };

    explicit Engine(Options options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current() { return *current; }
    static Engine* TryCurrent() { return current; }
    // Changes whenever an engine starts or ends; starts at 1.
    static std::uint64_t Epoch();

    // One frame: time, queue, poll, input, fixed steps, Start/Update, routines, LateUpdate,
    // destroys, scene load, render.
    void Step();
    void RunFrames(int frames);
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    Time& GetTime() { return time; }
    RoutineScheduler& Routines() { return routines; }
    MainThreadQueue& Queue() { return queue; }
    SceneManager& Scenes() { return scenes; }
    Preferences& Prefs() { return *preferences; }
    const Folders& GetFolders() const { return folders; }
    SharedReads& Shared() { return *shared; }
    ObjectRegistry& Registry() { return registry; }

    const std::vector<GameObject*>& Roots() const { return roots; }
    // "Name" finds the first active object of that name anywhere; "A/B/C" walks from a root.
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* component : components) {
            if (auto* match = dynamic_cast<T*>(component); match && Visible(*component, includeInactive))
                return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* component : components) {
            if (auto* match = dynamic_cast<T*>(component); match && Visible(*component, includeInactive)) {
                found.push_back(match);
            }
        }
        return found;
    }
    std::size_t ObjectCount() const { return registry.LiveCount(); }
    // Changes whenever an object or component is added, destroyed, reparented or reordered among its
    // siblings, so layers that cache a walk of the tree know when to walk again.
    std::uint64_t HierarchyVersion() const { return hierarchyVersion; }
    // Changes whenever an object is renamed; with the hierarchy's, what a find by name answers.
    std::uint64_t NamesVersion() const { return namesVersion; }
    // Whether some object or component is marked as being destroyed, its destroy not yet done.
    bool DestroysPending() const { return !destroyQueue.empty(); }
    // Whether a destroy under way may reach `object` or its parents: one requested (pending until the
    // frame ends), or the one being applied to a subtree, whose objects are all flagged first. While
    // one may, a component up the chain can stop counting with no version change and no mark, so a
    // value kept from the chain is not to be used; one kept meanwhile may, since each pending destroy
    // is applied after a version change.
    bool DestroyMayReach(const GameObject& object) const;

    // The engine's one T, made on first use; T is constructible from Engine&.
    template <class T>
    T& Extension() {
        // Asked thousands of times a frame, made once: the made one is found before anything else.
        const std::size_t slot = ExtensionSlot<T>();
        if (slot < extensions.size()) {
            if (EngineExtension* made = extensions[slot].get()) return static_cast<T&>(*made);
        }
        return MakeExtension<T>(slot);
    }
    // As Extension, but never makes one once the engine has begun tearing its extensions down:
    // then it is the T still there, or null.
    template <class T>
    T* TryExtension() {
        return tearingDown ? FindExtension<T>() : &Extension<T>();
    }
    // Null when it was never made (or the engine is shutting down); for destroy paths.
    template <class T>
    T* FindExtension() const {
        std::size_t slot = ExtensionSlot<T>();
        return slot < extensions.size() ? static_cast<T*>(extensions[slot].get()) : nullptr;
    }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    // Taken by reference down to where they are kept: each object and component is made once.
    GameObject& CreateObject(std::string&& name, GameObject* parent);
    // Refuses (with a logged error) a dying object: see GameObject::AddComponent.
    Component& AttachComponent(GameObject& object, std::unique_ptr<Component>&& component);
    // Inline in AttachComponent: each new component passes here, where the calls' own cost was most of it.
    [[gnu::always_inline]] inline Component& AttachUnchecked(GameObject& object,
                                                             std::unique_ptr<Component>&& component);
    void RequestDestroy(Object& object);
    void ApplyDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void DestroySceneObjects();
    void Reparent(GameObject& object, GameObject* newParent);
    void DestroyExtensions();

    // Life-cycle delivery.
    void Activate(Component& component);
    // Activate's steps, inline on the attach of each new component and in a tree's activation.
    [[gnu::always_inline]] inline void ActivateInPlace(Component& component);
    void Deactivate(Component& component);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void StartAndUpdate();
    void RunFixedSteps();
    // Calls `Pass` on each started, active component of `list`, then drops those that left it empty.
    template <void (Component::*Pass)(), std::uint8_t EmptyBit>
    static void RunPass(std::vector<Component*>& list);
    // Inline in Step: four calls a frame, mostly one hook each, where a call's own cost was most of it.
    [[gnu::always_inline]] inline void RunHooks(FramePhase phase);
    void EraseRemovedHooks();
    static bool Visible(const Component& component, bool includeInactive);
    template <class T>
    T& MakeExtension(std::size_t slot) {
        if (slot >= extensions.size()) extensions.resize(slot + 1);
        extensions[slot] = std::make_unique<T>(*this);
        creationOrder.push_back(slot);
        return static_cast<T&>(*extensions[slot]);
    }
    static std::size_t NextExtensionSlot();
    template <class T>
    static std::size_t ExtensionSlot() {
        static const std::size_t slot = NextExtensionSlot();
        return slot;
    }

    static inline Engine* current = nullptr;  // the newest engine alive

    Folders folders;
    Time time;
    ObjectRegistry registry;
    RoutineScheduler routines{time};
    MainThreadQueue queue;
    SceneManager scenes;
    std::unique_ptr<Preferences> preferences;
    std::shared_ptr<SharedReads> shared;
    std::vector<GameObject*> roots;
    std::vector<Component*> components;  // creation order; Update runs in this order
    // What each pass visits, in the same order: a component leaves `toStart` once started and a
    // pass's list once its class is found to leave that pass empty, so a frame walks only what acts.
    std::vector<Component*> toStart, toUpdate, toLateUpdate, toFixedUpdate;
    std::vector<ObjectId> destroyQueue;
    // DestroyNow's lists, kept between calls so a big subtree (a teardown's) does not regrow them.
    std::vector<GameObject*> subtreeRoom;
    std::vector<ObjectId> doomedRoom;
    std::vector<Component*> startedRoom;  // StartAndUpdate's list of those started, kept the same way
    // Each on the heap, so a hook runs in place while hooks are added; one removed while hooks run
    // stays, marked, until the outermost run ends, as it may be the one running.
    struct Hook {
        int id;
        bool removed = false;
        std::function<void()> run;
    };
    static constexpr std::size_t kPhases = 4;
    std::array<std::vector<std::unique_ptr<Hook>>, kPhases> hooks;  // by phase, in the order added
    int nextHookId = 1;
    int hookDepth = 0;              // RunHooks calls under way
    bool hooksRemovedLate = false;  // some are marked removed, awaiting the outermost run's end
    double fixedAccumulator = 0;
    bool quitRequested = false;
    bool componentsDirty = false;  // destroyed components await removal from `components`
    bool tearingDown = false;      // the destructor is freeing the extensions
    Engine* previous = nullptr;    // the engine that was current before this one
    std::uint64_t hierarchyVersion = 0;
    std::uint64_t namesVersion = 0;
    std::vector<std::unique_ptr<EngineExtension>> extensions;  // by slot; cleared after the scene's objects
    std::vector<std::size_t> creationOrder;  // slots in the order their extensions were made
};

}  // namespace tw::engine
