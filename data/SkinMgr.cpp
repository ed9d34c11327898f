/*
 * Picks which of five season line-ups the player gets and which skin is in use. The choice is made
 * on first need and kept in the game data, where 0 means not yet chosen for both the config and
 * the skin id. SkinId can therefore write as well as read: it may settle the config, then unlock
 * and select a skin.
 */
#include "data/SkinMgr.h"

#include <utility>

#include "data/GameData.h"

namespace UI::Skin {

namespace {

// A function-local static is built on first use, so a source can be set even during static
// initialization.
SkinMgr::DefaultSceneSource& DefaultScene() {
    static SkinMgr::DefaultSceneSource source;
    return source;
}

Skin Spring(const char* unlockName, int number) {
    return {1, "春", unlockName, number};
}
Skin Summer(const char* unlockName, int number) {
    return {2, "夏", unlockName, number};
}
Skin Autumn(const char* unlockName, int number) {
    return {3, "秋", unlockName, number};
}
Skin Winter(const char* unlockName, int number) {
    return {4, "冬", unlockName, number};
}
Skin Solid(const char* unlockName, int number) {
    return {5, "纯色", unlockName, number};
}

}  // namespace

void SkinMgr::SetDefaultSceneSource(DefaultSceneSource source) {
    DefaultScene() = std::move(source);
}

// A skin keeps its id in every set; only its place and unlock number vary. The first entry needs
// number 0, which SkinId relies on for its fallback.
std::vector<Skin> SkinMgr::SkinSet(int config) {
    switch (config) {
        case 2:
            return {Summer("0", 0), Spring("2048", 2048), Autumn("32k", 32768),
                    Winter("512k", 524288)};
        case 3:
            return {Autumn("0", 0), Spring("2048", 2048), Summer("32k", 32768),
                    Winter("512k", 524288)};
        case 4:
            return {Winter("0", 0), Spring("2048", 2048), Autumn("32k", 32768),
                    Summer("512k", 524288)};
        case 5:
            return {Solid("0", 0), Spring("2048", 2048), Summer("32k", 32768),
                    Autumn("512k", 524288), Winter("max", Skin::MAX_UNLOCK_NUMBER)};
        default:
            return {Spring("0", 0), Summer("2048", 2048), Autumn("32k", 32768),
                    Winter("512k", 524288)};
    }
}

int SkinMgr::ChooseSkinConfig() {
    // Players from before skins existed keep the original seasons.
    if (Vyx::GameData::Instance().BestScore() > 0) {
        return 1;
    }
    const int remote = DefaultScene() ? DefaultScene()() : 1;
    // An out-of-range answer such as 7 becomes 1; a 0 let through would read as not chosen.
    return remote >= 1 && remote <= 5 ? remote : 1;
}

std::vector<Skin> SkinMgr::GetSkinList() {
    auto& data = Vyx::GameData::Instance();
    if (data.SkinConfig() == 0) {
        data.SetSkinConfig(ChooseSkinConfig());
    }
    return SkinSet(data.SkinConfig());
}

int SkinMgr::SkinId() {
    const int selected = Vyx::GameData::Instance().SkinId();
    if (selected != 0) {
        return selected;
    }
    // With config 3 this is Autumn, so id 3 is unlocked, selected and returned.
    const Skin free = GetSkinList().front();
    free.Unlock();
    free.SelectSkin();
    return free.Id();
}

}  // namespace UI::Skin
