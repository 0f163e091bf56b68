#include "game/account/uiRankingProfile.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "framework/foundation/nvTransform.h"
#include "framework/online/ads/nvAdsMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/services/text/nvText.h"
#include "game/account/Prefab_Avatar.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/ShopPurchases.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/town/TownTables.h"

REGISTER_COMPONENT(Prefab_RankItem, Component);
REGISTER_COMPONENT(uiRankingProfile, GamePopup);

namespace {

constexpr const char* kTabs[] = {"bg", "char", "frame", "emotion"};
constexpr int kNicknameMinWidth = 4, kNicknameMaxWidth = 16;

CRankItemManager& Items() {
    return *GameDataManager::inst()->RankItemManager;
}

int LockLevel(const CRankItem* row) {
    return row ? row->xLockLv.AsInt() : 0;
}

BuyPay PayOf(const std::string& kind) {
    if (kind == "ad") return BuyPay::AD;
    if (kind == "dia") return BuyPay::Diamond;
    if (kind == "gold") return BuyPay::Gold;
    if (kind == "star") return BuyPay::Star;
    return BuyPay::None;
}

}  // namespace

// ---- One part

void Prefab_RankItem::Describe(Schema<Prefab_RankItem>& schema) {
    schema.Field("CheckImage", &Prefab_RankItem::CheckImage)
        .Field("LockGroup", &Prefab_RankItem::LockGroup)
        .Field("LockLvText", &Prefab_RankItem::LockLvText)
        .Field("LockImage", &Prefab_RankItem::LockImage)
        .Field("Buy1Group", &Prefab_RankItem::Buy1Group)
        .Field("Buy2Group", &Prefab_RankItem::Buy2Group)
        .Field("AdLoading", &Prefab_RankItem::AdLoading)
        .Handler("OnClickSelectItem", &Prefab_RankItem::OnClickSelectItem)
        .Handler("OnClickBuyItem", &Prefab_RankItem::OnClickBuyItem);
}

void Prefab_RankItem::Set(uiRankingProfile* profile, CRankItem* row) {
    m_cRankingProfile = profile;
    m_cRankItem = row;
    checkUnlockItem();
}

bool Prefab_RankItem::isLock() const {
    const Player& player = *Player::inst();
    if (!m_cRankItem || player.GetLevel() < LockLevel(m_cRankItem)) return true;
    return !m_cRankItem->xPayunit.empty() && !player.IsBuyRankItem(m_cRankItem->xID.AsString());
}

void Prefab_RankItem::checkUnlockItem() {
    if (!m_cRankItem) return;
    const Player& player = *Player::inst();
    const int lockLevel = LockLevel(m_cRankItem);
    const bool levelLocked = player.GetLevel() < lockLevel;
    LockGroup->SetActive(levelLocked);
    LockLvText->SetText(nvLangMng::LevelText(lockLevel));
    LockImage->SetActive(isLock());
    AdLoading->SetActive(false);
    const bool bought = player.IsBuyRankItem(m_cRankItem->xID.AsString());
    const std::vector<nvItemPtr>& prices = m_cRankItem->xPayunit;
    const auto showPrice = [&](Node& group, size_t index) {
        const bool shown = !(bought && !levelLocked) && index < prices.size() && prices[index];
        group.SetActive(shown);
        if (!shown) return;
        const std::string kind = prices[index]->xID.AsString();
        nvTransform::AllHideChildsMatch(&group, kind);
        if (const Ref<Node> face = group.Find(kind)) {
            if (const Ref<Label> count = face->GetComponentInChildren<Label>())
                count->SetText(kind == "ad" ? "" : std::to_string(prices[index]->xNum.AsInt()));
        }
        if (kind == "ad") AdLoading->SetActive(!ShopPurchases::AdvertReady());
    };
    showPrice(*Buy1Group, 0);
    showPrice(*Buy2Group, 1);
}

void Prefab_RankItem::OnClickSelectItem() {
    if (!m_cRankingProfile || !m_cRankItem) return;
    if (isLock()) return OnClickBuyItem(0);
    GameSnd::Play("click");
    m_cRankingProfile->SelectItem(GetNode()->Name(), true);
}

void Prefab_RankItem::OnClickBuyItem(int price) {
    if (m_cRankingProfile) m_cRankingProfile->BuyItem(*this, price);
}

// ---- The screen

void uiRankingProfile::Describe(Schema<uiRankingProfile>& schema) {
    schema.Field("TabGroup", &uiRankingProfile::TabGroup)
        .Field("BGList", &uiRankingProfile::BGList)
        .Field("CharList", &uiRankingProfile::CharList)
        .Field("FrameList", &uiRankingProfile::FrameList)
        .Field("EmotionList", &uiRankingProfile::EmotionList)
        .Field("NicknameInput", &uiRankingProfile::NicknameInput)
        .Field("FreeImage", &uiRankingProfile::FreeImage)
        .Field("DiamondText", &uiRankingProfile::DiamondText)
        .Field("ChangeButton", &uiRankingProfile::ChangeButton)
        .Field("BGNew", &uiRankingProfile::BGNew)
        .Field("CharNew", &uiRankingProfile::CharNew)
        .Field("FrameNew", &uiRankingProfile::FrameNew)
        .Field("EmotionNew", &uiRankingProfile::EmotionNew)
        .Optional("PriceGroup", &uiRankingProfile::PriceGroup)
        .Handler("OnToggleSelectTab", &uiRankingProfile::OnToggleSelectTab)
        .Handler("OnChangeNickname", &uiRankingProfile::OnChangeNickname)
        .Handler("OnSubmitNickName", &uiRankingProfile::OnChangeSubmitNickName)
        .Handler("OnChangeSubmitNickName", &uiRankingProfile::OnChangeSubmitNickName);
}

int uiRankingProfile::NicknameChangePrice() {
    return Main::RvIntCfg("rank_nickchg_diamond", 100);
}

Node* uiRankingProfile::ListOf(const std::string& tab) const {
    if (tab == "bg") return BGList.Get();
    if (tab == "char") return CharList.Get();
    if (tab == "frame") return FrameList.Get();
    if (tab == "emotion") return EmotionList.Get();
    return nullptr;
}

void uiRankingProfile::onCreate() {
    m_sBlockChrs = Main::RvStringCfg("rank_blockchrs");
}

void uiRankingProfile::onOpen() {
    if (isVisible()) return;
    show();
    m_bChanged = false;
    Player& player = *Player::inst();
    std::vector<std::string> parts = Strings::Split(Prefab_Avatar::OrDefault(player.GetAvata()), "|");
    for (size_t i = 0; i < 4; ++i) m_dicItem[kTabs[i]] = parts[i];
    const Ref<Node> badges[] = {BGNew, CharNew, FrameNew, EmotionNew};
    for (size_t i = 0; i < 4; ++i) {
        const int unlocked = Items().GetActiveItemNum(std::string(kTabs[i]) + "/", player.GetLevel());
        const int seen = player.xRank ? player.xRank->GetInt(std::string(kTabs[i]) + "_n") : unlocked;
        badges[i]->SetActive(seen < unlocked);
    }
    const bool named = player.IsNickname();
    NicknameInput->SetTextWithoutNotify(player.GetNickName());
    FreeImage->SetActive(!named);
    (PriceGroup ? PriceGroup.Get() : DiamondText->GetNode())->SetActive(named);
    DiamondText->SetText(nvInteger::ToComma(NicknameChangePrice()));
    ChangeButton->SetActive(false);
    if (!named) NicknameInput->Activate();
    // The tab last shown is drawn again only when another is chosen.
    const std::string tab = m_sTab;
    m_sOldTab.clear();
    SelectTab(tab);
}

void uiRankingProfile::OnToggleSelectTab() {
    const Ref<Toggle> selected = TabGroup->Selected();
    if (!selected || !isVisible()) return;
    SelectTab(selected->GetNode()->Name());
    GameSnd::Play("click");
}

void uiRankingProfile::SelectTab(const std::string& tab) {
    if (tab == m_sOldTab) return;
    Node* list = ListOf(tab);
    if (!list) return;
    m_sOldTab = m_sTab = tab;
    for (const char* other : kTabs) {
        if (Node* page = ListOf(other)) page->SetActive(page == list);
    }
    for (const Ref<Toggle>& toggle : TabGroup->Toggles()) {
        if (toggle->GetNode()->Name() == tab && !toggle->IsOn()) toggle->SetOnWithoutNotify(true);
    }
    initTab(tab);
    SelectItem(m_dicItem[tab], false);
    const Ref<Node> badges[] = {BGNew, CharNew, FrameNew, EmotionNew};
    for (size_t i = 0; i < 4; ++i) {
        if (tab != kTabs[i] || !badges[i]->ActiveSelf()) continue;
        Player& player = *Player::inst();
        if (player.xRank) player.xRank->Update(tab + "_n", Items().GetActiveItemNum(tab + "/", player.GetLevel()));
        badges[i]->SetActive(false);
    }
}

void uiRankingProfile::initTab(const std::string& tab) {
    if (std::exchange(m_dicInitItem[tab], true)) return;
    for (Node* child : ListOf(tab)->Children()) {
        const Ref<Prefab_RankItem> cell = child->GetComponent<Prefab_RankItem>();
        CRankItem* row = Items().GetRankItem(tab + "/" + Strings::Trim(child->Name()));
        child->SetActive(cell && row);
        if (cell && row) cell->Set(this, row);
    }
}

void uiRankingProfile::SelectItem(const std::string& part, bool change) {
    Node* list = ListOf(m_sTab);
    if (!list) return;
    for (Node* child : list->Children()) {
        if (const Ref<Prefab_RankItem> cell = child->GetComponent<Prefab_RankItem>())
            cell->SetCheck(child->Name() == part);
    }
    if (!change) return;
    m_dicItem[m_sTab] = part;
    Player::inst()->OnChangeAvata.Raise(false, EditedAvatar());
    m_bChanged = true;
}

std::string uiRankingProfile::EditedAvatar() const {
    std::string avatar;
    for (const char* tab : kTabs) {
        if (!avatar.empty()) avatar += "|";
        const auto part = m_dicItem.find(tab);
        avatar += part == m_dicItem.end() ? "" : part->second;
    }
    return avatar;
}

std::string uiRankingProfile::GetInputNickName() const {
    std::string nickname;
    for (const char c : Strings::Trim(NicknameInput->Text())) {
        if (m_sBlockChrs.find(c) == std::string::npos || static_cast<uint8_t>(c) >= 0x80) nickname += c;
    }
    if (nvText::GetByteLength(nickname) > kNicknameMaxWidth)
        nickname = nvText::SubstringByByte(nickname, kNicknameMaxWidth);
    return nickname;
}

void uiRankingProfile::OnChangeNickname() {
    const std::string nickname = GetInputNickName();
    if (nickname != NicknameInput->Text()) NicknameInput->SetTextWithoutNotify(nickname);
    ChangeButton->SetActive(nvText::GetByteLength(nickname) > kNicknameMinWidth - 1);
}

void uiRankingProfile::OnChangeSubmitNickName() {
    const std::string nickname = GetInputNickName();
    NicknameInput->SetTextWithoutNotify(nickname);
    Player& player = *Player::inst();
    if (nickname == player.GetNickName()) return;
    if (nvText::GetByteLength(nickname) < kNicknameMinWidth) {
        return Main::Alert("#UI_NICKNAME_HELP", Owned(this, [this](const std::string&) { NicknameInput->Activate(); }));
    }
    const bool named = player.IsNickname();
    const int price = NicknameChangePrice();
    if (named && player.Diamond() < price) return player.BuyConfirmDiamondShop();
    Main::BuyConfirm("#UI_RANK_NICKNAME_CONFIRM", named ? price : 0,
                     Owned(this, [this, nickname] { SendNickname(nickname); }), named ? BuyPay::Use : BuyPay::None);
}

void uiRankingProfile::SendNickname(const std::string& nickname) {
    Player& player = *Player::inst();
    const bool named = player.IsNickname();
    const int price = NicknameChangePrice();
    Main::StartLoading(0.85f, 10);
    player.UpdateNickName(nickname, Owned(this, [this, named, price](int code, const std::string&) {
                              Main::StopLoading();
                              Player& player = *Player::inst();
                              const auto refocus =
                                  Owned(this, [this](const std::string&) { NicknameInput->Activate(); });
                              if (code == 1) {
                                  // The price is taken only for a change that the server accepted.
                                  if (named) player.UseDiamond(price);
                                  // A player is ranked from the first nickname on.
                                  player.UpdateGoldRank();
                                  Main::Alert("#UI_RANK_NICKNAME_CHANGE_OK");
                                  FreeImage->SetActive(false);
                                  (PriceGroup ? PriceGroup.Get() : DiamondText->GetNode())->SetActive(true);
                                  return ChangeButton->SetActive(false);
                              }
                              NicknameInput->SetTextWithoutNotify(player.GetNickName());
                              Main::Alert(code == -1 ? "#UI_RANK_NICKNAME_ALREADY_EXISTS" : "#CS_ERROR", refocus);
                          }));
}

void uiRankingProfile::Close() {
    if (!isVisible()) return;
    if (std::exchange(m_bChanged, false)) Player::inst()->UpdateAvata(EditedAvatar());
    GamePopup::Close();
}

void uiRankingProfile::BuyItem(Prefab_RankItem& cell, int price) {
    GameSnd::Play("click");
    CRankItem* row = cell.Row();
    if (!row) return;
    Player& player = *Player::inst();
    if (player.GetLevel() < LockLevel(row)) {
        return Main::Alert(Format(nvLangMng::GetText("UI_RANKITEM_LOCK_LV"), LockLevel(row)));
    }
    if (price < 0 || price >= static_cast<int>(row->xPayunit.size()) || !row->xPayunit[price]) return;
    const std::string kind = row->xPayunit[price]->xID.AsString();
    const int amount = row->xPayunit[price]->xNum.AsInt();
    const BuyPay pay = PayOf(kind);
    const std::string id = row->xID.AsString(), part = cell.GetNode()->Name();
    const Ref<Prefab_RankItem> target(&cell);
    const std::function<void()> paid = Owned(this, [this, id, part, target] {
        Player::inst()->SetBuyRankItem(id);
        Player::inst()->Save(false);
        if (target) target->checkUnlockItem();
        SelectItem(part, true);
    });
    Main::BuyConfirm("#RANKITEM_BUY_CONFIRM", amount,
                     Owned(this,
                           [this, pay, amount, paid] {
                               Player& player = *Player::inst();
                               switch (pay) {
                                   case BuyPay::Gold:
                                       if (player.UseGold(amount, false)) paid();
                                       return;
                                   case BuyPay::Diamond:
                                       if (player.UseDiamond(amount)) paid();
                                       return;
                                   case BuyPay::Star:
                                       if (player.UseStar(amount, false)) paid();
                                       return;
                                   case BuyPay::AD: return OnAdBuyItem(paid);
                                   default: paid();
                               }
                           }),
                     pay);
}

void uiRankingProfile::OnAdBuyItem(std::function<void()> paid) {
    if (!ShopPurchases::AdvertReady()) return;
    Main::StartLoading(0.85f, 10);
    const bool shown = nvAdsMng::inst()->ShowRewardedAd(ShopPurchases::kAdPlacement, Owned(this, [paid](bool rewarded) {
                                                            Main::StopLoading();
                                                            if (rewarded) paid();
                                                        }));
    if (!shown) Main::StopLoading();
}
