/*
 * Holds the geometry, visibility and transforms shared by the UI elements, and the ways one
 * element reacts to another. A size change passes from SetSize to the dependents, which answer in
 * FollowResize; a controller's page arrives through ApplyGears. Matrices are built afresh on each
 * request, so no setter has to invalidate anything. Tweens work through the ordinary setters, so
 * the clamp in SetAlpha holds for them too.
 */
#include "gui/GObject.h"

#include "gui/UIConfig.h"

#include <algorithm>

#include "gui/Controller.h"
#include "gui/GButton.h"
#include "gui/GComponent.h"
#include "gui/GGraph.h"
#include "gui/GImage.h"
#include "gui/GLabel.h"
#include "gui/GList.h"
#include "gui/GLoader.h"
#include "gui/GProgressBar.h"
#include "gui/GRichText.h"
#include "gui/GRoot.h"
#include "gui/GTextField.h"

namespace gui {

GObject::GObject() = default;

GObject::~GObject() {
    GTween::Kill(*this);
}

void GObject::SetSize(float width, float height) {
    const Vec2 old = size_;
    size_ = {std::max(0.0f, width), std::max(0.0f, height)};
    // Compared after clamping: going from 0 to -5 is no change, so neither the hook nor the
    // followers run.
    if (old == size_) {
        return;
    }
    OnSizeChanged();
    std::erase_if(dependents_, [](const std::weak_ptr<GObject>& d) { return d.expired(); });
    // The loop runs over a copy because a follower's resize can lead to AddRelation on this
    // object, which edits dependents_.
    const auto dependents = dependents_;
    for (const auto& weak : dependents) {
        if (const auto dependent = weak.lock()) {
            dependent->FollowResize(*this, old);
        }
    }
}

void GObject::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

bool GObject::finalVisible() const {
    for (const GObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->internalVisible()) {
            return false;
        }
    }
    return onStage();
}

void GObject::RemoveFromParent() {
    if (parent_ != nullptr) {
        parent_->RemoveChild(this);
    }
}

bool GObject::onStage() const {
    const GObject* o = this;
    while (o->parent_ != nullptr) {
        o = o->parent_;
    }
    // The topmost ancestor decides, so a tree that is not attached to a GRoot is off stage as a
    // whole.
    return dynamic_cast<const GRoot*>(o) != nullptr;
}

// Read from right to left, the product moves the pivot to the origin, scales, turns, and puts the
// pivot back in the parent. With x 10, width 100, pivot 0.5 and scale 2, px is 50 and the x shift
// is 2 * -50 + 60 = -40: the left edge lands at -40, the right at 160, and the pivot stays at 60.
Matrix2D GObject::LocalMatrix() const {
    const float px = pivot_.x * size_.x;
    const float py = pivot_.y * size_.y;
    if (rotation_ == 0.0f) {
        // The product below with no turn, written out: hit tests build it for every object
        // they visit and every parent above it.
        return {scale_.x, 0.0f, 0.0f, scale_.y, scale_.x * -px + (position_.x + px),
                scale_.y * -py + (position_.y + py)};
    }
    return Matrix2D::Translate(position_.x + px, position_.y + py) * Matrix2D::Rotate(rotation_) *
           Matrix2D::Scale(scale_.x, scale_.y) * Matrix2D::Translate(-px, -py);
}

Matrix2D GObject::WorldMatrix() const {
    Matrix2D m = LocalMatrix();
    for (const GObject* p = parent_; p != nullptr; p = p->parent_) {
        // Each parent multiplies from the left, so a point passes the object's own transform first
        // and the topmost one last.
        m = p->LocalMatrix() * m;
    }
    return m;
}

float GObject::WorldAlpha() const {
    float a = alpha_;
    for (const GObject* p = parent_; p != nullptr; p = p->parent_) {
        a *= p->alpha_;
    }
    return a;
}

Vec2 GObject::LocalToGlobal(Vec2 p) const {
    return WorldMatrix().Apply(p);
}

std::optional<Vec2> GObject::GlobalToLocal(Vec2 p) const {
    // A scale of 0 on the object or on a parent leaves the matrix without an inverse.
    const auto inverse = WorldMatrix().Inverse();
    if (!inverse) {
        return std::nullopt;
    }
    return inverse->Apply(p);
}

// These casts need the complete classes, which the header only forward-declares. A GRichText also
// answers asTextField, as it derives from GTextField.
GButton* GObject::asButton() {
    return dynamic_cast<GButton*>(this);
}
GTextField* GObject::asTextField() {
    return dynamic_cast<GTextField*>(this);
}
GRichText* GObject::asRichText() {
    return dynamic_cast<GRichText*>(this);
}
GLabel* GObject::asLabel() {
    return dynamic_cast<GLabel*>(this);
}
GList* GObject::asList() {
    return dynamic_cast<GList*>(this);
}
GLoader* GObject::asLoader() {
    return dynamic_cast<GLoader*>(this);
}
GGraph* GObject::asGraph() {
    return dynamic_cast<GGraph*>(this);
}
GImage* GObject::asImage() {
    return dynamic_cast<GImage*>(this);
}
GProgressBar* GObject::asProgress() {
    return dynamic_cast<GProgressBar*>(this);
}

void GObject::AddRelation(const std::shared_ptr<GObject>& target, RelationType type) {
    if (!target || target.get() == this) {
        return;
    }
    relations_.push_back({target, type});
    // A root that never resizes would otherwise keep every window ever opened: each dead
    // entry holds its object's memory block.
    std::erase_if(target->dependents_,
                  [](const std::weak_ptr<GObject>& d) { return d.expired(); });
    target->dependents_.push_back(weak_from_this());
    // Centring depends on the present sizes, so it is applied at once, while the other types wait
    // for a resize. Passing the current size as the old one makes the delta zero, so those others
    // change nothing here.
    if (type == RelationType::Center) {
        FollowResize(*target, target->size());
    }
}

void GObject::RemoveRelation(const GObject& target, RelationType type) {
    std::erase_if(relations_, [&](const Relation& r) {
        return r.type == type && r.target.lock().get() == &target;
    });
}

// Center is worked out from the sizes as they are; the other types add the target's change, or
// half of it for Middle, to what the follower has, which keeps offsets set beforehand. When a
// target grows from 100 to 150 wide, a Width relation takes a follower from 80 to 130, while a
// Center relation puts an 80 wide child at x 35.
void GObject::FollowResize(const GObject& target, Vec2 oldSize) {
    const Vec2 delta{target.width() - oldSize.x, target.height() - oldSize.y};
    for (const Relation& relation : std::vector<Relation>(relations_)) {
        if (relation.target.lock().get() != &target) {
            continue;
        }
        switch (relation.type) {
            case RelationType::Size:
                SetSize(width() + delta.x, height() + delta.y);
                break;
            case RelationType::Width:
                SetSize(width() + delta.x, height());
                break;
            case RelationType::Height:
                SetSize(width(), height() + delta.y);
                break;
            case RelationType::Center: {
                // Centred in the target's space when it is the parent, else beside it.
                const Vec2 origin = &target == parent_ ? Vec2{} : target.xy();
                SetXY(origin.x + (target.width() - width()) * 0.5f,
                      origin.y + (target.height() - height()) * 0.5f);
                break;
            }
            case RelationType::Middle:
                SetXY(x(), y() + delta.y * 0.5f);
                break;
            case RelationType::Bottom:
                SetXY(x(), y() + delta.y);
                break;
        }
    }
}

void GObject::AddGear(Gear gear) {
    gears_.push_back(std::move(gear));
}

void GObject::ApplyGears(const Controller& controller) {
    const std::string& page = controller.selectedPage();
    for (const Gear& gear : gears_) {
        if (!gear.Uses(controller)) {
            continue;
        }
        const GearValue& value = gear.ValueFor(page);
        switch (gear.type()) {
            case GearType::Display:
                // Kept apart from visible_, so a page change does not undo SetVisible;
                // internalVisible needs both.
                gearDisplay_ = gear.Displays(page);
                break;
            case GearType::XY:
                SetXY(value.xy);
                break;
            case GearType::Size:
                SetSize(value.size.x, value.size.y);
                break;
            case GearType::Text:
                SetText(UIConfig::LocalText(value.textId, value.text));
                break;
            case GearType::Color:
                SetColor(value.color);
                break;
            case GearType::Alpha:
                SetAlpha(value.alpha);
                break;
        }
    }
}

GTweener GObject::TweenMove(Vec2 to, float duration) {
    return GTween::ToTarget(self(), {x(), y()}, {to.x, to.y}, duration,
                            [](GObject& o, const TweenValue& v) { o.SetXY(v.x, v.y); });
}

GTweener GObject::TweenMoveX(float to, float duration) {
    // A single number travels in the x slot of the tween value. SetX leaves y alone, so a
    // TweenMoveY can run beside this.
    return GTween::ToTarget(self(), {x(), 0}, {to, 0}, duration,
                            [](GObject& o, const TweenValue& v) { o.SetX(v.x); });
}

GTweener GObject::TweenMoveY(float to, float duration) {
    // The y position travels in the x slot as well, hence v.x in SetY.
    return GTween::ToTarget(self(), {y(), 0}, {to, 0}, duration,
                            [](GObject& o, const TweenValue& v) { o.SetY(v.x); });
}

GTweener GObject::TweenScale(Vec2 to, float duration) {
    return GTween::ToTarget(self(), {scaleX(), scaleY()}, {to.x, to.y}, duration,
                            [](GObject& o, const TweenValue& v) { o.SetScale(v.x, v.y); });
}

GTweener GObject::TweenFade(float to, float duration) {
    return GTween::ToTarget(self(), {alpha(), 0}, {to, 0}, duration,
                            [](GObject& o, const TweenValue& v) { o.SetAlpha(v.x); });
}

GTweener GObject::TweenRotate(float to, float duration) {
    return GTween::ToTarget(self(), {rotation(), 0}, {to, 0}, duration,
                            [](GObject& o, const TweenValue& v) { o.SetRotation(v.x); });
}

void GObject::Dispose() {
    if (disposed_) {
        return;
    }
    // Comes before the flag is set, so whatever runs on removal still sees the object as not
    // disposed.
    RemoveFromParent();
    disposed_ = true;
    GTween::Kill(*this);
    onClick_.Clear();
    onTouchBegin_.Clear();
    onTouchEnd_.Clear();
    onTouchMove_.Clear();
}

}  // namespace gui
