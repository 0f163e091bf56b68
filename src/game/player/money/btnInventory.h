#pragma once

#include "game/player/money/ItemButton.h"

class Image;
class Label;

/// The reward inventory: how many pieces wait beside the board, and the one on top.
class btnInventory : public ItemButton {
public:
    static void Describe(Schema<btnInventory>& schema);
    btnInventory() : ItemButton(0.7f) {}

    void onCheckItem();

private:
    void OnEnable() override;
    void Refresh() override { onCheckItem(); }
    RewardHold::HandlePtr Receive(const std::string& id, int count, bool bInsert, bool bPaid) override;
    std::shared_ptr<const Sprite> SpriteOf(const std::string& id) const override;
    void OnAllLanded() override;
    void onHoldChanged();
    void ShowComing(const std::string& id);

    Ref<Label> NumText;
    Ref<Image> ItemImage;
    Ref<Node> NumBadge;

    int m_nShowNum = -1;
};
