#include "game/devtools/uiTestItem.h"

#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/BookTables.h"

REGISTER_COMPONENT(uiTestItem, GamePopup);

void uiTestItem::Describe(Schema<uiTestItem>& schema) {
    schema.Field("ItemList", &uiTestItem::ItemList)
        .Field("prefabItem", &uiTestItem::prefabItem)
        .Handler("OnClickClearBoard", &uiTestItem::OnClickClearBoard)
        .Handler("OnClickFillBoard", &uiTestItem::OnClickFillBoard)
        .Handler("OnBackKeyClicked", &uiTestItem::OnBackKeyClicked);
}

std::vector<std::string> uiTestItem::PickablePieces() {
    GameDataManager& tables = *GameDataManager::inst();
    std::vector<std::string> pieces;
    for (const auto& [id, item] : *tables.BookItemManager) {
        const std::vector<std::string> parts = Strings::Split(id, '_');
        if (parts.size() < 2 || Strings::ToInt(parts[1]) < 1) continue;
        const CBook* book = tables.BookManager->GetBook(parts[0]);
        if (!book || !book->IsBook) continue;
        pieces.push_back(id);
    }
    return pieces;
}

void uiTestItem::onCreate() {
    m_uiMerge = Main::MergeUI();
    for (const std::string& id : PickablePieces()) {
        const Ref<Node> cell = prefabItem->Clone(ItemList);
        cell->SetName(id);
        cell->SetActive(true);
        if (const Ref<Node> icon = cell->FindDeep("icon"); icon && m_uiMerge) {
            icon->GetComponent<Image>()->SetSprite(m_uiMerge->GetSprite(id));
        }
        if (const auto label = cell->GetComponentInChildren<Label>(Inactive::Include)) {
            label->SetText(std::to_string(Strings::ToInt(Strings::Split(id, '_')[1])));
        }
        if (const auto button = cell->GetComponent<Button>()) {
            Node* raw = cell.Get();
            button->OnClick.Subscribe(this, [this, raw] { OnClickItem(raw); });
        }
    }
    prefabItem->Destroy();
}

void uiTestItem::OnClickItem(Node* cell) {
    if (!m_uiMerge) m_uiMerge = Main::MergeUI();
    if (m_uiMerge) m_uiMerge->AddItem(cell->Position(), cell->Name());
}

void uiTestItem::OnClickClearBoard() {
    GameSnd::Play("click");
    if (const auto board = Main::MergeUI()) board->ClearBoard();
}

void uiTestItem::OnClickFillBoard() {
    GameSnd::Play("click");
    if (const auto board = Main::MergeUI()) board->FillBoard();
}
