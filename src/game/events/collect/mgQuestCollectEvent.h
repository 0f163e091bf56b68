#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/orders/BarTile.h"

class CCollectEventLvList;
class CollectToken;
class Label;
class nvEncrypt;
class nvEncryptBitCheck;
class nvGauge;
class nvHourTimer;
struct CCollectEventLv;

/// A collect event's tile in the order row: its level, the gauge towards the next, the time left and its character,
/// which turns to a waiting reward while one is there to claim. A tap opens the pass screen, or after the end the end
/// screen. The two events differ only in what the two kinds below give.
class CollectEventTile : public BarTile {
public:
    static void Describe(Schema<CollectEventTile>& schema);

    /// Shows the tile while its event is in play on the main board, and sets it up for a new event.
    void CheckEvent();
    /// Counts down to the stored end, which a pass purchase may have moved.
    void RefreshTimer();
    /// Tokens earned: they count (and are saved) at once, and the tile's number catches up as each lands.
    void EarnCollectItems(int count);
    /// One token has landed.
    void AddCollectItemNum();
    void OnClickEventPass();
    bool IsMaxLevel() const;

protected:
    /// What the kind keeps in the player's store.
    struct Cells {
        nvEncrypt &id, &num, &prevNum, &edate;
        nvEncryptBitCheck &free, &cash1, &cash2, &completion;
    };

    virtual Cells Save() const = 0;
    virtual CCollectEventLvList& Levels() const = 0;
    virtual bool IsRunning() const = 0;
    /// Fetches the pass steps of a new event and dresses its characters; false when the event has no row.
    virtual bool SetUp(const std::string& id) = 0;
    virtual bool IsPassBought() const = 0;
    virtual int CompletionItems() const = 0;
    virtual void RunLifecycleStep() = 0;
    virtual std::string TitleKey(const std::string& id) const = 0;
    virtual std::string PassScreen() const = 0;
    /// The first kind levels up at once, the second when its badge has popped.
    virtual bool LevelsUpAfterPop() const = 0;
    virtual Event<>& NumChanged() const = 0;
    /// Puts the event's look on a character.
    virtual void Dress(CollectToken& token) const = 0;

    /// The level rise, the gauge and the waiting reward after the count changed elsewhere.
    void OnChangeCEvtNum();

    /// The pass rewards that count for each level, from level 1.
    std::vector<int> m_passItems;

private:
    void OnEnable() override;
    bool refreshEvent();
    void checkLevelUp();
    void levelUp();
    bool CheckRewardItem();

    Ref<nvGauge> GaugeBar;
    Ref<Label> TitleText, LvText;
    Ref<Node> LvGroup, RewardOnGroup;
    Ref<CollectToken> CEvtItem, CEvtItemReward;

    /// The count as the tile shows it: the collected count less the tokens still in the air.
    int ShownNum() const;

    std::string m_sEventID;
    /// Earned tokens that have not landed yet.
    int m_nInFlight = 0;
    const CCollectEventLv* m_cLv = nullptr;
    const CCollectEventLv* m_cPrevLv = nullptr;
    bool m_bGaugeUpdate = true;
};

/// The first collect event's tile.
class mgQuestCollectEvent : public CollectEventTile {
public:
    static void Describe(Schema<mgQuestCollectEvent>& schema) {}

private:
    Cells Save() const override;
    CCollectEventLvList& Levels() const override;
    bool IsRunning() const override;
    bool SetUp(const std::string& id) override;
    bool IsPassBought() const override;
    int CompletionItems() const override;
    void RunLifecycleStep() override;
    std::string TitleKey(const std::string& id) const override { return "CEVENT_" + id; }
    std::string PassScreen() const override { return "CollectEventPass"; }
    bool LevelsUpAfterPop() const override { return false; }
    Event<>& NumChanged() const override;
    void Dress(CollectToken& token) const override;
};

/// The second collect event's tile.
class mgQuestCollectEvent2 : public CollectEventTile {
public:
    static void Describe(Schema<mgQuestCollectEvent2>& schema) {}

private:
    Cells Save() const override;
    CCollectEventLvList& Levels() const override;
    bool IsRunning() const override;
    bool SetUp(const std::string& id) override;
    bool IsPassBought() const override;
    int CompletionItems() const override;
    void RunLifecycleStep() override;
    std::string TitleKey(const std::string& id) const override { return "CEVT2_" + id; }
    std::string PassScreen() const override { return "CollectEvent2Pass"; }
    bool LevelsUpAfterPop() const override { return true; }
    Event<>& NumChanged() const override;
    void Dress(CollectToken& token) const override;
};
