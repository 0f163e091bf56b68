#include "game/board/popups/ui_SelectBox.h"

#include "engine/core/Format.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/cells/nvEncrypt.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvText.h"
#include "game/board/mgItem/mgItem.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(ui_SelectBox, GamePopup);
REGISTER_COMPONENT(PrefabSelectBoxItem, Component);

void ui_SelectBox::Describe(Schema<ui_SelectBox>& schema) {
    schema.Field("ItemNameText", &ui_SelectBox::ItemNameText)
        .Field("ItemBoxImage", &ui_SelectBox::ItemBoxImage)
        .Field("ItemList", &ui_SelectBox::ItemList)
        .Field("SelectButton", &ui_SelectBox::SelectButton)
        .Handler("OnClickSelectItem", &ui_SelectBox::OnClickSelectItem);
}

void ui_SelectBox::Open(mgItem* box, std::function<void(const nvEncrypt&)> onPick) {
    if (isVisible() || !box || !box->IsSelectItemList()) return;
    Breadcrumb("Open");
    show();
    m_selectItem = nullptr;
    m_box = Ref<mgItem>(box);
    m_actResult = std::move(onPick);
    SelectButton->SetActive(false);
    // An opened box keeps its closed name.
    const std::string id = box->ID.substr(0, box->ID.find("_open"));
    ItemNameText->SetText(Main::GetItemName(id));
    ItemBoxImage->SetSprite(Main::GetSprite(box->ID));

    nvTransform::AllHideChilds(ItemList);
    const auto& choices = box->GetSelectBoxItems();
    std::vector<const nvEncrypt*> cells;
    for (const nvEncrypt& choice : choices) cells.push_back(&choice);
    nvTransform::RecycleChilds<PrefabSelectBoxItem>(
        ItemList, cells, [this](PrefabSelectBoxItem& row, const nvEncrypt* cell) { row.SetItem(this, *cell); });
    GameSnd::Play("click");
}

void ui_SelectBox::SelectItem(const nvEncrypt* choice) {
    for (const Ref<PrefabSelectBoxItem>& row : ItemList->GetComponentsInChildren<PrefabSelectBoxItem>()) {
        row->SelectItem(choice);
    }
    SelectButton->SetActive(true);
    m_selectItem = choice;
    GameSnd::Play("click");
}

void ui_SelectBox::OnClickSelectItem() {
    if (!m_selectItem) return;
    // The box may have left its cell since; then its list, and the marked cell with it, are no longer there.
    const nvEncrypt choice = m_box ? *m_selectItem : nvEncrypt();
    const auto result = std::exchange(m_actResult, nullptr);
    OnClose();
    if (result && m_box) result(choice);
}

void ui_SelectBox::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    m_actResult = nullptr;
}

void PrefabSelectBoxItem::Describe(Schema<PrefabSelectBoxItem>& schema) {
    schema.Field("ItemImage", &PrefabSelectBoxItem::ItemImage)
        .Field("CheckBox", &PrefabSelectBoxItem::CheckBox)
        .Field("LvText", &PrefabSelectBoxItem::LvText)
        .Handler("OnClickSelectItem", &PrefabSelectBoxItem::OnClickSelectItem);
}

void PrefabSelectBoxItem::SetItem(ui_SelectBox* parent, const nvEncrypt& item) {
    if (m_sLvFmt.empty()) m_sLvFmt = nvText::GetFormat(LvText->Text());
    m_parent = Ref<ui_SelectBox>(parent);
    m_xItem = &item;
    const std::string id = item.AsString();
    ItemImage->SetSprite(Main::GetSprite(id));
    CheckBox->SetActive(false);
    const size_t bar = id.find('_');
    LvText->SetText(Format(m_sLvFmt, bar == std::string::npos ? 0 : std::atoi(id.c_str() + bar + 1)));
}

void PrefabSelectBoxItem::SelectItem(const nvEncrypt* choice) {
    CheckBox->SetActive(choice && choice == m_xItem);
}

void PrefabSelectBoxItem::OnClickSelectItem() {
    if (m_parent) m_parent->SelectItem(m_xItem);
}
