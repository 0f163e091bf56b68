#pragma once

#include <memory>
#include <vector>

#include "framework/services/pools/zPrefabPool.h"
#include "game/board/BoardTypes.h"
#include "game/orders/popups/SpinPopup.h"

struct CEventMerge;
struct CEventMergeSupriseGift;
struct nvFlyEffectSO;

/// The merge event's gift, "SupriseGift": it puts one of the event's pieces on every order.
class ui_SupriseGift : public SpinPopup {
public:
    static constexpr const char* PENDING_KEY = "SupriseGift_PendingEvent";

    static void Describe(Schema<ui_SupriseGift>& schema);

    /// The key of the event whose gift waits to be opened, or the empty text.
    static std::string Pending_Get();
    static void Pending_Set(const std::string& key);
    /// Empty for no event.
    static std::string PendingKeyOf(const CEventMerge* event);

    void onCreate() override;
    void onOpen() override { Open(); }
    void Open();
    void Close() override;

private:
    Rig& Figure() const override;
    void OnSpinEvent(const std::string& name) override;
    void openGiftItem();
    void PopOut(const std::string& piece, const nvEncrypt& count, int index, int total);
    void HandOver();

    Ref<Rig> GiftRig;
    std::shared_ptr<nvFlyEffectSO> GiftFlyEffect;
    Ref<Node> StartArea, EndArea, GiftItemList;

    zPrefabPool m_prefabGiftItem;
    std::vector<CSupriseGiftItem> m_listGiftItem;
    const CEventMergeSupriseGift* m_cSupriseGift = nullptr;
};
