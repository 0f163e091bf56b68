#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "framework/foundation/cells/nvItem.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/events/cardalbum/rules/CardAlbumRecords.h"
#include "game/events/cardalbum/screens/CardAlbumPopup.h"

class CanvasGroup;
class Grid;
class Image;
class Label;
class nvGauge;
class uie_btn_detail;
class uie_CardAlbum_Main;
class uie_CardAlbum_RecycleStarShop;
class uie_CardAlbum_BonusCardList;
class uie_CardAlbum_ExchangeConfirm;

/// One box of the recycle-star shop: its picture, name and price, locked while the stars fall short.
class uie_CardAlbum_Shop : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_Shop>& schema);
    void Init(uie_CardAlbum_Main* p, const nvItemPtr& xItem, int xPayment, const std::vector<nvItemPtr>& arrItemList,
              const std::string& sID);
    bool IsBuyable() const;
    void UpdateLockState();
    void OnClickBuyBox();
    /// A box that holds a card pack explains the pack.
    void OnClickPackInfo();
    /// The first card pack that the box holds; empty for none.
    const std::string& PackId() const { return m_packId; }
    const nvItemPtr& GetItem() const { return m_xItem; }
    int GetPayment() const { return m_xPayment; }
    const std::vector<nvItemPtr>& GetItemList() const { return m_arrItemList; }

private:
    Ref<Image> _boxImage;
    Ref<Label> _numText, _nameText;
    Ref<uie_btn_detail> _itemInfo;
    Ref<Node> _lockButton, _buyButton, _packInfoMark;
    Ref<uie_CardAlbum_Main> m_parent;
    std::string m_packId;
    nvItemPtr m_xItem;
    int m_xPayment = 0;
    std::vector<nvItemPtr> m_arrItemList;
};

/// Boxes bought with recycle stars. Buying reclaims spare copies and bonus cards worth at least the price, shown
/// first for confirmation, and grants the box.
class uie_CardAlbum_RecycleStarShop : public CardAlbumPopup {
public:
    static void Describe(Schema<uie_CardAlbum_RecycleStarShop>& schema);
    static inline Ref<uie_CardAlbum_RecycleStarShop> inst;

    /// The open shop refreshed, or a new one opened.
    static Ref<uie_CardAlbum_RecycleStarShop> Show(uie_CardAlbum_Main* main);
    /// Box contents as granted: card packs turned into their open-at-once form when asked.
    static std::vector<nvItemPtr> ToRewardItemList(const std::vector<nvItemPtr>& contents, bool bOpenCardPack);

    void OnDestroy() override;
    void Open(uie_CardAlbum_Main* emain);
    void Refresh(uie_CardAlbum_Main* emain);
    void OnBackKeyClicked() { OnClose(); }
    void OnClickBonusCards();
    void OnClickTestAddBonusCards();
    void BuyBox(uie_CardAlbum_Shop& cBox);
    void ExecuteBuy(uie_CardAlbum_Shop& cBox, const ReclaimPlan& plan);
    const std::vector<Ref<uie_CardAlbum_Shop>>& Slots() const { return m_listSlots; }
    bool IsBusy() const;
    /// Run after a box was bought and the shop closes, so that the album screen redraws its gauge.
    std::function<void()> OnPurchasedClose;

protected:
    void OnClosing() override;
    void OnClosed() override;

private:
    void RefreshData();
    void SetRewardBoxes();

    std::vector<Ref<uie_CardAlbum_Shop>> m_listSlots;
    bool m_bPurchased = false;
    Ref<uie_CardAlbum_ExchangeConfirm> m_cConfirm;
    Ref<uie_CardAlbum_BonusCardList> m_cBonusList;
    Ref<Label> _recycleStarText, _bonusCardCountText;
    Ref<Node> _rewardBoxGroup, _btnBonusCard;
};

/// The player's bonus cards, highest value first, with the total.
class uie_CardAlbum_BonusCardList : public CardAlbumPopup {
public:
    static void Describe(Schema<uie_CardAlbum_BonusCardList>& schema);
    static Ref<uie_CardAlbum_BonusCardList> Show(uie_CardAlbum_Main* main);
    void Open(uie_CardAlbum_Main* emain);
    void Refresh();
    void OnClickClose();
    void OnBackKeyClicked() { OnClickClose(); }

private:
    Ref<Node> _trsContent, _prfSlot;
    Ref<Label> _txtSummary;
    Ref<uie_CardAlbum_Main> m_emain;
};

/// What a purchase will consume, to confirm once.
class uie_CardAlbum_ExchangeConfirm : public CardAlbumPopup {
public:
    static void Describe(Schema<uie_CardAlbum_ExchangeConfirm>& schema);
    static Ref<uie_CardAlbum_ExchangeConfirm> Show(uie_CardAlbum_Main* main, const ReclaimPlan& plan,
                                                   std::function<void()> actConfirm);
    void Open(uie_CardAlbum_Main* emain, const ReclaimPlan* plan, std::function<void()> actConfirm);
    void Refresh(const ReclaimPlan* plan);
    void OnClickExchange();
    void OnClickClose();
    void OnBackKeyClicked() { OnClickClose(); }

private:
    Ref<Node> _trsContent, _prfSlot;
    Ref<Label> _txtSummary;
    std::function<void()> m_actConfirm;
    bool m_bConfirmed = false;
};

/// One passed stage's box on the recycle gauge.
class uie_CardAlbum_RecycleRewardBox : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_RecycleRewardBox>& schema);
    void Init(const std::string& sEventName, const nvItemPtr& item);

private:
    Ref<Image> _boxImage;
    nvItemPtr m_item;
};

/// The player's recycle stars against the stages of the recycle table: a bar to the end of the current stage, its box
/// at the end, and the boxes of the stages passed where each of them ended. Hidden after crossing into a new stage, it
/// asks for the shop.
class uie_CardAlbum_RecyclePoint : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_RecyclePoint>& schema);
    static constexpr float FADE_DURATION = 0.5f;

    void Awake() override;
    void Show();
    void ApplyOnePoint();
    void Hide(std::function<void()> onComplete);
    int Displayed() const { return m_nDisplayed; }
    void SetMain(uie_CardAlbum_Main* main) { emain_CardAlbum = main; }
    /// Asks for the shop; the main's own request unless set.
    std::function<void()> RequestShop;

private:
    void RefreshStageView(int value, bool setGauge);
    void TryAutoOpenShop();

    Ref<Node> go_Root, trs_RecycleTokenIcon;
    Ref<uie_CardAlbum_Main> emain_CardAlbum;
    Ref<CanvasGroup> canvasGroup;
    Ref<nvGauge> _recyclePointGauge;
    Ref<Image> _rewardBoxImage;
    Ref<Node> _rewardRectTransform;
    int m_nStageAtShow = -1;
    int m_nDisplayed = 0;
    Vec2 m_tokenScale{1, 1};
};

/// Widens a card grid's rows on screens taller than the reference.
class uie_CardAlbum_DynamicGridSpacing : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_DynamicGridSpacing>& schema);
    void Awake() override;
    void Apply();

private:
    Ref<Grid> grid;
    Vec2 baseSpacing{10, 10};
    float referenceAspect = 16.0f / 9.0f;
    float spacingScale = 100;
};
