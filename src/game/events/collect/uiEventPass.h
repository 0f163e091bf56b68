#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/events/collect/CollectEventRun.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/GamePopup.h"

class Button;
class CollectEventPassScreen;
class Image;
class Label;
class nvEncryptBitCheck;
class nvGauge;
class nvHourTimer;
class nvScrollRect;
struct CCollectEventLv;

/// One reward of a level row, or a completion reward: it pays when tapped, once its level is reached and, for the
/// pass's rewards, the pass is bought.
class prefabCollectEventPassSlot : public Component {
public:
    static void Describe(Schema<prefabCollectEventPassSlot>& schema);

    /// `index` is the level less one, or the completion reward's position.
    void Set(CollectEventPassScreen& screen, nvEncryptBitCheck& bits, int index, const nvItemPtr& item, bool locked,
             bool cashPass, bool completeItem);
    void OnClickReward();
    void UnLock();
    bool IsTaken() const;

private:
    Ref<Image> ItemImage;
    Ref<Label> NumText;
    Ref<Node> LockImage, CheckGroup;

    Ref<CollectEventPassScreen> m_uiEventPass;
    nvEncryptBitCheck* m_bitCheck = nullptr;
    nvItemPtr m_item;
    int m_nNo = 0;
    bool m_bCashPass = false, m_bCompleteItem = false;
};

/// A level of the track: its number, its free reward and the pass's one or two.
class prefabEventPass : public Component {
public:
    static void Describe(Schema<prefabEventPass>& schema);

    using Component::SetActive;
    void Set(CollectEventPassScreen& screen, const CollectStep& step, int index, bool reached);
    /// The level has just been reached: the track fills into it and its badge pops.
    void SetActive(float delay);
    void UnLock();
    void SetReached(bool reached);

private:
    Ref<Label> LvText;
    Ref<Node> LvGroup;
    Ref<Image> Background, LvBackground, GaugePiece;
    Ref<prefabCollectEventPassSlot> FreeSlot, CashSlot1, CashSlot2;
};

/// A collect event's pass: its level track with a free reward and the pass's rewards a level, the completion rewards
/// at the top, the progress since it was last shown, a level bought with diamonds and the pass bought in the store.
/// The two events' screens differ only in the run that they show and in their colours.
class CollectEventPassScreen : public GamePopup {
public:
    static void Describe(Schema<CollectEventPassScreen>& schema);

    void onOpen() override { Open(); }
    void Open();
    void Close() override;

    const CollectEventRun& Run() const { return m_run; }
    bool IsBuyPass() const { return m_run.IsPassBought(); }
    /// The shown count has reached the top level.
    bool IsMaxLevel() const;
    /// The level of the shown count: the levels whose rewards can be taken here.
    int GetClearLevel() const;
    /// Grants at once, holding the counters until the icons land.
    MoneyPanel::GrantResult OnRewardGrant(const nvItemPtr& item);
    void OnRewardComplete(const nvItemPtr& item, Vec2 from, const MoneyPanel::GrantResult* grant);

    virtual Color RowColor(int index) const;

    /// A store result counts only for a purchase of this run's pass started here.
    void OnIAPPurchase(const std::string& result, const std::string& productId);

protected:
    explicit CollectEventPassScreen(const CollectEventRun& run) : m_run(run) {}
    /// The colours of the second event's screen.
    virtual void Dress() {}

    Ref<Label> FreeText, CashText;

private:
    void buildRows();
    void showProgress();
    void drawGauge();
    void followLevel();
    void refreshButtons();
    void purchaseSucceeded();
    void OnClickLevelUp();
    void OnClickLevelUpComplete();
    void OnClickBuyPass();
    void OnClickAddNum();
    prefabEventPass* Row(int level) const;

    const CollectEventRun& m_run;

    Ref<Label> TitleText, LvText, Lv1UpDiamondText, BuyText, NewLvText;
    Ref<Image> BannerImage;
    Ref<Node> PassGroup, CompletePass, CompletePassGroup, NewLvGroup, BuyButton;
    Ref<prefabEventPass> PassPrefab;
    Ref<nvGauge> GaugeBar;
    Ref<Button> Lv1UpButton;
    Ref<nvScrollRect> Scroll;
    Ref<MoneyPanel> Money;
    Ref<nvHourTimer> EventTimer;

    std::string m_sID = "-1";
    const CCollectEventLv* m_cLv = nullptr;
    const CCollectEventLv* m_cPrevLv = nullptr;
    std::vector<CollectStep> m_listPass;
    std::vector<Ref<prefabEventPass>> m_rows;
    std::vector<Ref<prefabCollectEventPassSlot>> m_completeSlots;
    bool m_bNumChanged = false, m_bStartPurchase = false;
    int m_nResetNum = 0;
};

/// "CollectEventPass".
class uiEventPass : public CollectEventPassScreen {
public:
    static void Describe(Schema<uiEventPass>& schema) {}
    uiEventPass() : CollectEventPassScreen(CollectEventRun::First()) {}
};

/// "CollectEvent2Pass", in the colours of the running event's row.
class uiCollectEvent2Pass : public CollectEventPassScreen {
public:
    static void Describe(Schema<uiCollectEvent2Pass>& schema) {}
    uiCollectEvent2Pass() : CollectEventPassScreen(CollectEventRun::Second()) {}

    Color RowColor(int index) const override;

private:
    void Dress() override;
};
