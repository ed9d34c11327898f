#pragma once

namespace Vyx {

class CubeMgr;

/// Builds the play field into the active scene: the field object "CubeMgr" at the origin, the
/// lane floor (untagged, so a held cube resting on it never counts as landed), the walls tagged
/// "Wall" on both sides and at the far end, the guide line and the input handler.
class LaneBuilder {
public:
    static CubeMgr& Build();
};

}  // namespace Vyx
