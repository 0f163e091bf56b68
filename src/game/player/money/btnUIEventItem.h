#pragma once

#include "game/player/money/ItemButton.h"

class Image;
class Label;

/// One event's item and its count. Its node is named after the item.
class btnUIEventItem_slot : public Component {
public:
    static void Describe(Schema<btnUIEventItem_slot>& schema);

    void Set(const std::string& id, int n);
    int Num() const { return m_nNum; }
    void AddNum(int n);

private:
    Ref<Image> ItemImage;
    Ref<Label> NumText;

    int m_nNum = 0;
};

/// The items of timed events: a slot for each running event of whose item the player holds some.
class btnUIEventItem : public ItemButton {
public:
    btnUIEventItem() : ItemButton(0.5f) {}

    void onCheckUIEvent();
    Ref<btnUIEventItem_slot> UIEvent_FindSlot(const std::string& id) const;
    void UIEvent_ShowSlot(const std::string& id);

private:
    void onCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh() override { onCheckUIEvent(); }
    RewardHold::HandlePtr Receive(const std::string& id, int count, bool bInsert, bool bPaid) override;
    std::shared_ptr<const Sprite> SpriteOf(const std::string& id) const override;
    Node* TargetOf(const std::string& id, Node* given) const override;

    Ref<btnUIEventItem_slot> UIEvent_GetOrCreateSlot(const std::string& id);
    void UIEvent_RefreshSlotNums();

    zPrefabPool m_prefabUIEvent;
};
