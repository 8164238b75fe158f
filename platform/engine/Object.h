// Base of everything the registry owns (game objects and components): carries the id that
// weak handles resolve, and takes its blocks from the engine's pool. Owned by the engine's object
// registry; main thread only.
#pragma once

#include "platform/engine/BlockPool.h"
#include "platform/engine/Ref.h"

namespace tw::engine {

class Object : public detail::PooledBlocks {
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
