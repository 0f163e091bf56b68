#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/events/common/windows/nvUIEventPlay.h"

class Label;
class nvGauge;
class uie_CoffeeTalkItem;

/// The coffee-talk window: a gauge fills with the cups held, and when it is full the claim button spends the step's
/// cups and pays its treat.
class uie_CoffeeTalkEvent : public nvUIEventPlay {
public:
    static void Describe(Schema<uie_CoffeeTalkEvent>& schema);
    static constexpr const char* kTable = "uie_coffeetalk";
    /// What a step asks for when its row has no need.
    static constexpr int kDefaultNeed = 10;

    /// One row of the table: a step, or the final prize.
    struct CCoffeeTalkEventItem {
        nvEncrypt xID;
        nvItemPtr xRewardItem, xNeedItem;
    };

    /// The rows by their trimmed keys, in table order: "item_01", "item_02"... and one "item_final".
    class CCoffeeTalkEventItemManager {
    public:
        void Load(const Json& table);
        /// The numbered step, "item_" and two digits.
        const CCoffeeTalkEventItem* GetItem(int n) const;
        const CCoffeeTalkEventItem* GetItem(const std::string& key) const;
        int GetTotalRewardCount(bool exceptFinal) const;
        nvItemPtr GetFinalRewardItem() const;
        bool IsFinalItem(const CCoffeeTalkEventItem& row) const;
        void ResetCurEventData(nvUIEventMain* main) const { main->SetIntDB(EventKey::Progress, 0); }

    private:
        OrderedMap<std::string, CCoffeeTalkEventItem> m_items;
    };

    static inline Ref<uie_CoffeeTalkEvent> inst;

    void UIEvent_Create() override;
    void UIEvent_Open() override;
    void UIEvent_Close() override;

    void OnClickGetButton();
    void CheckClose();
    void OnClickFinish();
    void OnEndPopupEffect();
    /// The way to earn more cups.
    void OnClickOpenGamePlay();
    void OnClickTestAddNeedItemCount(int count);
    void OnChangeEvent();

    void Check();
    void Init();
    void SetItems(std::function<void()> callback = {});
    void SetGauge();
    void StartAddNeedItem(int start, int add, std::function<void()> callback);
    void SetProgressText(std::optional<int> held = {}, std::optional<int> need = {});
    void SetFinalProgressText();
    void SetRewardButton(bool active);
    void ActiveDecoList(bool active);
    nvItemPtr GetCurNeedItem() const;
    nvItemPtr GetCurRewardItem() const;
    bool IsCurRewardItemLast() const;
    void OnAllClearEvent();
    int GetCoffeeTalkProgress() const;
    void AddCoffeeTalkProgress(int n);
    void SetCoffeeTalkProgress(int n);

    const CCoffeeTalkEventItemManager& Manager() const { return CoffeeTalkEventItemManager; }
    int CurrentStep() const { return curEventItemIndex; }
    bool IsBusy() const { return onChangeGauge || onSerem; }

private:
    void FinishClaim(bool final);
    void WhenGaugeArrives(int held);

    Ref<nvGauge> _gauge;
    Ref<Node> _gaugeShinyEffect;
    Ref<Label> _progressText, _finalRewardProgressText;
    Ref<Node> _gamePlayButtonObj, _getRewardButtonObj;
    Ref<uie_CoffeeTalkItem> _needItem, _rewardItem, _finalRewardItem;
    std::vector<Ref<Node>> _decoFloatingEffectList, _decoRotationEffectList;

    CCoffeeTalkEventItemManager CoffeeTalkEventItemManager;
    const CCoffeeTalkEventItem* cCoffeeTalkEventItem = nullptr;
    int curEventItemIndex = 1;
    int needItemCount_Max = kDefaultNeed;
    int curNeedItemCount = 0;
    bool onChangeGauge = false;
    bool onSerem = false;
};
