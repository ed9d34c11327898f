/*
 * Gives each renderer test its own window and a freshly reset engine. SetUp starts the run and
 * TearDown ends it, and between them the helpers build plain materials and put shapes into the
 * scene. A fixture built on this one must leave renderer() and run_ alone when SetUp has skipped,
 * since run_ is then null.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/window/WindowedRun.h"

namespace engine {

/// A small hidden window on SDL's offscreen driver (no X server needed) with the GL renderer
/// installed; skips the test when this machine cannot give a GL 3.3 context.
class OffscreenTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    void SetUp() override {
        // The 0 keeps a driver that is already set in the environment; offscreen is only the
        // default.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Instance().Reset();
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        run_ = WindowedRun::Start(options);
        if (!run_) {
            GTEST_SKIP() << "no OpenGL 3.3 context here (SDL_VIDEODRIVER="
                         << std::getenv("SDL_VIDEODRIVER") << ")";
        }
    }
    void TearDown() override {
        // The run goes first, while the engine it was started on is still as the test left it.
        run_.reset();
        Engine::Instance().Reset();
    }

    GlRenderer& renderer() { return run_->renderer(); }

    static std::shared_ptr<const Material> Solid(Color color, std::string label = {},
                                                 Color labelColor = {1, 1, 1, 1}) {
        Material material;
        material.color = color;
        material.label = std::move(label);
        material.labelColor = labelColor;
        return std::make_shared<const Material>(std::move(material));
    }

    GameObject& AddShape(GameObject& parent, MeshShape shape, Vector3 position,
                         std::shared_ptr<const Material> material) {
        GameObject& object = GameObject::Create("shape", parent.transform());
        object.transform().SetPosition(position);
        object.AddComponent<MeshRenderer>(shape).SetSharedMaterial(std::move(material));
        return object;
    }

    std::unique_ptr<WindowedRun> run_;
};

}  // namespace engine
