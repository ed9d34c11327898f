/*
 * Keeps each object's position, rotation and scale relative to its parent and works out the world
 * values when they are needed. Setters store local values and call WorldChanged, which marks the
 * transform and everything below it dirty; RefreshWorld later rebuilds the cached world values,
 * parent first. The rule behind this is that everything below a dirty transform is dirty too.
 * Under a parentless parent with an identity pose, values are copied instead of computed, but only
 * where the bits come out the same.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {

float SafeDivide(float a, float b) {
    // A zero scale can't be undone, so that axis gives 0 instead of infinity or NaN.
    return b == 0.0f ? 0.0f : a / b;
}

Vector3 DivideScale(const Vector3& a, const Vector3& b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}

// Through an identity pose, a zero may change sign and a non-finite value may turn to NaN;
// every other value comes out as it went in. Told from the bits: the magnitude's, less one, is
// below the largest finite's exactly for the finite values that are not zero.
constexpr std::uint32_t kLargestFiniteBits = 0x7f7fffffu;

std::uint32_t MagnitudeBitsLessOne(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);  // the web build's standard library has no std::bit_cast
    // Dropping the sign bit leaves the magnitude. Zero wraps round to 0xffffffff and infinity
    // gives 0x7f7fffff, and both fail the test against the limit; the largest finite value gives
    // 0x7f7ffffe and passes.
    return (bits & 0x7fffffffu) - 1u;
}

// Inlined: the write-back of every awake body runs these tests three times.
[[gnu::always_inline]] inline bool Passes(const Vector3& v) {
    // The largest result decides for all, so one zero component, as in (1, 0, 2), sends the vector
    // through the full sums.
    return std::max(std::max(MagnitudeBitsLessOne(v.x), MagnitudeBitsLessOne(v.y)),
                    MagnitudeBitsLessOne(v.z)) < kLargestFiniteBits;
}

[[gnu::always_inline]] inline bool Passes(const Quaternion& q) {
    return std::max(std::max(MagnitudeBitsLessOne(q.x), MagnitudeBitsLessOne(q.y)),
                    std::max(MagnitudeBitsLessOne(q.z), MagnitudeBitsLessOne(q.w))) <
           kLargestFiniteBits;
}

}  // namespace

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    WorldChanged();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Stored rotations are kept at unit length; one of nearly zero length becomes identity.
    localRotation_ = rotation.normalized();
    WorldChanged();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    WorldChanged();
}

void Transform::SetLocalPositionAndScale(const Vector3& position, const Vector3& scale) {
    localPosition_ = position;
    localScale_ = scale;
    WorldChanged();
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation_ = Quaternion::Euler(degrees);
    WorldChanged();
}

void Transform::SetPosition(const Vector3& position) {
    // The value must pass first because the full sums could change the sign of a zero or turn
    // infinity into NaN, and the copy has to match them.
    const bool asIs = parent_ == nullptr || (Passes(position) && UnderIdentityRoot());
    localPosition_ = asIs ? position : parent_->InverseTransformPoint(position);
    WorldChanged();
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Quaternion r = rotation.normalized();
    if (parent_ == nullptr) {
        localRotation_ = r;
    } else if (Passes(r) && UnderIdentityRoot()) {
        // Normalised again, as the full sums normalise their product: the same bits.
        localRotation_ = r.normalized();
    } else {
        // World rotation is parent times local, so the parent's inverse on the left leaves the
        // local part.
        localRotation_ = (Quaternion::Inverse(parent_->rotation()) * r).normalized();
    }
    WorldChanged();
}

void Transform::SetPose(const Vector3& position, const Quaternion& rotation) {
    const Quaternion r = rotation.normalized();
    // UnderIdentityRoot also refreshes the parent, and the lines below rely on that when they read
    // its world values.
    if (parent_ == nullptr || !Passes(position) || !Passes(r) || !UnderIdentityRoot()) {
        SetPosition(position);
        SetRotation(rotation);
        return;
    }
    // What the two setters and the next refresh work out under an identity root, done once.
    localPosition_ = position;
    localRotation_ = r.normalized();
    WorldChanged();
    // Must follow WorldChanged, which would mark these values stale again. The children stay dirty
    // while this transform becomes clean, which the caching rule allows, and worldChanged_ stays
    // set for TakeWorldChange.
    worldPosition_ = localPosition_;
    worldRotation_ =
        Passes(localRotation_) ? localRotation_ : parent_->worldRotation_ * localRotation_;
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
    identityRoot_ = false;
    worldDirty_ = false;
}

bool Transform::UnderIdentityRoot() const {
    if (parent_ == nullptr) {
        return false;
    }
    // identityRoot_ is only up to date after a refresh. It is set for parentless transforms alone,
    // so an identity grandparent does not count.
    parent_->Refresh();
    return parent_->identityRoot_;
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternion::Euler(degrees));
}

// Tells whether the world values were marked changed since the last call, and clears the mark, so
// two callers would take changes from each other. If the mark were cleared while the transform was
// still dirty, the next WorldChanged would return early and that change would go unreported.
bool Transform::TakeWorldChange() {
    // Refreshed first: a clean transform below a dirty one would miss the next change.
    Refresh();
    const bool changed = worldChanged_;
    worldChanged_ = false;
    return changed;
}

void Transform::WorldChanged() {
    // Already dirty means everything below is dirty too, so the walk can stop. Ten moves with no
    // refresh between them walk the children once and raise worldChangeCount_ by one.
    if (worldDirty_) {
        return;
    }
    worldDirty_ = true;
    worldChanged_ = true;
    ++worldChangeCount_;
    for (Transform* child : children_) {
        child->WorldChanged();
    }
}

void Transform::RefreshWorld() const {
    // The same sums as walking up the parents on every read, so cached values are exact.
    if (parent_ != nullptr) {
        // The parent must be clean before its world values are read, and before this transform is
        // marked clean, or a clean transform would sit below a dirty one.
        parent_->Refresh();
        const bool bare = parent_->identityRoot_;
        worldPosition_ = bare && Passes(localPosition_) ? localPosition_
                                                        : parent_->TransformPoint(localPosition_);
        worldRotation_ = bare && Passes(localRotation_) ? localRotation_
                                                        : parent_->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        identityRoot_ = false;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        identityRoot_ = localPosition_ == Vector3::zero() &&
                        localRotation_ == Quaternion::identity() && localScale_ == Vector3::one();
    }
    worldDirty_ = false;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    // Scales, then rotates, then moves, and repeats for each parent. With scale 2, no rotation and
    // position (1, 0, 0), the point (1, 0, 0) becomes (3, 0, 0). It reads local values only, so it
    // does not need a refresh.
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, point);
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // Undoes TransformPoint from the root down: the parents first, then this transform's move,
    // rotation and scale. In the example there, (3, 0, 0) loses 1 and is halved, back to (1, 0,
    // 0).
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(point) : point;
    return DivideScale(Quaternion::Inverse(localRotation_) * (inParent - localPosition_),
                       localScale_);
}

void Transform::Translate(const Vector3& offset, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self) {
        // The right-hand factor is applied first, so a turn on the right is about the object's own
        // axes and one on the left about the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the transform itself, so it counts as its own child; SetParent relies on this to
    // refuse parenting an object to itself.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("SetParent refused: '" + gameObject_->name() +
                   "' cannot become a child of its own descendant");
        return;
    }
    // Read before detaching, while the old parent still shapes the world values.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    DetachFromParent();
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(this);
        if (parent->gameObject_->IsDestroyed()) {
            Engine::Instance().childOfDestroyedAdded_ = true;
        }
        // Moving under a parent takes over its scene; detaching to no parent leaves the scene as
        // it was.
        gameObject_->SetSceneRecursive(parent->gameObject_->scene());
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Divided axis by axis: world scale 2 under a parent of scale 4 gives 0.5. Under a parent
        // axis of 0 the local scale becomes 0.
        localScale_ =
            parent_ != nullptr ? DivideScale(worldScale, parent_->lossyScale()) : worldScale;
    }
    // Needed when a parentless transform gets a parent and keeps its local values, since nothing
    // above has marked it dirty then.
    WorldChanged();
    gameObject_->RefreshActive();
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    // Relies on parent_ and the parent's children_ being changed together: erasing is undefined if
    // this transform is not in the list.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
    WorldChanged();
}

// Walks down one name per slash: "a/b" looks for child a, then for b among its children. The first
// match is final, so a second child named a is not tried when the first has no b. An empty path
// answers this transform, and "a/" finds the same as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject_->name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

std::size_t Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        // The same answer as for a first child, so 0 alone does not tell whether there is a
        // parent.
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                    siblings.begin());
}

}  // namespace engine
