// Base of everything the registry owns (game objects and components): carries the id that
// weak handles resolve. Owned by the engine's object registry; main thread only.
#pragma once

#include "platform/engine/Ref.h"

namespace tw::engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    ObjectId Id() const { return id; }

private:
    friend class ObjectRegistry;
    ObjectId id;
};

template <class T>
ObjectId Ref<T>::IdOf(const T* object) {
    return static_cast<const Object*>(object)->Id();
}

}  // namespace tw::engine
