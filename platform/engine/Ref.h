// Weak handles to engine objects: an index into the object registry plus a generation.
// A handle reads as none once its object is destroyed (or its engine is gone); it never
// converts to a raw pointer silently. Main thread only, like the objects it names.
#pragma once

#include <cstdint>

namespace tw::engine {

class Object;

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 means none; generations are unique for the whole process
    bool IsNone() const { return generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Looks an id up in the current engine's registry; null when the object is gone.
Object* LookupObject(ObjectId id);

template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(const T* object) : id(object ? IdOf(object) : ObjectId{}) {}

    T* Get() const;  // defined with Object (a T's base), which it resolves in place
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id; }
    void Reset() { id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id == b.id; }

private:
    static ObjectId IdOf(const T* object);
    ObjectId id;
};

}  // namespace tw::engine
