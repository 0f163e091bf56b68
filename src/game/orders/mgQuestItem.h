#pragma once

#include <string>

#include "framework/foundation/cells/nvItem.h"
#include "game/orders/BarTile.h"

class Image;
class Label;

/// One kind of piece that an order asks for. It takes part in the order while it shows.
class mgQuestItem : public BarTile {
public:
    static void Describe(Schema<mgQuestItem>& schema);

    void SetQuest(nvItemPtr item);
    /// Redraws the count and the marks, and says whether the board holds enough.
    bool CheckQuest();
    void InitQuest() { SetActive(false); }

    bool IsQuest() const { return ActiveSelf(); }
    const std::string& GetID() const { return m_sID; }
    int GetItemLevel() const { return m_nLevel; }
    int GetQuestNum() const;

private:
    void OnEnable() override;
    void OnClickItemInfo();
    void refreshLimitedSale();
    void ShowTick(bool show);

    Ref<Image> ItemImage;
    Ref<Label> NumText;
    Ref<Node> CheckImage, SaleTag, NewTag, InvenImage, MaxLvImage;

    std::string m_sID;
    int m_nLevel = 0;
    nvItemPtr m_cQuestItem;
    bool m_ticked = false;
};
