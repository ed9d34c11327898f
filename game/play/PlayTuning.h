#pragma once

#include <cstddef>

#include "data/CubeMatrix.h"
#include "engine/Vector3.h"

namespace Vyx::PlayTuning {

// Every feel value of the field in one place. Lengths in world units, times in seconds.

// --- Field and lane -------------------------------------------------------------------------
/// Where the held item is handed out.
inline constexpr engine::Vector3 kSpawnPosition{0.0f, 1.0f, -4.5f};
/// Sideways reach of the held item from the lane's centre line.
inline constexpr float kLimitDistance = 1.7f;
/// A resting cube nearer than this ends the game.
inline constexpr float kGameOverZ = -2.35f;
/// A cube moving down the lane faster than this may still clear the danger zone.
inline constexpr float kGameOverMaxForwardSpeed = 3.0f;
/// A cube joins the game-over watch only while nearly still along the lane.
inline constexpr float kWatchMaxSpeedZ = 2.0f;
/// A continue clears every cube nearer than this.
inline constexpr float kContinueClearZ = -1.0f;
/// Top of the lane floor: a cube of edge 1 at y = 1 rests on it, as the formations expect.
inline constexpr float kFloorTop = 0.5f;
/// Inner faces of the side walls and the far wall; formations reach x = +-1.7 and z = 5.29.
inline constexpr float kWallInnerX = 2.25f;
inline constexpr float kFarWallInnerZ = 5.85f;
/// Near end of the floor, behind the spawn line.
inline constexpr float kLaneNearZ = -6.5f;
inline constexpr float kWallThickness = 0.5f;
inline constexpr float kWallHeight = 3.0f;

// --- Bodies --------------------------------------------------------------------------------
/// Edge of a cube; the formation grid has a pitch of 1.04, leaving 0.04 gaps.
inline constexpr float kCubeSize = 1.0f;
/// The most cubes the lane holds: packed edge to edge between the walls, as high as the walls
/// (4 x 12 x 3). A restore puts back no more.
inline constexpr std::size_t kFieldCapacity =
    static_cast<std::size_t>(2.0f * kWallInnerX / kCubeSize) *
    static_cast<std::size_t>((kFarWallInnerZ - kLaneNearZ) / kCubeSize) *
    static_cast<std::size_t>(kWallHeight / kCubeSize);
inline constexpr float kCubeMass = 1.0f;
/// Enough grip that a stack holds, little enough that a launched cube slides far.
inline constexpr float kCubeFriction = 0.3f;
/// Low bounce: cubes settle instead of rattling against each other.
inline constexpr float kCubeBounciness = 0.05f;
/// Linear and angular damping: a cube launched at 23 units/s still reaches the far wall.
inline constexpr float kCubeDrag = 0.15f;
inline constexpr float kCubeAngularDrag = 0.6f;
/// Launch speed of 23 units/s against a 0.5-unit half-size crosses a cube in one step:
/// continuous collision is needed.
inline constexpr bool kCubeContinuousCollision = true;
/// Bomb: a small heavy sphere-like box, launched like a cube.
inline constexpr float kBombSize = 0.8f;
inline constexpr float kBombMass = 1.5f;
/// Magnet: flown by tweens once launched.
inline constexpr float kMagnetSize = 0.9f;
inline constexpr float kMagnetMass = 1.0f;
inline constexpr float kWallFriction = 0.1f;
inline constexpr float kFloorFriction = 0.25f;
/// Stronger than Earth's: the merge leap (about 7 units/s up) lands within a second.
inline constexpr float kGravity = -20.0f;

// --- Merge ---------------------------------------------------------------------------------
/// Survivor rule: a cube lying this much higher than its partner counts as on top of it.
inline constexpr float kOnTopHeight = 0.5f;
/// Chain window of successive merges of one cube (the cube model's mergeInteval).
inline constexpr float kMergeInterval = 3.0f;
/// The hop towards a partner starts this long after the leap, settling ends after the next.
inline constexpr float kHopDelay = 0.25f;
inline constexpr float kSettleDelay = 0.5f;
/// Gain of the hop towards a partner (GameStart.speed): the hop starts 0.25 s into a leap of
/// about 0.7 s airtime at this gravity, so a gain near 1/0.45 s lands next to the partner.
inline constexpr float kGameStartSpeed = 2.0f;
/// Half-size of the box searched for a partner, and of the box whose cubes are woken.
inline constexpr engine::Vector3 kPartnerSearchHalfSize{5.0f, 5.0f, 5.0f};
inline constexpr engine::Vector3 kWakeHalfSize{1.0f, 1.0f, 1.0f};
/// Boxes this close touch: the physics may leave a resting pair a hair apart, with no contact.
/// Below the formation grid's 0.04 gaps.
inline constexpr float kTouchSlop = 0.03f;
/// A cube slower than this lies still and looks for an equal cube touching it; it looks again
/// once it has moved or turned a little.
inline constexpr float kStillSpeed = 0.1f;
inline constexpr float kRestRecheckMove = 0.005f;
inline constexpr float kRestRecheckTurn = 0.5f;
/// Largest cube; merging two of them removes both.
inline constexpr int kMaxCubeNumber = kLargestCubeNumber;

// --- Held item -----------------------------------------------------------------------------
inline constexpr float kBornAnimDuration = 0.15f;
inline constexpr int kShotVibrateMs = 20;
inline constexpr int kMergeVibrateMs = 60;

// --- Formation -----------------------------------------------------------------------------
/// Formation cubes fall from this height above their place.
inline constexpr float kFormationDropHeight = 10.0f;
inline constexpr float kFormationJumpDuration = 0.2f;
inline constexpr int kFormationJumpCount = 3;
/// Pause after each cube and after each layer.
inline constexpr float kFormationStepWait = 0.1f;

// --- Input ---------------------------------------------------------------------------------
/// World units of sideways travel per screen pixel of finger travel.
inline constexpr float kInputSpeed = 0.005f;

// --- Jelly wobble --------------------------------------------------------------------------
/// Squash of the mesh on a landing, its frequency (rad/s) and decay (1/s).
inline constexpr float kRubberAmplitude = 0.12f;
inline constexpr float kRubberFrequency = 30.0f;
inline constexpr float kRubberDecay = 8.0f;
/// Contacts softer than this do not wobble a cube.
inline constexpr float kRubberMinImpactSpeed = 1.0f;

}  // namespace Vyx::PlayTuning
