#include "game/events/common/nvUIEventLeftovers.h"

#include "framework/foundation/containers/nvEncryptDictionary.h"

namespace {
constexpr const char* kSettlements = "@TSettle";
}  // namespace

nvUIEventHook LeftoversToGold(int goldEach) {
    return {.Settle = [goldEach](const nvUIEventHookContext& context) {
        std::vector<nvItemPtr> paid;
        if (!context.xEventData) return paid;
        nvEncryptDictionary& data = *context.xEventData;
        data.Add(kSettlements, 1);
        const int left = data.GetInt(EventKey::Item);
        data.Update(EventKey::Item, 0);
        if (left > 0) paid.push_back(nvItem::Make("gold", left * goldEach));
        return paid;
    }};
}
