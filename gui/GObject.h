#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/EventListener.h"
#include "gui/GTween.h"
#include "gui/Gear.h"
#include "gui/Geometry.h"
#include "gui/Relation.h"

namespace gui {

class Controller;
class GButton;
class GComponent;
class GGraph;
class GImage;
class GLabel;
class GList;
class GLoader;
class GProgressBar;
class GRichText;
class GTextField;

/// Base of every UI element. Position is the top-left corner in the parent's space; scale and
/// rotation turn about the pivot (fractions of the size). Always held by shared_ptr (create with
/// std::make_shared): tweens, relations and callbacks keep weak handles to it.
class GObject : public std::enable_shared_from_this<GObject> {
public:
    GObject();
    virtual ~GObject();
    GObject(const GObject&) = delete;
    GObject& operator=(const GObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    float x() const { return position_.x; }
    float y() const { return position_.y; }
    Vec2 xy() const { return position_; }
    void SetXY(float x, float y) { position_ = {x, y}; }
    void SetXY(Vec2 p) { position_ = p; }
    void SetX(float x) { position_.x = x; }
    void SetY(float y) { position_.y = y; }

    float width() const { return size_.x; }
    float height() const { return size_.y; }
    Vec2 size() const { return size_; }
    /// Negative sizes are taken as 0. Objects related to this one follow.
    void SetSize(float width, float height);

    float scaleX() const { return scale_.x; }
    float scaleY() const { return scale_.y; }
    void SetScale(float sx, float sy) { scale_ = {sx, sy}; }
    float rotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(float px, float py) { pivot_ = {px, py}; }

    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    /// Visible by its own flag and by its display gears (the parents are not asked).
    bool internalVisible() const { return visible_ && gearDisplay_; }
    /// Visible here and through every parent, and on the stage.
    bool finalVisible() const;
    bool touchable() const { return touchable_; }
    void SetTouchable(bool touchable) { touchable_ = touchable; }
    bool grayed() const { return grayed_; }
    virtual void SetGrayed(bool grayed) { grayed_ = grayed; }
    /// A backdrop that covers the root: drawn, and catching touches, out to the window's edges
    /// where the screen is wider or taller than the root.
    bool bleeds() const { return bleeds_; }
    void SetBleeds(bool bleeds) { bleeds_ = bleeds; }
    /// The row of the game's text table that this element's text (a button's or label's
    /// title) comes from, 0 for none. The toolkit only keeps it; the game fills the text in.
    int textId() const { return textId_; }
    void SetTextId(int id) { textId_ = id; }

    /// Text, icon and colour, for the kinds that have them (the base has none).
    virtual std::string text() const { return {}; }
    virtual void SetText(const std::string& /*text*/) {}
    virtual std::string icon() const { return {}; }
    virtual void SetIcon(const std::string& /*url*/) {}
    virtual Color color() const { return {}; }
    virtual void SetColor(const Color& /*color*/) {}

    /// True when the element draws something of its own (and so can catch a touch).
    virtual bool DrawsSomething() const { return false; }

    GComponent* parent() const { return parent_; }
    void RemoveFromParent();
    /// On the UI root's tree.
    bool onStage() const;

    /// Own transform in the parent's space, and in the root's.
    Matrix2D LocalMatrix() const;
    Matrix2D WorldMatrix() const;
    /// Alpha times the parents' alpha.
    float WorldAlpha() const;
    Vec2 LocalToGlobal(Vec2 p) const;
    /// Nothing when the object is scaled flat.
    std::optional<Vec2> GlobalToLocal(Vec2 p) const;

    /// Asked of every object a hit test visits: answered without a dynamic_cast.
    virtual GComponent* asCom() { return nullptr; }
    GButton* asButton();
    GTextField* asTextField();
    GRichText* asRichText();
    GLabel* asLabel();
    GList* asList();
    GLoader* asLoader();
    GGraph* asGraph();
    GImage* asImage();
    GProgressBar* asProgress();

    EventListener& onClick() { return onClick_; }
    EventListener& onTouchBegin() { return onTouchBegin_; }
    EventListener& onTouchEnd() { return onTouchEnd_; }
    EventListener& onTouchMove() { return onTouchMove_; }

    /// Follows `target` when its size changes.
    void AddRelation(const std::shared_ptr<GObject>& target, RelationType type);
    void RemoveRelation(const GObject& target, RelationType type);

    void AddGear(Gear gear);
    const std::vector<Gear>& gears() const { return gears_; }
    /// Sets what the gears tied to this controller say for its page.
    void ApplyGears(const Controller& controller);

    GTweener TweenMove(Vec2 to, float duration);
    GTweener TweenMoveX(float to, float duration);
    GTweener TweenMoveY(float to, float duration);
    GTweener TweenScale(Vec2 to, float duration);
    GTweener TweenFade(float to, float duration);
    GTweener TweenRotate(float to, float duration);

    /// Off the stage, tweens killed, handlers dropped; the object answers isDisposed after.
    virtual void Dispose();
    bool isDisposed() const { return disposed_; }

protected:
    friend class GComponent;
    virtual void OnSizeChanged() {}
    virtual void OnAddedToStage() {}
    virtual void OnRemovedFromStage() {}

private:
    void FollowResize(const GObject& target, Vec2 oldSize);
    std::shared_ptr<GObject> self() { return weak_from_this().lock(); }

    std::string name_;
    Vec2 position_;
    Vec2 size_;
    Vec2 scale_{1.0f, 1.0f};
    Vec2 pivot_;
    float rotation_ = 0.0f;
    float alpha_ = 1.0f;
    bool visible_ = true;
    bool gearDisplay_ = true;
    bool touchable_ = true;
    bool grayed_ = false;
    bool bleeds_ = false;
    int textId_ = 0;
    bool disposed_ = false;
    GComponent* parent_ = nullptr;  // not owning: the parent owns its children

    EventListener onClick_;
    EventListener onTouchBegin_;
    EventListener onTouchEnd_;
    EventListener onTouchMove_;

    std::vector<Relation> relations_;
    std::vector<std::weak_ptr<GObject>> dependents_;
    std::vector<Gear> gears_;
};

}  // namespace gui
