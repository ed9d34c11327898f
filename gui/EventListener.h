#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/Geometry.h"

namespace gui {

class GObject;

/// What a UI event handler is told: who raised it, where the pointer was.
struct EventContext {
    std::string type;
    GObject* sender = nullptr;     ///< the object whose listener runs now
    GObject* initiator = nullptr;  ///< the object the pointer hit
    Vec2 position;                 ///< pointer position in root coordinates

    void StopPropagation() { propagationStopped = true; }
    bool propagationStopped = false;
};

/// The handlers of one event of one object. Handlers may add or remove handlers while it calls
/// them: a handler removed during a call is not run afterwards, one added runs from the next call.
class EventListener {
public:
    using Callback = std::function<void(EventContext&)>;
    using Callback0 = std::function<void()>;

    /// Answers an id for Remove.
    int Add(Callback callback);
    int Add(Callback0 callback);
    /// Replaces every handler with this one.
    int Set(Callback callback);
    void Remove(int id);
    void Clear();
    bool isEmpty() const { return handlers_.empty(); }
    std::size_t count() const { return handlers_.size(); }

    void Call(EventContext& context);

private:
    struct Handler {
        int id;
        Callback callback;
    };
    std::vector<Handler> handlers_;
    int nextId_ = 1;
};

}  // namespace gui
