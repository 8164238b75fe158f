#include "platform/engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SharedReads.h"
#include "platform/engine/StartQueue.h"

namespace tw::engine {
namespace {
std::atomic<std::uint64_t> epoch{1};       // atomic: engine-less stand-ins may be read off the main thread
constexpr int kMaxFixedStepsPerFrame = 8;  // a long frame does not spiral into physics catch-up
constexpr char kPreferencesFile[] = "prefs.db";
// How far the last engine on this thread grew its registry and component list: the next one (the
// next play of a batch, the next test) mostly grows as far, so it takes that room at once.
struct SceneSize {
    std::size_t slots = 0;
    std::size_t components = 0;
};
thread_local SceneSize lastSceneSize;
}  // namespace

Object* LookupObject(ObjectId id) {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->Registry().Lookup(id) : nullptr;
}

Engine::Engine(Options options)
    : folders(std::move(options.folders)),
      time(options.clock, options.fixedStep),
      shared(options.shared ? std::move(options.shared) : std::make_shared<SharedReads>()),
      previous(current) {
    current = this;
    detail::currentSlots = &registry.Slots();
    ++epoch;
    registry.Reserve(lastSceneSize.slots);
    components.reserve(lastSceneSize.components);
    folders.EnsureCreated();
    preferences = folders.persistentData.empty()
                      ? Preferences::InMemory()
                      : Preferences::Open(folders.persistentData / kPreferencesFile);
}

Engine::~Engine() {
    // An ending engine is quitting: what its objects' OnDestroy reach is not created anew.
    quitRequested = true;
    lastSceneSize = {registry.Slots().size(), components.capacity()};
    // Room for the whole scene once, in place of regrowing through the first roots' destroys.
    subtreeRoom.reserve(registry.LiveCount());
    doomedRoom.reserve(registry.LiveCount());
    std::vector<GameObject*> doomed = roots;
    for (GameObject* root : doomed) {
        if (registry.Lookup(root->Id())) DestroyNow(*root);
    }
    ApplyDestroys();  // what OnDestroy refused during the teardown
    destroyQueue.clear();
    DestroyExtensions();
    current = previous;
    detail::currentSlots = previous ? &previous->registry.Slots() : nullptr;
    ++epoch;
}

void Engine::DestroyExtensions() {
    tearingDown = true;
    // Newest first: an extension may use those made before it while it goes. Each leaves its slot
    // before it is destroyed, so it reads as gone to anything it calls on the way out.
    while (!creationOrder.empty()) {
        const std::size_t slot = creationOrder.back();
        creationOrder.pop_back();
        std::unique_ptr<EngineExtension> doomed = std::move(extensions[slot]);
        doomed.reset();
    }
}

std::uint64_t Engine::Epoch() { return epoch; }

void Engine::RunHooks(FramePhase phase) {
    // The hooks there at the start, in the order they were added: one added by a hook waits for the
    // next call, one removed by a hook is not run.
    std::vector<std::unique_ptr<Hook>>& list = hooks[static_cast<std::size_t>(phase)];
    const std::size_t count = list.size();
    ++hookDepth;
    for (std::size_t i = 0; i < count; ++i) {
        Hook& hook = *list[i];
        if (!hook.removed) hook.run();
    }
    if (--hookDepth == 0 && hooksRemovedLate) EraseRemovedHooks();
}

void Engine::Step() {
    time.BeginFrame();
    queue.Drain();
    RunHooks(FramePhase::Poll);
    RunHooks(FramePhase::Input);
    RunFixedSteps();
    StartAndUpdate();
    routines.ResumeFrame();
    RunPass<&Component::LateUpdate, Component::kLateUpdatePass>(toLateUpdate);
    ApplyDestroys();
    if (scenes.LoadPending()) {
        scenes.ApplyPendingLoad(*this);
        ApplyDestroys();
    }
    RunHooks(FramePhase::Render);
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested; ++i) Step();
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    int id = nextHookId++;
    hooks[static_cast<std::size_t>(phase)].push_back(
        std::make_unique<Hook>(Hook{id, false, std::move(hook)}));
    return id;
}

void Engine::RemoveFrameHook(int id) {
    for (std::vector<std::unique_ptr<Hook>>& list : hooks) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            Hook& hook = **it;
            if (hook.id != id) continue;
            if (hookDepth == 0) {
                list.erase(it);
            } else {
                hook.removed = true;
                hooksRemovedLate = true;
            }
            return;
        }
    }
}

void Engine::EraseRemovedHooks() {
    hooksRemovedLate = false;
    for (std::vector<std::unique_ptr<Hook>>& each : hooks) {
        std::erase_if(each, [](const std::unique_ptr<Hook>& hook) { return hook->removed; });
    }
}

void Engine::RunFixedSteps() {
    fixedAccumulator += time.DeltaTime();
    int steps = 0;
    while (fixedAccumulator + Time::kEpsilon >= time.FixedDeltaTime() && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator -= time.FixedDeltaTime();
        ++steps;
        RunPass<&Component::FixedUpdate, Component::kFixedUpdatePass>(toFixedUpdate);
        RunHooks(FramePhase::FixedStep);
        routines.ResumeFixedStep();
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator = 0;
}

void Engine::StartAndUpdate() {
    // `toStart` holds only what was active and enabled while not started, so the hidden parts that
    // never wake cost this pass nothing. A Start may queue more: those made during the pass wait for
    // next frame (Start and first Update alike), and one woken that was made before the component
    // now starting waits too, as the walk is past it; one made after it is started this pass.
    std::vector<Component*> startedNow = std::move(startedRoom);  // in creation order, as `toStart` is
    startedNow.clear();
    if (!toStart.empty()) {
        const auto madeBefore = components.back()->Id().generation;  // the newest made before the pass
        const auto made = [](const Component* component) { return component->Id().generation; };
        for (std::size_t i = 0; i < toStart.size() && made(toStart[i]) <= madeBefore;) {
            Component* component = toStart[i];
            if (!component->started && component->IsActiveAndEnabled()) {
                component->started = true;
                startedNow.push_back(component);
                component->Start();
            }
            // A Start may have queued some before or after this one: go on after it. Mostly none came
            // before it, so it is still where it was.
            if (i < toStart.size() && toStart[i] == component) {
                ++i;
                continue;
            }
            const auto number = made(component);
            i = static_cast<std::size_t>(
                std::upper_bound(toStart.begin(), toStart.end(), number,
                                 [&](auto next, const Component* queued) { return next < made(queued); }) -
                toStart.begin());
        }
        // What was disabled or hidden again before it started is queued anew when it wakes.
        std::erase_if(toStart, [](const Component* component) {
            return component->started || !component->IsActiveAndEnabled();
        });
    }
    if (!startedNow.empty()) {
        // Only a started component is updated, so the update passes take it now, in creation order
        // (registration numbers rise with creation): the never-started (hidden panels) cost them nothing.
        const auto created = [](const Component* a, const Component* b) {
            return a->Id().generation < b->Id().generation;
        };
        for (std::vector<Component*>* list : {&toUpdate, &toLateUpdate, &toFixedUpdate}) {
            const auto middle = static_cast<std::ptrdiff_t>(list->size());
            // Those just started are mostly newer than all the list holds: then they simply go last.
            const bool newer = list->empty() || created(list->back(), startedNow.front());
            list->insert(list->end(), startedNow.begin(), startedNow.end());
            if (!newer) std::inplace_merge(list->begin(), list->begin() + middle, list->end(), created);
        }
    }
    startedRoom = std::move(startedNow);
    // Those added by a Start are not started, so they wait for next frame's Update as well.
    RunPass<&Component::Update, Component::kUpdatePass>(toUpdate);
}

// The pass is a template argument, so each call is a plain virtual call: this loop visits every
// updated component every frame. A pass's list holds only started components (they join it when
// they start and never unstart), and the base's pass marks itself found, so the loop tests nothing else.
template <void (Component::*Pass)(), std::uint8_t EmptyBit>
void Engine::RunPass(std::vector<Component*>& list) {
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (component->IsActiveAndEnabled()) (component->*Pass)();
    }
    if ((Component::passesFoundEmpty & EmptyBit) != 0) {
        Component::passesFoundEmpty &= static_cast<std::uint8_t>(~EmptyBit);
        std::erase_if(list,
                      [](const Component* component) { return (component->emptyPasses & EmptyBit) != 0; });
    }
}

void Engine::ActivateInPlace(Component& component) {
    if (!component.awoken) {
        component.awoken = true;
        component.Awake();
    }
    if (component.enabled && !component.enabledCalled && !component.destroying &&
        component.owner->ActiveInHierarchy()) {
        component.enabledCalled = true;
        component.OnEnable();
    }
    if (!component.started && component.IsActiveAndEnabled()) detail::QueueToStart(toStart, component);
}

void Engine::Activate(Component& component) { ActivateInPlace(component); }

Component& Engine::AttachUnchecked(GameObject& object, std::unique_ptr<Component>&& component) {
    ++hierarchyVersion;
    component->owner = &object;
    component->ownerActive = &object.activeInHierarchy;
    component->ownerTransform = &object.transform;
    Component& attached = registry.Add(std::move(component));
    GameObject::MakeFirstRoom(object.components);
    object.components.push_back(&attached);
    components.push_back(&attached);
    if (object.ActiveInHierarchy()) ActivateInPlace(attached);
    return attached;
}

GameObject& Engine::CreateObject(std::string&& name, GameObject* parent) {
    if (parent && parent->destroying) {
        Console::Warning("GameObject::Create: parent '" + parent->Name() + "' is being destroyed; '" + name +
                         "' becomes a root object instead.");
        parent = nullptr;
    }
    ++hierarchyVersion;
    GameObject& object = registry.Add(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    object.parent = parent;
    object.activeInHierarchy = !parent || parent->activeInHierarchy;
    std::vector<GameObject*>& siblings = parent ? parent->children : roots;
    // Most objects have a few children and components: room for those at the first saves regrowing.
    GameObject::MakeFirstRoom(siblings);
    siblings.push_back(&object);
    return object;
}

Component& Engine::AttachComponent(GameObject& object, std::unique_ptr<Component>&& component) {
    if (object.destroying) {
        // Attached to a dying object the component would outlive its owner; it goes to a holder that
        // never wakes and is freed at the end of the frame, so the caller's reference stays valid.
        Console::Error("AddComponent: '" + object.Name() +
                       "' is being destroyed; the new component is refused. Add it to a live object.");
        auto holder = std::unique_ptr<GameObject>(new GameObject("(refused component)"));
        holder->activeSelf = false;
        holder->activeInHierarchy = false;
        GameObject& refused = registry.Add(std::move(holder));
        RequestDestroy(refused);
        return AttachUnchecked(refused, std::move(component));
    }
    return AttachUnchecked(object, std::move(component));
}

void Engine::Deactivate(Component& component) {
    if (!component.enabledCalled) return;
    component.enabledCalled = false;
    // Only a component's own StartRoutine gives a routine an owner, so one that never called it owns none.
    if (component.startedRoutines) routines.StopOwnedBy(&component);
    component.OnDisable();
}

void Engine::ActivateTree(GameObject& object) {
    for (std::size_t i = 0; i < object.components.size(); ++i) ActivateInPlace(*object.components[i]);
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        if (object.children[i]->activeSelf) ActivateTree(*object.children[i]);
    }
}

void Engine::DeactivateTree(GameObject& object) {
    for (std::size_t i = 0; i < object.components.size(); ++i) Deactivate(*object.components[i]);
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        if (object.children[i]->activeSelf) DeactivateTree(*object.children[i]);
    }
}

bool Engine::DestroyMayReach(const GameObject& object) const {
    return DestroysPending() || object.IsDestroying();
}

void Engine::RequestDestroy(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        if (gameObject->destroying) return;
        gameObject->destroying = true;
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (component->destroying) return;
        component->destroying = true;
    }
    destroyQueue.push_back(object.Id());
}

void Engine::ApplyDestroys() {
    while (!destroyQueue.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue);
        for (ObjectId id : batch) {
            Object* object = registry.Lookup(id);
            if (!object) continue;
            if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
                DestroyNow(*gameObject);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                DestroyComponentNow(*component);
            }
        }
    }
}

namespace {
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* child : object.Children()) CollectSubtree(*child, out);
}
}  // namespace

void Engine::DestroyNow(GameObject& object) {
    ++hierarchyVersion;
    if (object.ActiveInHierarchy()) DeactivateTree(object);
    // Taken, not shared: a destroy begun inside this one (none today) would find them empty.
    std::vector<GameObject*> subtree = std::move(subtreeRoom);
    std::vector<ObjectId> doomed = std::move(doomedRoom);
    subtree.clear();
    doomed.clear();
    CollectSubtree(object, subtree);
    // Mark the whole subtree first, so OnDestroy can neither add a component nor a child to any of it.
    for (GameObject* member : subtree) member->destroying = true;
    for (GameObject* member : subtree) {
        for (Component* component : member->components) {
            if (component->startedRoutines) routines.StopOwnedBy(component);
            if (component->awoken) component->OnDestroy();
            component->destroying = true;
            doomed.push_back(component->Id());
        }
    }
    for (std::vector<Component*>* list : {&components, &toStart, &toUpdate, &toLateUpdate, &toFixedUpdate}) {
        std::erase_if(*list, [](Component* component) {
            return component->destroying && component->owner->destroying;
        });
    }
    std::vector<GameObject*>& siblings = object.parent ? object.parent->children : roots;
    std::erase(siblings, &object);
    object.parent = nullptr;
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) doomed.push_back((*it)->Id());
    registry.Remove(doomed);
    subtreeRoom = std::move(subtree);
    doomedRoom = std::move(doomed);
}

void Engine::DestroyComponentNow(Component& component) {
    ++hierarchyVersion;
    Deactivate(component);
    if (component.startedRoutines) routines.StopOwnedBy(&component);
    if (component.awoken) component.OnDestroy();
    std::erase(component.owner->components, &component);
    for (std::vector<Component*>* list : {&components, &toStart, &toUpdate, &toLateUpdate, &toFixedUpdate})
        std::erase(*list, &component);
    registry.Remove(component.Id());
}

void Engine::DestroySceneObjects() {
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots) {
        if (!root->persistent) doomed.push_back(root);
    }
    for (GameObject* root : doomed) {
        if (registry.Lookup(root->Id())) DestroyNow(*root);
    }
}

void Engine::Reparent(GameObject& object, GameObject* newParent) {
    ++hierarchyVersion;
    std::vector<GameObject*>& oldSiblings = object.parent ? object.parent->children : roots;
    std::erase(oldSiblings, &object);
    object.parent = newParent;
    object.GetTransform().MarkChanged();
    (newParent ? newParent->children : roots).push_back(&object);
    object.RefreshActiveInHierarchy();
}

std::size_t Engine::NextExtensionSlot() {
    static std::size_t next = 0;
    return next++;
}

bool Engine::Visible(const Component& component, bool includeInactive) {
    if (component.destroying || component.owner->destroying) return false;
    return includeInactive || component.IsActiveAndEnabled();
}

namespace {
GameObject* FindByName(GameObject& object, std::string_view name) {
    if (!object.ActiveSelf() || object.IsDestroying()) return nullptr;
    if (object.Name() == name) return &object;
    for (GameObject* child : object.Children()) {
        if (GameObject* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* Engine::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (GameObject* root : roots) {
            if (GameObject* found = FindByName(*root, path)) return found;
        }
        return nullptr;
    }
    if (slash == 0) return Find(path.substr(1));
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->Name() != rootName || root->destroying) continue;
        GameObject* found = root->FindChild(path.substr(slash + 1));
        if (found && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
}

}  // namespace tw::engine
