// A named node of the scene graph: active flag, transform, children and components.
// Owned by the engine's registry (create with GameObject::Create); destroyed at the end of the
// frame in which Destroy is called, with its children. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace tw::engine {

class GameObject final : public Object {
public:
    // Creates an active object in the current engine, under `parent` or as a root of the scene.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string newName);

    bool ActiveSelf() const { return activeSelf; }
    // Kept up to date by SetActive, SetParent and creation, since every frame asks it of every component.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    GameObject* Parent() const { return parent; }
    const std::vector<GameObject*>& Children() const { return children; }
    // Null parent makes this a root. Refuses (with a warning) a parent inside this object's own subtree.
    bool SetParent(GameObject* newParent, bool keepWorldPosition = false);
    // Path relative to this object, "Panel/Button"; inactive children are found too.
    GameObject* FindChild(std::string_view path) const;
    // The first child named `name` that is not being destroyed (one step of FindChild); none if none is.
    // Inline: callers mostly pass a constant name, whose length and first letter then fold in.
    GameObject* ChildNamed(std::string_view name) const {
        for (GameObject* child : children) {
            // Sibling names often share a length: the first letter mostly settles it without a compare call.
            const std::string& childName = child->name;
            if (childName.size() != name.size() || (!name.empty() && childName[0] != name[0])) continue;
            if (childName == name && !child->destroying) return child;
        }
        return nullptr;
    }
    // Path from the root, "Canvas/Panel/Button".
    std::string PathName() const;
    // Place among the parent's children (or the roots); widgets are drawn and hit in this order.
    int GetSiblingIndex() const;
    // Clamped to the sibling range; an index past the end makes it the last sibling.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Collision and raycast layer, 0..31; masks select layers by bit (1 << layer).
    int Layer() const { return layer; }
    void SetLayer(int newLayer);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    // On an object being destroyed (from OnDestroy, say) the component is refused with a logged error:
    // it stays asleep on a hidden holder and is freed at the end of the frame.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // The same for a component made elsewhere (by code that cannot see this header's templates).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
    template <class T>
    T* GetComponent() const {
        for (Component* component : components) {
            if (auto* match = As<T>(component); match && !component->destroying) return match;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (GameObject* child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (Component* component : components) {
            if (auto* match = As<T>(component); match && !component->destroying) out.push_back(match);
        }
        for (GameObject* child : children) child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<Component*>& Components() const { return components; }
    // The component as a T, or null. A final class is known by its exact type: a cast that fails
    // searches the component's whole class tree, and most components asked are not the one sought.
    template <class T>
    static T* As(Component* component) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }

    // Keeps this root object (and its subtree) alive across scene loads.
    void DontDestroyOnLoad();
    bool SurvivesSceneLoad() const;

    void Destroy();
    bool IsDestroying() const { return destroying; }

private:
    friend class Engine;
    explicit GameObject(std::string&& name) : name(std::move(name)) {}
    Component& Attach(std::unique_ptr<Component>&& component);
    void PropagateActive(bool wasActive);
    // Recomputes the kept flag from the parent's, down the subtree where it changed.
    void RefreshActiveInHierarchy();
    // Room for an empty list's first few entries: a freed object's emptied list where one is kept.
    // The test is inline: most lists asked already have room (a parent's second child, say).
    static void MakeFirstRoom(std::vector<GameObject*>& list) {
        if (list.capacity() == 0) TakeFirstRoom(list);
    }
    static void MakeFirstRoom(std::vector<Component*>& list) {
        if (list.capacity() == 0) TakeFirstRoom(list);
    }
    static void TakeFirstRoom(std::vector<GameObject*>& list);
    static void TakeFirstRoom(std::vector<Component*>& list);

    std::string name;
    bool activeSelf = true;
    bool activeInHierarchy = true;  // activeSelf here and on every ancestor
    bool persistent = false;        // survives scene loads (roots only)
    bool destroying = false;
    int layer = 0;
    GameObject* parent = nullptr;        // null for roots; a parent outlives its children
    std::vector<GameObject*> children;   // owned by the registry, freed with this object
    std::vector<Component*> components;  // owned by the registry, freed with this object
    Transform transform{*this};
};

}  // namespace tw::engine
