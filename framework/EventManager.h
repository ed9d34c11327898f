#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/CallBackFunc.h"
#include "framework/EventData.h"
#include "framework/Singleton.h"

namespace Vyx {

/// The game's synchronous publish/subscribe channel, keyed by event name. Main thread only.
/// Listeners are called in registration order; changes they make to the list while an event is
/// raised act on that same dispatch. Listeners are not guarded: a failure goes to the raiser.
class EventManager : public Singleton<EventManager> {
public:
    void Add(std::string_view key, const CallBackFunc& callBack);
    void Remove(std::string_view key, const CallBackFunc& callBack);
    void Trigger(std::string_view key, const EventData& obj = {});
    void RemoveKey(std::string_view key);
    void Clear();

    /// Whether the name has an entry (possibly with no callbacks left).
    bool HasKey(std::string_view key) const;
    /// Callbacks registered under the name; 0 without an entry.
    size_t CountOf(std::string_view key) const;

    static void AddListener(std::string_view key, const CallBackFunc& callBack);
    static void RemoveListener(std::string_view key, const CallBackFunc& callBack);
    static void RemoveListener(std::string_view key);
    static void RemoveAllListener();
    static void TriggerEvent(std::string_view key, const EventData& obj = {});

private:
    friend class Singleton<EventManager>;
    EventManager() = default;

    using CallBackList = std::vector<CallBackFunc>;
    // Lists are shared so that a dispatch keeps walking its list even if a listener drops the
    // whole name (RemoveKey, Clear) underneath it.
    std::map<std::string, std::shared_ptr<CallBackList>, std::less<>> eventDic;
};

}  // namespace Vyx
