#pragma once

namespace engine {

/// Surface of a collider. Bullet combines two surfaces by multiplying their values.
struct PhysicMaterial {
    float friction = 0.6f;
    /// 0 = no bounce, 1 = elastic.
    float bounciness = 0.0f;
};

}  // namespace engine
