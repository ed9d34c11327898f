#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class GameObject;
class Component;

/// Base of everything the engine can destroy (game objects and components). Destroy() is
/// deferred: the object answers destroyed at once, Refs to it answer empty at once, and the
/// memory is released at the end of the frame, so pointers held on the current call stack stay
/// valid until then. Main thread only.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// True once Destroy() was asked for (or the engine took the object down).
    bool IsDestroyed() const { return destroyed_; }
    /// A number unique to this object for the whole process.
    std::uint64_t GetInstanceID() const { return instanceId_; }

    /// Objects come and go with play (effects, merged cubes): their memory is pooled.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

protected:
    Object();
    virtual ~Object();

private:
    friend class Engine;
    template <class T>
    friend class Ref;

    /// Marks destroyed and lets every Ref to it go empty.
    void MarkDestroyed();

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    std::uint64_t instanceId_ = 0;
    bool destroyed_ = false;
};

/// Destroys a game object (with its children, components, coroutines and tweens) or a single
/// component at the end of the frame. Destroying twice is harmless.
void Destroy(GameObject& object);
void Destroy(Component& component);
/// Same, when the pointer may be null or already destroyed.
void Destroy(GameObject* object);
void Destroy(Component* component);

namespace detail {
/// The current generation of every slot, read by each Ref check; Object.cpp owns the table and
/// points this view at it again whenever it grows.
struct SlotGenerations {
    const std::uint32_t* data = nullptr;
    std::size_t size = 0;
};
inline constinit SlotGenerations gSlotGenerations;
/// Moves on whenever a slot is released: while it stands still, every live Ref stays live.
inline constinit std::uint64_t gSlotsReleased = 0;

/// Answers whether the object that took `slot` with `generation` is still alive.
inline bool IsSlotAlive(std::uint32_t slot, std::uint32_t generation) {
    return slot < gSlotGenerations.size && gSlotGenerations.data[slot] == generation;
}
}  // namespace detail

}  // namespace engine
