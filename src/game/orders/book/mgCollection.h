#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "game/orders/book/BookCell.h"

/// One level of a chain, with the reward for its discovery and its offer in the limited sale.
class mgCollection : public Component {
public:
    static void Describe(Schema<mgCollection>& schema);

    /// Says whether the sale tag shows. The tab is empty outside the paged book; a null picture keeps the old one.
    bool Set(const std::string& tab, const std::string& chain, int level, SpritePtr picture, bool current,
             Discovery discovery, bool arrow, bool limitedSale);
    void SetSprite(SpritePtr picture);
    void SetFocus(bool focus);
    /// The arrow into the next level, which only a level with another beside it shows.
    void ShowArrow(bool arrow) const;
    void RefreshLimitedSale();
    void NumBadge_Refresh();

private:
    void OnClickReward();
    void OnClickBuyItem();
    void OnClickOpenCollection();

    BookCell m_view;
    /// Only such a cell opens the book when it is tapped.
    bool IsEventItem = false;
    Ref<Node> Sale2Group, NumBadge;
    Ref<Label> Sale2TagText, Sale2DiamondText, NumBadgeText;

    std::string m_sID, m_sTab, m_sName;
    int m_nNo = 0;
    std::string m_sSale2Fmt;
};
