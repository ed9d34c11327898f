#pragma once

#include <cstddef>

#include "engine/Vector3.h"

namespace engine {

class GameObject;
class Component;

/// One point of contact between two bodies, seen from the receiving body.
struct ContactPoint {
    Vector3 point;
    /// Points from the other body towards the receiving one.
    Vector3 normal;
    /// Negative when the bodies overlap.
    float separation = 0.0f;
};

/// What a contact notification tells the receiving object about the other one. Filled by the
/// physics system after its step; the pointers are valid for the duration of the call only.
struct Collision {
    static constexpr std::size_t kMaxContacts = 4;

    /// The other object.
    GameObject* gameObject = nullptr;
    /// The other object's collider and rigid body (physics component types).
    Component* collider = nullptr;
    Component* rigidbody = nullptr;
    /// Velocity of the other body relative to the receiving one.
    Vector3 relativeVelocity;
    Vector3 impulse;
    std::size_t contactCount = 0;

    /// One of the contactCount points, worked out when asked for.
    ContactPoint GetContact(std::size_t index) const {
        ContactPoint contact = points[index];
        contact.normal = contact.normal * normalSign;
        return contact;
    }

    /// The points as the physics system gathered them, with normals seen from one side: the
    /// receiver of the other side reads them flipped instead of getting a copy.
    const ContactPoint* points = nullptr;
    float normalSign = 1.0f;
};

}  // namespace engine
