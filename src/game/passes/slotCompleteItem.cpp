#include "game/passes/slotCompleteItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/text/nvInteger.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(slotCompleteItem, Component);

void slotCompleteItem::Describe(Schema<slotCompleteItem>& schema) {
    schema.Field("ItemImage", &slotCompleteItem::ItemImage).Field("NumText", &slotCompleteItem::NumText);
}

void slotCompleteItem::SetItem(const std::string& id, int count) {
    m_sID = id;
    m_nNum = count;
    SetActive(true);
    if (!id.empty()) ItemImage->SetSprite(Main::GetSprite(id));
    NumText->SetActive(count > 1);
    NumText->SetText(nvInteger::ToComma(count));
}
