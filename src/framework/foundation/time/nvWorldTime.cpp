#include "framework/foundation/time/nvWorldTime.h"

#include <utility>

#include "engine/core/Json.h"
#include "engine/io/Http.h"
#include "engine/io/SystemClock.h"
#include "engine/io/Wire.h"
#include "platform/Device.h"
#include "platform/Platform.h"

using namespace nvTrustedTimeCore;

namespace {

constexpr int64_t kWatermarkSavePeriodMs = 60'000;

int64_t ElapsedMs() {
    return static_cast<int64_t>(SystemClock::SecondsSinceBoot() * 1000);
}

std::optional<DateTime> ServerTimeIn(const HttpResponse& reply) {
    if (!reply.Ok()) return std::nullopt;
    return DateTime::ParseUtc(Json::Parse(reply.Body)["utc_datetime"].AsString());
}

}  // namespace

REGISTER_COMPONENT(nvWorldTime, Component);

void nvWorldTime::Describe(Schema<nvWorldTime>& schema) {
    schema.Field("StartingTime", &nvWorldTime::StartingTime)
        .Field("ServerURL", &nvWorldTime::ServerURL)
        .Field("ServerTimeOut", &nvWorldTime::ServerTimeOut)
        .Field("RetryCnt", &nvWorldTime::RetryCnt)
        .Field("RetryDelayTime", &nvWorldTime::RetryDelayTime);
}

void nvWorldTime::OnSingletonAwake() {
    Anchor_Resolve(std::nullopt);
    if (StartingTime) SyncTime();
}

DateTime nvWorldTime::TrustedUtc() {
    return (m_bBypass ? SystemClock::UtcNow() : Watermark_Advance(false)) + m_tsTestOffset;
}

void nvWorldTime::SetWatermarkStore(std::shared_ptr<nvWatermarkStore> store) {
    if (!store) return;
    std::optional<DateTime> serverUtc;
    if (m_bCompleted) serverUtc = TrustedNow(m_anchor, ElapsedMs(), m_wm);
    m_wmStore = std::move(store);
    m_wm = m_wmStore->Load();
    Anchor_Resolve(serverUtc);
}

void nvWorldTime::onApplicationBackgroundMode(bool background) {
    if (std::exchange(m_bBackgroundMode, background) == background) return;
    if (background) {
        Watermark_Advance(true);
        return;
    }
    // A trusted anchor has counted through the absence. Taking it anew from the watermark's whole second would lose a
    // fraction on every return.
    if (m_anchor.source == nvTimeSource::FallbackClamped) {
        Anchor_Resolve(std::nullopt);
    } else {
        Watermark_Advance(true);
    }
    SyncTime();
}

void nvWorldTime::Anchor_Resolve(std::optional<DateTime> serverUtc) {
    m_bootId = SystemClock::BootId();  // A boot outlasts the process, so reading it here is enough.
    const int64_t monoNow = ElapsedMs();
    m_anchor = ResolveAnchor(serverUtc, SystemClock::UtcNow(), monoNow, /*isBootBased=*/true, m_wm, m_bootId);
    if (serverUtc) RebaseWatermark(m_wm, *serverUtc, monoNow, m_bootId);
    Watermark_Advance(true);
}

DateTime nvWorldTime::Watermark_Advance(bool forceSave) {
    const int64_t monoNow = ElapsedMs();
    const DateTime now = TrustedNow(m_anchor, monoNow, m_wm);
    if (m_anchor.source == nvTimeSource::FallbackClamped) return now;

    const bool advanced = TryAdvanceWatermark(m_wm, now, monoNow, m_bootId);
    if (forceSave || (advanced && monoNow - m_lastWmSaveMono > kWatermarkSavePeriodMs)) SaveWatermark(monoNow);
    return now;
}

void nvWorldTime::SaveWatermark(int64_t monoNowMs) {
    m_lastWmSaveMono = monoNowMs;
    m_wmStore->Save(m_wm);
}

// ---- The time server

void nvWorldTime::SyncTime() {
    if (!m_bCompleted && !m_sync.IsRunning()) m_sync = StartRoutine(SyncSeries());
}

Routine nvWorldTime::SyncSeries() {
    for (m_nRetryCnt = 0; !HasGivenUp(); ++m_nRetryCnt) {
        if (m_nRetryCnt > 0) co_await RealSeconds(RetryDelayTime);
        const std::string url = ServerURL.empty() ? Wire::Address("time") : ServerURL;
        const HttpResponse reply = co_await Http::Send(HttpRequest::Get(url, static_cast<float>(ServerTimeOut)));
        if (const std::optional<DateTime> serverUtc = ServerTimeIn(reply)) {
            Anchor_Resolve(serverUtc);
            m_bCompleted = true;
            m_actSyncFail.clear();
            CallOnce(m_actSyncSuccess);
            co_return;
        }
    }
    m_sync = {};  // A failure callback may start the next series.
    CallOnce(m_actSyncFail);
}

void nvWorldTime::CallOnce(std::vector<Callback>& callbacks) {
    for (const Callback& callback : std::exchange(callbacks, {})) Guarded(this, callback);
}

bool nvWorldTime::IsNetwork() const {
    return Platform::Get<Device>().IsOnline();
}

void nvWorldTime::OnServerSync(Callback onSuccess, Callback onFail) {
    if (onSuccess) m_actSyncSuccess.push_back(std::move(onSuccess));
    if (m_bCompleted) return CallOnce(m_actSyncSuccess);
    if (onFail) m_actSyncFail.push_back(std::move(onFail));
    if (HasGivenUp()) CallOnce(m_actSyncFail);
}

void nvWorldTime::OnComplete(int maxWaits, float delay, Callback onComplete) {
    StartRoutine(WaitWorldTimeCompleted(maxWaits, delay, std::move(onComplete)));
}

Routine nvWorldTime::WaitWorldTimeCompleted(int maxWaits, float delay, Callback onComplete) {
    for (int waits = 0; waits < maxWaits && !IsCompleted(); ++waits) co_await Seconds(delay);
    if (onComplete) onComplete();
}

// ---- The developer's offset

void nvWorldTime::TestMode_SetEnable(bool enable) {
    m_bTestMode = enable;
    if (!enable) TestMode_Reset();
}

void nvWorldTime::TestMode_SetOffset(int days, int hours, int minutes) {
    TestMode_Reset();
    TestMode_AddOffset(days, hours, minutes);
}

void nvWorldTime::TestMode_AddOffset(int days, int hours, int minutes) {
    m_bTestMode = true;
    m_tsTestOffset = TimeSpan::FromMinutes(m_tsTestOffset.TotalMinutes() + (days * 24.0 + hours) * 60 + minutes);
}
