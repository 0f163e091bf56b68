#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

/// The last trusted second, and what the monotonic counter read then, in which boot of the device.
struct nvWatermark {
    /// True Unix seconds.
    int64_t lastTrustedUtcSec = 0;
    int64_t monoMs = 0;
    /// `SystemClock::BootId` when it was taken; empty when unknown.
    std::string bootId;

    bool HasValue() const { return lastTrustedUtcSec > 0; }
    bool operator==(const nvWatermark&) const = default;
};

/// Where the watermark outlasts the process.
class nvWatermarkStore {
public:
    virtual ~nvWatermarkStore() = default;
    virtual nvWatermark Load() = 0;
    virtual void Save(nvWatermark wm) = 0;
};

class nvMemoryWatermarkStore : public nvWatermarkStore {
public:
    nvWatermark Load() override { return m_watermark; }
    void Save(nvWatermark wm) override { m_watermark = wm; }

private:
    nvWatermark m_watermark;
};

enum class nvTimeSource { Server, WatermarkContinuous, FallbackClamped };

/// A time in UTC, and the monotonic reading at which it held.
struct nvAnchor {
    DateTime utc;
    int64_t monoMs = 0;
    nvTimeSource source = nvTimeSource::FallbackClamped;
};

/// The arithmetic of the trusted clock.
namespace nvTrustedTimeCore {

int64_t ToUnix(DateTime utc);
DateTime FromUnix(int64_t seconds);

/// Whether the counter has counted on, in the same boot, since the watermark was taken. A counter that reads less
/// has restarted; one that reads more may have restarted too, which only the boot's identity tells. Where either
/// identity is unknown, the counter alone decides.
bool SameBoot(const nvWatermark& wm, int64_t monoNowMs, const std::string& bootId);
/// The server's time if there is one. Else the watermark, if the counter has run on in the same boot since it was
/// taken. Else the device's clock, but no earlier than the watermark.
nvAnchor ResolveAnchor(std::optional<DateTime> serverUtc, DateTime deviceUtc, int64_t monoNowMs, bool isBootBased,
                       const nvWatermark& wm, const std::string& bootId = {});
/// The anchor plus the time since, and never earlier than the watermark.
DateTime TrustedNow(const nvAnchor& anchor, int64_t monoNowMs, const nvWatermark& wm);
/// Moves the watermark only forward, and says whether it moved. It then belongs to the boot given.
bool TryAdvanceWatermark(nvWatermark& wm, DateTime trustedUtc, int64_t monoNowMs, const std::string& bootId = {});
void RebaseWatermark(nvWatermark& wm, DateTime trustedUtc, int64_t monoNowMs, const std::string& bootId = {});

}  // namespace nvTrustedTimeCore
