#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Material.h"

namespace Vyx {

/// A text field drawn in world space: its text and opacity are pushed into the object's own
/// copy of its renderer's material (label and alpha), which the renderer draws on a quad.
class WorldLabel : public engine::Component {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);

protected:
    void Awake() override;

private:
    void Push();

    std::string text_;
    float alpha_ = 1.0f;
    std::shared_ptr<engine::Material> material_;
};

}  // namespace Vyx
