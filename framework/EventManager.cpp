#include "framework/EventManager.h"

#include <algorithm>

#include "engine/Log.h"

namespace Vyx {

void EventManager::Add(std::string_view key, const CallBackFunc& callBack) {
    if (!callBack) {
        engine::Log::Warning("事件callBack为空: key： " + std::string(key));
        return;
    }
    auto entry = eventDic.find(key);
    if (entry == eventDic.end()) {
        entry = eventDic.emplace(std::string(key), std::make_shared<CallBackList>()).first;
    }
    CallBackList& list = *entry->second;
    if (std::find(list.begin(), list.end(), callBack) != list.end()) {
        engine::Log::Warning("事件重复添加: key： " + std::string(key));
        return;
    }
    list.push_back(callBack);
}

void EventManager::Remove(std::string_view key, const CallBackFunc& callBack) {
    const auto entry = eventDic.find(key);
    if (entry == eventDic.end()) {
        return;
    }
    CallBackList& list = *entry->second;
    const auto found = std::find(list.begin(), list.end(), callBack);
    if (found != list.end()) {
        list.erase(found);
    }
}

void EventManager::Trigger(std::string_view key, const EventData& obj) {
    const auto entry = eventDic.find(key);
    if (entry == eventDic.end()) {
        return;
    }
    const std::shared_ptr<CallBackList> list = entry->second;
    // The length is read afresh before every call: listeners added during the dispatch are
    // reached, and removals shift the ones behind them forward.
    for (size_t position = 0; position < list->size(); ++position) {
        // A copy, because the listener may remove itself and the list may reallocate.
        const CallBackFunc callBack = (*list)[position];
        callBack(obj);
    }
}

void EventManager::RemoveKey(std::string_view key) {
    const auto entry = eventDic.find(key);
    if (entry != eventDic.end()) {
        eventDic.erase(entry);
    }
}

void EventManager::Clear() {
    eventDic.clear();
}

bool EventManager::HasKey(std::string_view key) const {
    return eventDic.contains(key);
}

size_t EventManager::CountOf(std::string_view key) const {
    const auto entry = eventDic.find(key);
    return entry == eventDic.end() ? 0 : entry->second->size();
}

void EventManager::AddListener(std::string_view key, const CallBackFunc& callBack) {
    Instance().Add(key, callBack);
}

// Removing or raising needs no bus: without one there is nothing to remove and no one to tell
// (and a late destructor must not bring the bus back during process exit).
void EventManager::RemoveListener(std::string_view key, const CallBackFunc& callBack) {
    if (HasInstance()) {
        Instance().Remove(key, callBack);
    }
}

void EventManager::RemoveListener(std::string_view key) {
    if (HasInstance()) {
        Instance().RemoveKey(key);
    }
}

void EventManager::RemoveAllListener() {
    if (HasInstance()) {
        Instance().Clear();
    }
}

void EventManager::TriggerEvent(std::string_view key, const EventData& obj) {
    if (HasInstance()) {
        Instance().Trigger(key, obj);
    }
}

}  // namespace Vyx
