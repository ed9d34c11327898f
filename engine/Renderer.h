#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

/// Base of everything that draws a scene object: its material and where it sorts.
class Renderer : public Component {
public:
    const std::shared_ptr<const Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<const Material> material) {
        material_ = std::move(material);
    }

    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = id; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

private:
    std::shared_ptr<const Material> material_;
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
};

/// The simple meshes our content is built from; sized by the object's scale.
enum class MeshShape { Cube, Plane, Cylinder, Sphere, Quad };

/// Draws one procedural mesh at its object's transform.
class MeshRenderer final : public Renderer {
public:
    explicit MeshRenderer(MeshShape shape = MeshShape::Cube) : shape_(shape) {
        LeaveStepHooksEmpty({.fixedUpdate = true, .update = true, .lateUpdate = true});
    }
    MeshShape shape() const { return shape_; }
    void SetShape(MeshShape shape) { shape_ = shape; }

private:
    MeshShape shape_;
};

}  // namespace engine
