#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/BlockPool.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

/// Position, rotation and scale of a game object, relative to its parent, and the parent/child
/// links of the hierarchy. Part of its GameObject (not a separate component). The world pose is
/// worked out through the parents on the first read after a change of this transform or of one
/// above it, and kept until the next change.
class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    /// Both at once: an effect piece sets the two every frame.
    void SetLocalPositionAndScale(const Vector3& position, const Vector3& scale);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const {
        Refresh();
        return worldPosition_;
    }
    void SetPosition(const Vector3& position);
    Quaternion rotation() const {
        Refresh();
        return worldRotation_;
    }
    void SetRotation(const Quaternion& rotation);
    /// SetPosition then SetRotation, leaving the world pose worked out: the physics write-back
    /// reads it straight back for every awake body.
    void SetPose(const Vector3& position, const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees);
    /// Product of the scales up the hierarchy (exact without rotated non-uniform scales).
    Vector3 lossyScale() const {
        Refresh();
        return worldScale_;
    }
    /// Whether the world pose may have changed since the last call: the physics world asks, to
    /// leave bodies whose transform stayed put alone. Only one reader may use it.
    bool TakeWorldChange();
    /// Moves on whenever any transform's world pose may have changed: a reader that saw the
    /// same count before has no change to take.
    static std::uint64_t worldChangeCount() { return worldChangeCount_; }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    /// Local point to world and back.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    /// Local direction to world (rotation only).
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    void Translate(const Vector3& offset, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);

    Transform* parent() const { return parent_; }
    Transform& root();
    /// Reparents; with worldPositionStays the world pose is kept, else the local one. A null
    /// parent makes the object a root of its scene. Refused (and logged) for a cycle.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const { return *children_[index]; }
    /// The descendant at a path of child names separated by "/", or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    /// Index among the parent's children.
    std::size_t GetSiblingIndex() const;

private:
    friend class GameObject;
    friend class Engine;

    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    void DetachFromParent();
    /// Marks the world pose of this transform and everything below it as out of date.
    void WorldChanged();
    void Refresh() const {
        if (worldDirty_) {
            RefreshWorld();
        }
    }
    void RefreshWorld() const;
    /// Whether the parent is an identity root (checked on its refreshed pose).
    bool UnderIdentityRoot() const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*, PoolAllocator<Transform*>> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    // The world pose as last worked out. A dirty transform has only dirty ones below it, so
    // marking can stop at the first one already dirty.
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::one();
    mutable bool worldDirty_ = true;
    /// A root at the origin, unturned and unscaled, as of the last refresh: the world pose of a
    /// child is then its local one, bit for bit, wherever no component is zero or not finite.
    mutable bool identityRoot_ = false;
    bool worldChanged_ = true;
    static inline std::uint64_t worldChangeCount_ = 0;
};

}  // namespace engine
