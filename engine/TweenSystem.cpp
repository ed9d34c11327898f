/*
 * Keeps the tween states in order of their ids and moves each live one forward once per Step.
 * Advance waits out the delay, captures the start value, plays the loops and ends with Finish.
 * Callers' functions run in the middle of this, so killing a tween only clears its alive flag, and
 * Compact removes dead entries after the pass. Adding to the end of a deque leaves references to
 * its elements valid, so a callback may start tweens while a state is in use.
 */
#include "engine/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

// Ids count up from 1 and are not reused, even after Clear, so a default handle (id 0) or a stale
// one cannot match a later tween.
Tween TweenSystem::Add(State state) {
    state.id = nextId_++;
    tweens_.push_back(std::move(state));
    return Tween(tweens_.back().id);
}

TweenSystem::State* TweenSystem::Find(std::uint64_t id) {
    // Ids grow with creation and compaction keeps the order: binary search.
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                               [](const State& s, std::uint64_t v) { return s.id < v; });
    // The search gives the first id not below the one asked for, so for a removed tween it lands
    // on a later one; hence the id test.
    if (it == tweens_.end() || it->id != id || !it->alive || TargetGone(*it)) {
        return nullptr;
    }
    return &*it;
}

void TweenSystem::Kill(std::uint64_t id, bool complete) {
    State* s = Find(id);
    if (s == nullptr) {
        return;
    }
    if (!complete) {
        s->alive = false;
        return;
    }
    // Killed before its first step: the start value is still needed, as a Yoyo tween may end on it
    // and Incremental adds its change.
    if (!s->started) {
        CaptureStart(*s);
        s->started = true;
    }
    if (s->loops > 1) {
        // Jump over the loops not yet played, as if they had run.
        const int remaining = s->loops - s->loopsDone - 1;
        // Each loop flips the direction, so only an odd number left alters the last one. Killed in
        // the second of four loops: loopsDone is 1, remaining is 2, direction kept.
        if (s->loopType == LoopType::Yoyo && remaining % 2 == 1) {
            s->backward = !s->backward;
        } else if (s->loopType == LoopType::Incremental) {
            const Vector3 change = (s->to - s->from) * static_cast<float>(remaining);
            s->from += change;
            s->to += change;
        }
    }
    Apply(*s, 1.0f);
    Finish(*s);
}

int TweenSystem::KillLinked(const GameObject& target, bool complete) {
    int killed = 0;
    // Uses an index because a completion callback may add tweens, which invalidates deque
    // iterators.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        State& s = tweens_[i];
        if (s.alive && s.linked && s.link.Get() == &target) {
            Kill(s.id, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const State& s) { return s.alive && !TargetGone(s); }));
}

void TweenSystem::Step(float scaledDelta, float unscaledDelta) {
    inStep_ = true;
    // Tweens created by callbacks during the pass start with the next one.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        State& s = tweens_[i];
        if (!s.alive) {
            continue;
        }
        if (TargetGone(s)) {
            s.alive = false;
            continue;
        }
        Advance(s, s.unscaled ? unscaledDelta : scaledDelta);
    }
    // Must be cleared before Compact, which does nothing while it is set.
    inStep_ = false;
    Compact();
}

void TweenSystem::Clear() {
    tweens_.clear();
}

TweenSystem& TweenSystem::Current() {
    return *Engine::Instance().tweens_;
}

void TweenSystem::Advance(State& s, float delta) {
    if (!s.started) {
        if (s.delay > 0.0f) {
            s.delay -= delta;
            if (s.delay > 0.0f) {
                return;
            }
            // Time beyond the delay goes to the tween: with 0.1 left and a 0.25 frame, delay
            // becomes -0.15 and 0.15 is played.
            delta = -s.delay;
            s.delay = 0.0f;
        }
        CaptureStart(s);
        s.started = true;
    }
    s.elapsed += delta;
    // One long frame can finish several loops: with duration 0.2 and elapsed 0.5, two loops end
    // and 0.1 carries into the third.
    while (s.duration <= 0.0f || s.elapsed >= s.duration) {
        ++s.loopsDone;
        if (s.loops >= 0 && s.loopsDone >= std::max(s.loops, 1)) {
            Apply(s, 1.0f);
            if (s.onUpdate) {
                s.onUpdate();
            }
            // onUpdate may have killed the tween; finishing it again would call onComplete after a
            // silent kill.
            if (s.alive) {
                Finish(s);
            }
            return;
        }
        s.elapsed = s.duration > 0.0f ? s.elapsed - s.duration : 0.0f;
        if (s.loopType == LoopType::Yoyo) {
            s.backward = !s.backward;
        } else if (s.loopType == LoopType::Incremental) {
            const Vector3 change = s.to - s.from;
            s.from += change;
            s.to += change;
        }
        if (s.duration <= 0.0f) {
            break;  // an endless loop of no length plays one loop a frame
        }
    }
    Apply(s, s.duration > 0.0f ? s.elapsed / s.duration : 0.0f);
    if (s.onUpdate) {
        s.onUpdate();
    }
}

void TweenSystem::CaptureStart(State& s) {
    switch (s.kind) {
        case Kind::Position:
            s.from = s.transform->position();
            break;
        case Kind::LocalPosition:
            s.from = s.transform->localPosition();
            break;
        case Kind::Scale:
            s.from = s.transform->localScale();
            break;
        case Kind::LocalEuler:
            s.from = s.transform->localEulerAngles();
            break;
        case Kind::LocalRotation:
            s.fromRotation = s.transform->localRotation();
            break;
        case Kind::Float:
            s.from.x = s.getFloat ? s.getFloat() : 0.0f;
            break;
        case Kind::Int:
            s.from.x = s.getInt ? static_cast<float>(s.getInt()) : 0.0f;
            break;
    }
}

void TweenSystem::Apply(State& s, float fraction) {
    // Checked again because a getter run by CaptureStart may have destroyed the linked object
    // since the last check.
    if (TargetGone(s)) {
        return;
    }
    // Running backward mirrors the time before easing, so the way back retraces the same curve.
    // Some eases overshoot 1, hence the unclamped interpolation.
    const float p = Evaluate(s.ease, s.backward ? 1.0f - fraction : fraction);
    const Vector3 value = Vector3::LerpUnclamped(s.from, s.to, p);
    switch (s.kind) {
        case Kind::Position:
            s.transform->SetPosition(value);
            break;
        case Kind::LocalPosition:
            s.transform->SetLocalPosition(value);
            break;
        case Kind::Scale:
            s.transform->SetLocalScale(value);
            break;
        case Kind::LocalEuler:
            s.transform->SetLocalEulerAngles(value);
            break;
        case Kind::LocalRotation:
            s.transform->SetLocalRotation(
                Quaternion::SlerpUnclamped(s.fromRotation, s.toRotation, p));
            break;
        case Kind::Float:
            if (s.setFloat) {
                s.setFloat(value.x);
            }
            break;
        case Kind::Int:
            if (s.setInt) {
                s.setInt(static_cast<int>(std::lround(value.x)));
            }
            break;
    }
}

void TweenSystem::Finish(State& s) {
    s.alive = false;
    if (s.onComplete) {
        // Moved out first: the callback may start tweens or kill this one.
        auto callback = std::move(s.onComplete);
        s.onComplete = nullptr;
        callback();
    }
}

void TweenSystem::Compact() {
    if (inStep_) {
        return;
    }
    // remove_if keeps the order of the survivors, which the binary search in Find relies on.
    auto end =
        std::remove_if(tweens_.begin(), tweens_.end(), [](const State& s) { return !s.alive; });
    tweens_.erase(end, tweens_.end());
}

}  // namespace engine
