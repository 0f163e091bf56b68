#include "framework/online/ads/nvAdInfo.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "framework/foundation/time/nvDateTime.h"

bool nvAdInfo::SetLoading() {
    constexpr int kLockSeconds = 300;
    const int64_t now = GetUnixTimestamp();
    if (now < nextLoadTime || now < loadingTime) return false;
    Ad.reset();
    IsLoaded = false;
    loadingTime = now + kLockSeconds;
    return true;
}

void nvAdInfo::SetLoaded(std::any ad) {
    Ad = std::move(ad);
    FailCnt = 0;
    IsLoaded = true;
    nextLoadTime = loadingTime = 0;
}

void nvAdInfo::SetFailed() {
    loadingTime = 0;
    nextLoadTime = GetUnixTimestamp() + (int64_t{1} << std::min(RetryMaxExp, FailCnt)) * RetryBaseSec;
    ++FailCnt;
}

void nvAdInfo::SetShow() {
    IsLoaded = false;
    nextLoadTime = loadingTime = 0;
}

void nvAdInfo::ClearLoadingLock() {
    if (!IsLoaded) loadingTime = 0;
}

float nvAdInfo::GetRetryWaitSec() const {
    return static_cast<float>(std::max<int64_t>(0, nextLoadTime - GetUnixTimestamp()));
}

int64_t nvAdInfo::GetUnixTimestamp() {
    return nvDateTime::GetUnixTimestamp();
}

std::string nvAdRevenuePaid::ToString() const {
    return Format(
        "nvAdRevenuePaid {{ network = {0}, adSource = {1}, adUnit = {2}, adFormat = {3}, revenue = {4}, "
        "currency = {5}, placement = {6} }}",
        network, adSource, adUnit, adFormat, revenue, currency, placement);
}
