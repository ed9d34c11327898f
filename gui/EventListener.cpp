#include "gui/EventListener.h"

#include <algorithm>

namespace gui {

int EventListener::Add(Callback callback) {
    if (!callback) {
        return 0;
    }
    const int id = nextId_++;
    handlers_.push_back({id, std::move(callback)});
    return id;
}

int EventListener::Add(Callback0 callback) {
    if (!callback) {
        return 0;
    }
    return Add(Callback([cb = std::move(callback)](EventContext&) { cb(); }));
}

int EventListener::Set(Callback callback) {
    Clear();
    return Add(std::move(callback));
}

void EventListener::Remove(int id) {
    std::erase_if(handlers_, [id](const Handler& h) { return h.id == id; });
}

void EventListener::Clear() {
    handlers_.clear();
}

void EventListener::Call(EventContext& context) {
    // Ids fixed up front: handlers added now wait for the next call, removed ones are skipped.
    std::vector<int> ids;
    ids.reserve(handlers_.size());
    for (const Handler& h : handlers_) {
        ids.push_back(h.id);
    }
    for (const int id : ids) {
        const auto it = std::find_if(handlers_.begin(), handlers_.end(),
                                     [id](const Handler& h) { return h.id == id; });
        if (it == handlers_.end()) {
            continue;
        }
        const Callback callback = it->callback;  // a copy: the handler may remove itself
        callback(context);
    }
}

}  // namespace gui
