#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/nvSingleton.h"
#include "framework/foundation/time/nvTrustedTimeCore.h"

/// The game's one clock. It asks the time server once a run and from then on counts the time since boot, so setting the
/// device's clock does not move it. Until the server answers it runs on from a saved watermark, or from the device's
/// clock. The game reads it through `nvDateTime`.
class nvWorldTime : public nvSingleton<nvWorldTime> {
public:
    using Callback = std::function<void()>;

    static void Describe(Schema<nvWorldTime>& schema);

    /// With the test offset.
    DateTime TrustedUtc();
    DateTime UtcNow() { return TrustedUtc(); }
    DateTime WorldNow() { return TrustedUtc(); }
    /// In the device's zone.
    DateTime Now() { return TrustedUtc().ToLocalTime(); }
    DateTime LocalNow() { return Now(); }
    /// Local wall-clock seconds since 1970.
    int64_t TimeStamp(int addSeconds = 0) { return Now().EpochSeconds() + addSeconds; }

    // The local date, as the texts that key daily and hourly counters.

    std::string Today() { return Now().ToString("yyyy-MM-dd"); }
    std::string Date() { return Today(); }
    std::string DateHour() { return Now().ToString("yyyy-MM-dd HH"); }
    std::string ShortDate() { return Now().ToString("yyyyMMdd"); }
    int GetHour() { return Now().Hour(); }
    bool IsToday(std::string_view date) { return date == Today(); }

    /// Null is ignored.
    void SetWatermarkStore(std::shared_ptr<nvWatermarkStore> store);
    /// While bypassed, the time is the device's.
    void SetBypass(bool bypass) { m_bBypass = bypass; }
    bool IsBypass() const { return m_bBypass; }
    void onApplicationBackgroundMode(bool background);

    // ---- The time server

    /// Starts a series of attempts, unless one is running or has succeeded.
    void SyncTime();
    void SetServerURL(std::string url) { ServerURL = std::move(url); }
    bool IsServerTime() const { return m_bCompleted; }
    /// The series has succeeded or given up.
    bool IsCompleted() const { return m_bCompleted || HasGivenUp(); }
    bool IsNetwork() const;
    /// Each runs once, at once if the outcome is known. `onSuccess` still runs when a later series succeeds. Bind them
    /// with `Owned`.
    void OnServerSync(Callback onSuccess, Callback onFail = {});
    /// Calls back when `IsCompleted`, or after `maxWaits` waits of `delay` seconds.
    void OnComplete(int maxWaits, float delay, Callback onComplete);

    // ---- The developer's offset, which never reaches the watermark

    /// Switching it off also zeroes it.
    void TestMode_SetEnable(bool enable);
    void TestMode_SetOffset(int days, int hours, int minutes);
    void TestMode_AddOffset(int days, int hours, int minutes);
    void TestMode_Reset() { m_tsTestOffset = {}; }
    bool TestMode_IsEnabled() const { return m_bTestMode; }
    TimeSpan TestMode_GetOffset() const { return m_tsTestOffset; }

    /// Whether to ask the server on waking.
    bool StartingTime = true;
    /// The setting "server.time" when empty.
    std::string ServerURL;
    int ServerTimeOut = 20;
    /// Attempts after the first.
    int RetryCnt = 3;
    float RetryDelayTime = 0.2f;

private:
    void OnSingletonAwake() override;
    void OnApplicationPause(bool paused) override { onApplicationBackgroundMode(paused); }
    void OnApplicationFocus(bool focused) override { onApplicationBackgroundMode(!focused); }

    void Anchor_Resolve(std::optional<DateTime> serverUtc);
    /// The anchored time, which also moves the watermark unless it rests on the device's clock.
    DateTime Watermark_Advance(bool forceSave);
    void SaveWatermark(int64_t monoNowMs);

    bool HasGivenUp() const { return m_nRetryCnt > RetryCnt; }
    Routine SyncSeries();
    Routine WaitWorldTimeCompleted(int maxWaits, float delay, Callback onComplete);
    void CallOnce(std::vector<Callback>& callbacks);

    std::shared_ptr<nvWatermarkStore> m_wmStore = std::make_shared<nvMemoryWatermarkStore>();
    nvWatermark m_wm;
    std::string m_bootId;
    nvAnchor m_anchor;
    int64_t m_lastWmSaveMono = 0;
    bool m_bBypass = false;
    bool m_bBackgroundMode = false;

    RoutineHandle m_sync;
    bool m_bCompleted = false;
    int m_nRetryCnt = 0;
    std::vector<Callback> m_actSyncSuccess;
    std::vector<Callback> m_actSyncFail;

    TimeSpan m_tsTestOffset;
    bool m_bTestMode = false;
};
