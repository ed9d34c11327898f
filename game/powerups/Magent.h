#pragma once

#include "framework/EventData.h"
#include "game/powerups/PowerUpButton.h"

namespace Vyx {

/// The magnet button of the main window (its child "Magent"): count label, click, top-up and
/// the first-time magnet guide.
class Magent : public PowerUpButton {
public:
    explicit Magent(gui::GComponent& mainWindow);

    void OnClick() { Click(); }
    void ClickAdd() { ClickTopUp(); }
    void OnMagentChange(const EventData& delta) { CountChanged(delta); }
    void OnShotCubeChange() { ShotCubeCompleted(); }

    /// The guide is due once more than 4 cubes of a game have been launched and more than 4
    /// pairs a magnet could pull lie on the field; once per player, never after a magnet has
    /// been launched and never in guide mode 3.
    static bool IsGuideDue();
};

}  // namespace Vyx
