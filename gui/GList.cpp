/*
 * Stacks items in one column and scrolls by shifting their y positions. Adding an item, setting
 * the gap and setting the offset all end in ArrangeItems, which derives the positions anew from
 * scrollY_. An animated scroll is a tween that feeds SetScrollY, so it obeys the same clamping.
 */
#include "gui/GList.h"

#include <algorithm>

#include "engine/Log.h"
#include "gui/UIPackage.h"

namespace gui {

void GList::SetLineGap(float gap) {
    lineGap_ = gap;
    ArrangeItems();
}

GObject* GList::AddItemFromPool(const std::string& url) {
    const std::string& from = url.empty() ? defaultItem_ : url;
    auto item = UIPackage::CreateObjectFromURL(from);
    if (!item) {
        engine::Log::Error("GList '" + name() + "': cannot create item '" + from + "'");
        return nullptr;
    }
    return AddItem(std::move(item));
}

GObject* GList::AddItem(std::shared_ptr<GObject> item) {
    GObject* added = AddChild(std::move(item));
    ArrangeItems();
    return added;
}

void GList::SetNumItems(int count) {
    RemoveChildren();
    for (int i = 0; i < count; ++i) {
        GObject* item = AddItemFromPool();
        if (item == nullptr) {
            return;
        }
        if (itemRenderer_) {
            itemRenderer_(i, *item);
        }
    }
    // AddItem placed each item before its renderer ran; a renderer that changes a height makes
    // this last pass necessary.
    ArrangeItems();
}

float GList::contentHeight() const {
    float total = 0.0f;
    for (const auto& child : children()) {
        total += child->height();
    }
    // Gaps lie only between items: three items of 20 with a gap of 5 make 70.
    if (numChildren() > 1) {
        total += lineGap_ * static_cast<float>(numChildren() - 1);
    }
    return total;
}

float GList::maxScrollY() const {
    return std::max(0.0f, contentHeight() - height());
}

void GList::SetScrollY(float y) {
    scrollY_ = std::clamp(y, 0.0f, maxScrollY());
    ArrangeItems();
}

void GList::ArrangeItems() {
    float y = 0.0f;
    for (const auto& child : children()) {
        child->SetXY(child->x(), y - scrollY_);
        y += child->height() + lineGap_;
    }
}

void GList::ScrollToView(int index, bool animated) {
    const GObject* item = GetChildAt(index);
    if (item == nullptr) {
        return;
    }
    // Positions must be current, as the item's place in the content is read back from its y.
    ArrangeItems();
    const float top = item->y() + scrollY_;
    const float bottom = top + item->height();
    float target = scrollY_;
    if (top < scrollY_) {
        target = top;
    } else if (bottom > scrollY_ + height()) {
        // In a view 100 high at offset 50, an item from 160 to 200 ends below 150, so the target
        // is 100.
        target = bottom - height();
    }
    target = std::clamp(target, 0.0f, maxScrollY());
    // A scroll still running would overwrite the new offset at its next step.
    scrollTween_.Kill();
    if (!animated) {
        SetScrollY(target);
        return;
    }
    auto self = std::static_pointer_cast<GObject>(weak_from_this().lock());
    scrollTween_ = GTween::ToTarget(self, {scrollY_, 0}, {target, 0}, kScrollDuration,
                                    [](GObject& o, const TweenValue& v) {
                                        if (GList* list = o.asList()) {
                                            list->SetScrollY(v.x);
                                        }
                                    });
}

}  // namespace gui
