/*
 * Gives each object a slot and that slot's current generation, a pair that can be checked for life
 * without touching the object. Being marked destroyed, or deleted unmarked, raises the generation
 * and frees the slot for reuse. The Destroy functions only pass a request on to the engine.
 */
#include "engine/Object.h"

#include <vector>

#include "engine/BlockPool.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace {

// Generation per slot; a slot's generation moves on when its object is destroyed, so every Ref
// to it goes empty. Never freed: objects may outlive static destruction order.
struct SlotTable {
    std::vector<std::uint32_t> generations{1};  // slot 0 is never handed out
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t nextInstanceId = 1;
};

SlotTable& Slots() {
    static SlotTable* table = [] {
        auto* made = new SlotTable();
        detail::gSlotGenerations = {made->generations.data(), made->generations.size()};
        return made;
    }();
    return *table;
}

void ReleaseSlot(std::uint32_t slot) {
    SlotTable& t = Slots();
    // An object that took the slot at generation 1 leaves it at 2: its pair no longer matches, and
    // the slot's next object starts at 2.
    ++t.generations[slot];
    t.freeSlots.push_back(slot);
    ++detail::gSlotsReleased;
}

}  // namespace

void* Object::operator new(std::size_t size) {
    return BlockPool::Shared().Allocate(size);
}

void Object::operator delete(void* block) {
    BlockPool::Shared().Free(block);
}

Object::Object() {
    SlotTable& t = Slots();
    if (t.freeSlots.empty()) {
        slot_ = static_cast<std::uint32_t>(t.generations.size());
        t.generations.push_back(1);
        // Growing may move the array, and the old view would then read freed memory.
        detail::gSlotGenerations = {t.generations.data(), t.generations.size()};
    } else {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    generation_ = t.generations[slot_];
    instanceId_ = t.nextInstanceId++;
}

Object::~Object() {
    // A marked object has already given its slot back; a second release would hand the same slot
    // to two objects.
    if (!destroyed_) {
        ReleaseSlot(slot_);
    }
}

void Object::MarkDestroyed() {
    if (!destroyed_) {
        destroyed_ = true;
        ReleaseSlot(slot_);
    }
}

void Destroy(GameObject& object) {
    Engine::Instance().RequestDestroy(object);
}
void Destroy(Component& component) {
    Engine::Instance().RequestDestroy(component);
}
void Destroy(GameObject* object) {
    if (object != nullptr) {
        Destroy(*object);
    }
}
void Destroy(Component* component) {
    if (component != nullptr) {
        Destroy(*component);
    }
}

}  // namespace engine
