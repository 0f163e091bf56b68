#pragma once

#include <any>
#include <cstdint>
#include <string>

enum class nvAdType { None, AppID, Opened, Banner, Rect, Inter, InterReward, Reward };
enum class nvAdAction { None, Fail, Load, Close, Open, Click, Cancel, Reward };

/// One row of the advert table, with its unit's load lock and back-off. Times are seconds on the trusted clock.
struct nvAdInfo {
    /// Takes the load lock; false while a load is under way or the back-off runs.
    bool SetLoading();
    void SetLoaded(std::any ad);
    void SetFailed();
    /// A shown advert is used up.
    void SetShow();
    void ClearLoadingLock();
    float GetRetryWaitSec() const;
    bool IsLoadable() const { return IsDefault || ShowCnt >= ActiveCnt; }
    static int64_t GetUnixTimestamp();

    bool IsDefault = false;
    nvAdType Type = nvAdType::None;
    std::string UnitID;
    /// The placement's name.
    std::string ID;
    int ShowCnt = 0;
    int FailCnt = 0;
    int ActiveCnt = 0;
    /// The loaded unit's handle.
    std::any Ad;
    bool IsLoaded = false;
    int64_t nextLoadTime = 0;
    int64_t loadingTime = 0;
    /// How many of a showing rewarded advert's two end events are still to come.
    int RewardAdRefCnt = 0;
    int RetryBaseSec = 60;
    int RetryMaxExp = 7;
};

/// What one impression earned.
struct nvAdRevenuePaid {
    std::string ToString() const;
    bool operator==(const nvAdRevenuePaid&) const = default;

    std::string network, adSource, adUnit, adFormat;
    double revenue = 0;
    std::string currency, placement;
};
