#pragma once

namespace Vyx {

/// Launch and merge tuning by difficulty level (GameCfg::Degree), computed at every read.
class PhysicsMgr {
public:
    /// Upward speed of a cube that has just merged.
    static float UpVelocity();
    /// Forward launch speed.
    static float ShotVelocity();
    /// Spin of a merged cube, rad/s.
    static float AngularVelocity();
    /// Forward push of a merged cube that found no partner; drawn anew at every read.
    static float BackVelocity();
    /// Whether a merged cube may look for a partner; a new chance at every read.
    static bool CanFindSameCube();
    static void Init() {}
    /// Installs the physics world (if none is) with the field's gravity. Part of every
    /// bring-up, before the lane is built.
    static void InstallWorld();
};

}  // namespace Vyx
