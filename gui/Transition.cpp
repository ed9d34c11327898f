/*
 * Plays timelines of property keyframes and labels on a component and its children. Play resets
 * the loop state and registers the transition by id in a shared map. UpdateAll then feeds frame
 * time to the registered ones through Advance, which uses up the delay, applies the items, fires
 * the label hooks and, at the end, starts the next loop or finishes. Hooks and the completion
 * callback may stop, replay or destroy a transition, so state is checked again after each hook and
 * each id is looked up afresh.
 */
#include "gui/Transition.h"

#include <algorithm>
#include <map>

#include "engine/Log.h"
#include "gui/GComponent.h"

namespace gui {

namespace {

/// Playing transitions by id: one that is destroyed while others play simply drops out.
std::map<std::uint64_t, Transition*>& playingTransitions() {
    static std::map<std::uint64_t, Transition*> playing;
    return playing;
}

std::uint64_t nextTransitionId = 1;

Vec2 Lerp(Vec2 a, Vec2 b, float k) {
    return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k};
}

Vec2 Read(const GObject& o, TransitionProperty property) {
    switch (property) {
        case TransitionProperty::XY:
            return o.xy();
        case TransitionProperty::Size:
            return o.size();
        case TransitionProperty::Scale:
            return {o.scaleX(), o.scaleY()};
        case TransitionProperty::Rotation:
            return {o.rotation(), 0};
        case TransitionProperty::Alpha:
            return {o.alpha(), 0};
        default:
            // The remaining properties are written from the item itself, so their start value does
            // not matter.
            return {};
    }
}

void Write(GObject& o, const TransitionItem& item, Vec2 value, bool atEnd) {
    switch (item.property) {
        case TransitionProperty::XY:
            o.SetXY(value);
            break;
        case TransitionProperty::Size:
            o.SetSize(value.x, value.y);
            break;
        case TransitionProperty::Scale:
            o.SetScale(value.x, value.y);
            break;
        case TransitionProperty::Rotation:
            o.SetRotation(value.x);
            break;
        case TransitionProperty::Alpha:
            o.SetAlpha(value.x);
            break;
        case TransitionProperty::Visible:
            o.SetVisible(item.visible);
            break;
        case TransitionProperty::Color:
            // A colour is not blended: it switches when the item ends, while visibility and text
            // are set as soon as the item starts.
            if (atEnd) {
                o.SetColor(item.color);
            }
            break;
        case TransitionProperty::Text:
            o.SetText(item.text);
            break;
    }
}

}  // namespace

Transition::Transition(GComponent& owner, std::string name)
    : owner_(owner),
      name_(std::move(name)),
      id_(nextTransitionId++),
      alive_(std::make_shared<bool>(true)) {}

Transition::~Transition() {
    *alive_ = false;
    playingTransitions().erase(id_);
}

void Transition::AddItem(TransitionItem item) {
    items_.push_back(std::move(item));
    // ApplyAt stops at the first item that lies ahead, so the list must stay ordered by time. The
    // stable sort keeps items of equal time in the order they were added, so the last one added is
    // written last.
    std::stable_sort(
        items_.begin(), items_.end(),
        [](const TransitionItem& a, const TransitionItem& b) { return a.time < b.time; });
}

void Transition::AddLabel(std::string label, float time) {
    labels_.push_back({std::move(label), time, nullptr});
    std::stable_sort(labels_.begin(), labels_.end(),
                     [](const Label& a, const Label& b) { return a.time < b.time; });
}

bool Transition::HasLabel(std::string_view label) const {
    return std::any_of(labels_.begin(), labels_.end(),
                       [&](const Label& l) { return l.name == label; });
}

float Transition::totalDuration() const {
    float total = 0.0f;
    for (const TransitionItem& item : items_) {
        total = std::max(total, item.time + item.duration);
    }
    for (const Label& label : labels_) {
        total = std::max(total, label.time);
    }
    return total;
}

void Transition::SetAutoPlay(bool autoPlay, int times, float delay) {
    autoPlay_ = autoPlay;
    autoPlayTimes_ = times;
    autoPlayDelay_ = delay;
}

void Transition::Play(std::function<void()> onComplete, int times, float delay) {
    // A plain Play() takes over the auto-play count and delay; a callback, another count or a
    // delay makes the arguments count as given.
    if (autoPlay_ && !onComplete && times == 1 && delay == 0.0f) {
        times = autoPlayTimes_;
        delay = autoPlayDelay_;
    }
    onComplete_ = std::move(onComplete);
    // A count of 0 plays once; a negative one loops until stopped.
    timesLeft_ = times == 0 ? 1 : times;
    delay_ = std::max(0.0f, delay);
    playing_ = true;
    // Tells an Advance still on the stack that one of its hooks replayed the transition.
    ++generation_;
    StartLoop();
    playingTransitions()[id_] = this;
    if (delay_ <= 0.0f) {
        Advance(0.0f);  // keyframes and labels at time 0 take effect at once
    }
}

void Transition::StartLoop() {
    elapsed_ = 0.0f;
    // These lists run parallel to items_ and labels_ by index, so neither may change while a loop
    // is playing.
    started_.assign(items_.size(), false);
    startValues_.assign(items_.size(), Vec2{});
    labelFired_.assign(labels_.size(), false);
}

void Transition::Stop(bool setToComplete, bool processCallback) {
    if (!playing_) {
        return;
    }
    if (setToComplete) {
        // Only the items jump to their end; label hooks that have not fired yet are skipped.
        ApplyAt(totalDuration());
    }
    Finish(processCallback);
}

void Transition::Finish(bool processCallback) {
    playing_ = false;
    playingTransitions().erase(id_);
    // Moved out before the call, because the callback may play this transition again with a new
    // callback or destroy it. No member may be touched after it runs.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (processCallback && callback) {
        callback();
    }
}

void Transition::SetHook(std::string_view label, std::function<void()> callback) {
    for (Label& l : labels_) {
        if (l.name == label) {
            l.hook = std::move(callback);
            return;
        }
    }
    engine::Log::Warning("Transition '" + name_ + "' has no label '" + std::string(label) + "'");
}

void Transition::ClearHooks() {
    for (Label& l : labels_) {
        l.hook = nullptr;
    }
}

GObject* Transition::Target(const TransitionItem& item) const {
    return item.target.empty() ? static_cast<GObject*>(&owner_) : owner_.GetChild(item.target);
}

void Transition::ApplyAt(float elapsed) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const TransitionItem& item = items_[i];
        if (item.time > elapsed) {
            break;
        }
        GObject* target = Target(item);
        if (target == nullptr) {
            continue;
        }
        if (!started_[i]) {
            started_[i] = true;
            // Taken once per loop, when the item starts: without a given start it continues from
            // the value the target has at that moment.
            startValues_[i] = item.from.value_or(Read(*target, item.property));
        }
        // An item at 0.5 lasting 2 seconds is a quarter done at elapsed 1.0; one without a
        // duration is done at once.
        const float fraction =
            item.duration <= 0.0f ? 1.0f : std::min(1.0f, (elapsed - item.time) / item.duration);
        const float k = engine::Evaluate(item.ease, fraction);
        Write(*target, item, Lerp(startValues_[i], item.to, k), fraction >= 1.0f);
    }
}

void Transition::Advance(float dt) {
    if (delay_ > 0.0f) {
        const float used = std::min(delay_, dt);
        delay_ -= used;
        dt -= used;
        if (delay_ > 0.0f) {
            return;
        }
    }
    // A copy of the shared flag, still readable after a hook has destroyed this object.
    const auto alive = alive_;
    const int generation = generation_;
    elapsed_ += dt;
    const float total = totalDuration();
    ApplyAt(std::min(elapsed_, total));
    // Hooks may stop, replay or destroy this transition: look again after each one.
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        if (labelFired_[i] || labels_[i].time > elapsed_) {
            continue;
        }
        labelFired_[i] = true;
        // Copied, because the hook may replace or clear itself while it runs.
        if (const auto hook = labels_[i].hook) {
            hook();
            if (!*alive || !playing_ || generation != generation_) {
                return;
            }
        }
    }
    if (elapsed_ < total) {
        return;
    }
    // With 3 plays the count goes to 2 and 1, each starting another loop, then to 0 and finishes.
    // A negative count is left as it is.
    if (timesLeft_ < 0 || --timesLeft_ > 0) {
        const float over = elapsed_ - total;
        StartLoop();
        // The overshoot carries over so that loops do not drift: a loop of 1.0 reached at 1.1
        // starts the next at 0.1. A timeline of no length restarts at 0.
        if (total > 0.0f) {
            elapsed_ = over;
        }
        return;
    }
    Finish(true);
}

void Transition::UpdateAll(float deltaTime, float unscaledDeltaTime) {
    // Hooks may add or remove map entries during the pass, so it walks a snapshot of ids and skips
    // those no longer playing.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, transition] : playingTransitions()) {
        ids.push_back(id);
    }
    for (const std::uint64_t id : ids) {
        const auto it = playingTransitions().find(id);
        if (it == playingTransitions().end()) {
            continue;
        }
        Transition* t = it->second;
        // Keep the owner alive while its hooks and callback run.
        const auto keep = t->owner_.weak_from_this().lock();
        t->Advance(t->unscaled_ ? unscaledDeltaTime : deltaTime);
    }
}

}  // namespace gui
