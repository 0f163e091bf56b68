#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/Event.h"

/// What has been granted but not yet shown. A reward is in the balance at once; a counter shows the balance less the
/// holds on its key, and each icon that lands releases its share. A hold that nobody releases expires.
class RewardHold {
public:
    static constexpr const char* KEY_GOLD = "gold";
    static constexpr const char* KEY_DIAMOND = "diamond";
    static constexpr const char* KEY_ENERGY = "energy";
    static constexpr const char* KEY_EVENT_ENERGY = "event_energy";
    static constexpr const char* KEY_COOKIE = "cookie";
    static constexpr const char* KEY_INVEN = "inven";
    static constexpr float DEFAULT_EXPIRE = 10;

    /// Inert once `Num` has reached 0.
    struct Handle {
        std::string Key;
        int64_t Num = 0;
        Tween Expire;
    };
    using HandlePtr = std::shared_ptr<Handle>;

    /// Null for an empty key or an amount below 1. The lifetime is in real seconds.
    static HandlePtr Hold(std::string_view sKey, int64_t nNum, float fExpire = DEFAULT_EXPIRE);
    // Null and spent handles are ignored.
    static void ReleasePart(HandlePtr cHandle, int64_t nNum);
    static void Release(const HandlePtr& cHandle);
    static void Release(const std::vector<HandlePtr>& listHandle);

    /// The holds on the key, and what the reward queue has paid but not yet shown.
    static int64_t Get(std::string_view sKey);
    /// What a counter shows: never below 0.
    static int Display(std::string_view sKey, int nReal);

    /// Empty for a reward that is never held.
    static std::string KeyOf(const std::string& sItem);
    static std::string KeyOfEvent(std::string_view sEventName) { return std::string("ev:").append(sEventName); }
    static int64_t AmountOf(std::string_view sKey, int nNum, int nMultiply = 1);

    /// Changes inside batches, which nest, give one notice at the outermost end.
    static void BeginBatch();
    static void EndBatch();
    /// A batch for as long as it lives.
    struct Batch {
        Batch() { BeginBatch(); }
        ~Batch() { EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    static void NotifyChanged();
    /// One notice in the next frame, however often it is asked for.
    static void NotifyNextFrame();
    /// Forgets all holds and listeners. A new stage starts without holds by itself.
    static void ResetStatics();

    static inline Event<> OnChanged;
};
