#include "framework/foundation/time/nvTrustedTimeCore.h"

#include <algorithm>

namespace nvTrustedTimeCore {
namespace {

DateTime NotBefore(nvWatermark wm, DateTime utc) {
    return wm.HasValue() ? std::max(utc, FromUnix(wm.lastTrustedUtcSec)) : utc;
}

}  // namespace

int64_t ToUnix(DateTime utc) {
    return utc.EpochSeconds();
}
DateTime FromUnix(int64_t seconds) {
    return DateTime::FromEpochSeconds(static_cast<double>(seconds));
}

nvAnchor ResolveAnchor(std::optional<DateTime> serverUtc, DateTime deviceUtc, int64_t monoNowMs, bool isBootBased,
                       nvWatermark wm) {
    if (serverUtc) return {*serverUtc, monoNowMs, nvTimeSource::Server};
    if (isBootBased && wm.HasValue() && monoNowMs >= wm.monoMs) {
        return {FromUnix(wm.lastTrustedUtcSec), wm.monoMs, nvTimeSource::WatermarkContinuous};
    }
    return {NotBefore(wm, deviceUtc), monoNowMs, nvTimeSource::FallbackClamped};
}

DateTime TrustedNow(const nvAnchor& anchor, int64_t monoNowMs, nvWatermark wm) {
    return NotBefore(wm,
                     anchor.utc.AddMilliseconds(static_cast<double>(monoNowMs) - static_cast<double>(anchor.monoMs)));
}

bool TryAdvanceWatermark(nvWatermark& wm, DateTime trustedUtc, int64_t monoNowMs) {
    if (wm.HasValue() && wm.lastTrustedUtcSec >= ToUnix(trustedUtc)) return false;
    RebaseWatermark(wm, trustedUtc, monoNowMs);
    return true;
}

void RebaseWatermark(nvWatermark& wm, DateTime trustedUtc, int64_t monoNowMs) {
    wm = {ToUnix(trustedUtc), monoNowMs};
}

}  // namespace nvTrustedTimeCore
