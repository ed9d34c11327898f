/*
 * Maps a value between min and max to a fraction, from which it sizes the bar and writes the
 * title. Each setter ends in Refresh, and TweenValue goes through SetValue, so both children stay
 * in step.
 */
#include "gui/GProgressBar.h"

#include <algorithm>
#include <cmath>

namespace gui {

void GProgressBar::SetValue(double value) {
    value_ = value;
    Refresh();
}

void GProgressBar::SetMin(double min) {
    min_ = min;
    Refresh();
}

void GProgressBar::SetMax(double max) {
    max_ = max;
    Refresh();
}

double GProgressBar::percent() const {
    if (max_ <= min_) {
        return 0.0;
    }
    // With min 20, max 120 and value 45 this is 0.25.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
}

GTweener GProgressBar::TweenValue(double to, float duration) {
    auto self = std::static_pointer_cast<GObject>(weak_from_this().lock());
    return GTween::ToTarget(self, {static_cast<float>(value_), 0}, {static_cast<float>(to), 0},
                            duration, [](GObject& o, const gui::TweenValue& v) {
                                if (GProgressBar* bar = o.asProgress()) {
                                    bar->SetValue(v.x);
                                }
                            });
}

void GProgressBar::CaptureBarWidth() {
    if (GObject* bar = GetChild("bar")) {
        // Must run while the bar is at full width: captured again at half progress, 200 would
        // become 100.
        barFullWidth_ = bar->width();
    }
    Refresh();
}

void GProgressBar::Refresh() {
    const double p = percent();
    // A negative full width means none was captured yet, so the bar keeps its size.
    if (GObject* bar = GetChild("bar"); bar != nullptr && barFullWidth_ >= 0.0f) {
        bar->SetSize(barFullWidth_ * static_cast<float>(p), bar->height());
    }
    if (GObject* title = GetChild("title")) {
        title->SetText(std::to_string(static_cast<int>(std::round(p * 100.0))) + "%");
    }
}

}  // namespace gui
