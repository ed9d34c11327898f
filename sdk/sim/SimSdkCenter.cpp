/*
 * Plays the part of an ad and service SDK: calls arrive by method name, and their results come
 * back later as callbacks on two scheduler lanes, one for ads and one for the rest. Call takes out
 * the control calls, records what remains and lets Dispatch try AdCall, then ServiceCall. The
 * mutable state sits behind mutex_, and listener lists are copied under it so that callbacks run
 * with the lock released. Posted tasks use this object, so the lanes must be stopped before its
 * state goes away.
 */
#include "sdk/sim/SimSdkCenter.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/Log.h"
#include "engine/android/JavaProxy.h"

namespace Sdk::sim {

using engine::android::ArgAs;
using engine::android::JavaType;
using engine::android::JavaValue;

namespace {

// Invokes the targets in list order on the calling thread. Callers must not hold mutex_, or a
// callback that calls back into this object would deadlock.
void Notify(const std::vector<engine::android::JavaProxyRef>& targets, std::string_view method,
            std::span<const JavaValue> args) {
    for (const auto& target : targets) {
        target->Invoke(method, args);
    }
}

void NotifyPosition(const std::vector<engine::android::JavaProxyRef>& targets,
                    std::string_view method, int position) {
    const std::array<JavaValue, 1> args{JavaValue(position)};
    Notify(targets, method, args);
}

}  // namespace

// abContent_ is a separate copy because options_ is const while SetAbContent changes the contents.
// The order of the thread names must match kAdThread and kServiceThread, which index them.
SimSdkCenter::SimSdkCenter(SimSdkCenterOptions options)
    : options_(std::move(options)),
      abContent_(options_.abContent),
      threads_(options_.timing, {"SdkCenter ad thread", "SdkCenter service thread"}) {}

SimSdkCenter::~SimSdkCenter() {
    Stop();
}

void SimSdkCenter::RegisterInto(engine::android::SimulatedRuntime& runtime,
                                const std::shared_ptr<SimSdkCenter>& self) {
    runtime.RegisterStaticObject(CLASS_NAME, INSTANCE_FIELD, self);
}

void SimSdkCenter::Stop() {
    threads_.Stop();
}

// In driven timing this blocks until the due tasks have run, so it must not be called from a
// callback, which runs on a lane's thread, or with mutex_ held, which those tasks take.
void SimSdkCenter::AdvanceClock(std::int64_t ms) {
    threads_.AdvanceTo(ms);
}

bool SimSdkCenter::ControlCall(std::string_view method, Args args) {
    if (method == ADVANCE_CLOCK) {
        // Without a usable argument the time is 0, which cannot move the clock back and only runs
        // what is already due.
        AdvanceClock(ArgAs<std::int64_t>(args, 0).value_or(0));
    } else if (method == FAIL_NEXT_SHOW) {
        FailNextShow();
    } else if (method == CLOSE_NEXT_REWARD_EARLY) {
        CloseNextRewardEarly();
    } else {
        return false;
    }
    return true;
}

JavaValue SimSdkCenter::Call(std::string_view method, Args args, JavaType /*result*/) {
    if (ControlCall(method, args)) {
        return {};
    }
    {
        // The lock ends with this block because the handlers behind Dispatch take mutex_
        // themselves. The arguments are copied, since the span does not own them.
        std::lock_guard lock(mutex_);
        calls_.push_back({std::string(method), {args.begin(), args.end()}});
    }
    return Dispatch(method, args);
}

JavaValue SimSdkCenter::Dispatch(std::string_view method, Args args) {
    static constexpr std::array<std::string_view, 8> kLinks{
        "OnGameInit",  "Jump2PrivacyCenter", "Jump2TermsUseCenter", "Jump2Email",
        "Jump2GpMark", "Jump2FbPage",        "Statics512",          "Statics513"};
    if (method == "OnGameInit" && options_.networkTime) {
        ObtainNetworkTime(*options_.networkTime);
    }
    if (std::find(kLinks.begin(), kLinks.end(), method) != kLinks.end()) {
        return {};
    }
    JavaValue answer = AdCall(method, args);
    // An empty value means that AdCall did not recognise the call. This is why its branches answer
    // true even where there is nothing to report.
    if (std::holds_alternative<std::monostate>(answer)) {
        answer = ServiceCall(method, args);
    }
    return answer;
}

JavaValue SimSdkCenter::AdCall(std::string_view method, Args args) {
    const std::optional<int> position = ArgAs<std::int32_t>(args, 0);
    const Proxy callback = ArgAs<Proxy>(args, 2).value_or(nullptr);
    // Ad methods carry their position as the first argument. A call without one, such as a query
    // by experiment name, is left to ServiceCall.
    if (!position) {
        return {};
    }
    if (method == "LoadAd" || method == "LoadRewardAd") {
        Load(*position);
        return true;  // answered for the lookup; the game calls these as void
    }
    if (method == "HadCache") {
        return IsCached(*position);
    }
    if (method == "ShowAd" || method == "ShowOpenAd") {
        return Show(*position, callback, ShowKind::Interstitial, false);
    }
    if (method == "Load2ShowAd") {
        return Show(*position, callback, ShowKind::Interstitial, true);
    }
    if (method == "Load2ShowRewardAd") {
        return Show(*position, callback, ShowKind::Rewarded, true);
    }
    if (method == "ShowRewardAd") {
        return Show(*position, callback, ShowKind::Rewarded, false);
    }
    if (method == "AdPageShow" || method == "AdPageClick") {
        return true;
    }
    if (method == "Load2ShowBanner") {
        std::lock_guard lock(mutex_);
        bannerShown_ = true;
        return true;
    }
    if (method == "AddAdListener") {
        // The listener is the second argument here, while the callback of a show is the third. A
        // null listener is ignored but the call still counts as answered.
        if (auto listener = ArgAs<Proxy>(args, 1); listener && *listener) {
            std::lock_guard lock(mutex_);
            adListeners_[*position].push_back(*listener);
        }
        return true;
    }
    return {};
}

JavaValue SimSdkCenter::ServiceCall(std::string_view method, Args args) {
    if (method == "SetBannerVisible") {
        std::lock_guard lock(mutex_);
        // An argument that is not a boolean leaves the visibility as it was.
        bannerVisible_ = ArgAs<bool>(args, 0).value_or(bannerVisible_);
        return true;
    }
    if (method == "IsLoadingReady") {
        return options_.loadingReady;
    }
    if (method == "GetLogSwitch") {
        return options_.logSwitch;
    }
    if (method == "GetNotchScreen" || method == "GetAdTimes") {
        return std::int32_t{0};
    }
    if (method == "GetBuglyId") {
        return options_.buglyId;
    }
    if (method == "IsUpdateUser") {
        return false;
    }
    const std::string name = ArgAs<std::string>(args, 0).value_or("");
    if (method == "GetAbContent") {
        std::lock_guard lock(mutex_);
        auto found = abContent_.find(name);
        return found != abContent_.end() ? found->second : std::string();
    }
    if (method == "PostAbRequest") {
        // The request changes no content; it only has the listeners told one delay later.
        threads_.Post(kServiceThread, options_.delay, [this, name] { NotifyAb(name); });
        return true;
    }
    if (method == "AddAbListener") {
        if (auto listener = ArgAs<Proxy>(args, 1); listener && *listener) {
            std::lock_guard lock(mutex_);
            abListeners_.emplace_back(name, *listener);
        }
        return true;
    }
    if (method == "HadInitNtpTime") {
        std::lock_guard lock(mutex_);
        return networkTimeBase_.has_value();
    }
    if (method == "GetCurrentNtpTime") {
        return NetworkTimeNow();
    }
    if (method == "AddNtpListener") {
        if (auto listener = ArgAs<Proxy>(args, 0); listener && *listener) {
            // The listener is added and the time checked under one lock. The task in
            // ObtainNetworkTime sets the time and copies the list under the same lock, so a
            // listener is either in that copy or finds the time known here, and does not miss the
            // event.
            std::lock_guard lock(mutex_);
            ntpListeners_.push_back(*listener);
            if (networkTimeBase_) {
                const Proxy target = *listener;
                threads_.Post(kServiceThread, options_.delay, [target] { target->Invoke("OnNtpGet", {}); });
            }
        }
        return true;
    }
    // Reached by unknown names and also by ad methods whose first argument was not an integer
    // position.
    engine::Log::Error("SdkCenter (simulated): no method " + std::string(method) +
                       " for these arguments");
    return {};
}

void SimSdkCenter::Load(int position) {
    // Positions form a set, so loading one twice before a show still leaves a single ad.
    threads_.Post(kAdThread, options_.delay, [this, position] {
        std::lock_guard lock(mutex_);
        cached_.insert(position);
    });
}

bool SimSdkCenter::Show(int position, const Proxy& callback, ShowKind kind, bool loadFirst) {
    bool fail = false;
    bool closeEarly = false;
    bool ready = false;
    {
        std::lock_guard lock(mutex_);
        // Showing uses up the cached ad, so the next plain show at this position needs another
        // load.
        ready = cached_.erase(position) > 0;
        // Refused before the flags below are read, so a show that never starts does not use up a
        // requested failure or early close.
        if (!ready && !loadFirst) {
            return false;
        }
        fail = std::exchange(failNextShow_, false);
        if (kind == ShowKind::Rewarded) {
            closeEarly = std::exchange(closeNextRewardEarly_, false);
        }
    }
    // An uncached ad waits for its load and its show: with a delay of 300 ms that makes 600 ms
    // instead of 300.
    const auto wait = ready ? options_.delay : 2 * options_.delay;
    threads_.Post(kAdThread, wait, [this, position, callback, kind, fail, closeEarly] {
        RunShow(position, callback, kind, fail, closeEarly);
    });
    return true;
}

void SimSdkCenter::RunShow(int position, Proxy callback, ShowKind kind, bool fail,
                           bool closeEarly) {
    // The targets are fixed when the show starts, and the closing events go to the same list. A
    // listener added in between hears nothing of this show.
    const std::vector<Proxy> targets = Targets(position, callback);
    if (fail) {
        NotifyPosition(targets, "OnAdFail", position);
        return;
    }
    NotifyPosition(targets, "OnAdShow", position);
    // The events of one show come apart in time, as a viewer takes a while to watch.
    threads_.Post(kAdThread, options_.delay, [targets, position, kind, closeEarly] {
        // The reward is reported before the close, both from one task, so no other ad event comes
        // between them.
        if (kind == ShowKind::Rewarded && !closeEarly) {
            NotifyPosition(targets, "OnRewarded", position);
        }
        NotifyPosition(targets, "OnAdClosed", position);
    });
}

std::vector<SimSdkCenter::Proxy> SimSdkCenter::Targets(int position, const Proxy& callback) const {
    std::vector<Proxy> targets;
    if (callback) {
        targets.push_back(callback);
    }
    std::lock_guard lock(mutex_);
    if (auto found = adListeners_.find(position); found != adListeners_.end()) {
        for (const auto& listener : found->second) {
            // A callback that is also a standing listener would otherwise hear each event twice.
            if (std::find(targets.begin(), targets.end(), listener) == targets.end()) {
                targets.push_back(listener);
            }
        }
    }
    return targets;
}

void SimSdkCenter::ObtainNetworkTime(std::int64_t milliseconds) {
    // The time is that of now; it becomes known, and is reported, one delay later.
    const std::int64_t at = threads_.NowMs();
    threads_.Post(kServiceThread, options_.delay, [this, milliseconds, at] {
        std::vector<Proxy> listeners;
        {
            // Base and clock reading change together, as NetworkTimeNow combines them. The reading
            // was taken at the request, so the delay does not make the reported time lag.
            std::lock_guard lock(mutex_);
            networkTimeBase_ = milliseconds;
            networkTimeAt_ = at;
            listeners = ntpListeners_;
        }
        Notify(listeners, "OnNtpGet", {});
    });
}

void SimSdkCenter::NotifyAb(const std::string& abName) {
    std::vector<Proxy> listeners;
    {
        std::lock_guard lock(mutex_);
        // Listeners are not merged here: one added under two names is told twice.
        for (const auto& [name, listener] : abListeners_) {
            listeners.push_back(listener);
        }
    }
    // Sent to every A/B listener: each one checks the name itself, as on the device.
    const std::array<JavaValue, 2> args{JavaValue(abName), JavaValue(false)};
    Notify(listeners, "OnAbSuccess", args);
}

std::int64_t SimSdkCenter::NetworkTimeNow() const {
    const std::int64_t now = threads_.NowMs();
    std::lock_guard lock(mutex_);
    if (!networkTimeBase_) {
        return 0;
    }
    // With a base of 50000 taken at clock 1000, a call at clock 1300 gives 50300.
    return *networkTimeBase_ + (now - networkTimeAt_);
}

void SimSdkCenter::FailNextShow() {
    // A flag and not a count: two calls before the next show still fail only one.
    std::lock_guard lock(mutex_);
    failNextShow_ = true;
}

void SimSdkCenter::CloseNextRewardEarly() {
    std::lock_guard lock(mutex_);
    closeNextRewardEarly_ = true;
}

// The new content can be read at once, while listeners hear of it one delay later and so find it
// in place when they ask.
void SimSdkCenter::SetAbContent(const std::string& abName, std::string content) {
    {
        std::lock_guard lock(mutex_);
        abContent_[abName] = std::move(content);
    }
    threads_.Post(kServiceThread, options_.delay, [this, abName] { NotifyAb(abName); });
}

void SimSdkCenter::ProvideNetworkTime(std::int64_t milliseconds) {
    ObtainNetworkTime(milliseconds);
}

std::vector<SimSdkCenter::ReceivedCall> SimSdkCenter::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<SimSdkCenter::ReceivedCall> SimSdkCenter::CallsNamed(std::string_view method) const {
    std::vector<ReceivedCall> named;
    std::lock_guard lock(mutex_);
    for (const auto& call : calls_) {
        if (call.method == method) {
            named.push_back(call);
        }
    }
    return named;
}

void SimSdkCenter::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

bool SimSdkCenter::IsCached(int position) const {
    std::lock_guard lock(mutex_);
    return cached_.count(position) > 0;
}

// The banner must have been requested and not be hidden. Visibility starts as true, so a request
// alone is enough, and hiding it beforehand also holds for a later request.
bool SimSdkCenter::BannerVisible() const {
    std::lock_guard lock(mutex_);
    return bannerShown_ && bannerVisible_;
}

// Stays true throughout a show, because RunShow posts the closing task while it still counts as
// running itself.
bool SimSdkCenter::Busy() const {
    return threads_.Busy();
}

}  // namespace Sdk::sim
