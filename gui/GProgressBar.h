#pragma once

#include "gui/GComponent.h"

namespace gui {

/// A bar filled from min to max: its child "bar" is stretched to the fraction of its full width,
/// its child "title" shows the percentage.
class GProgressBar : public GComponent {
public:
    double value() const { return value_; }
    void SetValue(double value);
    double min() const { return min_; }
    void SetMin(double min);
    double max() const { return max_; }
    void SetMax(double max);
    /// 0 to 1 (0 when max does not exceed min).
    double percent() const;

    GTweener TweenValue(double to, float duration);

    /// Takes the child "bar"'s current width as the full width; the package builder calls it.
    void CaptureBarWidth();

private:
    void Refresh();

    double value_ = 0.0;
    double min_ = 0.0;
    double max_ = 100.0;
    float barFullWidth_ = -1.0f;
};

}  // namespace gui
