/*
 * Assembles the start-up models from flat-coloured primitive shapes and registers a builder for
 * each path. Registration only hands over the builders; instantiating a path runs one, which takes
 * an optional parent and returns the root it made. The four seasons share one builder fed by a
 * table, while the plain theme, window cube, light and confetti each have their own. Layouts and
 * colours come from constants and loop indexes, so repeated builds give the same model.
 */
#include "game/boot/BootPrefabs.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/Renderer.h"
#include "game/boot/SceneMgr.h"
#include "game/fx/EffectPulse.h"

namespace Vyx {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Transform;
using engine::Vector3;

// Makes a new material on each call, even for a name used before. To share one between pieces,
// keep the returned pointer and pass it on.
std::shared_ptr<const engine::Material> Flat(std::string name, Color color) {
    auto material = std::make_shared<engine::Material>();
    material->name = std::move(name);
    material->color = color;
    return material;
}

// A null parent gives an object without a parent; the parented overload takes a reference, so the
// pointer is tested before it is dereferenced.
GameObject& NewRoot(std::string name, Transform* parent) {
    return parent != nullptr ? GameObject::Create(std::move(name), *parent)
                             : GameObject::Create(std::move(name));
}

// Position and scale are local to the parent, so a scaled parent resizes the piece and its offset
// too. The confetti relies on this.
GameObject& Shape(Transform& parent, std::string name, MeshShape shape, const Vector3& pos,
                  const Vector3& scale, std::shared_ptr<const engine::Material> material) {
    GameObject& piece = GameObject::Create(std::move(name), parent);
    piece.transform().SetLocalPosition(pos);
    piece.transform().SetLocalScale(scale);
    piece.AddComponent<engine::MeshRenderer>(shape).SetSharedMaterial(std::move(material));
    return piece;
}

/// What sets one environment apart from another.
struct Theme {
    const char* name;
    Color ground;
    Color trunk;
    // Trees alternate between the two by the parity of their spot index.
    std::array<Color, 2> canopy;
    MeshShape canopyShape;
    Color rock;
    // Puts a white slab on top of every canopy.
    bool snowCaps;
};

// Spots beside the lane (which spans |x| <= 2.2 with its walls, z from -6 to 9).
constexpr std::array<Vector3, 10> kSpots = {{{-4.5f, 0.0f, -2.0f},
                                             {4.2f, 0.0f, 0.5f},
                                             {-5.5f, 0.0f, 3.5f},
                                             {5.0f, 0.0f, 5.5f},
                                             {-4.0f, 0.0f, 8.0f},
                                             {4.5f, 0.0f, 10.5f},
                                             {-6.5f, 0.0f, 12.0f},
                                             {6.5f, 0.0f, 13.5f},
                                             {-3.5f, 0.0f, 15.0f},
                                             {3.5f, 0.0f, 16.5f}}};

// The spot is the tree's foot on the ground, and each part is raised from it by its own centre
// height. With unit cubes, a winter canopy reaches 1.6 + 0.7 = 2.3 and the snow spans 2.225 to
// 2.475, so the slab sinks slightly into the canopy and no gap shows.
void AddTree(Transform& parent, const Theme& theme, int index, const Vector3& spot) {
    const std::string id = std::to_string(index);
    const auto trunk = Flat(std::string(theme.name) + "_trunk", theme.trunk);
    const auto canopy = Flat(std::string(theme.name) + "_canopy" + std::to_string(index % 2),
                             theme.canopy[index % 2]);
    Shape(parent, "trunk" + id, MeshShape::Cylinder, spot + Vector3{0.0f, 0.6f, 0.0f},
          {0.3f, 0.6f, 0.3f}, trunk);
    Shape(parent, "canopy" + id, theme.canopyShape, spot + Vector3{0.0f, 1.6f, 0.0f},
          {1.4f, 1.4f, 1.4f}, canopy);
    if (theme.snowCaps) {
        Shape(parent, "snow" + id, MeshShape::Cube, spot + Vector3{0.0f, 2.35f, 0.0f},
              {0.9f, 0.25f, 0.9f}, Flat("winter_snow", {0.97f, 0.98f, 1.0f, 1.0f}));
    }
}

GameObject& BuildTheme(Transform* parent, int id, const Theme& theme) {
    GameObject& root = NewRoot(SceneMgr::ScenePath(id), parent);
    Shape(root.transform(), "ground", MeshShape::Plane, {0.0f, -0.05f, 6.0f}, {30.0f, 1.0f, 40.0f},
          Flat(std::string(theme.name) + "_ground", theme.ground));
    for (int i = 0; i < static_cast<int>(kSpots.size()); ++i) {
        // Every third spot gets a rock: indexes 2, 5 and 8, leaving seven trees at 0, 1, 3, 4, 6,
        // 7 and 9. Names keep the spot index, so tree numbers have gaps.
        if (i % 3 == 2) {
            Shape(root.transform(), "rock" + std::to_string(i), MeshShape::Cube,
                  kSpots[i] + Vector3{0.0f, 0.25f, 0.0f}, {0.8f, 0.5f, 0.6f},
                  Flat(std::string(theme.name) + "_rock", theme.rock));
        } else {
            AddTree(root.transform(), theme, i, kSpots[i]);
        }
    }
    return root;
}

// The plain theme: one colour and nothing around the lane.
GameObject& BuildSolid(Transform* parent) {
    // The id is fixed here and must match the path this builder is registered under.
    GameObject& root = NewRoot(SceneMgr::ScenePath(5), parent);
    Shape(root.transform(), "ground", MeshShape::Plane, {0.0f, -0.05f, 6.0f}, {30.0f, 1.0f, 40.0f},
          Flat("solid_ground", {0.62f, 0.56f, 0.86f, 1.0f}));
    return root;
}

// The position in this table decides the scene id: entry 0 becomes scene 1 and entry 3 scene 4.
// Reordering the rows changes which environment a skin shows.
const std::array<Theme, 4> kSeasons = {{
    {"spring",
     {0.55f, 0.8f, 0.4f, 1.0f},
     {0.45f, 0.3f, 0.2f, 1.0f},
     {{{1.0f, 0.72f, 0.82f, 1.0f}, {0.98f, 0.85f, 0.9f, 1.0f}}},
     MeshShape::Sphere,
     {0.6f, 0.6f, 0.58f, 1.0f},
     false},
    {"summer",
     {0.3f, 0.7f, 0.25f, 1.0f},
     {0.4f, 0.27f, 0.15f, 1.0f},
     {{{0.15f, 0.55f, 0.15f, 1.0f}, {0.25f, 0.65f, 0.2f, 1.0f}}},
     MeshShape::Sphere,
     {0.85f, 0.78f, 0.55f, 1.0f},
     false},
    {"autumn",
     {0.72f, 0.52f, 0.28f, 1.0f},
     {0.35f, 0.22f, 0.12f, 1.0f},
     {{{0.92f, 0.45f, 0.1f, 1.0f}, {0.8f, 0.2f, 0.1f, 1.0f}}},
     MeshShape::Sphere,
     {0.5f, 0.45f, 0.4f, 1.0f},
     false},
    {"winter",
     {0.92f, 0.95f, 0.98f, 1.0f},
     {0.3f, 0.22f, 0.16f, 1.0f},
     {{{0.1f, 0.35f, 0.25f, 1.0f}, {0.15f, 0.4f, 0.3f, 1.0f}}},
     MeshShape::Cube,
     {0.7f, 0.75f, 0.8f, 1.0f},
     true},
}};

GameObject& BuildUiCube(Transform* parent) {
    GameObject& root = NewRoot("UI_cube", parent);
    root.AddComponent<engine::MeshRenderer>(MeshShape::Cube)
        .SetSharedMaterial(Flat("ui_cube", {1.0f, 0.8f, 0.2f, 1.0f}));
    return root;
}

// Window models are lit from the upper left; our renderer lights by this object's direction.
GameObject& BuildModelLight(Transform* parent) {
    GameObject& root = NewRoot("ModelLight", parent);
    root.transform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    return root;
}

// Paper pieces raining from above the centre across the whole window. The effect is shown in
// a window, whose units are UI pixels: the pieces are laid out in units of kConfettiUnit pixels.
constexpr float kConfettiUnit = 150.0f;

// The pixel scale sits on a child, leaving the root's own scale free for whoever places the
// effect. A piece starting at height 2.6 is thus 390 pixels above the root.
GameObject& BuildConfetti(Transform* parent) {
    GameObject& root = NewRoot("caipiao", parent);
    GameObject& spread = engine::GameObject::Create("spread", root.transform());
    spread.transform().SetLocalScale(Vector3::one() * kConfettiUnit);
    const std::array<Color, 6> colors = {{{0.95f, 0.3f, 0.35f, 1.0f},
                                          {0.3f, 0.7f, 0.95f, 1.0f},
                                          {0.98f, 0.85f, 0.25f, 1.0f},
                                          {0.45f, 0.85f, 0.4f, 1.0f},
                                          {0.8f, 0.45f, 0.9f, 1.0f},
                                          {1.0f, 0.6f, 0.2f, 1.0f}}};
    constexpr int kPieces = 48;
    // Multiplying by 37 modulo 23 scatters neighbouring pieces over 23 columns from -3.3 to 3.3:
    // piece 0 lands at -3.3, piece 1 at (14 - 11) * 0.3 = 0.9.
    for (int i = 0; i < kPieces; ++i) {
        // A fixed layout, independent of the game's random sequence.
        const float across = static_cast<float>((i * 37) % 23 - 11) * 0.3f;
        // Seven start heights from 2.6 to 4.1. Since 7 and 23 share no factor, a column and height
        // pair would first recur after 161 pieces, so none of the 48 start on the same point.
        const float start = 2.6f + static_cast<float>((i * 17) % 7) * 0.25f;
        GameObject& piece =
            Shape(spread.transform(), "piece" + std::to_string(i), MeshShape::Quad,
                  {across, start, 0.0f}, Vector3::one(),
                  Flat("confetti" + std::to_string(i % colors.size()), colors[i % colors.size()]));
        piece.transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>((i * 53) % 90)});
        const float sway = static_cast<float>((i * 29) % 9 - 4) * 0.12f;
        // The cycles of 3, 4 and 5 line up again only after 60 pieces, so no two of the 48 get the
        // same settings. Piece 7, for example, gets 0.17, a vertical value of -6.25 and 2.3.
        piece.AddComponent<EffectPulse>(
            EffectPulse::Settings{0.2f - static_cast<float>(i % 3) * 0.03f,
                                  0.1f,
                                  {sway, -5.2f - static_cast<float>(i % 4) * 0.35f, 0.0f},
                                  2.0f + static_cast<float>(i % 5) * 0.15f});
    }
    return root;
}

}  // namespace

void BootPrefabs::Register() {
    for (int i = 0; i < static_cast<int>(kSeasons.size()); ++i) {
        const int id = i + 1;
        // Id and theme are captured by value because the builder runs after this loop has ended.
        engine::Prefabs::Register(SceneMgr::ScenePath(id),
                                  [id, theme = kSeasons[i]](Transform* p) -> GameObject& {
                                      return BuildTheme(p, id, theme);
                                  });
    }
    engine::Prefabs::Register(SceneMgr::ScenePath(5), BuildSolid);
    engine::Prefabs::Register("UI_cube", BuildUiCube);
    engine::Prefabs::Register("ModelLight", BuildModelLight);
    engine::Prefabs::Register("caipiao", BuildConfetti);
}

}  // namespace Vyx
