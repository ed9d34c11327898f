/*
 * Routes the game's SDK calls to the proxy chosen at OnGameInit. A call is recorded first and
 * passed on last, so one made too early still appears in the record even though no proxy receives
 * it. Listeners are kept per ad position, per A/B name, or in one list for network time; the first
 * one under a key also makes the facade register with the proxy, and the Post methods run the kept
 * lists. Options, device runtime and log switch are static, so they can be set before the instance
 * exists and outlive it.
 */
#include "sdk/SdkMgr.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/Log.h"
#include "engine/android/SimulatedRuntime.h"
#include "framework/Loom.h"
#include "sdk/AbValueReader.h"
#include "sdk/DebugUtils.h"
#include "sdk/RemoteConfigFile.h"
#include "sdk/SdkAndroidProxy.h"
#include "sdk/SdkDefaultProxy.h"
#include "sdk/sim/JavaSdkCenter.h"
#include "sdk/sim/SimSdkCenter.h"

namespace Sdk {
namespace {

std::string Line(std::string_view text) {
    return std::string(SdkMgr::LOG_TAG) + "--" + std::string(text);
}

// Line("ShowAd", 2) gives "SdkManager_Game--ShowAd,2".
std::string Line(std::string_view text, int position) {
    return Line(text) + "," + std::to_string(position);
}

// Translates the facade's options into the simulator's. The device clock is read once, here, in
// milliseconds since the epoch; with Unknown the field keeps the simulator's own default.
sim::SimSdkCenterOptions SimulatorOptions(const SdkOptions& options) {
    sim::SimSdkCenterOptions sim;
    sim.delay = options.simulatedDelay;
    sim.timing = options.followGameTime ? sim::SimTiming::Driven : sim::SimTiming::WallClock;
    switch (options.networkTime) {
        case NetworkTimeMode::DeviceClock:
            sim.networkTime = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
            break;
        case NetworkTimeMode::Fixed:
            sim.networkTime = options.networkTimeMs;
            break;
        case NetworkTimeMode::Unknown:
            break;
    }
    if (!options.remoteConfigFile.empty()) {
        sim.abContent = RemoteConfigFile::Load(options.remoteConfigFile);
    }
    return sim;
}

// A listener added while this runs is not part of the copy and waits for a later posting.
void RunAll(const std::vector<SdkMgr::Action>& actions) {
    // A copy: a listener that removes itself must not pull the list from under the loop.
    const std::vector<SdkMgr::Action> running = actions;
    for (const auto& action : running) {
        action(Vyx::EventData());
    }
}

void Post(const std::map<int, std::vector<SdkMgr::Action>>& map, int position) {
    if (auto found = map.find(position); found != map.end()) {
        RunAll(found->second);
    }
}

template <class Key>
void Remove(std::map<Key, std::vector<SdkMgr::Action>>& map, const Key& key,
            const SdkMgr::Action& action) {
    // Uses find rather than operator[], because an empty entry created here would make the Add
    // methods take the key for one already registered with the proxy.
    if (auto found = map.find(key); found != map.end()) {
        // Takes out every equal entry. The key stays even when its list becomes empty, and posting
        // to it then runs nothing.
        std::erase(found->second, action);
    }
}

// Keeps a listener at most once per list, so adding it twice does not run it twice per posting.
void AddUnlessPresent(std::vector<SdkMgr::Action>& list, const SdkMgr::Action& action) {
    if (std::find(list.begin(), list.end(), action) == list.end()) {
        list.push_back(action);
    }
}

}  // namespace

std::unique_ptr<SdkMgr>& SdkMgr::Holder() {
    // The simulated native threads queue into Loom until they are joined; touching the queue
    // first makes it outlive this holder at exit.
    static std::unique_ptr<SdkMgr>& holder = []() -> std::unique_ptr<SdkMgr>& {
        // Statics are destroyed in reverse order of construction, so the queue touched here goes
        // after the instance declared on the next line.
        Vyx::Loom::QueueOnMainThread([] {});
        static std::unique_ptr<SdkMgr> instance;
        return instance;
    }();
    return holder;
}

// Creates the facade on first use, and again after ResetForTests. Code that must not bring it to
// life asks HasInstance first.
SdkMgr& SdkMgr::Instance() {
    auto& holder = Holder();
    if (!holder) {
        // The constructor is private, so std::make_unique could not reach it.
        holder.reset(new SdkMgr());
    }
    return *holder;
}

bool SdkMgr::HasInstance() {
    return Holder() != nullptr;
}

void SdkMgr::ResetForTests() {
    // The instance goes first: its destructor stops the simulator while the options and the
    // runtime are still in place.
    Holder().reset();
    options_.reset();
    deviceRuntime_.reset();
    // The switch is static and would otherwise carry the last instance's answer into the next one.
    _needLog.store(false);
}

// Only stores the values. The proxy is chosen from them once, at OnGameInit, so a later change
// does not swap it; recordCalls is read on each call and takes effect at once.
void SdkMgr::Configure(SdkOptions options,
                       std::shared_ptr<engine::android::JavaRuntime> deviceRuntime) {
    options_ = std::move(options);
    deviceRuntime_ = std::move(deviceRuntime);
}

SdkMgr::~SdkMgr() {
    Shutdown();
}

// Leaves simulator_ and _sdk set, so the facade can still be called afterwards and a second
// Shutdown simply calls Stop again.
void SdkMgr::Shutdown() {
    if (simulator_) {
        simulator_->Stop();
    }
}

void SdkMgr::Record(std::string method, std::vector<SdkCallArg> args) {
    // Without Configure there are no options, and recording is on.
    if (options_ && !options_->recordCalls) {
        return;
    }
    calls_.Record(std::move(method), std::move(args));
}

// Callers must test the result for null; they then do nothing, or answer false, 0 or an empty
// string.
interf::ISdk* SdkMgr::Proxy(std::string_view method) {
    if (!_sdk) {
        engine::Log::Error(Line(method) + " called before OnGameInit; ignored");
    }
    return _sdk.get();
}

// Picks by order: a device runtime always leads to the Android proxy, then AndroidSim builds its
// own runtime, and everything else gets SdkDefaultProxy. AndroidJvm without a device runtime
// therefore also ends at SdkDefaultProxy.
void SdkMgr::SelectProxy() {
    const SdkOptions options = options_.value_or(SdkOptions{});
    if (deviceRuntime_) {
        if (options.platform == SdkPlatform::AndroidJvm) {
            sim::JavaSdkCenter::Install(*deviceRuntime_, SimulatorOptions(options));
        }
        _sdk = std::make_unique<SdkAndroidProxy>(deviceRuntime_);
        return;
    }
    if (options.platform == SdkPlatform::AndroidSim) {
        auto runtime = std::make_shared<engine::android::SimulatedRuntime>();
        // Kept as a member so that Shutdown can stop it and Simulator() can hand it out.
        simulator_ = std::make_shared<sim::SimSdkCenter>(SimulatorOptions(options));
        simulator_->RegisterInto(*runtime, simulator_);
        _sdk = std::make_unique<SdkAndroidProxy>(runtime);
        return;
    }
    _sdk = std::make_unique<SdkDefaultProxy>(options);
}

engine::android::JavaObjectRef SdkMgr::StandIn() const {
    const auto* android = dynamic_cast<const SdkAndroidProxy*>(_sdk.get());
    if (android == nullptr || !options_ || options_->platform == SdkPlatform::Default) {
        return nullptr;
    }
    return android->NativeObject();
}

// Selects the proxy, starts it, and reads the log switch last. A repeated call is recorded and
// warned about but changes nothing, so the first proxy stays for the life of the instance.
void SdkMgr::OnGameInit() {
    Record("OnGameInit");
    DebugUtils::Log(Line("OnGameInit"));
    if (_sdk) {
        engine::Log::Warning(Line("OnGameInit called again; ignored"));
        return;
    }
    SelectProxy();
    _sdk->OnGameInit();
    // Only the Android proxy can follow game time; for SdkDefaultProxy the cast gives null and the
    // option has no effect here.
    if (auto* android = dynamic_cast<SdkAndroidProxy*>(_sdk.get());
        android != nullptr && options_ && options_->followGameTime) {
        android->FollowGameTime();
    }
    // Goes through the facade's own method, which needs _sdk set, so a first OnGameInit leaves two
    // entries in the record: OnGameInit, then GetLogSwitch.
    _needLog.store(GetLogSwitch());
}

void SdkMgr::OnGameEnter() {
    Record("OnGameEnter");
    DebugUtils::Log(Line("OnGameEnter"));
    if (auto* sdk = Proxy("OnGameEnter")) {
        sdk->OnGameEnter();
    }
}

void SdkMgr::LoadAd(int position) {
    Record("LoadAd", {position});
    DebugUtils::Log(Line("loadAd", position));
    if (auto* sdk = Proxy("LoadAd")) {
        sdk->LoadAd(position);
    }
}

namespace {
// A missing bean is recorded as an empty text, while the proxy still receives the null pointer.
std::string StaticsOf(const SdkStaticsBean* staticsBean) {
    return staticsBean != nullptr ? staticsBean->Convert2String() : std::string();
}
}  // namespace

bool SdkMgr::ShowOpenAd(int position, const SdkStaticsBean* staticsBean,
                        interf::SdkAction sdkCallback) {
    Record("ShowOpenAd", {position, StaticsOf(staticsBean)});
    DebugUtils::Log(Line("ShowOpenAd", position));
    auto* sdk = Proxy("ShowOpenAd");
    // Without a proxy the && stops early: the answer is false and sdkCallback is never run. With
    // one, the callback may already have run when this returns, as it does in SdkDefaultProxy.
    return sdk != nullptr && sdk->ShowOpenAd(position, staticsBean, std::move(sdkCallback));
}

bool SdkMgr::ShowAd(int position, const SdkStaticsBean* staticsBean,
                    interf::SdkAction sdkCallback) {
    Record("ShowAd", {position, StaticsOf(staticsBean)});
    DebugUtils::Log(Line("ShowAd", position));
    auto* sdk = Proxy("ShowAd");
    return sdk != nullptr && sdk->ShowAd(position, staticsBean, std::move(sdkCallback));
}

bool SdkMgr::Load2ShowAd(int position, const SdkStaticsBean* staticsBean,
                         interf::SdkAction sdkCallback) {
    Record("Load2ShowAd", {position, StaticsOf(staticsBean)});
    DebugUtils::Log(Line("Load2ShowAd", position));
    auto* sdk = Proxy("Load2ShowAd");
    return sdk != nullptr && sdk->Load2ShowAd(position, staticsBean, std::move(sdkCallback));
}

void SdkMgr::LoadRewardAd(int position) {
    Record("LoadRewardAd", {position});
    DebugUtils::Log(Line("LoadRewardAd", position));
    if (auto* sdk = Proxy("LoadRewardAd")) {
        sdk->LoadRewardAd(position);
    }
}

void SdkMgr::Load2ShowRewardAd(int position, const SdkStaticsBean* staticsBean,
                               interf::SdkAction sdkCallback) {
    // Built once for both the record and the log. The record shows a null bean as an empty text;
    // the log line writes "null", so the two cases can be told apart there.
    const std::string statics = StaticsOf(staticsBean);
    Record("Load2ShowRewardAd", {position, statics});
    DebugUtils::Log(Line("Load2ShowRewsardAd--staticsBean==") +
                    (staticsBean != nullptr ? statics : std::string("null")));
    DebugUtils::Log(Line("Load2ShowRewsardAd", position));
    if (auto* sdk = Proxy("Load2ShowRewardAd")) {
        sdk->Load2ShowRewardAd(position, staticsBean, std::move(sdkCallback));
    }
}

bool SdkMgr::ShowRewardAd(int position, const SdkStaticsBean* staticsBean,
                          interf::SdkAction sdkCallback) {
    Record("ShowRewardAd", {position, StaticsOf(staticsBean)});
    DebugUtils::Log(Line("Load2ShowRewardAd", position));
    auto* sdk = Proxy("ShowRewardAd");
    // With SdkDefaultProxy this is true and the callback has already run; before OnGameInit it is
    // false and the callback does not run.
    return sdk != nullptr && sdk->ShowRewardAd(position, staticsBean, std::move(sdkCallback));
}

bool SdkMgr::HadCache(int position) {
    Record("HadCache", {position});
    DebugUtils::Log(Line("HadCache", position));
    auto* sdk = Proxy("HadCache");
    return sdk != nullptr && sdk->HadCache(position);
}

void SdkMgr::AdPageShow(int position, const SdkStaticsBean* staticsBean) {
    Record("AdPageShow", {position, StaticsOf(staticsBean)});
    DebugUtils::Log(Line("AdPageShow", position));
    if (auto* sdk = Proxy("AdPageShow")) {
        sdk->AdPageShow(position, staticsBean);
    }
}

void SdkMgr::Load2ShowBanner(int position, const SdkStaticsBean* staticsBean) {
    Record("Load2ShowBanner", {position, StaticsOf(staticsBean)});
    DebugUtils::Log(Line("Load2ShowBanner", position));
    if (auto* sdk = Proxy("Load2ShowBanner")) {
        sdk->Load2ShowBanner(position, staticsBean);
    }
}

void SdkMgr::SetBannerVisible(bool isVisible) {
    Record("SetBannerVisible", {isVisible});
    DebugUtils::Log(Line("setBannerVisible,") + (isVisible ? "True" : "False"));
    if (auto* sdk = Proxy("SetBannerVisible")) {
        sdk->SetBannerVisible(isVisible);
    }
}

void SdkMgr::AdPageClick(int position, const SdkStaticsBean* staticsBean) {
    Record("AdPageClick", {position, StaticsOf(staticsBean)});
    DebugUtils::Log(Line("AdPageClick", position));
    if (auto* sdk = Proxy("AdPageClick")) {
        sdk->AdPageClick(position, staticsBean);
    }
}

// Defines a forwarding method without parameters or result. #Name turns the method's name into
// text, so Jump2Email uses "Jump2Email" alike for the record, the log and the error before
// OnGameInit, and the three cannot drift apart.
#define SDK_MGR_LINK(Name)              \
    void SdkMgr::Name() {               \
        Record(#Name);                  \
        DebugUtils::Log(Line(#Name));   \
        if (auto* sdk = Proxy(#Name)) { \
            sdk->Name();                \
        }                               \
    }
SDK_MGR_LINK(Jump2PrivacyCenter)
SDK_MGR_LINK(Jump2TermsUseCenter)
SDK_MGR_LINK(Jump2Email)
SDK_MGR_LINK(Jump2GpMark)
SDK_MGR_LINK(Jump2FbPage)
#undef SDK_MGR_LINK

bool SdkMgr::IsLoadingReady() {
    // Asking repeatedly adds one entry to the record each time while recording is on.
    Record("IsLoadingReady");
    DebugUtils::Log(Line("IsLoadingReady"));
    auto* sdk = Proxy("IsLoadingReady");
    return sdk != nullptr && sdk->IsLoadingReady();
}

int SdkMgr::GetNotchScreen() {
    Record("GetNotchScreen");
    DebugUtils::Log(Line("GetNotchScreen"));
    auto* sdk = Proxy("GetNotchScreen");
    // Zero is also a valid answer from a proxy, so the caller cannot tell the two cases apart.
    return sdk != nullptr ? sdk->GetNotchScreen() : 0;
}

int SdkMgr::GetAdTimes() {
    Record("GetAdTimes");
    DebugUtils::Log(Line("GetAdTimes"));
    auto* sdk = Proxy("GetAdTimes");
    return sdk != nullptr ? sdk->GetAdTimes() : 0;
}

// Asks the proxy anew and leaves _needLog alone; only OnGameInit stores the answer there for
// LogSwitchOn and NeedLog.
bool SdkMgr::GetLogSwitch() {
    Record("GetLogSwitch");
    DebugUtils::Log(Line("GetLogSwitch"));
    auto* sdk = Proxy("GetLogSwitch");
    return sdk != nullptr && sdk->GetLogSwitch();
}

std::string SdkMgr::GetBuglyId() {
    Record("GetBuglyId");
    auto* sdk = Proxy("GetBuglyId");
    return sdk != nullptr ? sdk->GetBuglyId() : std::string();
}

bool SdkMgr::IsUpdateUser() {
    Record("IsUpdateUser");
    DebugUtils::Log(Line("IsUpdateUser"));
    auto* sdk = Proxy("IsUpdateUser");
    return sdk != nullptr && sdk->IsUpdateUser();
}

void SdkMgr::PostAbRequest(const std::string& serverIdName) {
    Record("PostAbRequest", {serverIdName});
    if (auto* sdk = Proxy("PostAbRequest")) {
        sdk->PostAbRequest(serverIdName);
    }
}

std::string SdkMgr::GetAbContent(const std::string& serverIdName) {
    Record("GetAbContent", {serverIdName});
    auto* sdk = Proxy("GetAbContent");
    // Empty both before OnGameInit and when the proxy has no content; GetAB falls back to its
    // default in either case.
    return sdk != nullptr ? sdk->GetAbContent(serverIdName) : std::string();
}

std::int64_t SdkMgr::GetCurrentNtpTime() {
    Record("GetCurrentNtpTime");
    auto* sdk = Proxy("GetCurrentNtpTime");
    // Zero before OnGameInit; HadInitNtpTime tells whether a time is known.
    return sdk != nullptr ? sdk->GetCurrentNtpTime() : 0;
}

bool SdkMgr::HadInitNtpTime() {
    Record("HadInitNtpTime");
    auto* sdk = Proxy("HadInitNtpTime");
    return sdk != nullptr && sdk->HadInitNtpTime();
}

void SdkMgr::Statics512(const std::string& eventName, const std::string& ebk1,
                        const std::string& ebk2, const StaticsParams& expands) {
    // The record holds two arguments, the event name and one text joined from the rest, while the
    // proxy receives the parts separately.
    Record("Statics512", {eventName, SdkStaticsBean::Convert2StaticsString(ebk1, ebk2, expands)});
    DebugUtils::Log(Line("Statics512,") + eventName);
    if (auto* sdk = Proxy("Statics512")) {
        sdk->Statics512(eventName, ebk1, ebk2, expands);
    }
}

void SdkMgr::Statics513(const std::string& eventName, const std::string& ebk1,
                        const std::string& ebk2, const StaticsParams& expands) {
    Record("Statics513", {eventName, SdkStaticsBean::Convert2StaticsString(ebk1, ebk2, expands)});
    DebugUtils::Log(Line("Statics513,") + eventName);
    if (auto* sdk = Proxy("Statics513")) {
        sdk->Statics513(eventName, ebk1, ebk2, expands);
    }
}

// Listener registry -------------------------------------------------------------------------

void SdkMgr::AddAdListener(ListenerMap& map, int position, const Action& action) {
    // Empty handlers are refused on the way in, so RunAll can call its entries without checking
    // them.
    if (!action) {
        engine::Log::Error(Line("ad listener without a handler refused"));
        return;
    }
    auto found = map.find(position);
    // The proxy is asked once per position and kind. For position 2, the first listener creates
    // the entry and registers; a second one only joins the list.
    if (found != map.end()) {
        AddUnlessPresent(found->second, action);
        return;
    }
    map.emplace(position, std::vector<Action>{action});
    if (auto* sdk = Proxy("AddAdListener")) {
        // The lambda holds its own copy of the action, so it does not depend on the vector in the
        // map, and it supplies the event argument that an SdkAction does not carry.
        sdk->AddAdListener(position, [action] { action(Vyx::EventData()); });
    }
}

// Each kind of event has its own map, so one action can stand for reward and close at the same
// position. The call is recorded even if the action is then refused.
void SdkMgr::AddAdRewardListener(int position, const Action& action) {
    Record("AddAdRewardListener", {position});
    AddAdListener(adRewardCallbacks, position, action);
}

void SdkMgr::AddAdCloseListener(int position, const Action& action) {
    Record("AddAdCloseListener", {position});
    AddAdListener(adCloseCallbacks, position, action);
}

void SdkMgr::AddAdFailListener(int position, const Action& action) {
    Record("AddAdFailListener", {position});
    AddAdListener(adFailCallbacks, position, action);
}

void SdkMgr::AddAdClickListener(int position, const Action& action) {
    Record("AddAdClickListener", {position});
    AddAdListener(adClickCallbacks, position, action);
}

// An unknown position or action is no error; the call is recorded and nothing else happens.
void SdkMgr::RemoveAdRewardListener(int position, const Action& action) {
    Record("RemoveAdRewardListener", {position});
    Remove(adRewardCallbacks, position, action);
}

void SdkMgr::RemoveAdCloseListener(int position, const Action& action) {
    Record("RemoveAdCloseListener", {position});
    Remove(adCloseCallbacks, position, action);
}

void SdkMgr::RemoveAdFailListener(int position, const Action& action) {
    Record("RemoveAdFailListener", {position});
    Remove(adFailCallbacks, position, action);
}

void SdkMgr::RemoveAdClickListener(int position, const Action& action) {
    Record("RemoveAdClickListener", {position});
    Remove(adClickCallbacks, position, action);
}

// Postings are not recorded, which keeps the record to calls made on the facade's recording
// methods.
void SdkMgr::PostAdRewardListener(int position) {
    Post(adRewardCallbacks, position);
}
void SdkMgr::PostAdCloseListener(int position) {
    Post(adCloseCallbacks, position);
}
void SdkMgr::PostAdFailListener(int position) {
    Post(adFailCallbacks, position);
}
void SdkMgr::PostAdClickListener(int position) {
    Post(adClickCallbacks, position);
}
void SdkMgr::PostAdShowListener(int position) {
    Post(adShowCallbacks, position);
}

void SdkMgr::AddAbListener(const std::string& abName, const Action& action) {
    Record("AddAbListener", {abName});
    DebugUtils::Log(Line("AddAbListener:") + abName);
    if (!action) {
        engine::Log::Error(Line("A/B listener without a handler refused"));
        return;
    }
    // Same scheme as AddAdListener, keyed by experiment name: only the first listener of a name
    // reaches the proxy.
    auto found = abCallbacks.find(abName);
    if (found != abCallbacks.end()) {
        AddUnlessPresent(found->second, action);
        return;
    }
    abCallbacks.emplace(abName, std::vector<Action>{action});
    if (auto* sdk = Proxy("AddAbListener")) {
        sdk->AddAbListener(abName, [action] { action(Vyx::EventData()); });
    }
}

void SdkMgr::RemoveAbListener(const std::string& abName, const Action& action) {
    Record("RemoveAbListener", {abName});
    Remove(abCallbacks, abName, action);
}

void SdkMgr::PostAbListener(const std::string& abName) {
    if (auto found = abCallbacks.find(abName); found != abCallbacks.end()) {
        RunAll(found->second);
    }
}

void SdkMgr::AddNtpListener(const Action& action) {
    Record("AddNtpListener");
    DebugUtils::Log(Line("AddNtpListener:"));
    if (!action) {
        engine::Log::Error(Line("network-time listener without a handler refused"));
        return;
    }
    // HadInitNtpTime records itself, so its entry follows AddNtpListener's. An action run here is
    // not kept and will not run again from OnNtpCallback.
    if (HadInitNtpTime()) {
        action(Vyx::EventData());
        return;
    }
    // A set optional means the registration step below has been taken. It stays set when the list
    // is emptied, so a later listener just joins the list.
    if (ntpCallbacks) {
        AddUnlessPresent(*ntpCallbacks, action);
        return;
    }
    ntpCallbacks.emplace(std::vector<Action>{action});
    if (auto* sdk = Proxy("AddNtpListener")) {
        sdk->AddNtpListener([] {
            // Instance() would create a new facade if this arrived after ResetForTests. For the
            // same reason the lambda captures no pointer to the old one.
            if (SdkMgr::HasInstance()) {
                SdkMgr::Instance().OnNtpCallback();
            }
        });
    }
}

void SdkMgr::RemoveNtpListener(const Action& action) {
    Record("RemoveNtpListener");
    DebugUtils::Log(Line("RemoveNtpListener:"));
    if (ntpCallbacks) {
        std::erase(*ntpCallbacks, action);
    }
}

// Runs the whole list, including listeners added after the proxy was asked. The list is kept, so a
// second callback runs them again.
void SdkMgr::OnNtpCallback() {
    if (ntpCallbacks) {
        RunAll(*ntpCallbacks);
    }
}

// Fetches the content on each call, so the record gets a GetAbContent entry with the key but not
// childKey. The default covers both empty content and a child that cannot be read as T.
template <class T>
T SdkMgr::GetAB(const std::string& key, const std::string& childKey, T defaultValue) {
    const std::string content = GetAbContent(key);
    if (content.empty()) {
        return defaultValue;
    }
    std::optional<T> value = AbValueReader::Read<T>(content, childKey);
    return value ? std::move(*value) : std::move(defaultValue);
}

// The template's body is visible only in this file, so a new value type needs a line here and a
// matching extern line in the header, or callers fail to link.
template int SdkMgr::GetAB<int>(const std::string&, const std::string&, int);
template std::int64_t SdkMgr::GetAB<std::int64_t>(const std::string&, const std::string&,
                                                  std::int64_t);
template float SdkMgr::GetAB<float>(const std::string&, const std::string&, float);
template bool SdkMgr::GetAB<bool>(const std::string&, const std::string&, bool);
template std::string SdkMgr::GetAB<std::string>(const std::string&, const std::string&,
                                                std::string);

}  // namespace Sdk
