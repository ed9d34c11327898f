#pragma once

#include <deque>
#include <memory>
#include <string>

#include "gui/GTextField.h"

namespace Vyx {

/// The common toast: a short text over every window that rises 100 units and disappears.
/// Finished toasts stay hidden on the UI root and are reused.
class CmmTips {
public:
    static void Show(const std::string& value);
    /// A toast's text field from the queue, or a new toast ("ui://Common/CmmTip") on the root;
    /// null with a logged error when the toast cannot be created.
    static gui::GTextField* GetConext();

    /// Toasts waiting for reuse; for tests.
    static std::size_t QueueSize();
    /// Forgets the queue (tests, after a root reset).
    static void Reset();

    static constexpr float kStartY = 1577.0f;
    static constexpr float kEndY = 1477.0f;
    static constexpr float kDuration = 1.0f;

private:
    static std::deque<std::weak_ptr<gui::GObject>>& tipsQuene();
};

}  // namespace Vyx
