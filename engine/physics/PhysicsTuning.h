#pragma once

// The world's sleeping and sweeping rules, shared with anything that must step bodies the same
// way (the bare-world benchmark).

namespace engine::PhysicsTuning {

/// Below these speeds for kSleepDelay seconds a body falls asleep (Bullet's 0.8 / 1.0 / 2 s let
/// slow slides stop abruptly and keep piles awake too long).
inline constexpr float kLinearSleepThreshold = 0.2f;
inline constexpr float kAngularSleepThreshold = 0.25f;
inline constexpr float kSleepDelay = 1.0f;
/// Shapes never collapse to nothing (a scale-from-zero tween starts at 0).
inline constexpr float kMinExtent = 0.001f;
/// Continuous collision: sweep once a step moves a body by more than this share of its
/// smallest half extent, with a sphere of this share.
inline constexpr float kCcdMotionShare = 0.5f;
inline constexpr float kCcdSphereShare = 0.9f;

}  // namespace engine::PhysicsTuning
