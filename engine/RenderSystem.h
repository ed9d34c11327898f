#pragma once

namespace engine {

/// Draws the frame; installed with Engine::SetRenderer. None is installed by default (headless).
class RenderSystem {
public:
    virtual ~RenderSystem() = default;
    /// Called once at the end of each frame, after the deferred destroys.
    virtual void Render() = 0;
};

}  // namespace engine
