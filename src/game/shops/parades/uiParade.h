#pragma once

#include <string>

#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "game/shell/GamePopup.h"

class Label;
class MoneyPanel;
class Prefab_ShopThumbnail;
class nvHourTimer;
class prefabParadeItem;
struct CParade;
struct CParadeItem;

/// The screen "Parade": a road of steps claimed one after another, each free, paid by an advert or bought. It shows
/// the weekly parade, or another parade's dictionary handed to `Open` (the card album's). The first `m_nSkipNum`
/// children of `ParadeList` are not steps.
class uiParade : public GamePopup {
public:
    static void Describe(Schema<uiParade>& schema);

    void onCreate() override;
    void onOpen() override { Open(); }
    /// With no dictionary, the weekly parade's.
    virtual void Open(nvEncryptDictionaryPtr parade = nullptr);
    void Close() override;

    const CParade* GetParade() const { return m_cParade; }
    /// The number of the step that can be claimed now: "Step" + 1.
    int GetStep() const;
    int StepCount() const;
    virtual void NextStep();
    void AdParade(prefabParadeItem& cell);
    virtual void BuyParade(prefabParadeItem& cell);
    void OnIAPPurchase(const std::string& result, const std::string& productId);
    void onRewardResult(bool rewarded);
    MoneyPanel* GetMoney() const { return Money.Get(); }
    const nvEncryptDictionaryPtr& Saved() const { return xParade; }
    /// The road's y that brings the current step into view.
    float GetParadePosition() const;

protected:
    /// Shows the parade of `saved` when it has a row; false when it has none.
    bool OpenParade(nvEncryptDictionaryPtr saved, const CParade* parade);
    virtual void OnAllClear();
    /// True when the parade's time is up: the screen closes and nothing is bought.
    bool ClosedAsOver();
    void ChangeLanguage() { m_bLanguage = true; }

    Ref<Node> TitleGroup, ParadeList, ParadePrefab, UnLockPrefab, UnLockGroup;
    Ref<MoneyPanel> Money;
    nvEncryptDictionaryPtr xParade;
    int m_nSkipNum = 2;
    bool m_bStartPurchase = false;
    Ref<prefabParadeItem> m_cParadeItem;
    std::string m_sParadeItem;
    bool m_bLanguage = true;
    const CParade* m_cParade = nullptr;

private:
    void createParadeItem(const std::string& parade);
    void placeRoad(bool animate);
    void nextStepOk();
};

/// The screen "ParadeShop": the parade of a finished floor, with the floor's picture and name.
class uiParadeShop : public uiParade {
public:
    static void Describe(Schema<uiParadeShop>& schema);

    void Open(nvEncryptDictionaryPtr parade = nullptr) override;

private:
    void OnAllClear() override;

    Ref<Prefab_ShopThumbnail> ShopShopThumbnail;
    Ref<Label> ShopNameText;
};

/// The screen "ParadeSeason": the running merge event's parade, kept in the merge event's dictionary and ending with
/// it. Its advert steps pay on a tap.
class uiParadeSeason : public uiParade {
public:
    void Open(nvEncryptDictionaryPtr parade = nullptr) override;
    void BuyParade(prefabParadeItem& cell) override;

private:
    void OnAllClear() override;
};
