#pragma once

#include "framework/EventData.h"
#include "game/powerups/PowerUpButton.h"

namespace Vyx {

/// The bomb button of the main window (its child "Bomb"): count label, click, top-up and the
/// first-time bomb guide.
class Bomb : public PowerUpButton {
public:
    explicit Bomb(gui::GComponent& mainWindow);

    void OnClick() { Click(); }
    void OnClickAdd() { ClickTopUp(); }
    void OnBombChange(const EventData& delta) { CountChanged(delta); }
    void OnShotCubeChange() { ShotCubeCompleted(); }

    /// The guide is due after the third launched cube of a game has landed, once per player,
    /// never after a bomb has been launched and never in guide mode 3.
    static bool IsGuideDue();
};

}  // namespace Vyx
