#include "game/shops/ShopSlotItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/text/nvInteger.h"
#include "game/shell/Main/Main.h"

void ShopSlotItem::Describe(Schema<ShopSlotItem>& schema) {
    schema.Field("ItemImage", &ShopSlotItem::ItemImage).Optional("ItemNumText", &ShopSlotItem::ItemNumText);
}

void ShopSlotItem::Set(const std::string& id, int count, bool detail, const Object* owner,
                       std::function<void()> onDetail) const {
    if (ItemImage) {
        ItemImage->GetNode()->SetActive(true);
        ItemImage->SetSprite(Main::GetSprite(id));
    }
    if (ItemNumText) {
        ItemNumText->GetNode()->SetActive(count > 1);
        ItemNumText->SetText(nvInteger::ToComma(count));
    }
    Node* place = ItemImage ? ItemImage->GetNode()->Parent() : nullptr;
    if (!place) return;
    if (const Ref<Node> mark = place->Find("btn_detail")) mark->SetActive(detail);
    if (const auto button = place->GetComponent<Button>()) {
        button->SetInteractable(detail);
        button->OnClick.Unsubscribe(owner);
        button->OnClick.Subscribe(owner, std::move(onDetail));
    }
}

void ShopSlotItem::Hide() const {
    if (ItemImage) ItemImage->GetNode()->SetActive(false);
    if (ItemNumText) ItemNumText->GetNode()->SetActive(false);
}

const Node* ShopSlotItem::From() const {
    return ItemImage ? ItemImage->GetNode() : nullptr;
}
