#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BlockPool.h"
#include "engine/Ref.h"
#include "framework/Singleton.h"

namespace engine {
class GameObject;
}

namespace Vyx {

/// Inactive scene objects kept for reuse, filed by their name at the moment they come back.
/// Parked under the persistent "GameObjectPool" object. Main thread only.
class GameObjectPool : public Singleton<GameObjectPool> {
public:
    static constexpr const char* kRootName = "GameObjectPool";

    /// The parking object, made on first use.
    engine::GameObject& Root();
    /// Hands an object back; when `maxCount` of that name are parked already it is destroyed.
    void Add(engine::GameObject& item, int maxCount);
    /// The most recently handed-back object of that name, still inactive; null when none.
    engine::GameObject* Get(std::string_view name);

    /// Parked objects of that name.
    size_t CountOf(std::string_view name) const;
    /// Parked objects of every name (soak checks that the pool stays bounded).
    size_t TotalCount() const;

private:
    friend class Singleton<GameObjectPool>;
    GameObjectPool() = default;

    // Pooled memory: the lists fill and empty with the effects of play.
    using Parked = std::vector<engine::Ref<engine::GameObject>,
                               engine::PoolAllocator<engine::Ref<engine::GameObject>>>;
    /// Forgets parked objects that someone destroyed meanwhile.
    static void Prune(Parked& list);

    engine::Ref<engine::GameObject> root;
    std::map<std::string, Parked, std::less<>,
             engine::PoolAllocator<std::pair<const std::string, Parked>>>
        poolDic;
};

}  // namespace Vyx
