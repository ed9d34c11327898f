#pragma once

namespace engine {

/// What the frame loop needs from physics; the physics world implements it and is installed
/// with Engine::SetPhysics. Called on the main thread once per fixed step, after FixedUpdate.
class PhysicsSystem {
public:
    virtual ~PhysicsSystem() = default;
    /// Syncs moved transforms into bodies, advances the world by `dt` seconds and gathers the
    /// contact changes of the step (no game callbacks from inside the step).
    virtual void Step(float dt) = 0;
    /// Delivers the gathered contacts through Engine::SendCollision, in a stable order,
    /// skipping objects destroyed earlier in the delivery.
    virtual void DeliverContacts() = 0;
};

}  // namespace engine
