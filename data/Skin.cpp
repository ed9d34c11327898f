/*
 * Decides whether a skin may be unlocked or selected by asking the game data at each call, so a
 * Skin value caches no progress. Unlock and SelectSkin both test CanUnLouck first and change
 * nothing when it fails.
 */
#include "data/Skin.h"

#include <utility>

#include "data/GameData.h"
#include "engine/Log.h"

namespace UI::Skin {

Skin::Skin(std::int32_t id, std::string name, std::string unlockName, std::int32_t unlockNumber)
    : id_(id),
      unlockNumber_(unlockNumber),
      name_(std::move(name)),
      unlockName_(std::move(unlockName)) {}

bool Skin::IsUnlock() const {
    return Vyx::GameData::Instance().IsUnLockSkin(id_);
}

bool Skin::CanUnLouck() const {
    const auto& data = Vyx::GameData::Instance();
    // The flag alone decides here, whatever the largest cube; a skin at 32768 instead opens once
    // UnLockCubeNumber() reaches 32768.
    if (unlockNumber_ == MAX_UNLOCK_NUMBER) {
        return data.IsUnLockcubeMax1024k();
    }
    return data.UnLockCubeNumber() >= unlockNumber_;
}

bool Skin::Unlock() const {
    engine::Log::Info("皮肤:解锁：" + name_);
    if (!CanUnLouck()) {
        return false;
    }
    engine::Log::Info("皮肤:成功解锁：" + name_);
    Vyx::GameData::Instance().unLockSkin(id_);
    return true;
}

bool Skin::SelectSkin() const {
    if (!CanUnLouck()) {
        return false;
    }
    Vyx::GameData::Instance().SetSkinId(id_);
    return true;
}

bool Skin::IsSelected() const {
    return Vyx::GameData::Instance().SkinId() == id_;
}

}  // namespace UI::Skin
