#include "platform/engine/GameObject.h"

#include <algorithm>
#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StartQueue.h"

namespace tw::engine {

namespace {
constexpr std::size_t kFirstRoom = 4;  // most objects have a few children and components
// A list that grew past the first room is kept too, up to this: the next scene mostly makes as many
// objects with as many entries, and a list kept with its room spares the next one its regrowth.
constexpr std::size_t kMostKeptRoom = 16;
constexpr std::size_t kMaxSpareLists = 4096;  // of each kind, so a thread keeps a few thousand at most

// Emptied lists of freed objects with room for kFirstRoom or more, for the next objects' first entries.
template <class T>
std::vector<std::vector<T*>>& SpareLists() {
    thread_local std::vector<std::vector<T*>> lists;
    return lists;
}

template <class T>
void TakeRoom(std::vector<T*>& list) {
    std::vector<std::vector<T*>>& spare = SpareLists<T>();
    if (spare.empty()) {
        list.reserve(kFirstRoom);
        return;
    }
    list.swap(spare.back());
    spare.pop_back();
}

template <class T>
void KeepRoom(std::vector<T*>& list) {
    std::vector<std::vector<T*>>& spare = SpareLists<T>();
    const std::size_t room = list.capacity();
    if (room < kFirstRoom || room > kMostKeptRoom || spare.size() >= kMaxSpareLists) return;
    list.clear();
    spare.push_back(std::move(list));
}

void QueueSubtreeToStart(std::vector<Component*>& queue, const GameObject& object) {
    for (Component* component : object.Components()) {
        if (component->IsActiveAndEnabled()) detail::QueueToStart(queue, *component);
    }
    for (const GameObject* child : object.Children()) {
        if (child->ActiveSelf()) QueueSubtreeToStart(queue, *child);
    }
}
}  // namespace

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

GameObject::~GameObject() {
    KeepRoom(children);
    KeepRoom(components);
}

void GameObject::TakeFirstRoom(std::vector<GameObject*>& list) { TakeRoom(list); }

void GameObject::TakeFirstRoom(std::vector<Component*>& list) { TakeRoom(list); }

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    bool wasActive = ActiveInHierarchy();
    activeSelf = active;
    PropagateActive(wasActive);
}

void GameObject::RefreshActiveInHierarchy() {
    const bool now = activeSelf && (!parent || parent->activeInHierarchy);
    if (now == activeInHierarchy) return;  // the subtree below already agrees with this object
    activeInHierarchy = now;
    for (GameObject* child : children) child->RefreshActiveInHierarchy();
}

void GameObject::PropagateActive(bool wasActive) {
    // The whole subtree's flags are set before any OnEnable or OnDisable runs, as a walk up the
    // parents would read them.
    RefreshActiveInHierarchy();
    bool nowActive = ActiveInHierarchy();
    if (wasActive == nowActive) return;
    Engine& engine = Engine::Current();
    if (destroying) {
        // Neither woken nor enabled on its way out, yet started and updated until the frame ends, as
        // every active component is.
        if (nowActive) QueueSubtreeToStart(engine.toStart, *this);
        return;
    }
    if (nowActive) {
        engine.ActivateTree(*this);
    } else {
        engine.DeactivateTree(*this);
    }
}

bool GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent) return true;
    for (GameObject* node = newParent; node; node = node->parent) {
        if (node == this) {
            Console::Warning("SetParent: '" + newParent->Name() + "' lies inside '" + name +
                             "'; an object cannot become its own ancestor.");
            return false;
        }
    }
    Vec3 worldPosition = transform.Position();
    Quat worldRotation = transform.Rotation();
    bool wasActive = ActiveInHierarchy();
    Engine::Current().Reparent(*this, newParent);
    if (newParent) persistent = false;
    if (keepWorldPosition) {
        transform.SetPosition(worldPosition);
        transform.SetRotation(worldRotation);
    }
    PropagateActive(wasActive);
    return true;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* node = this;
    while (node && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        node = node->ChildNamed(segment);
    }
    return node == this ? nullptr : const_cast<GameObject*>(node);
}

void GameObject::SetName(std::string newName) {
    name = std::move(newName);
    ++Engine::Current().namesVersion;
}

std::string GameObject::PathName() const { return parent ? parent->PathName() + "/" + name : name; }

int GameObject::GetSiblingIndex() const {
    const std::vector<GameObject*>& siblings = parent ? parent->children : Engine::Current().roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    Engine& engine = Engine::Current();
    std::vector<GameObject*>& siblings = parent ? parent->children : engine.roots;
    int current = GetSiblingIndex();
    if (current < 0) return;
    int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (target == current) return;
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, this);
    ++engine.hierarchyVersion;
}

void GameObject::SetAsLastSibling() {
    const std::vector<GameObject*>& siblings = parent ? parent->children : Engine::Current().roots;
    SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

void GameObject::SetLayer(int newLayer) {
    if (newLayer < 0 || newLayer > 31) {
        Console::Warning("SetLayer: layer " + std::to_string(newLayer) + " for '" + name +
                         "' is outside 0..31; the layer stays " + std::to_string(layer) + ".");
        return;
    }
    layer = newLayer;
}

Component& GameObject::Attach(std::unique_ptr<Component>&& component) {
    return Engine::Current().AttachComponent(*this, std::move(component));
}

void GameObject::DontDestroyOnLoad() {
    if (parent) SetParent(nullptr, true);
    persistent = true;
}

bool GameObject::SurvivesSceneLoad() const {
    const GameObject* root = this;
    while (root->parent) root = root->parent;
    return root->persistent;
}

void GameObject::Destroy() { Engine::Current().RequestDestroy(*this); }

}  // namespace tw::engine
