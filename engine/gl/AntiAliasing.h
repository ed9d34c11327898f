#pragma once

namespace engine::gl {

/// How the frame's edges are smoothed.
enum class AntiAliasing {
    /// 4x multisampling when the context offers it, else the post-process.
    Automatic,
    Multisample,
    /// An edge-blending pass over the finished frame (for contexts without multisampling).
    PostProcess,
    /// Edges as drawn (for comparisons).
    Off,
};

}  // namespace engine::gl
