#include "framework/foundation/time/nvTrustedTimeCore.h"

#include <algorithm>

namespace nvTrustedTimeCore {
namespace {

DateTime NotBefore(const nvWatermark& wm, DateTime utc) {
    return wm.HasValue() ? std::max(utc, FromUnix(wm.lastTrustedUtcSec)) : utc;
}

}  // namespace

int64_t ToUnix(DateTime utc) {
    return utc.EpochSeconds();
}
DateTime FromUnix(int64_t seconds) {
    return DateTime::FromEpochSeconds(static_cast<double>(seconds));
}

bool SameBoot(const nvWatermark& wm, int64_t monoNowMs, const std::string& bootId) {
    if (monoNowMs < wm.monoMs) return false;
    return wm.bootId.empty() || bootId.empty() || wm.bootId == bootId;
}

nvAnchor ResolveAnchor(std::optional<DateTime> serverUtc, DateTime deviceUtc, int64_t monoNowMs, bool isBootBased,
                       const nvWatermark& wm, const std::string& bootId) {
    if (serverUtc) return {*serverUtc, monoNowMs, nvTimeSource::Server};
    if (isBootBased && wm.HasValue() && SameBoot(wm, monoNowMs, bootId)) {
        return {FromUnix(wm.lastTrustedUtcSec), wm.monoMs, nvTimeSource::WatermarkContinuous};
    }
    return {NotBefore(wm, deviceUtc), monoNowMs, nvTimeSource::FallbackClamped};
}

DateTime TrustedNow(const nvAnchor& anchor, int64_t monoNowMs, const nvWatermark& wm) {
    return NotBefore(wm,
                     anchor.utc.AddMilliseconds(static_cast<double>(monoNowMs) - static_cast<double>(anchor.monoMs)));
}

bool TryAdvanceWatermark(nvWatermark& wm, DateTime trustedUtc, int64_t monoNowMs, const std::string& bootId) {
    if (wm.HasValue() && wm.lastTrustedUtcSec >= ToUnix(trustedUtc)) return false;
    RebaseWatermark(wm, trustedUtc, monoNowMs, bootId);
    return true;
}

void RebaseWatermark(nvWatermark& wm, DateTime trustedUtc, int64_t monoNowMs, const std::string& bootId) {
    wm = {ToUnix(trustedUtc), monoNowMs, bootId};
}

}  // namespace nvTrustedTimeCore
