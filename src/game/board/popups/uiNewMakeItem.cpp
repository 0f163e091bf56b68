#include "game/board/popups/uiNewMakeItem.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/shell/Main/Main.h"
#include "game/shell/tutorial/TutorialMask.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/items/ProducerTables.h"

REGISTER_COMPONENT(uiNewMakeItem, GamePopup);

namespace {

std::string ChainOf(const std::string& id) {
    return id.substr(0, id.find('_'));
}

int LevelOf(const std::string& id) {
    const size_t bar = id.find('_');
    return bar == std::string::npos ? 0 : std::atoi(id.c_str() + bar + 1);
}

}  // namespace

void uiNewMakeItem::Describe(Schema<uiNewMakeItem>& schema) {
    schema.Field("ItemImage", &uiNewMakeItem::ItemImage)
        .Field("ItemNameText", &uiNewMakeItem::ItemNameText)
        .Field("HelpText", &uiNewMakeItem::HelpText)
        .Field("LevelUpText", &uiNewMakeItem::LevelUpText)
        .Field("BottomTitleText", &uiNewMakeItem::BottomTitleText)
        .Field("AcquireSlotGroup", &uiNewMakeItem::AcquireSlotGroup)
        .Field("BottomInfo", &uiNewMakeItem::BottomInfo)
        .Optional("WithoutEnergy", &uiNewMakeItem::WithoutEnergy);
}

void uiNewMakeItem::Open(const std::string& producerId) {
    if (isVisible()) return;
    m_sMakeID = producerId;
    if (producerId == "basket_04") return;

    int bit = -1;
    std::string story;
    if (producerId == "backpack_04") bit = TutorialMask::BackPack4, story = "event_backpack";
    if (producerId == "cauldron_04") bit = TutorialMask::Cauldron4, story = "event_cauldron";
    if (bit < 0) return OnShow(producerId);

    m_sID = producerId;
    Main::CheckTutorialMask(bit, story, Owned(this, [this](const std::string& result) { OnTutorialClose(result); }));
}

void uiNewMakeItem::OnTutorialClose(const std::string&) {
    const std::string waiting = std::exchange(m_sID, {});
    if (!waiting.empty()) OnShow(waiting);
}

void uiNewMakeItem::OnShow(const std::string& producerId) {
    Breadcrumb("Open");
    show();
    m_sName = ChainOf(producerId);
    m_nLevel = LevelOf(producerId);
    const Ref<uiMerge> board = Main::MergeUI();
    ItemImage->SetSprite(board ? board->GetSprite(producerId) : Main::GetSprite(producerId));
    ItemNameText->SetText(Main::GetItemName(producerId));
    refreshAcquireSlot();
    Main::ShowBanner();
    if (WithoutEnergy) WithoutEnergy->SetActive(board && board->IsMakeWithoutEnergy(m_sName));
}

std::vector<std::string> uiNewMakeItem::MadePieces(const std::string& producerId, std::vector<std::string>& names) {
    names.clear();
    std::vector<std::string> pieces;
    const CBook* book = GameDataManager::inst()->BookManager->GetBook(ChainOf(producerId));
    if (!book || book->MakeGetList.empty()) return pieces;

    CMakeLevelManager& levels = *GameDataManager::inst()->MakeLevelManager;
    if (const CMakeLevel* own = levels.GetMakeLevel(producerId); own && !own->Items.empty()) {
        for (const std::string& id : own->Items) {
            pieces.push_back(id);
            const std::string name = Main::GetItemName(id);
            if (std::ranges::find(names, name) == names.end()) names.push_back(name);
        }
        return pieces;
    }
    const CMakeLevel* byLevel = levels.GetMakeLevel(std::to_string(LevelOf(producerId)));
    for (const std::string& chain : book->MakeGetList) {
        if (byLevel) {
            for (const std::string& level : byLevel->Items)
                pieces.push_back(Format("{0}_{1:00}", chain, std::atoi(level.c_str())));
        }
        names.push_back(Main::GetItemName(chain + "_01"));
    }
    return pieces;
}

void uiNewMakeItem::refreshAcquireSlot() {
    BottomInfo->SetActive(false);
    const CBook* book = GameDataManager::inst()->BookManager->GetBook(m_sName);
    if (!book || book->MakeGetList.empty()) return;
    LevelUpText->GetNode()->SetActive(m_nLevel < book->xMaxLv.AsInt());

    m_listItem = MadePieces(m_sName + Format("_{0:00}", m_nLevel), m_listItemHelp);
    BottomTitleText->SetText(nvLangMng::GetText("BOOK_MAKE_ITEM"));
    if (m_listItem.empty()) return;

    BottomInfo->SetActive(true);
    const Ref<uiMerge> board = Main::MergeUI();
    nvTransform::RecycleChilds<Image>(AcquireSlotGroup, m_listItem, [&](Image& cell, const std::string& id) {
        cell.SetSprite(board ? board->GetSprite(id) : Main::GetSprite(id));
    });
    HelpText->SetText(Strings::Join(" & ", m_listItemHelp) + "\n" +
                      Format(nvLangMng::GetText("MG_NEW_MAKE_HELP"), m_nLevel));
    const int count = static_cast<int>(m_listItem.size());
    if (const auto grid = AcquireSlotGroup->GetComponent<Grid>()) {
        grid->SetSpacing({count <= 6 ? 0.f : 72.f - 12.f * static_cast<float>(count), grid->Spacing().y});
    }
}

void uiNewMakeItem::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    Main::HideBanner();
}

void uiNewMakeItem::OnClose() {
    GamePopup::OnClose();
    if (m_sMakeID.starts_with("cauldron")) Main::OpenPackageCauldron(false);
}
