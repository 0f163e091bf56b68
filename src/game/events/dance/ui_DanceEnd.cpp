#include "game/events/dance/ui_DanceEnd.h"

#include "engine/core/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/text/nvInteger.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(Prefab_DanceRewardItem, Component);
REGISTER_COMPONENT(ui_DanceEnd, GamePopup);

void Prefab_DanceRewardItem::Describe(Schema<Prefab_DanceRewardItem>& schema) {
    schema.Field("ItemImage", &Prefab_DanceRewardItem::ItemImage)
        .Field("ItemNumText", &Prefab_DanceRewardItem::ItemNumText)
        .Field("NumText", &Prefab_DanceRewardItem::NumText)
        .Field("TotalText", &Prefab_DanceRewardItem::TotalText);
}

void Prefab_DanceRewardItem::Set(const std::string& key, int guests) {
    const auto parts = Strings::Split(key, '/');
    const std::string& id = parts.front();
    const std::string& count = parts.back();
    SetActive(true);
    // Every kind of energy shows as the currency, as large as the coin beside it.
    ItemImage->SetSprite(Main::GetSprite(id.starts_with("energy") ? "energy0" : id));
    ItemNumText->SetText(count);
    NumText->SetText(nvInteger::ToComma(guests));
    TotalText->SetText(nvInteger::ToComma(nvInteger::Parse(count) * guests));
}

void ui_DanceEnd::Describe(Schema<ui_DanceEnd>& schema) {
    schema.Field("RewardItemList", &ui_DanceEnd::RewardItemList)
        .Field("RewardItemPrefab", &ui_DanceEnd::RewardItemPrefab)
        .Field("RewardButton", &ui_DanceEnd::RewardButton)
        .Field("AboutText", &ui_DanceEnd::AboutText)
        .Field("NoneText", &ui_DanceEnd::NoneText)
        .Handler("OnComplete", &ui_DanceEnd::OnComplete)
        .Handler("OnClickRewardOK", &ui_DanceEnd::OnClickRewardOK);
}

void ui_DanceEnd::Open() {
    if (isVisible()) return;
    show();
    Player& player = *Player::inst();
    const auto& rewards = player.GetDanceRewards();
    // Presents come from the regulars of the built floors; with none yet, the rule would promise what cannot come.
    bool regulars = false;
    for (int guest = 1; guest <= player.GetFloor() && !regulars; ++guest) regulars = player.IsActiveRC(guest);
    const bool none = rewards.empty() && !regulars;
    if (AboutText) AboutText->SetActive(!none);
    if (NoneText) NoneText->SetActive(none);
    nvTransform::RecycleChilds<Prefab_DanceRewardItem>(
        RewardItemList, rewards,
        [](Prefab_DanceRewardItem& row, const auto& reward) { row.Set(reward.first, reward.second); },
        RewardItemPrefab);
    RewardButton->SetActive(false);
}

void ui_DanceEnd::OnComplete() {
    RewardButton->SetActive(true);
}

void ui_DanceEnd::OnClose() {
    const bool shown = isVisible();
    GamePopup::OnClose();
    if (shown) Main::LobbyUI()->EndDanceParty(true);
}
