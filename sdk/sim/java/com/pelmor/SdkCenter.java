package com.pelmor;

import com.pelmor.interf.ISdkAbCallback;
import com.pelmor.interf.ISdkAdCallback;
import com.pelmor.interf.ISdkNtpCallback;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.IdentityHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * A stand-in of the native SDK object for desktop runs over a real Java VM. It answers the
 * whole call table the way the game's simulated native layer does: ads per position, answers
 * from threads of its own, remote content, network time, the log switch. Besides, it takes the
 * stand-ins' control calls (AdvanceClock, FailNextShow, CloseNextRewardEarly) and lets tests
 * read what it received.
 */
public final class SdkCenter {
    public static SdkCenter sInstance;

    private static final int AD_THREAD = 0;
    private static final int SERVICE_THREAD = 1;

    private final long delay;
    private final boolean logSwitch;
    private final boolean loadingReady;
    private final String buglyId;
    private final Long networkTime;
    private final Lanes lanes;

    private final List<Object[]> calls = new ArrayList<>();
    private final Set<Integer> cached = new HashSet<>();
    private final Map<Integer, List<ISdkAdCallback>> adListeners = new HashMap<>();
    private final List<Object[]> abListeners = new ArrayList<>();
    private final List<ISdkNtpCallback> ntpListeners = new ArrayList<>();
    private final Map<String, String> abContent = new HashMap<>();
    private Long networkTimeBase;
    private long networkTimeAt;
    private boolean bannerShown;
    private boolean bannerVisible = true;
    private boolean failNextShow;
    private boolean closeNextRewardEarly;

    private SdkCenter(long delayMs, boolean driven, boolean logSwitch, boolean loadingReady,
            String buglyId, Long networkTime) {
        this.delay = delayMs;
        this.logSwitch = logSwitch;
        this.loadingReady = loadingReady;
        this.buglyId = buglyId;
        this.networkTime = networkTime;
        lanes = new Lanes(driven, "SdkCenter ad thread", "SdkCenter service thread");
    }

    /** Puts a new stand-in into sInstance; the one before stops. */
    public static synchronized void Install(long delayMs, boolean driven, boolean logSwitch,
            boolean loadingReady, String buglyId, boolean knowsNetworkTime, long networkTime) {
        if (sInstance != null) {
            sInstance.Stop();
        }
        sInstance = new SdkCenter(delayMs, driven, logSwitch, loadingReady, buglyId,
                knowsNetworkTime ? Long.valueOf(networkTime) : null);
    }

    /** Remote content known from the start (no update is reported for it). */
    public static synchronized void PutAbContent(String abName, String content) {
        synchronized (sInstance) {
            sInstance.abContent.put(abName, content);
        }
    }

    // ---- The call table ----------------------------------------------------------------------

    public void OnGameInit() {
        record("OnGameInit");
        if (networkTime != null) {
            obtainNetworkTime(networkTime);
        }
    }

    public void LoadAd(int position) {
        record("LoadAd", position);
        load(position);
    }

    public void LoadRewardAd(int position) {
        record("LoadRewardAd", position);
        load(position);
    }

    public synchronized boolean HadCache(int position) {
        record("HadCache", position);
        return cached.contains(position);
    }

    public boolean ShowAd(int position, String statics, ISdkAdCallback callback) {
        record("ShowAd", position, statics, callback);
        return show(position, callback, false, false);
    }

    public boolean ShowOpenAd(int position, String statics, ISdkAdCallback callback) {
        record("ShowOpenAd", position, statics, callback);
        return show(position, callback, false, false);
    }

    public boolean Load2ShowAd(int position, String statics, ISdkAdCallback callback) {
        record("Load2ShowAd", position, statics, callback);
        return show(position, callback, false, true);
    }

    public void Load2ShowRewardAd(int position, String statics, ISdkAdCallback callback) {
        record("Load2ShowRewardAd", position, statics, callback);
        show(position, callback, true, true);
    }

    public boolean ShowRewardAd(int position, String statics, ISdkAdCallback callback) {
        record("ShowRewardAd", position, statics, callback);
        return show(position, callback, true, false);
    }

    public void AdPageShow(int position, String statics) {
        record("AdPageShow", position, statics);
    }

    public void AdPageClick(int position, String statics) {
        record("AdPageClick", position, statics);
    }

    public synchronized void Load2ShowBanner(int position, String statics) {
        record("Load2ShowBanner", position, statics);
        bannerShown = true;
    }

    public synchronized void SetBannerVisible(boolean visible) {
        record("SetBannerVisible", visible);
        bannerVisible = visible;
    }

    public synchronized void AddAdListener(int position, ISdkAdCallback listener) {
        record("AddAdListener", position, listener);
        if (listener != null) {
            adListeners.computeIfAbsent(position, unused -> new ArrayList<>()).add(listener);
        }
    }

    public void Jump2PrivacyCenter() {
        record("Jump2PrivacyCenter");
    }

    public void Jump2TermsUseCenter() {
        record("Jump2TermsUseCenter");
    }

    public void Jump2Email() {
        record("Jump2Email");
    }

    public void Jump2GpMark() {
        record("Jump2GpMark");
    }

    public void Jump2FbPage() {
        record("Jump2FbPage");
    }

    public boolean IsLoadingReady() {
        record("IsLoadingReady");
        return loadingReady;
    }

    public int GetNotchScreen() {
        record("GetNotchScreen");
        return 0;
    }

    public int GetAdTimes() {
        record("GetAdTimes");
        return 0;
    }

    public boolean GetLogSwitch() {
        record("GetLogSwitch");
        return logSwitch;
    }

    public String GetBuglyId() {
        record("GetBuglyId");
        return buglyId;
    }

    public boolean IsUpdateUser() {
        record("IsUpdateUser");
        return false;
    }

    public void PostAbRequest(String abName) {
        record("PostAbRequest", abName);
        lanes.post(SERVICE_THREAD, delay, () -> notifyAb(abName));
    }

    public synchronized String GetAbContent(String abName) {
        record("GetAbContent", abName);
        String content = abContent.get(abName);
        return content != null ? content : "";
    }

    public synchronized void AddAbListener(String abName, ISdkAbCallback listener) {
        record("AddAbListener", abName, listener);
        if (listener != null) {
            abListeners.add(new Object[] {abName, listener});
        }
    }

    public synchronized boolean HadInitNtpTime() {
        record("HadInitNtpTime");
        return networkTimeBase != null;
    }

    public long GetCurrentNtpTime() {
        record("GetCurrentNtpTime");
        long now = lanes.nowMs();
        synchronized (this) {
            return networkTimeBase == null ? 0 : networkTimeBase + (now - networkTimeAt);
        }
    }

    public synchronized void AddNtpListener(ISdkNtpCallback listener) {
        record("AddNtpListener", listener);
        if (listener == null) {
            return;
        }
        ntpListeners.add(listener);
        if (networkTimeBase != null) {
            lanes.post(SERVICE_THREAD, delay, listener::OnNtpGet);
        }
    }

    public void Statics512(String eventName, String events) {
        record("Statics512", eventName, events);
    }

    public void Statics513(String eventName, String events) {
        record("Statics513", eventName, events);
    }

    // ---- Control calls of the stand-ins ------------------------------------------------------

    /** Moves a driven clock; returns once every event due by then has been reported. */
    public void AdvanceClock(long ms) throws InterruptedException {
        lanes.advanceTo(ms);
    }

    /** The next show at any position fails instead of showing. */
    public synchronized void FailNextShow() {
        failNextShow = true;
    }

    /** The next rewarded view closes before its reward. */
    public synchronized void CloseNextRewardEarly() {
        closeNextRewardEarly = true;
    }

    // ---- For tests ---------------------------------------------------------------------------

    /** Joins both threads; nothing is reported afterwards, calls are still recorded. */
    public void Stop() {
        lanes.stop();
    }

    public boolean Busy() {
        return lanes.busy();
    }

    public synchronized boolean IsCached(int position) {
        return cached.contains(position);
    }

    public synchronized boolean BannerVisible() {
        return bannerShown && bannerVisible;
    }

    public void SetAbContent(String abName, String content) {
        synchronized (this) {
            abContent.put(abName, content);
        }
        lanes.post(SERVICE_THREAD, delay, () -> notifyAb(abName));
    }

    public void ProvideNetworkTime(long ms) {
        obtainNetworkTime(ms);
    }

    /**
     * Every call received, one a line: the method, then each argument after a tab; a callback
     * object is written "callback#N", N the same for the same object.
     */
    public synchronized String RecordedCalls() {
        Map<Object, Integer> callbacks = new IdentityHashMap<>();
        StringBuilder text = new StringBuilder();
        for (Object[] call : calls) {
            text.append(call[0]);
            for (int i = 1; i < call.length; ++i) {
                Object arg = call[i];
                text.append('\t');
                if (arg == null || arg instanceof String || arg instanceof Number
                        || arg instanceof Boolean) {
                    text.append(arg);
                } else {
                    text.append("callback#").append(
                            callbacks.computeIfAbsent(arg, unused -> callbacks.size() + 1));
                }
            }
            text.append('\n');
        }
        return text.toString();
    }

    public synchronized void ClearCalls() {
        calls.clear();
    }

    /**
     * Calls `event`(position) on the callback handed with the latest call of `method` (argument
     * `index`), from a new thread of this layer, and waits for it.
     */
    public void InvokeRecorded(String method, int index, String event, int position)
            throws InterruptedException {
        Object target = null;
        synchronized (this) {
            for (Object[] call : calls) {
                if (call[0].equals(method) && call.length > index + 1) {
                    target = call[index + 1];
                }
            }
        }
        if (target == null) {
            throw new IllegalArgumentException("no callback was handed with " + method);
        }
        final ISdkAdCallback callback = (ISdkAdCallback) target;
        Thread thread = new Thread(() -> report(List.of(callback), event, position), "SdkCenter test");
        thread.start();
        thread.join();
    }

    // ---- Inner working -----------------------------------------------------------------------

    private synchronized void record(String method, Object... args) {
        Object[] call = new Object[args.length + 1];
        call[0] = method;
        System.arraycopy(args, 0, call, 1, args.length);
        calls.add(call);
    }

    private void load(int position) {
        lanes.post(AD_THREAD, delay, () -> {
            synchronized (this) {
                cached.add(position);
            }
        });
    }

    private boolean show(int position, ISdkAdCallback callback, boolean rewarded,
            boolean loadFirst) {
        boolean fail;
        boolean closeEarly = false;
        boolean ready;
        synchronized (this) {
            ready = cached.remove(position);
            if (!ready && !loadFirst) {
                return false;
            }
            fail = failNextShow;
            failNextShow = false;
            if (rewarded) {
                closeEarly = closeNextRewardEarly;
                closeNextRewardEarly = false;
            }
        }
        final boolean failing = fail;
        final boolean early = closeEarly;
        lanes.post(AD_THREAD, ready ? delay : 2 * delay,
                () -> runShow(position, callback, rewarded, failing, early));
        return true;
    }

    private void runShow(int position, ISdkAdCallback callback, boolean rewarded, boolean fail,
            boolean closeEarly) {
        List<ISdkAdCallback> targets = targets(position, callback);
        if (fail) {
            report(targets, "OnAdFail", position);
            return;
        }
        report(targets, "OnAdShow", position);
        // The events of one show come apart in time, as a viewer takes a while to watch.
        lanes.post(AD_THREAD, delay, () -> {
            if (rewarded && !closeEarly) {
                report(targets, "OnRewarded", position);
            }
            report(targets, "OnAdClosed", position);
        });
    }

    /** The show's own callback plus the standing listeners of the position, each once. */
    private synchronized List<ISdkAdCallback> targets(int position, ISdkAdCallback callback) {
        List<ISdkAdCallback> targets = new ArrayList<>();
        if (callback != null) {
            targets.add(callback);
        }
        for (ISdkAdCallback listener : adListeners.getOrDefault(position, List.of())) {
            if (!targets.contains(listener)) {
                targets.add(listener);
            }
        }
        return targets;
    }

    private static void report(List<ISdkAdCallback> targets, String event, int position) {
        for (ISdkAdCallback target : targets) {
            switch (event) {
                case "OnRewarded":
                    target.OnRewarded(position);
                    break;
                case "OnAdClosed":
                    target.OnAdClosed(position);
                    break;
                case "OnAdFail":
                    target.OnAdFail(position);
                    break;
                case "OnAdClick":
                    target.OnAdClick(position);
                    break;
                default:
                    target.OnAdShow(position);
                    break;
            }
        }
    }

    private void obtainNetworkTime(long ms) {
        // The time is that of now; it becomes known, and is reported, one delay later.
        final long at = lanes.nowMs();
        lanes.post(SERVICE_THREAD, delay, () -> {
            List<ISdkNtpCallback> listeners;
            synchronized (this) {
                networkTimeBase = ms;
                networkTimeAt = at;
                listeners = new ArrayList<>(ntpListeners);
            }
            for (ISdkNtpCallback listener : listeners) {
                listener.OnNtpGet();
            }
        });
    }

    /** Sent to every A/B listener: each one checks the name itself, as on the device. */
    private void notifyAb(String abName) {
        List<ISdkAbCallback> listeners = new ArrayList<>();
        synchronized (this) {
            for (Object[] entry : abListeners) {
                listeners.add((ISdkAbCallback) entry[1]);
            }
        }
        for (ISdkAbCallback listener : listeners) {
            listener.OnAbSuccess(abName, false);
        }
    }
}
