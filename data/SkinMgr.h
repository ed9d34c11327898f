#pragma once

#include <functional>
#include <vector>

#include "data/Skin.h"

namespace UI::Skin {

/// The skin catalogue: the player's skin set, chosen once, and the selected skin.
class SkinMgr {
public:
    /// The remote default skin set ("fun_switch" / "default_scene", default 1). data/ cannot see
    /// the remote configuration, so the SDK layer installs this at start-up; without it the
    /// default is 1.
    using DefaultSceneSource = std::function<int()>;
    static void SetDefaultSceneSource(DefaultSceneSource source);

    /// The list of the player's set, in display order; chooses the set on first use.
    static std::vector<Skin> GetSkinList();
    /// The selected skin id; on first use unlocks and selects the set's free skin.
    static int SkinId();

    /// The list of a set (values outside 2 to 5 give set 1).
    static std::vector<Skin> SkinSet(int config);

private:
    static int ChooseSkinConfig();
};

}  // namespace UI::Skin
