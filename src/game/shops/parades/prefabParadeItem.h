#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/events/common/nvUIEventItemFilter.h"

class Image;
class Label;
class uiParade;
struct CParadeItem;

/// One step of a parade's road: its rewards, the button that claims it (free, advert or price), a lock until it is
/// the current step, and a tick once it is claimed. Only the current step reacts to a tap; another shakes.
class prefabParadeItem : public Component {
public:
    static void Describe(Schema<prefabParadeItem>& schema);

    void Set(uiParade& screen, const CParadeItem& step);
    void Check();
    void ChangeLanguage();
    void SetLock(bool locked);
    void SetClear(bool cleared);
    /// The lock's place, or the zero vector without one.
    Vec2 GetLockPos() const;
    void SetUnLockEffect(Node& effect) const;
    void OnClickGetItem();
    /// Pays the step and moves the parade on.
    void OnBuyItem();
    void CancelParade();
    const CParadeItem* GetParadeItem() const { return m_cParadeItem; }
    int StepNumber() const;
    bool IsAdvertStep() const;
    bool IsPaidStep() const;

protected:
    /// An advert step asks its screen for the advert; the season's pays it on the tap.
    virtual bool AdvertFromScreen() const { return true; }
    void OnEnable() override;

    Ref<Node> ItemList, FreeButton, ADButton, BuyButton, Clear, Lock, Loading;
    Ref<Label> BuyText;
    Ref<Image> BGImage;
    Ref<uiParade> m_uiParade;
    Ref<Node> m_btnActive, m_tfLock;
    const CParadeItem* m_cParadeItem = nullptr;
    nvUIEventItemFilter m_cItems;
    Vec2 m_vHome;
    bool m_bHomeKept = false;
};

/// A step of a floor's parade.
class prefabParadeShopItem : public prefabParadeItem {};

/// A step of the merge event's parade, whose advert steps pay on the tap.
class prefabParadeSeasonItem : public prefabParadeItem {
private:
    bool AdvertFromScreen() const override { return false; }
};
