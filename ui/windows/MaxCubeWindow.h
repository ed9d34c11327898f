#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/FWindow.h"

namespace Vyx {

/// Celebrates the largest merge with confetti; in skin set 5 its button leads to the skin that
/// the merge unlocks.
class MaxCubeWindow : public FWindow {
public:
    void onClickGreat();
    engine::GameObject* confetti() const { return _fx.Get(); }

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    engine::Ref<engine::GameObject> _fx;
};

}  // namespace Vyx
