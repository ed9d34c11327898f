/*
 * Builds tween states, hands them to the current TweenSystem and gives back handles that hold only
 * an id. The factories record the end value and duration; the start value is left for the system
 * to read when the tween starts. The chained setters look the state up again through Modify and
 * change it in place, so they also act on a tween already under way.
 */
#include "engine/Tween.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TweenSystem.h"

namespace engine {

namespace {

using Kind = TweenSystem::Kind;

// Links the tween to the owning game object at once, since the state keeps a bare Transform
// pointer that does not outlive its owner.
Tween AddTransformTween(Transform& target, Kind kind, const Vector3& to, float duration) {
    TweenSystem::State s;
    s.kind = kind;
    s.transform = &target;
    s.link = Ref<GameObject>(target.gameObject());
    s.linked = true;
    s.to = to;
    s.duration = duration;
    return TweenSystem::Current().Add(std::move(s));
}

// Applies `change` to the tween when it is still live.
template <class Change>
Tween Modify(Tween tween, Change change) {
    // The pointer is used at once and not kept, because compaction may move or remove the state.
    if (TweenSystem::State* s = TweenSystem::Current().Find(tween.id()); s != nullptr) {
        change(*s);
    }
    return tween;
}

}  // namespace

Tween Tween::Move(Transform& target, const Vector3& to, float duration) {
    return AddTransformTween(target, Kind::Position, to, duration);
}

Tween Tween::LocalMove(Transform& target, const Vector3& to, float duration) {
    return AddTransformTween(target, Kind::LocalPosition, to, duration);
}

Tween Tween::Scale(Transform& target, const Vector3& to, float duration) {
    return AddTransformTween(target, Kind::Scale, to, duration);
}

Tween Tween::Scale(Transform& target, float to, float duration) {
    return Scale(target, Vector3{to, to, to}, duration);
}

Tween Tween::LocalRotate(Transform& target, const Vector3& eulerTo, float duration,
                         RotateMode mode) {
    // Interpolating the angles themselves keeps whole turns: 0 to 720 about one axis spins twice,
    // while as a quaternion 720 is the same rotation as 0.
    if (mode == RotateMode::FastBeyond360) {
        return AddTransformTween(target, Kind::LocalEuler, eulerTo, duration);
    }
    return LocalRotate(target, Quaternion::Euler(eulerTo), duration);
}

Tween Tween::LocalRotate(Transform& target, const Quaternion& to, float duration) {
    // This kind ends at toRotation, not at the vector. Setting it after Add is early enough, as
    // the new tween is not stepped before the next pass.
    const Tween tween = AddTransformTween(target, Kind::LocalRotation, Vector3{}, duration);
    return Modify(tween, [&](TweenSystem::State& s) { s.toRotation = to.normalized(); });
}

Tween Tween::Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration) {
    TweenSystem::State s;
    s.kind = Kind::Float;
    s.getFloat = std::move(getter);
    s.setFloat = std::move(setter);
    s.to.x = to;
    s.duration = duration;
    return TweenSystem::Current().Add(std::move(s));
}

Tween Tween::Int(std::function<int()> getter, std::function<void(int)> setter, int to,
                 float duration) {
    TweenSystem::State s;
    s.kind = Kind::Int;
    s.getInt = std::move(getter);
    s.setInt = std::move(setter);
    // Kept as a float like the other end values, exact for whole numbers up to 16,777,216.
    s.to.x = static_cast<float>(to);
    s.duration = duration;
    return TweenSystem::Current().Add(std::move(s));
}

// Goes by the link, so Float and Int tweens count only after SetLink.
int Tween::KillAll(const GameObject& target, bool complete) {
    return TweenSystem::Current().KillLinked(target, complete);
}

int Tween::ActiveCount() {
    return TweenSystem::Current().ActiveCount();
}

Tween Tween::SetEase(Ease ease) const {
    return Modify(*this, [&](TweenSystem::State& s) { s.ease = ease; });
}

Tween Tween::SetDelay(float seconds) const {
    return Modify(*this, [&](TweenSystem::State& s) {
        // Once started, the delay is no longer read. Before that, a new value replaces whatever is
        // left of the old one.
        if (!s.started) {
            s.delay = seconds;
        }
    });
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    return Modify(*this, [&](TweenSystem::State& s) {
        s.loops = loops < 0 ? -1 : std::max(loops, 1);
        s.loopType = type;
    });
}

Tween Tween::SetUnscaled(bool unscaled) const {
    return Modify(*this, [&](TweenSystem::State& s) { s.unscaled = unscaled; });
}

Tween Tween::SetLink(GameObject& target) const {
    return Modify(*this, [&](TweenSystem::State& s) {
        s.link = Ref<GameObject>(target);
        s.linked = true;
    });
}

Tween Tween::OnComplete(Action callback) const {
    return Modify(*this, [&](TweenSystem::State& s) { s.onComplete = std::move(callback); });
}

Tween Tween::OnUpdate(Action callback) const {
    return Modify(*this, [&](TweenSystem::State& s) { s.onUpdate = std::move(callback); });
}

bool Tween::IsActive() const {
    return TweenSystem::Current().Find(id_) != nullptr;
}

void Tween::Kill(bool complete) const {
    TweenSystem::Current().Kill(id_, complete);
}

}  // namespace engine
