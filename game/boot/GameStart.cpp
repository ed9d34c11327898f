/*
 * Runs the start-up sequence, then reacts to time and windows during play. Waking prepares the
 * device and SDK; starting requests the game scene and opens the loading window, whose completion
 * launches a coroutine that waits for the scene and initialises the game. From then on a timer
 * drives the day check, and window events switch physics off and on. Nearly all outside calls go
 * through the replaceable function table in StartupServices.
 */
#include "game/boot/GameStart.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "data/DateTool.h"
#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/BoundAction.h"
#include "framework/CallBackFunc.h"
#include "framework/EventKey.h"
#include "framework/EventManager.h"
#include "framework/TimerManager.h"
#include "game/boot/StartupServices.h"

namespace Vyx {

namespace {

// Gives the live table, not a copy, so functions installed through StartupServices::Use apply from
// the next call.
StartupServices& Services() {
    return StartupServices::Current();
}

// Splits the local time into a whole day and the time since its midnight. Rounding down keeps that
// remainder from going negative, even before the epoch.
std::string DateTimeText(std::int64_t timeStamp) {
    using namespace std::chrono;
    const auto local = DateTool::GetDateTime(timeStamp);
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(local - day)};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long>(time.hours().count()),
                  static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()));
    return text;
}

}  // namespace

void GameStart::Log(std::string_view message, std::string_view tag) {
    engine::Log::Info(std::string(tag) + ": " + std::string(message));
}

void GameStart::OnAwake() {
    auto& services = Services();
    services.configureDevice();
    services.setUiSoundVolume(services.canPlayEffectSound() ? 1.0f : 0.0f);
    services.onGameInit();
    services.initCrashReporter(services.crashAppId());
    RegisterLowMemoryHandler();
}

void GameStart::RegisterLowMemoryHandler() {
    // One shared handler for the process; an engine reset drops it, so it is added again then.
    static int handlerId = 0;
    engine::Engine& engine = engine::Engine::Instance();
    engine.RemoveLowMemoryHandler(handlerId);
    handlerId = engine.AddLowMemoryHandler([] { Services().debugLog(LOW_MEMORY_LOG); });
}

void GameStart::Start() {
    gameData = &GameData::Instance();
    RegisterFonts();
    Services().addPackage("Common", true);
    // Kept in a member because LoadGameScene polls it once the loading window is done.
    asyncOperation = engine::SceneManager::LoadSceneAdditive(GAME_SCENE);
    Services().loadOpenAd();
    OpenLoadingWindow();
}

void GameStart::RegisterFonts() {
    for (const char* name : {"Rubik-Medium", "ROBOTO-BOLD", "Rubik-Bold"}) {
        Services().registerFont(std::string("Font/") + name, name);
    }
}

void GameStart::OpenLoadingWindow() {
    auto& services = Services();
    services.enableTextOutline();
    // The callback may run frames later, so it holds a Ref, which empties if this component is
    // destroyed, instead of a bare pointer.
    services.openLoadingWindow(
        BindAction(engine::Ref<GameStart>(this), &GameStart::OnLoadingComleted));
    services.setBannerVisible(false);
    services.loadBannerAd();
}

void GameStart::OnLoadingComleted() {
    StartCoroutine(LoadGameScene());
}

engine::Coroutine GameStart::LoadGameScene() {
    // Our scene loads finish within the call; a failed one never does and keeps us waiting.
    while (!asyncOperation.IsValid()) {
        co_await engine::NextFrame{};
    }
    // Everything from here needs the loaded scene: the default services look up CubeMgr and
    // SceneMgr there, and would only log an error if called earlier.
    CheckIsNewDay();
    InitGameData();
    auto& services = Services();
    services.onGameEnter();
    services.showOpenAd();
    services.initSceneMgr();
    services.initPhysicsMgr();
    services.loadRewardAd();
}

void GameStart::CheckIsNewDay() {
    // Timers are created stopped, hence the explicit Start. The handle can be dropped because the
    // manager keeps the timer registered.
    TimerManager::CreateRepeatTimer(
        1.0f, -1.0f, 0.0f, BindAction(engine::Ref<GameStart>(this), &GameStart::InterverlCb),
        nullptr, "")
        ->SetUpdate(UpdateType::Normal, true)
        .Start();
}

void GameStart::InitGameData() {
    auto& services = Services();
    services.playBgm();
    services.openMainWindow();
    services.initCubeMgr();
    openWindowCb_ = CallBackFunc(engine::Ref<GameStart>(this), &GameStart::OnOpenWindow);
    closeWindowCb_ = CallBackFunc(engine::Ref<GameStart>(this), &GameStart::OnCloseWindow);
    EventManager::AddListener(EventKey::OpenWindow, openWindowCb_);
    EventManager::AddListener(EventKey::CloseWindow, closeWindowCb_);
    services.statics512("s_index");
}

void GameStart::OnDestroy() {
    // Refs to a destroyed component are empty by now: remove the callbacks made when subscribing.
    if (openWindowCb_) {
        EventManager::RemoveListener(EventKey::OpenWindow, openWindowCb_);
        EventManager::RemoveListener(EventKey::CloseWindow, closeWindowCb_);
    }
}

void GameStart::InterverlCb() {
    auto& data = GameData::Instance();
    const std::int64_t t1 = data.ServerTime();
    // Zero means no server time yet; the stored record stays as it is and the next tick tries
    // again.
    if (t1 == 0) {
        Log("拿不到服务器时间！", DAY_TAG);
        return;
    }
    const std::int64_t t2 = data.LastRecordTimeStamp();
    // With no earlier record there is no day to compare, so the first reading is stored without a
    // reset.
    if (t2 == 0) {
        data.SetLastRecordTimeStamp(t1);
        Log("更新最近一次记录的时间戳", DAY_TAG);
        return;
    }
    if (!DateTool::IsSameDay(t1, t2)) {
        Log("不是同一天，更新数据！ 服务器时间：" + DateTimeText(t1) + ", 最近一次记录的时间：" +
                DateTimeText(t2),
            DAY_TAG);
        data.ResetGameData();
    }
    // Stored on every tick and after the reset, so a new day resets once: a record of 23:59:59
    // against 00:00:00 resets, and the next tick compares 00:00:01 with 00:00:00 and does not.
    data.SetLastRecordTimeStamp(t1);
}

void GameStart::OnOpenWindow(const EventData& windowName) {
    const std::string name(windowName.AsText());
    auto& services = Services();
    if (!services.isPopUpWindow(name)) {
        return;
    }
    // The props guide may point at the lane while play goes on.
    if (name == "GuideWindow" && services.propsGuide() != 1) {
        return;
    }
    services.setAutoSimulation(false);
}

void GameStart::OnCloseWindow(const EventData& /*windowName*/) {
    // With two pop-ups open, closing one leaves physics stopped until the other closes. This
    // relies on the closed window no longer being counted when the event arrives.
    if (!Services().hasPopUpWindow()) {
        Services().setAutoSimulation(true);
    }
}

}  // namespace Vyx
