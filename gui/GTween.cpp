/*
 * Runs the UI tweens from one process-wide list. Handles carry only an id and look the entry up on
 * each call, so a handle to a finished tween does nothing. An update collects the ids of the live
 * tweens, steps them one by one and only then erases those marked killed; until that point killed
 * entries stay in the list, hidden from Find. Callbacks may therefore add or kill tweens in the
 * middle of an update, and a tween added then gets its first step in the next one.
 */
#include "gui/GTween.h"

#include <algorithm>
#include <vector>

#include "gui/GObject.h"

namespace gui {

namespace {

struct Tweener {
    std::uint64_t id = 0;
    bool hasTarget = false;
    // Compared as an address and not dereferenced, so a tween can still be matched to an object
    // under destruction, when the weak pointer has already expired.
    const GObject* targetKey = nullptr;
    std::weak_ptr<GObject> target;
    GTween::Apply apply;
    TweenValue start;
    TweenValue end;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    engine::Ease ease = engine::Ease::OutQuad;
    bool unscaled = false;
    bool killed = false;
    std::function<void(const TweenValue&)> onUpdate;
    std::function<void()> onComplete;
};

struct Manager {
    std::vector<Tweener> tweens;
    // Starts at 1, so the id 0 of a default-built handle matches no tween.
    std::uint64_t nextId = 1;
};

// Never destroyed: UI objects torn down at exit (the root is a static too) still kill their
// tweens, whatever the order of static destruction.
Manager& manager() {
    static Manager& m = *new Manager;
    return m;
}

Tweener* Find(std::uint64_t id) {
    for (Tweener& t : manager().tweens) {
        if (t.id == id && !t.killed) {
            return &t;
        }
    }
    return nullptr;
}

GTweener Make(Tweener tweener) {
    tweener.id = manager().nextId++;
    const std::uint64_t id = tweener.id;
    manager().tweens.push_back(std::move(tweener));
    return GTweener(id);
}

TweenValue ValueAt(const Tweener& t, float fraction) {
    // Clamped so that a frame that overshoots still lands on the end value.
    const float k = engine::Evaluate(t.ease, std::clamp(fraction, 0.0f, 1.0f));
    return {t.start.x + (t.end.x - t.start.x) * k, t.start.y + (t.end.y - t.start.y) * k};
}

/// Applies a value; false when the target is gone (the tween then dies silently).
bool ApplyValue(const Tweener& t, const TweenValue& value) {
    if (t.hasTarget) {
        const auto target = t.target.lock();
        if (!target || target->isDisposed()) {
            return false;
        }
        t.apply(*target, value);
    }
    if (t.onUpdate) {
        const auto callback = t.onUpdate;
        callback(value);
    }
    return true;
}

/// Steps one tween by id (the vector may grow while callbacks run, so no references are kept).
void Step(std::uint64_t id, float dt, float unscaledDt) {
    Tweener* t = Find(id);
    if (t == nullptr) {
        return;
    }
    float step = t->unscaled ? unscaledDt : dt;
    // What is left of the step after the delay counts as tween time: a delay of 0.1 and a step of
    // 0.25 advance elapsed by 0.15.
    if (t->delay > 0.0f) {
        const float used = std::min(t->delay, step);
        t->delay -= used;
        step -= used;
        if (t->delay > 0.0f) {
            return;
        }
    }
    t->elapsed += step;
    const bool done = t->elapsed >= t->duration;
    const TweenValue value = ValueAt(*t, t->duration <= 0.0f ? 1.0f : t->elapsed / t->duration);
    // Callbacks may grow the vector and move its entries, so the work goes on with this copy; t
    // must not be used after ApplyValue.
    const Tweener copy = *t;
    if (done) {
        // Marked before the callbacks run, so one that kills the target's tweens with complete set
        // cannot complete this tween a second time.
        t->killed = true;
    }
    if (!ApplyValue(copy, value)) {
        if (Tweener* again = Find(id)) {
            again->killed = true;
        }
        return;
    }
    if (done && copy.onComplete) {
        copy.onComplete();
    }
}

}  // namespace

GTweener GTween::To(float start, float end, float duration) {
    Tweener t;
    t.start = {start, 0.0f};
    t.end = {end, 0.0f};
    t.duration = duration;
    return Make(std::move(t));
}

GTweener GTween::To(Vec2 start, Vec2 end, float duration) {
    Tweener t;
    t.start = {start.x, start.y};
    t.end = {end.x, end.y};
    t.duration = duration;
    return Make(std::move(t));
}

GTweener GTween::ToTarget(const std::shared_ptr<GObject>& target, TweenValue start, TweenValue end,
                          float duration, Apply apply) {
    Tweener t;
    t.hasTarget = true;
    t.targetKey = target.get();
    t.target = target;
    t.apply = std::move(apply);
    t.start = start;
    t.end = end;
    t.duration = duration;
    return Make(std::move(t));
}

void GTween::Kill(const GObject& target, bool complete) {
    // The ids are gathered first because completing a tween runs callbacks that may change the
    // vector.
    std::vector<std::uint64_t> ids;
    for (const Tweener& t : manager().tweens) {
        if (!t.killed && t.hasTarget && t.targetKey == &target) {
            ids.push_back(t.id);
        }
    }
    for (const std::uint64_t id : ids) {
        GTweener(id).Kill(complete);
    }
}

bool GTween::IsTweening(const GObject& target) {
    return std::any_of(manager().tweens.begin(), manager().tweens.end(), [&](const Tweener& t) {
        return !t.killed && t.hasTarget && t.targetKey == &target;
    });
}

void GTween::Update(float deltaTime, float unscaledDeltaTime) {
    std::vector<std::uint64_t> ids;
    ids.reserve(manager().tweens.size());
    for (const Tweener& t : manager().tweens) {
        if (!t.killed) {
            ids.push_back(t.id);
        }
    }
    for (const std::uint64_t id : ids) {
        Step(id, deltaTime, unscaledDeltaTime);
    }
    std::erase_if(manager().tweens, [](const Tweener& t) { return t.killed; });
}

int GTween::ActiveCount() {
    // Killed entries wait in the list for the next update, so its size would count too many.
    return static_cast<int>(std::count_if(manager().tweens.begin(), manager().tweens.end(),
                                          [](const Tweener& t) { return !t.killed; }));
}

void GTween::Clear() {
    // The id counter keeps running, so a handle from before cannot match a later tween.
    manager().tweens.clear();
}

GTweener GTweener::SetEase(engine::Ease ease) const {
    if (Tweener* t = Find(id_)) {
        t->ease = ease;
    }
    return *this;
}

GTweener GTweener::SetDelay(float seconds) const {
    if (Tweener* t = Find(id_)) {
        // Replaces whatever delay is left instead of adding to it; a negative one counts as none.
        t->delay = std::max(0.0f, seconds);
    }
    return *this;
}

GTweener GTweener::SetIgnoreEngineTimeScale(bool ignore) const {
    if (Tweener* t = Find(id_)) {
        t->unscaled = ignore;
    }
    return *this;
}

GTweener GTweener::OnUpdate(std::function<void(const TweenValue&)> callback) const {
    if (Tweener* t = Find(id_)) {
        t->onUpdate = std::move(callback);
    }
    return *this;
}

GTweener GTweener::OnComplete(std::function<void()> callback) const {
    if (Tweener* t = Find(id_)) {
        t->onComplete = std::move(callback);
    }
    return *this;
}

bool GTweener::IsActive() const {
    return Find(id_) != nullptr;
}

void GTweener::Kill(bool complete) const {
    Tweener* t = Find(id_);
    if (t == nullptr) {
        return;
    }
    t->killed = true;
    if (!complete) {
        return;
    }
    const Tweener copy = *t;
    // Jumps to the end value past any remaining delay. When the target is gone, neither onUpdate
    // nor onComplete runs.
    if (ApplyValue(copy, copy.end) && copy.onComplete) {
        copy.onComplete();
    }
}

}  // namespace gui
