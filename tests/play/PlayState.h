#pragma once

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/Prefabs.h"
#include "framework/EventManager.h"
#include "framework/GameObjectPool.h"
#include "game/fx/SoundMgr.h"
#include "game/fx/VibrateUtil.h"
#include "game/play/CubeMgr.h"
#include "game/play/GameCfg.h"
#include "game/play/PlayHooks.h"
#include "tables/CubeMatrixSettings.h"

namespace playtest {

/// Everything play leaves behind in the process: the engine, the singletons it uses, the hooks,
/// the static flags and the registered models. Shared by the fixtures built on the play lane.
inline void ResetPlayState() {
    engine::Engine::Instance().Reset();
    Vyx::GameData::ResetInstance();
    Vyx::EventManager::ResetInstance();
    Vyx::GameObjectPool::ResetInstance();
    Vyx::PlayHooks::Reset();
    Vyx::CubeMgr::ResetFlags();
    Vyx::GameCfg::ResetForTests();
    Vyx::VibrateUtil::ResetForTests();
    Vyx::SoundMgr::SetOutput({});
    Vyx::VibrateUtil::SetOutput({});
    AppSettings::CubeMatrixSettings::ResetInstance();
    engine::Prefabs::Clear();
    engine::Materials::Clear();
}

}  // namespace playtest
