#pragma once

#include "framework/foundation/cells/nvItem.h"
#include "game/events/common/windows/nvUIEventPlay.h"

class Image;
class Label;
class uie_btn_detail;
class uie_CatShop;

/// One box on the shelf: what it gives and its price in fish.
class uie_CatShop_box : public Component {
public:
    static void Describe(Schema<uie_CatShop_box>& schema);

    void Init(uie_CatShop* parent, const nvItemPtr& item, const nvItemPtr& payment);
    void OnClickBuyBox();
    const nvItemPtr& GetItem() const { return m_xItem; }
    const nvItemPtr& GetPayment() const { return m_xPayment; }

private:
    Ref<Image> BoxImage;
    Ref<Label> NumText;
    Ref<uie_btn_detail> ItemInfo;

    Ref<uie_CatShop> m_parent;
    nvItemPtr m_xItem, m_xPayment;
};

/// The cat shop's window: the boxes of "uie_catshop", each bought again and again for as long as the fish last.
class uie_CatShop : public nvUIEventPlay {
public:
    static void Describe(Schema<uie_CatShop>& schema);
    static constexpr const char* kTable = "uie_catshop";
    static inline Ref<uie_CatShop> inst;

    void UIEvent_Create() override;
    void UIEvent_Open() override;
    void UIEvent_Close() override;

    /// The run has an end time that has not passed.
    bool Check() const;
    void RefreshItemNumText();
    void BuyBox(uie_CatShop_box& box);
    void OnChangeItem(int added, int total);
    void OnClickOpenGameplay();

private:
    Ref<Label> _itemNumText;
    Ref<Node> BoxList;
};
