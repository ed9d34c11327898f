/*
 * Creates the strips once, then colours them on activation and lays them out behind the holder
 * each frame. The holder is the parent of the trail's object; without one, tinting and placing do
 * nothing. strips_ and materials_ are filled in the same order as the alpha and width tables, so
 * one index means the same strip in all four.
 */
#include "game/fx/MotionTrail.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

namespace Vyx {
namespace {

// Head to tail: how opaque and how wide (of the holder) each strip is.
constexpr float kAlpha[MotionTrail::kStrips] = {0.55f, 0.38f, 0.22f, 0.1f};
constexpr float kWidth[MotionTrail::kStrips] = {0.8f, 0.68f, 0.55f, 0.4f};

}  // namespace

void MotionTrail::Awake() {
    for (int i = 0; i < kStrips; ++i) {
        // Each strip needs its own material because the alpha differs from strip to strip.
        auto material = std::make_shared<engine::Material>();
        material->name = "fx_trail";
        material->color = {1.0f, 1.0f, 1.0f, kAlpha[i]};
        engine::GameObject& strip =
            engine::GameObject::Create("strip" + std::to_string(i), transform());
        strip.AddComponent<engine::MeshRenderer>(engine::MeshShape::Quad)
            .SetSharedMaterial(material);
        strips_.emplace_back(&strip);
        materials_.push_back(std::move(material));
    }
}

void MotionTrail::OnEnable() {
    // The colour is read only on activation; a holder that changes colour while the trail shows
    // keeps the old tint until the next one.
    Tint();
    Place();
}

void MotionTrail::LateUpdate() {
    // Placed late in the frame, after the ordinary updates, so the strips follow where the holder
    // has got to.
    Place();
}

// The holder's colour, lightened, so a trail reads on the lane whatever the number.
void MotionTrail::Tint() {
    const engine::Transform* holder = transform().parent();
    if (holder == nullptr) {
        return;
    }
    std::vector<engine::MeshRenderer*> renderers;
    holder->gameObject().GetComponentsInChildren(renderers);
    for (const engine::MeshRenderer* renderer : renderers) {
        // The strips are themselves below the holder, so they are skipped; otherwise the trail
        // could take its colour from itself.
        if (renderer->gameObject().transform().IsChildOf(transform()) ||
            renderer->sharedMaterial() == nullptr) {
            continue;
        }
        const engine::Color surface = renderer->sharedMaterial()->color;
        for (auto& material : materials_) {
            // A channel of 0 becomes 0.55 and 1 stays 1. Alpha is left alone, as it carries the
            // fade towards the tail.
            material->color.r = 0.45f * surface.r + 0.55f;
            material->color.g = 0.45f * surface.g + 0.55f;
            material->color.b = 0.45f * surface.b + 0.55f;
        }
        // The first usable renderer decides the colour.
        return;
    }
}

// Flat on the floor (the strips face up), trailing towards -z whichever way the holder turns.
void MotionTrail::Place() {
    const engine::Transform* holder = transform().parent();
    if (holder == nullptr) {
        return;
    }
    const engine::Vector3 at = holder->position();
    const engine::Quaternion flat = engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);
    for (int i = 0; i < kStrips; ++i) {
        engine::GameObject* strip = strips_[static_cast<std::size_t>(i)].Get();
        if (strip == nullptr) {
            continue;
        }
        // Distance to the strip's centre in holder sizes: 0.85 for the first, then 1.55, 2.25 and
        // 2.95. The first strip thus begins at 0.5, the holder's back edge.
        const float behind = 0.5f + kStripLength * (static_cast<float>(i) + 0.5f);
        // The extra 0.02 lifts the strips just off the floor so the two surfaces do not coincide.
        strip->transform().SetPosition({at.x, at.y - size_ * 0.5f + 0.02f, at.z - behind * size_});
        strip->transform().SetRotation(flat);
        // Strips are 2% longer than their spacing, so neighbours overlap slightly and leave no
        // gap.
        strip->transform().SetLocalScale(
            {kWidth[i] * size_, kStripLength * 1.02f * size_, 1.0f});
    }
}

}  // namespace Vyx
