/*
 * Feeds the shared power-up button with what sets the bomb apart: a constant record of names,
 * numbers and game data callbacks, plus the test for the first-time guide.
 */
#include "game/powerups/Bomb.h"

#include "data/GameData.h"
#include "framework/EventKey.h"
#include "game/play/GameCfg.h"

namespace Vyx {
namespace {

constexpr int kGuideOff = 3;
constexpr int kGuideAfterShots = 2;

const PowerUpKind kBombKind{
    "Bomb",
    "add_bomb",
    EventKey::BombChange,
    "OnClickBomb",
    "bomb",
    ItemType::Bomb,
    3,
    4,
    1,
    [] { return GameData::Instance().BombCount(); },
    [](int count) { GameData::Instance().SetBombCount(count); },
    &Bomb::IsGuideDue,
    [] { GameData::Instance().SetHasShowBombGuide(true); },
};

}  // namespace

Bomb::Bomb(gui::GComponent& mainWindow) : PowerUpButton(mainWindow, kBombKind) {}

bool Bomb::IsGuideDue() {
    const GameData& data = GameData::Instance();
    // A shot count of 2 still fails and 3 passes; either flag, guide shown or bomb used, blocks
    // it.
    return GameCfg::GuideWay() != kGuideOff && !data.HasShowBombGuide() && !data.HasUseBomb() &&
           data.ShotCubeCount() > kGuideAfterShots;
}

}  // namespace Vyx
