#include "game/shops/gifts/uiSpecialGift.h"

#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/online/ads/nvAdsMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/popups/nvPopupEffect.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/ShopEntrance.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(uiSpecialGift, GamePopup);

namespace {

constexpr const char* kAdPlacement = "Basic";
/// What the store holds under the campaign's key once its gift was taken.
constexpr int kClaimed = 202;

bool ByAdvert() {
    return Main::RvBool("sgiftAD");
}

}  // namespace

void uiSpecialGift::Describe(Schema<uiSpecialGift>& schema) {
    schema.Field("FreeButton", &uiSpecialGift::FreeButton)
        .Field("AdButton", &uiSpecialGift::AdButton)
        .Field("DiamondGroup", &uiSpecialGift::DiamondGroup)
        .Field("DiamondText", &uiSpecialGift::DiamondText)
        .Field("EnergyGroup", &uiSpecialGift::EnergyGroup)
        .Field("EnergyText", &uiSpecialGift::EnergyText)
        .Handler("OnClickRewardItems", &uiSpecialGift::OnClickRewardItems);
}

void uiSpecialGift::Open() {
    if (!Main::CheckNetwork() || isVisible()) return;
    const Player& player = *Player::inst();
    if (player.GetLevel() < 1 || player.IsRewardedSpecialItem()) return;
    if (!std::exchange(m_bEntrance, true)) m_cEffect = AddPopIns(*GetNode(), {FreeButton.Get(), AdButton.Get()});
    if (m_cEffect) {
        m_cEffect->SetActive(AdButton.Get(), ByAdvert());
        m_cEffect->SetActive(FreeButton.Get(), !ByAdvert());
    }
    show();
    updateRewardItems();
    m_bRewarded = false;
}

void uiSpecialGift::updateRewardItems() {
    const int diamonds = Main::RvInt("sgiftDiamond"), energy = Main::RvInt("sgiftEnergy");
    DiamondGroup->SetActive(diamonds > 0);
    DiamondText->SetText(nvInteger::ToComma(diamonds));
    EnergyGroup->SetActive(energy > 0);
    EnergyText->SetText(nvInteger::ToComma(energy));
    AdButton->SetActive(ByAdvert());
    FreeButton->SetActive(!ByAdvert());
}

void uiSpecialGift::OnClickRewardItems() {
    GameSnd::Play("click");
    if (!ByAdvert()) return rewardItemsOK();
    if (!nvAdsMng::inst()->IsRewardAdLoaded(kAdPlacement)) return;
    Main::StartLoading();
    const auto onResult = Owned(this, [this](bool rewarded) { onRewardResult(rewarded); });
    if (!nvAdsMng::inst()->ShowRewardedAd(kAdPlacement, onResult)) onRewardResult(false);
}

void uiSpecialGift::onRewardResult(bool rewarded) {
    Main::StopLoading();
    if (rewarded) rewardItemsOK();
}

void uiSpecialGift::rewardItemsOK() {
    Player& player = *Player::inst();
    // A late advert result, or a second tap, finds it already taken.
    if (player.IsRewardedSpecialItem()) return;
    const std::string code = Main::RvString("sgiftCode");
    const int diamonds = Main::RvInt("sgiftDiamond"), energy = Main::RvInt("sgiftEnergy");
    std::string items;
    if (diamonds >= 1) items += Format("diamond1:{0},", diamonds);
    if (energy > 0) items += Format("energy1:{0},", energy);
    player.GameLog("specialitem", {{"code", code}, {"item", items}});

    const Ref<uiLobby> lobby = Main::LobbyUI();
    const auto grant = [&](const char* id, int amount, const Node* from) {
        if (amount <= 0) return;
        if (lobby && lobby->Money) return lobby->Money->Add(id, amount, from->Position());
        MoneyPanel::Grant(id, amount);
    };
    grant("diamond", diamonds, DiamondGroup);
    grant("energy", energy, EnergyGroup);
    Player::DB2->SetInt("sgift_" + code, kClaimed);
    player.Save();
    m_bRewarded = true;
    Close();
}

void uiSpecialGift::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    const Ref<uiLobby> lobby = Main::LobbyUI();
    if (std::exchange(m_bRewarded, false) && lobby) lobby->CheckSpecialGift();
    if (!Main::IsLobby()) Main::HideBanner();
}
