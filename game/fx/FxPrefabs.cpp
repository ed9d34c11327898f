/*
 * Builds the effect models in code and registers a builder for each under the name that FxMgr asks
 * for. A builder makes a root, hangs mesh pieces under it and adds the components that animate and
 * release it. EffectPulse moves the pieces of the hit and the explosion, while FlyWord and
 * MagentChain rely on the child layout built here. Piece names, lifetimes and release delays
 * therefore have to agree with the code that uses them.
 */
#include "game/fx/FxPrefabs.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Prefabs.h"
#include "engine/Renderer.h"
#include "game/fx/DelayDestroy.h"
#include "game/fx/EffectPulse.h"
#include "game/fx/FlyWord.h"
#include "game/fx/MagentChain.h"
#include "game/fx/WorldLabel.h"

namespace Vyx {

namespace {

// Makes a new material on each call, so no two pieces share one.
std::shared_ptr<const engine::Material> Flat(std::string name, engine::Color color) {
    auto material = engine::Materials::Own();
    material->name = std::move(name);
    material->color = color;
    return material;
}

// Without a parent the object is created on its own, not under another transform.
engine::GameObject& NewRoot(std::string name, engine::Transform* parent) {
    return parent != nullptr ? engine::GameObject::Create(std::move(name), *parent)
                             : engine::GameObject::Create(std::move(name));
}

engine::GameObject& Piece(std::string name, engine::Transform& parent, engine::MeshShape shape,
                          std::shared_ptr<const engine::Material> material) {
    engine::GameObject& piece = engine::GameObject::Create(std::move(name), parent);
    piece.AddComponent<engine::MeshRenderer>(shape).SetSharedMaterial(std::move(material));
    return piece;
}

void AddPulse(engine::GameObject& piece, const EffectPulse::Settings& settings) {
    piece.AddComponent<EffectPulse>(settings);
}

// A bright flash, a ring of chips flying out and up, and a few sparks; FxMgr tints the flash
// and the chips in the colour of the new number.
engine::GameObject& BuildHit(engine::Transform* parent) {
    engine::GameObject& root = NewRoot("tx_hit", parent);
    // The inner braces are EffectPulse settings in order: start scale, end scale, drift, lifetime.
    // The flash swells from 1.25 to 2.8 and rises 0.3 within 0.3 s.
    AddPulse(Piece("flash", root.transform(), engine::MeshShape::Sphere,
                   Flat("fx_hit_flash", {1.0f, 1.0f, 1.0f, 0.55f})),
             {1.25f, 2.8f, {0.0f, 0.3f, 0.0f}, 0.3f});
    constexpr int kChips = 10;
    for (int i = 0; i < kChips; ++i) {
        // Ten chips stand 36 degrees apart around the y axis.
        const float angle = engine::Mathf::PI * 2.0f * static_cast<float>(i) / kChips;
        // Even chips fly 2.3 out and odd ones 1.7, which breaks up the ring.
        const float reach = i % 2 == 0 ? 2.3f : 1.7f;
        // The height cycles through 1.0, 1.35 and 1.7. Chip 4, for example, goes out 2.3 at 144
        // degrees and up 1.35.
        const engine::Vector3 out{std::cos(angle) * reach, 1.0f + 0.35f * static_cast<float>(i % 3),
                                  std::sin(angle) * reach};
        // Chips shrink as they fly. Their 0.5 s lifetime equals HIT_SECONDS, so a longer one would
        // be cut off by the release unless that constant grows too.
        AddPulse(Piece("chip" + std::to_string(i), root.transform(), engine::MeshShape::Cube,
                       Flat("fx_hit_chip", {1.0f, 1.0f, 1.0f, 1.0f})),
                 {0.32f, 0.08f, out, 0.5f});
    }
    constexpr int kSparks = 4;
    for (int i = 0; i < kSparks; ++i) {
        // Four sparks go out along the diagonals, at 45, 135, 225 and 315 degrees.
        const float angle = engine::Mathf::PI * (0.25f + 0.5f * static_cast<float>(i));
        AddPulse(Piece("spark" + std::to_string(i), root.transform(), engine::MeshShape::Sphere,
                       Flat("fx_hit_spark", {1.0f, 0.97f, 0.8f, 1.0f})),
                 {0.16f, 0.02f, {std::cos(angle) * 0.9f, 1.6f, std::sin(angle) * 0.9f}, 0.4f});
    }
    // The false sends the burst back to the pool, ready for the next merge.
    root.AddComponent<DelayDestroy>(false, FxPrefabs::HIT_SECONDS);
    return root;
}

// An orange fire ball inside a red shell, both swelling and fading.
engine::GameObject& BuildExplosion(engine::Transform* parent) {
    engine::GameObject& root = NewRoot("tx_ExplosionRoundFire", parent);
    // The shell lasts 0.7 s and the core 0.55 s, both within the 1 s of EXPLOSION_SECONDS, after
    // which the root is destroyed.
    AddPulse(Piece("shell", root.transform(), engine::MeshShape::Sphere,
                   Flat("fx_fire_shell", {0.9f, 0.2f, 0.05f, 0.7f})),
             {0.5f, 4.0f, {0.0f, 0.5f, 0.0f}, 0.7f});
    AddPulse(Piece("core", root.transform(), engine::MeshShape::Sphere,
                   Flat("fx_fire_core", {1.0f, 0.75f, 0.2f, 1.0f})),
             {0.4f, 2.6f, {0.0f, 0.8f, 0.0f}, 0.55f});
    root.AddComponent<DelayDestroy>(true, FxPrefabs::EXPLOSION_SECONDS);
    return root;
}

// A world-space panel (about 1.6 x 0.8 units at the 0.01 scale FxMgr gives it) with the
// text field "n0".
engine::GameObject& BuildFlyWord(engine::Transform* parent) {
    engine::GameObject& root = NewRoot("FlyWord", parent);
    // FlyWord::Awake looks up the path "panel/n0", so both names and their nesting are fixed.
    engine::GameObject& panel = engine::GameObject::Create("panel", root.transform());
    auto labelMaterial = engine::Materials::Own();
    labelMaterial->name = "fx_flyword";
    labelMaterial->color = {1.0f, 1.0f, 1.0f, 0.0f};
    labelMaterial->labelColor = {1.0f, 0.95f, 0.4f, 1.0f};
    engine::GameObject& text =
        Piece("n0", panel.transform(), engine::MeshShape::Quad, std::move(labelMaterial));
    text.transform().SetLocalScale({160.0f, 80.0f, 1.0f});
    text.AddComponent<WorldLabel>();
    // Added after the panel, the text and its WorldLabel, because FlyWord looks for all of them
    // when it wakes.
    root.AddComponent<FlyWord>();
    root.AddComponent<DelayDestroy>(false, FxPrefabs::FLY_WORD_SECONDS);
    return root;
}

// A thin beam from the origin along local +z, length 1. No DelayDestroy: the magnet hands
// each link back itself, and a timed release could pool a link it still holds.
engine::GameObject& BuildMagentChain(engine::Transform* parent) {
    engine::GameObject& root = NewRoot("MagentChain", parent);
    engine::GameObject& beam = Piece("beam", root.transform(), engine::MeshShape::Cylinder,
                                     Flat("fx_magent_chain", {0.45f, 0.75f, 1.0f, 0.85f}));
    // Centred at z = 0.5, a beam of length 1 runs from the root's origin to z = 1, so scaling the
    // root along z stretches it away from its start.
    beam.transform().SetLocalPosition({0.0f, 0.0f, 0.5f});
    // The quarter turn about x lays the cylinder's y axis along z; that is why the y scale below
    // sets the length and x and z the thickness.
    beam.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    beam.transform().SetLocalScale({0.06f, 0.5f, 0.06f});
    root.AddComponent<MagentChain>();
    return root;
}

}  // namespace

void FxPrefabs::Register() {
    // The names here must equal the FxMgr constants, and registration has to come before the first
    // effect is played. The builders are only handed over here, not called.
    engine::Prefabs::Register("tx_hit", BuildHit);
    engine::Prefabs::Register("tx_ExplosionRoundFire", BuildExplosion);
    engine::Prefabs::Register("FlyWord", BuildFlyWord);
    engine::Prefabs::Register("MagentChain", BuildMagentChain);
}

}  // namespace Vyx
