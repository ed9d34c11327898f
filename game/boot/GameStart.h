#pragma once

#include "game/play/PlayTuning.h"

#include <string_view>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "framework/CallBackFunc.h"
#include "framework/EventData.h"
#include "framework/SceneSingleton.h"

namespace Vyx {

class GameData;

/// The start-up component of the first scene: brings up the device, the SDK and the crash
/// reporter when created, loads the game scene behind the loading window, then wires the game
/// together. Afterwards it runs the day-change check once a second and stops physics while a
/// pop-up window is open.
class GameStart : public SceneSingleton<GameStart> {
public:
    static constexpr const char* GAME_SCENE = "Game";
    static constexpr const char* LOW_MEMORY_LOG = "SdkManager_Game--内存不够用";
    static constexpr const char* DAY_TAG = "vyx";

    /// Gain of a merged cube's hop towards a matching cube; a tuning value of the scene.
    float speed = PlayTuning::kGameStartSpeed;
    GameData* gameData = nullptr;
    engine::Scene asyncOperation;

    /// Writes "tag: message" to the log.
    static void Log(std::string_view message, std::string_view tag);

    /// The loading window has finished.
    void OnLoadingComleted();
    /// Once a second: resets the daily counters when the network date moves to a new day.
    void InterverlCb();
    void OnOpenWindow(const EventData& windowName);
    void OnCloseWindow(const EventData& windowName);

protected:
    void OnAwake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Coroutine LoadGameScene();
    void CheckIsNewDay();
    void InitGameData();
    static void RegisterLowMemoryHandler();
    static void RegisterFonts();
    void OpenLoadingWindow();

    CallBackFunc openWindowCb_;
    CallBackFunc closeWindowCb_;
};

}  // namespace Vyx
