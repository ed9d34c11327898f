/*
 * Parks objects in one list per name and hands them out last in, first out. Add deactivates an
 * object and moves it under the root; Get only takes it off its list, leaving activation and
 * parenting to the caller. The lists hold Refs that go empty when an object is destroyed
 * elsewhere, so both prune before relying on a list's size.
 */
#include "framework/GameObjectPool.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace Vyx {

engine::GameObject& GameObjectPool::Root() {
    if (engine::GameObject* live = root.Get()) {
        return *live;
    }
    engine::GameObject& created = engine::GameObject::Create(kRootName);
    engine::DontDestroyOnLoad(created);
    root = engine::Ref<engine::GameObject>(created);
    return created;
}

void GameObjectPool::Add(engine::GameObject& item, int maxCount) {
    if (item.IsDestroyed()) {
        return;
    }
    const auto entry = poolDic.find(item.name());
    if (entry != poolDic.end()) {
        // Dead entries must not use up the limit: with maxCount 3 and three entries, one of them
        // destroyed, two remain and the item is parked.
        Prune(entry->second);
        if (static_cast<int>(entry->second.size()) >= maxCount) {
            engine::Destroy(item);
            return;
        }
    }
    Parked& list = entry != poolDic.end() ? entry->second : poolDic[item.name()];
    item.transform().SetParent(&Root().transform());
    item.SetActive(false);
    list.emplace_back(item);
}

engine::GameObject* GameObjectPool::Get(std::string_view name) {
    const auto entry = poolDic.find(name);
    if (entry == poolDic.end()) {
        return nullptr;
    }
    Prune(entry->second);
    if (entry->second.empty()) {
        return nullptr;
    }
    // Not null, since Prune has just removed the empty Refs.
    engine::GameObject* item = entry->second.back().Get();
    entry->second.pop_back();
    return item;
}

size_t GameObjectPool::TotalCount() const {
    size_t total = 0;
    for (const auto& [name, parked] : poolDic) {
        total += CountOf(name);
    }
    return total;
}

size_t GameObjectPool::CountOf(std::string_view name) const {
    const auto entry = poolDic.find(name);
    if (entry == poolDic.end()) {
        return 0;
    }
    // Counts the live entries instead of pruning, because this method is const.
    return static_cast<size_t>(std::count_if(entry->second.begin(), entry->second.end(),
                                             [](const auto& parked) { return bool(parked); }));
}

void GameObjectPool::Prune(Parked& list) {
    std::erase_if(list, [](const engine::Ref<engine::GameObject>& parked) { return !parked; });
}

}  // namespace Vyx
