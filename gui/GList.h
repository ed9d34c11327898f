#pragma once

#include <functional>
#include <string>

#include "gui/GComponent.h"

namespace gui {

/// A vertical list of items created from package URLs, scrolled within its own rectangle.
/// Items are laid out top to bottom with `lineGap` between them; scrolling moves them up.
class GList : public GComponent {
public:
    /// Renders item `index` into `item` when numItems is set.
    using ItemRenderer = std::function<void(int index, GObject& item)>;

    const std::string& defaultItem() const { return defaultItem_; }
    void SetDefaultItem(std::string url) { defaultItem_ = std::move(url); }
    float lineGap() const { return lineGap_; }
    void SetLineGap(float gap);

    /// Creates an item from `url` (the default item when empty) and adds it at the end; null and
    /// a logged error when the URL names nothing.
    GObject* AddItemFromPool(const std::string& url = "");
    /// Adds an item made elsewhere at the end.
    GObject* AddItem(std::shared_ptr<GObject> item);
    void RemoveChildrenToPool() { RemoveChildren(); }

    /// Makes `count` items of the default item and runs the renderer for each.
    void SetNumItems(int count);
    int numItems() const { return numChildren(); }
    void SetItemRenderer(ItemRenderer renderer) { itemRenderer_ = std::move(renderer); }

    /// Scrolls the least distance that brings item `index` fully into view.
    void ScrollToView(int index, bool animated = false);
    float scrollY() const { return scrollY_; }
    void SetScrollY(float y);
    /// Ends an animated scroll where it stands (a finger took over).
    void StopScrolling() { scrollTween_.Kill(); }
    float contentHeight() const;
    float maxScrollY() const;

    /// Places the items again (after their sizes changed).
    void ArrangeItems();
    bool clipsChildren() const override { return true; }

    static constexpr float kScrollDuration = 0.3f;

private:
    std::string defaultItem_;
    float lineGap_ = 0.0f;
    float scrollY_ = 0.0f;
    GTweener scrollTween_;
    ItemRenderer itemRenderer_;
};

}  // namespace gui
