/*
 * Describes the magnet to the shared power-up button through a constant record, and decides from
 * the guide mode, the player's flags, the shot count and the pairs on the field when its
 * first-time guide is due.
 */
#include "game/powerups/Magent.h"

#include "data/GameData.h"
#include "framework/EventKey.h"
#include "game/play/CubeMgr.h"
#include "game/play/GameCfg.h"
#include "game/powerups/MagentItem.h"

namespace Vyx {
namespace {

constexpr int kGuideOff = 3;
constexpr int kGuideAfterShots = 4;
constexpr int kGuideAfterPairs = 4;

const PowerUpKind kMagentKind{
    "Magent",
    "add_magent",
    EventKey::MagentChange,
    "OnClickMagent",
    "magnet",
    ItemType::Magent,
    5,
    6,
    2,
    [] { return GameData::Instance().MagentCount(); },
    [](int count) { GameData::Instance().SetMagentCount(count); },
    &Magent::IsGuideDue,
    [] { GameData::Instance().SetHasShowMagentGuide(true); },
};

}  // namespace

Magent::Magent(gui::GComponent& mainWindow) : PowerUpButton(mainWindow, kMagentKind) {}

bool Magent::IsGuideDue() {
    const GameData& data = GameData::Instance();
    // Tested before the field has to count pairs; four shots still fail, the fifth can pass.
    if (GameCfg::GuideWay() == kGuideOff || data.HasShowMagentGuide() || data.HasUseMagent() ||
        data.ShotCubeCount() <= kGuideAfterShots) {
        return false;
    }
    const CubeMgr* field = CubeMgr::Instance();
    // Without a field there is no guide; otherwise five pairs are the fewest that pass.
    return field != nullptr &&
           field->SaveCubeNumberTwainCount(MagentItem::kMaxPullNumber) > kGuideAfterPairs;
}

}  // namespace Vyx
