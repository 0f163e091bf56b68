#include "game/board/info/BoardInfoPanel.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/fades/zNeonSign.h"
#include "game/board/mgItem/mgItem.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/items/ProducerTables.h"
#include "game/tables/items/RewardTables.h"

REGISTER_COMPONENT(BoardInfoPanel, Component);

namespace {

template <class... Arguments>
std::string Text(std::string_view key, const Arguments&... arguments) {
    return Format(nvLangMng::GetText(key), arguments...);
}

std::string InRed(const std::string& text) {
    return "<color=#ff0000>" + text + "</color>";
}

/// Whether the text ends in a stop of the scripts that set no space after a sentence ("。", "！", "？"): the
/// next sentence follows at once.
bool EndsInWideStop(std::string_view text) {
    for (const std::string_view stop : {"\u3002", "\uff01", "\uff1f", "\uff09", "\u300d"}) {
        if (text.ends_with(stop)) return true;
    }
    return false;
}

}  // namespace

struct BoardInfoPanel::Filling {
    void Add(const std::string& sentence) {
        if (!text.empty() && text.back() != '\n' && !EndsInWideStop(text)) text += ' ';
        text += sentence;
    }
    void AddTitle() { Add(Text("MG_ITEM", name, level)); }

    /// Only the first hint of a filling shows.
    void Hint(const std::string& message, std::string_view sound = {}) {
        if (!std::exchange(quiet, false)) return;
        board.EffectText(message, slot.Position());
        if (!sound.empty()) GameSnd::Play(sound);
    }

    uiMerge& board;
    mgSlot& slot;
    mgItem& piece;
    /// No hint has shown yet, and one may.
    bool quiet;
    std::string id = slot.GetID(), chain = ChainOf(id), name = Main::GetItemName(Strings::Replace(id, "_open", ""));
    int level = LevelOf(id);
    std::string text;
};

void BoardInfoPanel::Describe(Schema<BoardInfoPanel>& schema) {
    schema.Field("ItemInfoText", &BoardInfoPanel::ItemInfoText)
        .Field("ItemInfoButton", &BoardInfoPanel::ItemInfoButton)
        .Field("HelpItemTag", &BoardInfoPanel::HelpItemTag)
        .Field("PowerModeButton", &BoardInfoPanel::PowerModeButton)
        .Field("DetailCancelPanel", &BoardInfoPanel::DetailCancelPanel)
        .Field("InfoActionGroup", &BoardInfoPanel::InfoActionGroup)
        .Field("InfoSellGroup", &BoardInfoPanel::InfoSellGroup)
        .Field("ItemSellButton", &BoardInfoPanel::ItemSellButton)
        .Field("ItemSellPrice", &BoardInfoPanel::ItemSellPrice)
        .Field("ItemSellPriceText", &BoardInfoPanel::ItemSellPriceText)
        .Field("InfoLockGroup", &BoardInfoPanel::InfoLockGroup)
        .Field("InfoLockTimeText", &BoardInfoPanel::InfoLockTimeText)
        .Field("InfoUnLockingGroup", &BoardInfoPanel::InfoUnLockingGroup)
        .Field("InfoUnLockTimerText", &BoardInfoPanel::InfoUnLockTimerText)
        .Field("InfoUnLockDiamondText", &BoardInfoPanel::InfoUnLockDiamondText)
        .Field("InfoBubbleGroup", &BoardInfoPanel::InfoBubbleGroup)
        .Field("BubblePangButton", &BoardInfoPanel::BubblePangButton)
        .Field("BubblePangADButton", &BoardInfoPanel::BubblePangADButton)
        .Field("BubblePangEraseButton", &BoardInfoPanel::BubblePangEraseButton)
        .Field("InfoBubbleTimerText", &BoardInfoPanel::InfoBubbleTimerText)
        .Field("InfoBubbleDiamondText", &BoardInfoPanel::InfoBubbleDiamondText)
        .Field("InfoTutorialBubbleGroup", &BoardInfoPanel::InfoTutorialBubbleGroup)
        .Field("InfoTutorialBubbleDiamondText", &BoardInfoPanel::InfoTutorialBubbleDiamondText)
        .Field("InfoFixedGroup", &BoardInfoPanel::InfoFixedGroup)
        .Field("InfoFixedDiamondText", &BoardInfoPanel::InfoFixedDiamondText)
        .Field("InfoMakeUnLockingGroup", &BoardInfoPanel::InfoMakeUnLockingGroup)
        .Field("InfoMakeUnLockTimerText", &BoardInfoPanel::InfoMakeUnLockTimerText)
        .Field("InfoMakeUnLockDiamondText", &BoardInfoPanel::InfoMakeUnLockDiamondText)
        .Field("InfoTutorialMakeUnLockingGroup", &BoardInfoPanel::InfoTutorialMakeUnLockingGroup)
        .Field("InfoTutorialMakeDiamondText", &BoardInfoPanel::InfoTutorialMakeDiamondText)
        .Handler("OnClickLock", &BoardInfoPanel::OnClickLock)
        .Handler("OnClickUnLock", &BoardInfoPanel::OnClickUnLock)
        .Handler("OnClickMakeUnLock", &BoardInfoPanel::OnClickMakeUnLock)
        .Handler("OnClickSellItem", &BoardInfoPanel::OnClickSellItem)
        .Handler("OnClickSellCancelItem", &BoardInfoPanel::OnClickSellCancelItem)
        .Handler("OnClickBubblePang", &BoardInfoPanel::OnClickBubblePang)
        .Handler("OnClickBubblePangAD", &BoardInfoPanel::OnClickBubblePangAD)
        .Handler("OnClickEraseBubble", &BoardInfoPanel::OnClickEraseBubble)
        .Handler("OnClickUnFixed", &BoardInfoPanel::OnClickUnFixed)
        .Handler("OnClickCollection", &BoardInfoPanel::OnClickCollection);
}

void BoardInfoPanel::OnClickCollection() {
    Board().OnClickCollection();
}

uiMerge& BoardInfoPanel::Board() const {
    return *GetComponentInParent<uiMerge>();
}

void BoardInfoPanel::Reset() {
    m_corTimer.Stop();
    m_shown = nullptr;
    for (const Ref<Node>& node : {ItemInfoButton, HelpItemTag, DetailCancelPanel, PowerModeButton})
        node->SetActive(false);
    ItemInfoText->GetNode()->SetActive(true);
    nvTransform::AllHideChilds(InfoActionGroup);
}

void BoardInfoPanel::ShowNothing() {
    Reset();
    ItemInfoText->SetTextKey("MG_NOSELECT");
    MakeRoomForButtons(20);
}

void BoardInfoPanel::ShowPowerModeButton() {
    if (m_shown || DetailCancelPanel->ActiveSelf()) return;
    PowerModeButton->SetActive(true);
    MakeRoomForButtons(20);
}

void BoardInfoPanel::Show(mgSlot& slot, bool dragging) {
    Reset();
    if (!Strings::Contains(slot.GetID(), '_')) return Main::SendLog("SetInfoItem_badid", slot.GetID());
    if (!slot.GetItem()) return Main::SendLog("SetInfoItem", slot.GetID());
    m_shown = &slot;
    Filling filling{Board(), slot, *slot.GetItem(), !dragging};
    DescribePiece(filling);
    OfferAction(filling);

    ItemInfoButton->SetActive(!slot.IsSeal());
    HelpItemTag->SetActive(Main::IsSpecialItemHelp(filling.id) && !Player::inst()->HelpItem_isRead(filling.chain));
    MakeRoomForButtons(60);
    ItemInfoText->SetText(filling.text);
    // A long name that wraps at its larger size would push the lines past the card: it then takes the size of the rest.
    if (ItemInfoText->PreferredHeight() > ItemInfoText->GetNode()->Size().y)
        ItemInfoText->SetText(Strings::Replace(filling.text, "<size=125%>", "<size=100%>"));
    if (const auto neon = ItemInfoText->GetComponent<zNeonSign>()) neon->Play();
}

void BoardInfoPanel::DescribePiece(Filling& filling) {
    const mgItem& piece = filling.piece;
    if (!piece.IsSeal()) filling.AddTitle();
    if (piece.IsBubble()) {
        filling.Add(Text("MG_BUBBLE"));
        return filling.Hint("#bubble");
    }
    if (piece.IsSeal()) return filling.Add(Text("MG_SEAL"));

    if (!piece.IsLock()) {
        if (piece.IsActiveBoostItem()) DescribeBooster(filling);
        const CBookItemReward* reward = filling.board.GetItemReward(filling.id);
        if (reward && reward->xPoint.AsInt() != 0 && filling.chain != "time") {
            filling.Add(
                Text("MG_POINT", filling.name, filling.level, InRed(std::to_string(std::abs(reward->xPoint.AsInt())))));
            if (piece.IsMaxLevel() && piece.IsRewardPoint()) filling.Hint("#get");
        }
        if (piece.IsActiveMake()) {
            filling.Add(Text(piece.IsMakeCauldron() ? "MG_MAKE_CAULDRON" : "MG_MAKE_ITEM"));
            PowerModeButton->SetActive(Main::IsClearTutorialMask(TutorialMask::PowerMode2X) && piece.IsUseEnergyMake());
        }
    }
    filling.Add(piece.IsMaxLevel() ? InRed(Text("MG_MAX_LV")) : Text("MG_HELP"));
}

void BoardInfoPanel::DescribeBooster(Filling& filling) const {
    const std::string& chain = filling.chain;
    if (chain == "time") {
        const CBookItemReward* reward = filling.board.GetItemReward(filling.id);
        reward ? filling.Add(Text("MG_BOOST_TIME", reward->xPoint)) : Main::SendLog("SetInfoItem_time", filling.id);
    } else if (chain == "split" || chain == "copy" || chain == "dart" || chain == "joker") {
        const int reach = GameDataManager::inst()->BoosterItemManager->GetUseLv(filling.id);
        filling.Add(Text("MG_BOOST_" + Strings::ToUpper(chain), reach));
    } else if (chain == "goldenkey") {
        filling.Add(Text("HELP_GOLDENKEY", filling.level));
    } else if (chain == "mjoker") {
        filling.Add(Text("MG_BOOST_MJOKER", filling.level));
    }
    filling.Hint("#" + chain);
}

void BoardInfoPanel::OfferAction(Filling& filling) {
    const mgItem& piece = filling.piece;
    if (piece.IsFixed()) return OfferUnfixing(filling);
    if (piece.IsSeal()) return;
    // Before the chest, or one in a bubble could never be freed.
    if (piece.IsBubble()) return OfferBubble(filling);
    if (piece.IsChestBox()) return OfferChest(filling);
    const bool boosted = filling.board.CooltimeZero_IsActive() && piece.IsCooltimeZeroTarget();
    boosted || !piece.IsMakeUnLoking() ? OfferSale(filling) : OfferCharges(filling);
}

void BoardInfoPanel::OfferUnfixing(Filling& filling) {
    filling.Add("(" + Text("MG_FIXED") + ")");
    if (filling.piece.IsSeal()) return filling.Hint("#seal");
    InfoFixedGroup->SetActive(true);
    InfoFixedDiamondText->SetText(nvInteger::ToComma(filling.board.GetUnSealDiamond(filling.slot.GetNo())));
    filling.Hint("#fixed");
}

void BoardInfoPanel::OfferChest(Filling& filling) {
    if (filling.piece.IsOpen()) {
        filling.text.clear();
        filling.AddTitle();
        filling.Add(Text("MG_BOX_OPEN2"));
        filling.Add(Text("MG_NOMERGE"));
        return filling.Hint("#chest_pull");
    }
    if (!filling.piece.IsLock()) {
        filling.Add(Text("MG_BOX_OPEN"));
        return filling.Hint("#open");
    }

    const CChestItem* chest = filling.board.GetChestItem(filling.id);
    // A chest that is opening says so, and no longer that it is locked.
    if (!chest || !filling.piece.IsUnLocking()) filling.Add(Text("MG_BOX_CLOSE"));
    if (!chest) return Main::SendLog("SetInfoItem_chest", filling.id);
    if (filling.piece.IsUnLocking()) {
        InfoUnLockingGroup->SetActive(true);
        m_corTimer = StartRoutine(OnTimer(&filling.slot, InfoUnLockTimerText));
        InfoUnLockDiamondText->SetText(chest->xDiamond.AsString());
        filling.Add(Text("MG_BOX_CLOSE2"));
        return filling.Hint("#opening", "make_timer");
    }
    if (filling.board.IsUnLocking()) {
        filling.Add(Text("MG_CHEST_ALREADY_UNLOCKING"));
    } else {
        InfoLockGroup->SetActive(true);
        InfoLockTimeText->SetText(nvDateTime::SecToTime(chest->xLockTimer.AsDouble() * 60));
    }
    filling.Hint("#lock");
}

void BoardInfoPanel::OfferBubble(Filling& filling) {
    const CItemLevel* row = GameDataManager::inst()->ItemLevelManager->GetLevel(filling.level);
    if (!row) Main::SendLog("SetInfoItem_bubble", filling.id);
    const std::string price = std::to_string(Main::GetItemBubblePrice(filling.id, filling.level));
    if (IsNextBubbleFree()) {
        InfoTutorialBubbleGroup->SetActive(true);
        return InfoTutorialBubbleDiamondText->SetText(price);
    }
    const bool advert = (row && row->xBubble.AsInt() == -1) || filling.piece.IsADTimer();
    InfoBubbleGroup->SetActive(true);
    BubblePangButton->SetActive(true);
    BubblePangADButton->SetActive(advert);
    BubblePangEraseButton->SetActive(!advert && Main::IsBubbleErase(filling.level));
    InfoBubbleDiamondText->SetText(price);
    m_corTimer = StartRoutine(OnTimer(&filling.slot, InfoBubbleTimerText));
}

void BoardInfoPanel::OfferSale(Filling& filling) {
    const uiMerge& board = filling.board;
    const mgItem& piece = filling.piece;
    int price = board.GetGoldPrice(filling.id);
    if (price < 1) price = board.GetGoldSellPrice(filling.chain, filling.level);

    if (piece.IsMakeCauldron()) {
        if (std::exchange(filling.quiet, false)) filling.slot.EffectMakeCaludron();
        if (price >= 0 && IsSellable(filling.slot)) ShowSalePrice(price);
        return;
    }
    if (price < 0 && !board.SingleMake_Is(&filling.slot)) return;
    if (IsSellable(filling.slot)) ShowSalePrice(std::max(price, 0));

    if (piece.IsActiveMake()) {
        filling.Hint("#make_create");
    } else if (piece.IsMaxLevel()) {
        const CBook* book = board.GetBook(filling.chain);
        filling.Hint(piece.IsRewardPoint() && book && book->Category != "item" ? "#get" : "#max_level");
    }
}

void BoardInfoPanel::ShowSalePrice(int price) {
    for (const Ref<Node>& node : {InfoSellGroup, ItemSellButton, ItemSellPrice}) node->SetActive(true);
    ItemSellPriceText->SetText(nvInteger::ToComma(price));
}

void BoardInfoPanel::OfferCharges(Filling& filling) {
    const CMakeLevel* row = filling.board.GetMakeLevel(filling.level, filling.id);
    if (!row) {
        Main::SendLog("SetInfoItem_make", filling.id);
    } else if (IsNextChargeFree()) {
        InfoTutorialMakeUnLockingGroup->SetActive(true);
        InfoTutorialMakeDiamondText->SetText(row->xDiamond.AsString());
    } else {
        InfoMakeUnLockingGroup->SetActive(true);
        InfoMakeUnLockDiamondText->SetText(row->xDiamond.AsString());
        m_corTimer = StartRoutine(OnTimer(&filling.slot, InfoMakeUnLockTimerText));
    }
    filling.Add("(" + Text("MG_LOCK") + ")");
    filling.Hint("#energy", "make_timer");
}

void BoardInfoPanel::MakeRoomForButtons(float left) {
    const bool power = PowerModeButton->ActiveSelf();
    // The text keeps a small gap from the buttons, so that a long name does not run into them.
    float right = std::ranges::any_of(InfoActionGroup->Children(), &Node::ActiveSelf) ? -122 : -10;
    if (InfoBubbleGroup->ActiveSelf() && (BubblePangADButton->ActiveSelf() || BubblePangEraseButton->ActiveSelf()))
        right -= 64;
    if (power) right -= 85;
    Node& text = *ItemInfoText->GetNode();
    text.SetOffsets({left, text.OffsetMin().y}, {right, text.OffsetMax().y});
    for (const Ref<Node>& group : {InfoSellGroup, InfoMakeUnLockingGroup, InfoTutorialMakeUnLockingGroup}) {
        group->SetLocalPosition({power ? -90.f : 0, 0});
    }
}

Routine BoardInfoPanel::OnTimer(Ref<mgSlot> slot, Ref<Label> text) {
    while (!slot->IsVoid()) {
        text->SetText(nvDateTime::SecToTime(std::max(slot->GetItem()->GetRemainTime(), 0)));
        co_await RealSeconds(1);
    }
}
