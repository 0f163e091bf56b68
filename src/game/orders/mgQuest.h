#pragma once

#include <set>
#include <string>
#include <vector>

#include "framework/foundation/cells/nvItem.h"
#include "framework/foundation/random/nvWell512.h"
#include "game/orders/BarTile.h"

class Image;
class Label;
class Rig;
class mgQuestItem;
class nvScalePumpLoop;
class prefabQuestBonus1;
struct CQuest;

/// A row of the order bar: a guest, the pieces that they ask for and what they pay. The board chooses the order; the
/// row notices when it can be served, takes the pieces, pays, and hands itself back. See docs/orders.md.
class mgQuest : public BarTile {
public:
    static void Describe(Schema<mgQuest>& schema);

    /// Binds a new row, and hides it.
    void Set(uiMerge* board);
    void SetQuest(CQuest* order);
    /// Checks whether the board holds all that the order asks for.
    void CheckQuest();
    /// Empties the row. An order whose pieces have been taken is still paid.
    void InitQuest();

    bool IsActive() const { return ActiveSelf() && m_cQuest; }
    /// The board holds all that the order asks for, and it is not being served yet.
    bool IsReady() const { return IsActive() && m_ready && !m_bRewardOk; }
    /// Empty without an order.
    std::string GetQuestID() const;
    bool IsQuestItem(const std::string& id) const;

    /// 0 without a bonus strip.
    int GetBonusNo() const;
    /// Binds the bonus strip to a board, by the prefix of that board's saved keys.
    void InitQuestBonus(const std::string& keyPrefix);
    void RefreshBonus1();
    bool IsSupriseCapsule() const;

    void OnClickClearQuest();
    /// Pays and strikes off at once an order that is being served.
    void FinishDelivery();
    void OnClickTestClearQuest();

    /// The seed from which an order draws its guest.
    static int GuestSeed(std::string_view orderId);

    /// The chip of what the order pays, over the row's top.
    const Node* PayChip() const { return RewardGoldGroup.Get(); }

    /// Absent on the row of a side order.
    Ref<prefabQuestBonus1> QuestBonus1;
    bool IsSubQuest = false;
    /// By these the board sorts the bar.
    int QuestMakeNo = 0, QuestOKNo = 0;

private:
    /// What an order pays. The amount is gold or event points, or the diamonds of a side order.
    struct Pay {
        int amount = 0;
        nvItemPtr item;
    };

    Pay PayOf(const CQuest& order) const;
    void ShowGuest();
    void ShowAskedItems();
    void ShowPay(const Pay& pay);
    void ShowReady(bool ready);

    // ---- Serving (mgQuest.Delivery.cpp)
    bool IsAllQuestItemReady() const;
    bool CanDeliverAll() const;
    void TakePieces();
    void OnCallClearQuest();
    void PayOrder();
    void FeedBanks() const;
    void SeeOffGuest();
    void HandBack();
    void AbandonDelivery();

    // ---- Timed events and special orders (mgQuest.Events.cpp)
    void RegistEventItems();
    void AddExpectedItems(const std::set<std::string>& events);
    void UnlockSpecialOrders(const std::string& rewardId);
    void OnCallEvent(const std::string& storyCode);

    Ref<Rig> GuestRig;
    Ref<nvScalePumpLoop> GuestScalePump;
    Ref<Node> GuestEffect, ClearButton, RewardGoldGroup, RewardItemPrefab, RewardItemGroup;
    Ref<Label> RewardGoldText, QuestIDText;
    Ref<Image> ExpImage;

    std::vector<Ref<mgQuestItem>> m_mgQuestItem;
    CQuest* m_cQuest = nullptr;
    nvWell512 m_cRand;
    Vec2 m_vec3GuestManPos, m_vec3GuestGirlPos;
    bool m_ready = false;
    /// From the claim until the row is emptied.
    bool m_bRewardOk = false;
    /// From the claim until the payment.
    bool m_owesPay = false;
    bool m_claimedOnMainBoard = true;
    /// The pieces that still fly here.
    int m_nRefClearQeust = 0;
    /// Counts the emptyings, so that a piece that lands late is known not to be for the present order.
    int m_generation = 0;
};

class mgMainQuest : public mgQuest {};
class mgSubQuest : public mgQuest {};
